/*
 * Recovers exact touchpad scroll distances by reading XInput 2 events ahead of Qt. Device queries
 * fill a table of scroll axes with their last positions; a motion event is turned into the
 * difference from those positions and queued per device under its server time. `take` later sums
 * the queued samples that belong to one Qt wheel event. Enter, device and hierarchy events refresh
 * the table, because a difference against a stale position would show up as a sudden jump. Events
 * are only observed, so Qt still makes its own wheel events from them.
 */
#include "input/SmoothScrollFilter.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace kestrane {

namespace {

// Not owned: the filter that is current clears this pointer in its destructor.
PreciseScrollSource* currentSource = nullptr;

// Samples older than this beside the newest of their device are never claimed any more: the
// wheel events they belonged to went to another window.
constexpr std::uint32_t keptMilliseconds = 1000;
// A wheel event claims the samples of this much time before it: its own, and those of the
// events whose angle Qt rounded to nothing.
constexpr std::uint32_t claimMilliseconds = 100;

// 32.32 fixed point: the fraction counts 2^-32 steps and is always added, so integral 1 with frac
// 2147483648 is 1.5, and integral -2 with the same frac is -1.5.
double fromFixed(const xcb_input_fp3232_t& v) { return v.integral + v.frac / 4294967296.0; }

// Whether time `a` is not later than `b` on the server's 32-bit millisecond clock, which wraps.
bool notLater(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) <= 0; }

// xcb hands out replies allocated with malloc, so they must be released with `free`, not `delete`.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The 1 asks only for an atom that already exists: a name no client or driver has interned yields
// XCB_ATOM_NONE instead of being created. Waits for the server's answer.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

PreciseScrollSource* PreciseScrollSource::current() { return currentSource; }
void PreciseScrollSource::setCurrent(PreciseScrollSource* source) { currentSource = source; }

// Without a connection the device table starts empty and `query` does nothing; devices can then
// come only from `setDevice`.
SmoothScrollFilter::SmoothScrollFilter(std::uint8_t xinputOpcode, xcb_connection_t* connection)
    : opcode_(xinputOpcode), connection_(connection) {
    if (connection_) query(XCB_INPUT_DEVICE_ALL);
}

SmoothScrollFilter::~SmoothScrollFilter() {
    // Another source may have been made current since; that one must stay.
    if (PreciseScrollSource::current() == this) PreciseScrollSource::setCurrent(nullptr);
}

void SmoothScrollFilter::installOnX11() {
    // Set only once every check below has passed, so a call made too early, such as before the
    // application object exists, can be repeated later. After that, further calls share the one
    // filter.
    static bool installed = false;
    if (installed) return;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // This reply is cached by the connection and belongs to it, so unlike the others it is not
    // wrapped in `Reply`.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return;
    installed = true;
    // Lives as long as the application's event dispatcher.
    auto* filter = new SmoothScrollFilter(extension->major_opcode, connection);
    app->installNativeEventFilter(filter);
    PreciseScrollSource::setCurrent(filter);
}

bool SmoothScrollFilter::looksLikeTouchpad(const std::string& name, const std::string& libinputScrollMethods,
                                           bool hasSynapticsProperty) {
    // The bytes are flags for two-finger, edge and button scrolling. Only the first two need a
    // touch surface: 1,0,0 counts, while 0,0,1, a mouse that scrolls with a button held, falls
    // through to the other tests.
    if (libinputScrollMethods.size() >= 2 && (libinputScrollMethods[0] || libinputScrollMethods[1])) return true;
    if (hasSynapticsProperty) return true;
    std::string lower(name);
    // The lambda takes an unsigned char because `tolower` is undefined for negative values, which
    // bytes of a non-ASCII name could otherwise be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("touchpad") != std::string::npos || lower.find("trackpad") != std::string::npos;
}

void SmoothScrollFilter::setDevice(int id, const Device& device) { devices_[id] = device; }

const SmoothScrollFilter::Device* SmoothScrollFilter::device(int id) const {
    const auto found = devices_.find(id);
    return found == devices_.end() ? nullptr : &found->second;
}

