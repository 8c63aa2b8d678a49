/*
 * Turns the kernel events of several touchpads into contact frames on one reader thread. open()
 * asks the device source for touchpads, opens those it can and primes an assembler for each;
 * start() then launches run(), which polls their descriptors together with a wake eventfd. A
 * readable device goes through read(), which feeds whole events to its assembler, and deliver(),
 * which decodes the records and calls back. The open devices belong to the reader thread while it
 * runs, so stop() just signals the eventfd and joins.
 */
#include "MultitouchBridge/MultitouchBridge.h"

#include <linux/input.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace kestrane {

namespace {

// The size the bridge gives an axis without a resolution.
constexpr double fallbackWidth = 124.8;
constexpr double fallbackHeight = 76.8;
constexpr std::size_t minimumSlots = 4;
constexpr int unreadableInARow = 10;

// Resolution is in units per millimetre: an axis from 1000 to 5000 at 40 gives 4000 / 40 = 100 mm.
// Both ends become doubles before the subtraction, which could overflow an int.
double millimetres(const EvdevFrameAssembler::AxisRange& range, double fallback) {
    if (range.resolution <= 0) return fallback;
    const double size = (static_cast<double>(range.maximum) - static_cast<double>(range.minimum)) / range.resolution;
    return std::isfinite(size) && size > 0 ? size : fallback;
}

class SystemDevices final : public MultitouchBridge::DeviceSource {
public:
    explicit SystemDevices(TouchpadDiscovery::Roots roots) : roots_(std::move(roots)) {}

    std::vector<TouchpadDiscovery::Touchpad> touchpads() override { return TouchpadDiscovery::touchpads(roots_); }

    Expected<Opened, int> open(const TouchpadDiscovery::Touchpad& touchpad) override {
        // Read-only and never grabbed (EVIOCGRAB would take the pointer away from X).
        FileDescriptor fd(::open(touchpad.node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!fd) return Unexpected{errno};
        // Frame times on the monotonic clock: only differences matter, and they never jump.
        int clock = CLOCK_MONOTONIC;
        // run() stamps the contacts of an unplugged device from this same clock, so the two times
        // can be compared.
        ioctl(fd.get(), EVIOCSCLOCKID, &clock);
        input_absinfo slot{}, x{}, y{};
        if (ioctl(fd.get(), EVIOCGABS(ABS_MT_SLOT), &slot) < 0 ||
            ioctl(fd.get(), EVIOCGABS(ABS_MT_POSITION_X), &x) < 0 ||
            ioctl(fd.get(), EVIOCGABS(ABS_MT_POSITION_Y), &y) < 0) {
            return Unexpected{errno};
        }
        Opened opened;
        opened.axes = {{x.minimum, x.maximum, x.resolution},
                       {y.minimum, y.maximum, y.resolution},
                       slot.maximum >= 0 ? static_cast<std::size_t>(slot.maximum) + 1 : 0};
        // Fewer slots than a pinch needs, or an axis without range (every position would
        // divide by zero): not a touchpad to listen to.
        if (opened.axes.slotCount < minimumSlots || x.maximum <= x.minimum || y.maximum <= y.minimum) {
            return Unexpected{ENOTSUP};
        }
        if (auto state = readState(fd.get(), opened.axes.slotCount)) opened.state = std::move(*state);
        // Set after the move, which replaces the whole snapshot.
        opened.state.currentSlot = slot.value;
        opened.fd = std::move(fd);
        return opened;
    }

    std::optional<EvdevFrameAssembler::Snapshot> readState(int fd, std::size_t slotCount) override {
        // The buffer below holds maximumSlots values after the leading code, so a device with more
        // slots is read only up to that limit.
        const std::size_t count = std::min(slotCount, EvdevFrameAssembler::maximumSlots);
        EvdevFrameAssembler::Snapshot snapshot;
        snapshot.slotStates.resize(count);
        std::array<std::int32_t, 1 + EvdevFrameAssembler::maximumSlots> values{};
        const auto read = [&](std::uint32_t code, auto&& store) {
            values[0] = static_cast<std::int32_t>(code);
            // The kernel takes the axis code in the first word and writes one value per slot after
            // it. With 5 slots the request covers 6 words, 24 bytes, and slot 0 lands in
            // values[1].
            if (ioctl(fd, EVIOCGMTSLOTS(sizeof(std::int32_t) * (1 + count)), values.data()) < 0) return false;
            for (std::size_t i = 0; i < count; ++i) store(snapshot.slotStates[i], values[1 + i]);
            return true;
        };
        if (!read(ABS_MT_TRACKING_ID, [](auto& s, std::int32_t v) { s.trackingId = v; }) ||
            !read(ABS_MT_POSITION_X, [](auto& s, std::int32_t v) { s.x = v; }) ||
            !read(ABS_MT_POSITION_Y, [](auto& s, std::int32_t v) { s.y = v; })) {
            return std::nullopt;
        }
        input_absinfo slot{};
        if (ioctl(fd, EVIOCGABS(ABS_MT_SLOT), &slot) == 0) snapshot.currentSlot = slot.value;
        return snapshot;
    }

private:
    TouchpadDiscovery::Roots roots_;
};

}  // namespace

std::unique_ptr<MultitouchBridge::DeviceSource> MultitouchBridge::systemDevices(TouchpadDiscovery::Roots roots) {
    return std::make_unique<SystemDevices>(std::move(roots));
}

MultitouchBridge::Device MultitouchBridge::device(std::int64_t index, bool isBuiltIn,
                                                  const EvdevFrameAssembler::Axes& axes) {
    return Device{index, isBuiltIn, millimetres(axes.x, fallbackWidth), millimetres(axes.y, fallbackHeight)};
}

Expected<std::unique_ptr<MultitouchBridge>, MultitouchBridge::Failure> MultitouchBridge::open(
    std::shared_ptr<DeviceSource> source) {
    std::vector<Device> devices;
    std::vector<Open> open;
    std::optional<std::string> denied;
    for (const auto& touchpad : source->touchpads()) {
        auto opened = source->open(touchpad);
        if (!opened) {
            // Only the first refused path is kept, and it matters only if no touchpad opens at
            // all.
            if ((opened.error() == EACCES || opened.error() == EPERM) && !denied) denied = touchpad.node.string();
            continue;
        }
        // Counts the devices opened, not those tried: if the second of three fails, the others get
        // 0 and 1, their positions in devices_.
        const auto index = static_cast<std::int64_t>(devices.size());
        devices.push_back(device(index, touchpad.isBuiltIn, opened->axes));
        Open device{std::move(opened->fd), index, opened->axes.slotCount, EvdevFrameAssembler(opened->axes), {}};
        EvdevFrameAssembler::Output ignored;
        // Tells the assembler of fingers already on the pad. Any frames this yields are dropped,
        // as no callback is set yet.
        device.assembler.resync(opened->state, 0, ignored, false);
        open.push_back(std::move(device));
    }
    if (open.empty()) {
        // Touchpads there are, but unreadable: saying "none found" would be false.
        if (denied) return Unexpected{Failure::permissionDenied(*denied)};
        return Unexpected{Failure::noDevice()};
    }
    return std::unique_ptr<MultitouchBridge>(
        new MultitouchBridge(std::move(source), std::move(devices), std::move(open)));
}

MultitouchBridge::MultitouchBridge(std::shared_ptr<DeviceSource> source, std::vector<Device> devices,
                                   std::vector<Open> open)
    : source_(std::move(source)), devices_(std::move(devices)), open_(std::move(open)) {}

// The thread uses the members, and destroying a std::thread that is still joinable terminates the
// program.
MultitouchBridge::~MultitouchBridge() { stop(); }

void MultitouchBridge::start(FrameCallback onFrame, FailureCallback onFailure) {
    if (reader_.joinable()) return;
    onFrame_ = std::move(onFrame);
    onFailure_ = std::move(onFailure);
    // A new eventfd for each start: stop() leaves its count unread in the old one, which would end
    // a new thread at its first poll. It and the callbacks must be in place before the thread
    // begins.
    wake_.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_) throw std::system_error(errno, std::generic_category(), "eventfd");
    reader_ = std::thread([this] { run(); });
}