// Reads one device, or all of them, with blocking round trips. A missing reply leaves the known
// entries as they were.
void SmoothScrollFilter::query(int id) {
    if (!connection_) return;
    const auto cookie = xcb_input_xi_query_device(connection_, static_cast<xcb_input_device_id_t>(id));
    Reply<xcb_input_xi_query_device_reply_t> reply(xcb_input_xi_query_device_reply(connection_, cookie, nullptr));
    if (!reply) return;
    // Cleared only once the new list has arrived, so that devices no longer present drop out.
    if (id == XCB_INPUT_DEVICE_ALL) devices_.clear();
    // Interned once: an atom that does not exist yet is looked up again next time.
    if (!methodsAtom_) methodsAtom_ = atom(connection_, "libinput Scroll Methods Available");
    if (!synapticsAtom_) synapticsAtom_ = atom(connection_, "Synaptics Scrolling Distance");
    const xcb_atom_t methodsAtom = methodsAtom_;
    const xcb_atom_t synapticsAtom = synapticsAtom_;

    for (auto info = xcb_input_xi_query_device_infos_iterator(reply.get()); info.rem;
         xcb_input_xi_device_info_next(&info)) {
        const xcb_input_xi_device_info_t* d = info.data;
        // Motion events are looked up by `sourceid`, which names the physical slave device, so
        // master pointers need no entry.
        if (d->type != XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER) continue;
        Device device;
        // Valuator values are collected first and matched after the loop, so the result doesn't
        // depend on whether a scroll class comes before or after its valuator.
        std::unordered_map<int, double> positions;
        for (auto c = xcb_input_xi_device_info_classes_iterator(d); c.rem; xcb_input_device_class_next(&c)) {
            const xcb_input_device_class_t* cls = c.data;
            if (cls->type == XCB_INPUT_DEVICE_CLASS_TYPE_SCROLL) {
                const auto* scroll = reinterpret_cast<const xcb_input_scroll_class_t*>(cls);
                Axis& axis =
                    scroll->scroll_type == XCB_INPUT_SCROLL_TYPE_VERTICAL ? device.vertical : device.horizontal;
                axis.valuator = scroll->number;
                // How far the valuator moves for one scroll step. The sign is kept, and it decides
                // the direction in `motion`.
                axis.increment = fromFixed(scroll->increment);
            } else if (cls->type == XCB_INPUT_DEVICE_CLASS_TYPE_VALUATOR) {
                const auto* valuator = reinterpret_cast<const xcb_input_valuator_class_t*>(cls);
                positions[valuator->number] = fromFixed(valuator->value);
            }
        }
        // A negative valuator number marks an axis the device lacks. With neither axis there is
        // nothing to measure, and an entry from an earlier query is removed.
        if (device.vertical.valuator < 0 && device.horizontal.valuator < 0) {
            devices_.erase(d->deviceid);
            continue;
        }
        for (Axis* axis : {&device.vertical, &device.horizontal}) {
            // An axis whose value was not reported keeps an empty position; its first motion then
            // only sets the starting point.
            if (const auto found = positions.find(axis->valuator); found != positions.end())
                axis->position = found->second;
        }

        std::string methods;
        bool synaptics = false;
        for (const xcb_atom_t property : {methodsAtom, synapticsAtom}) {
            if (property == XCB_ATOM_NONE) continue;
            const auto pc = xcb_input_xi_get_property(connection_, d->deviceid, 0, property, XCB_ATOM_ANY, 0, 3);
            Reply<xcb_input_xi_get_property_reply_t> value(xcb_input_xi_get_property_reply(connection_, pc, nullptr));
            // Format 0 means the device does not have this property. For the Synaptics one, mere
            // presence is the sign, whatever its value.
            if (!value || value->format == 0) continue;
            if (property == synapticsAtom) {
                synaptics = true;
            } else if (value->format == 8) {
                const auto* bytes = static_cast<const char*>(xcb_input_xi_get_property_items(value.get()));
                methods.assign(bytes, std::min<std::size_t>(value->num_items, 3));
            }
        }
        // The name in the reply is not null-terminated, so its length has to be passed along.
        const std::string name(xcb_input_xi_device_info_name(d),
                               static_cast<std::size_t>(xcb_input_xi_device_info_name_length(d)));
        device.isTouchpad = looksLikeTouchpad(name, methods, synaptics);
        devices_[d->deviceid] = device;
    }
}