void MultitouchBridge::stop() {
    if (!reader_.joinable()) return;
    const std::uint64_t one = 1;
    // The reader polls without a timeout, so an interrupted write is tried again; with no signal
    // the join could wait forever.
    while (::write(wake_.get(), &one, sizeof one) < 0 && errno == EINTR) {}
    reader_.join();
}

void MultitouchBridge::run() {
    std::vector<pollfd> fds;
    std::vector<Open*> polled;
    for (;;) {
        // Rebuilt on each pass so that a device closed below drops out. The wake descriptor takes
        // entry 0, which is why polled[i] matches fds[i + 1]. With no device left, the thread
        // sleeps until stop().
        fds.assign(1, pollfd{wake_.get(), POLLIN, 0});
        polled.clear();
        for (Open& device : open_) {
            if (!device.fd) continue;
            fds.push_back(pollfd{device.fd.get(), POLLIN, 0});
            polled.push_back(&device);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the devices, so queued touch events do not delay a stop.
        if (fds[0].revents != 0) return;
        for (std::size_t i = 0; i < polled.size(); ++i) {
            if (fds[i + 1].revents == 0) continue;
            Open& device = *polled[i];
            if (read(device)) continue;
            // Gone (unplugged): its contacts end with it, and it leaves the poll set.
            EvdevFrameAssembler::Output out;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            device.assembler.endAll(static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9, out);
            deliver(out, device.index);
            device.fd.reset();
        }
    }
}

bool MultitouchBridge::read(Open& device) {
    constexpr std::size_t eventSize = sizeof(input_event);
    std::array<unsigned char, 64 * eventSize> buffer;
    const std::size_t carried = device.carry.size();
    // An empty carry may have no storage at all: memcpy from a null pointer is undefined even
    // for no bytes.
    if (carried > 0) std::memcpy(buffer.data(), device.carry.data(), carried);
    // The carry is shorter than one event, so there is always room. What does not fit stays
    // queued, and the next poll returns at once for it.
    const ssize_t n = ::read(device.fd.get(), buffer.data() + carried, buffer.size() - carried);
    // Nothing to read for now is no loss. Other errors, such as ENODEV after an unplug, make run()
    // end the contacts and close the device.
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    // The end of the stream: a device (or the pipe that stands for one) that is gone.
    if (n == 0) return false;
    const std::size_t total = carried + static_cast<std::size_t>(n);
    const std::size_t whole = total / eventSize;
    EvdevFrameAssembler::Output out;
    for (std::size_t i = 0; i < whole; ++i) {
        input_event raw;
        std::memcpy(&raw, buffer.data() + i * eventSize, eventSize);
        const InputEvent event = InputEvent::from(raw);
        device.assembler.feed(event, out);
        // Done before the next event is fed, with the source called on the reader thread. If the
        // slots cannot be read, a default snapshot takes their place.
        if (device.assembler.needsResync()) {
            const auto state = source_->readState(device.fd.get(), device.slotCount);
            device.assembler.resync(state.value_or(EvdevFrameAssembler::Snapshot{}), event.time, out);
        }
    }
    // With events of 24 bytes, 100 bytes in hand make 4 whole ones, and the last 4 bytes wait for
    // the next read.
    device.carry.assign(buffer.data() + whole * eventSize, buffer.data() + total);
    deliver(out, device.index);
    return true;
}

// All devices share the count of bad frames, and a decodable frame from any of them clears it:
// nine bad, one good and nine bad report nothing, while ten bad in a row do.
void MultitouchBridge::deliver(const EvdevFrameAssembler::Output& output, std::int64_t source) {
    for (const auto& records : output) {
        if (failed_) return;
        auto frame = decode(records.bytes.data(), records.count, records.timestamp, source);
        if (!frame) {
            if (++badFrames_ >= unreadableInARow) {
                failed_ = true;
                onFailure_(Failure::layoutChanged());
            }
            continue;
        }
        badFrames_ = 0;
        if (!frame->contacts.empty()) onFrame_(*frame);
    }
}

}  // namespace kestrane