bool SmoothScrollFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask strips the top bit, which marks events sent by another client.
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    // All extensions share the generic event type, and event numbers mean something only together
    // with the extension's opcode.
    if (generic->extension != opcode_) return false;
    switch (generic->event_type) {
    case XCB_INPUT_MOTION:
        motion(message);
        break;
    case XCB_INPUT_ENTER:
        // The valuators moved while the pointer was elsewhere: take their positions afresh.
        query(static_cast<const xcb_input_enter_event_t*>(message)->sourceid);
        break;
    case XCB_INPUT_DEVICE_CHANGED:
        query(static_cast<const xcb_input_device_changed_event_t*>(message)->sourceid);
        break;
    case XCB_INPUT_HIERARCHY:
        query(XCB_INPUT_DEVICE_ALL);
        break;
    default:
        break;
    }
    return false;  // Qt handles every event as usual
}

void SmoothScrollFilter::motion(const void* message) {
    // In xcb, motion events have the same layout as button presses, so the button press accessors
    // serve here.
    const auto* event = static_cast<const xcb_input_button_press_event_t*>(message);
    const auto found = devices_.find(event->sourceid);
    if (found == devices_.end()) return;
    Device& device = found->second;

    const std::uint32_t* mask = xcb_input_button_press_valuator_mask(event);
    const int maskWords = event->valuators_len;
    const xcb_input_fp3232_t* values = xcb_input_button_press_axisvalues(event);
    const int valueCount = xcb_input_button_press_axisvalues_length(event);
    QPointF delta;
    bool moved = false;
    int k = 0;
    for (int bit = 0; bit < maskWords * 32 && k < valueCount; ++bit) {
        if (!(mask[bit / 32] & (1u << (bit % 32)))) continue;
        // Values are packed, one for each set mask bit, so `k` must advance even for valuators
        // that are no scroll axis. With bits 0, 1 and 3 set, valuator 3 is found in `values[2]`.
        const double value = fromFixed(values[k++]);
        for (Axis* axis : {&device.vertical, &device.horizontal}) {
            if (axis->valuator != bit) continue;
            if (axis->position && axis->increment != 0) {
                // Valuators hold running totals, so the distance is a difference. Old minus new
                // makes a growing total negative, which moves the content up: from 100 to 130 with
                // an increment of 15 gives -2 increments.
                const double points = (*axis->position - value) / axis->increment * pointsPerIncrement;
                (axis == &device.vertical ? delta.ry() : delta.rx()) += points;
                moved = true;
            }
            // Updated even when no distance could be computed, so the next event measures from
            // here.
            axis->position = value;
        }
    }
    if (!moved || !device.isTouchpad) return;
    auto& queue = samples_[event->sourceid];
    // Trimming on each new sample keeps the queue bounded when no wheel event claims them. The
    // unsigned subtraction stays right when the server clock wraps.
    queue.push_back({event->time, delta});
    while (!queue.empty() && event->time - queue.front().time > keptMilliseconds) queue.pop_front();
}

// An empty result means the device is unknown or no touchpad, and the caller falls back to Qt's
// deltas. A zero point means a touchpad for which nothing is waiting.
std::optional<QPointF> SmoothScrollFilter::take(int deviceId, std::uint64_t time) {
    const Device* known = device(deviceId);
    if (!known || !known->isTouchpad) return std::nullopt;
    QPointF sum;
    auto found = samples_.find(deviceId);
    if (found == samples_.end()) return sum;
    auto& queue = found->second;
    const auto t = static_cast<std::uint32_t>(time);
    // At time 5000, a sample from 4850 is dropped uncounted, those from 4960 and 5000 are summed,
    // and one from 5008 stays for a later wheel event. Removing what was looked at keeps a sample
    // from being counted twice. Across a clock wrap, a sample at 5 is still later than a `t` of
    // 4294967291, as the difference is 10.
    while (!queue.empty() && notLater(queue.front().time, t)) {
        // Scrolling from before a quiet spell went to another window's wheel events.
        if (t - queue.front().time <= claimMilliseconds) sum += queue.front().delta;
        queue.pop_front();
    }
    return sum;
}

}  // namespace kestrane
