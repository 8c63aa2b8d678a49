/*
 * Drives an EWMH window manager over Qt's xcb connection: properties are written while the
 * launcher is unmapped, and messages go to the root window once it is mapped. A keyboard request
 * lives in `keyboard_` from `takeKeyboard` until it is finished or cancelled; the native event
 * filter and a poll timer both watch for its focus, and whichever sees it first ends it. A second
 * connection serves time stamps alone. Screen grabs can be started ahead and are collected by the
 * next `grabScreen`.
 */
#include "windowing/X11WindowSystem.h"

#include "windowing/X11ScreenGrab.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kestrane {

namespace {

// The value of `_NET_WM_DESKTOP` that puts a window on every workspace.
constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
constexpr std::uint32_t inputHint = 1;  // WM_HINTS flags: the input field is set
// WM_HINTS is nine 32-bit fields; the first holds the flags, the second the input field.
constexpr std::size_t wmHintsLength = 9;
constexpr std::uint32_t sourcePager = 2;  // a request the user made through a desktop tool
constexpr std::uint32_t sourceApplication = 1;
constexpr std::uint32_t stateRemove = 0;
constexpr std::uint32_t stateAdd = 1;

// xcb hands out replies and events as malloc'ed memory, which must go back through `free`, not
// `delete`.
template <class T>
struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Interned once in the constructor. `atom` answers 0 for a name that is not listed here, so a new
// atom has to be added before it is used.
constexpr const char* atomNames[] = {
    "_NET_ACTIVE_WINDOW",       "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE",      "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_DESKTOP",
    "_NET_WM_USER_TIME",        "_NET_WM_USER_TIME_WINDOW",
    "_NET_CURRENT_DESKTOP",     "_KDE_NET_WM_BLUR_BEHIND_REGION",
    "_KESTRANE_TIME_STAMP",
};

// A property of 32-bit items read with a checked request: empty when the window is gone, the
// property is missing or of another format.
std::vector<std::uint32_t> readProperty(xcb_connection_t* c, std::uint32_t window, std::uint32_t property,
                                        std::uint32_t type) {
    // The 1024 counts 32-bit units, so at most 4096 bytes are read and a longer property is cut
    // off there.
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1024);
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, &error));
    std::free(error);
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // xcb gives the length in bytes: a property of three atoms reports 12, which makes 3 items.
    // They are copied out, as the reply's memory is freed on return.
    const int length = xcb_get_property_value_length(reply.get()) / 4;
    return {values, values + std::max(length, 0)};
}

void writeProperty(xcb_connection_t* c, std::uint32_t window, std::uint32_t property, std::uint32_t type,
                   const std::vector<std::uint32_t>& values) {
    // Replaces the whole property, so a caller that wants to keep old items reads them first. The
    // request is only queued; flushing is left to the caller.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32, static_cast<std::uint32_t>(values.size()),
                        values.data());
}

// `winId()` creates the native window if there is none yet, which lets the launcher be configured
// before it is first shown.
std::uint32_t windowOf(const QWindow& window) { return static_cast<std::uint32_t>(window.winId()); }

// Viewable means mapped with every ancestor mapped too. A window that is gone gives an error and
// no reply, and counts as not viewable.
bool isViewable(xcb_connection_t* c, std::uint32_t window) {
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error));
    std::free(error);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

// Null when Qt does not run on X11, which makes `WindowSystem::create` fall back to its plain
// version.
std::unique_ptr<X11WindowSystem> X11WindowSystem::create() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return nullptr;

    // Ours for time stamps; its screen number is that of $DISPLAY, as Qt's is.
    int screenNumber = 0;
    // `serverTime` blocks in a loop that throws away events it does not want; on Qt's connection
    // those would be events Qt needs.
    xcb_connection_t* timeConnection = xcb_connect(nullptr, &screenNumber);
    // Not fatal: without this connection `serverTime` answers XCB_CURRENT_TIME, and the first
    // screen is used.
    if (xcb_connection_has_error(timeConnection) != 0) {
        xcb_disconnect(timeConnection);
        timeConnection = nullptr;
        screenNumber = 0;
    }

    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stopping while one screen remains keeps the iterator on a valid entry, even if the number is
    // beyond the last screen.
    for (int i = 0; i < screenNumber && roots.rem > 1; ++i) xcb_screen_next(&roots);
    if (roots.rem == 0) {
        // No object owns the time connection yet, so it is closed by hand here; later the
        // destructor does it.
        if (timeConnection != nullptr) xcb_disconnect(timeConnection);
        return nullptr;
    }
    std::unique_ptr<X11WindowSystem> system(new X11WindowSystem(connection, roots.data->root));
    system->screenNumber_ = screenNumber;
    system->timeConnection_ = timeConnection;
    if (timeConnection != nullptr) {
        auto timeRoots = xcb_setup_roots_iterator(xcb_get_setup(timeConnection));
        for (int i = 0; i < screenNumber && timeRoots.rem > 1; ++i) xcb_screen_next(&timeRoots);
        system->timeWindow_ = xcb_generate_id(timeConnection);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // A window of one pixel outside the screen that is never mapped. It exists to receive the
        // property changes that carry the server's time.
        xcb_create_window(timeConnection, 0, system->timeWindow_, timeRoots.data->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(timeConnection);
    }
    return system;
}

X11WindowSystem::X11WindowSystem(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection), root_(root) {
    // The requests all go out before the first reply is read, so the names together cost about one
    // round trip instead of one each.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : atomNames)
        cookies.push_back(xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        atoms_[atomNames[i]] = reply ? reply->atom : 0;
    }

    // Workspace changes are property changes of the root window; keep what Qt selected there.
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    // Setting an event mask replaces this client's earlier one, and Qt shares the connection.
    // Writing the property bit alone would silence the root events Qt had selected.
    const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);

    focusPoll_.setInterval(focusPollMilliseconds);
    // Backs up the event filter and sets the time limit: a request that the window manager ignores
    // sends no event that could end it.
    QObject::connect(&focusPoll_, &QTimer::timeout, this, [this] {
        if (!keyboard_) return focusPoll_.stop();
        // Having the focus is not enough by itself, since Qt must have been told too. Either the
        // window already had it before the request, when no new event comes, or the filter has
        // seen the event.
        if (focusWindow() == keyboard_->window && (keyboard_->focusedBefore || keyboard_->focusEventSeen))
            return finishKeyboard(KeyboardResult::arrived);
        // Elapsed time is the number of ticks times the interval, so a late timer stretches the
        // wait.
        if (++focusPolls_ * focusPollMilliseconds < focusWaitMilliseconds) return;
        // Refused, or turned into a plea for attention: the user asked for the launcher, so it
        // takes the focus itself.
        if (isViewable(connection_, keyboard_->window))
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, keyboard_->window, keyboard_->time);
        finishKeyboard(KeyboardResult::taken);
    });
}

X11WindowSystem::~X11WindowSystem() {
    // The application object may already be gone at this point, and the filter with it.
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
    if (keyboard_ && keyboard_->grabbed) xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    // Only the time connection is closed; the other one belongs to Qt.
    if (timeConnection_ != nullptr) xcb_disconnect(timeConnection_);
}

std::uint32_t X11WindowSystem::atom(std::string_view name) const {
    const auto found = atoms_.find(std::string(name));
    return found != atoms_.end() ? found->second : 0;
}

// Returns false on every path, so Qt still handles each event. Keys caught by the grab are changed
// in place first, which is how they reach the launcher's window.
bool X11WindowSystem::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client and is masked off to leave the plain type.
    const auto type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        // Caught by the grab on the root window while the focus was on its way, and read only
        // now perhaps, after the grab ended: these keys are the launcher's, so Qt takes them as
        // typed into its window.
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        // Keys already addressed to another window than the root need no redirection.
        if (key->event != root_) return false;
        std::uint32_t target = XCB_NONE;
        if (keyboard_ && keyboard_->grabbed) {
            target = keyboard_->window;
        } else if (released_) {
            // An event carries the low 16 bits of the last request the server had handled, so a
            // key from before the ungrab has a smaller number, modulo 65536. With the ungrab at 5,
            // a key at 65534 gives 7 and is the launcher's; a key at 5 gives 0 and one at 6 gives
            // 65535, and both are left alone.
            const std::uint16_t distance = static_cast<std::uint16_t>(released_->sequence - key->sequence);
            if (distance != 0 && distance < 0x8000) target = released_->window;
        }
        if (target != XCB_NONE) {
            key->event = target;
            key->child = XCB_NONE;
        }
        return false;
    }
    if (type == XCB_FOCUS_IN) {
        // The focus the request asked for, about to reach Qt. Arrived only once Qt has it too:
        // a loss of focus Qt still holds from an earlier close (it waits a moment for a focus
        // that may follow) then belongs to that close, and this focus cancels it.
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // The pointer detail reports focus that merely follows the mouse over the window, not
        // focus given to it.
        if (keyboard_ && focus->event == keyboard_->window && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            keyboard_->focusEventSeen = true;
            // The window is captured by value and compared again, as the request may have ended or
            // been replaced by then, and the server is asked once more because the focus may have
            // moved on.
            QTimer::singleShot(0, this, [this, window = focus->event] {
                if (keyboard_ && keyboard_->window == window && focusWindow() == window)
                    finishKeyboard(KeyboardResult::arrived);
            });
        }
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window == root_ && change->atom == atom("_NET_CURRENT_DESKTOP") && onWorkspaceChanged) {
        // Never call out from inside Qt's event handling.
        QTimer::singleShot(0, this, [this] {
            // Tested a second time because the callback may have been cleared while this was
            // queued.
            if (onWorkspaceChanged) onWorkspaceChanged();
        });
    }
    return false;
}

// The launcher window

void X11WindowSystem::setInputHint(std::uint32_t window, bool input) const {
    // Read, changed and written back, so that hints Qt has set, such as the icon or the group,
    // survive. Where the property is missing, the list becomes nine zeros, and `input` false then
    // writes 1, 0 and seven zeros.
    auto hints = readProperty(connection_, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    hints.resize(wmHintsLength, 0);
    hints[0] |= inputHint;
    hints[1] = input ? 1 : 0;
    writeProperty(connection_, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
}

void X11WindowSystem::configureLauncher(QWindow& window) {
    const std::uint32_t id = windowOf(window);
    // A click or being mapped never focuses it; it asks for the keyboard when it wants it.
    setInputHint(id, false);
    writeProperty(connection_, id, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, {allDesktops});
    // The default states are above and not full screen. This call also flushes the two writes
    // before it.
    setLauncherStates(window, {});
}

void X11WindowSystem::setLauncherStates(QWindow& window, LauncherStates states) {
    const std::uint32_t id = windowOf(window);
    // Set on every call, whatever `states` says.
    const std::uint32_t always[] = {atom("_NET_WM_STATE_STICKY"), atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                    atom("_NET_WM_STATE_SKIP_PAGER")};
    const std::uint32_t above = atom("_NET_WM_STATE_ABOVE");
    const std::uint32_t fullScreen = atom("_NET_WM_STATE_FULLSCREEN");
    const std::uint32_t netWmState = atom("_NET_WM_STATE");

    if (!isViewable(connection_, id)) {
        // Qt keeps the full-screen state it last heard of from the window manager and writes it
        // into the property again when it maps the window: its state must say what is asked
        // here, or a launcher switched to a window comes back full screen. (While mapped, Qt
        // hears of each change from the window manager itself.)
        const Qt::WindowStates qtStates = states.fullScreen ? (window.windowStates() | Qt::WindowFullScreen)
                                                            : (window.windowStates() & ~Qt::WindowFullScreen);
        if (qtStates != window.windowStates()) window.setWindowStates(qtStates);
        // Before mapping the property itself is what the window manager reads.
        std::vector<std::uint32_t> list;
        // States this class does not manage are kept; the managed ones are dropped and added anew,
        // so none is listed twice. If the property holds ABOVE and MODAL and only full screen is
        // asked for, the result is MODAL, the three fixed states and FULLSCREEN.
        for (const std::uint32_t a : readProperty(connection_, id, netWmState, XCB_ATOM_ATOM)) {
            if (a == above || a == fullScreen) continue;
            if (std::find(std::begin(always), std::end(always), a) != std::end(always)) continue;
            list.push_back(a);
        }
        list.insert(list.end(), std::begin(always), std::end(always));
        if (states.above) list.push_back(above);
        if (states.fullScreen) list.push_back(fullScreen);
        writeProperty(connection_, id, netWmState, XCB_ATOM_ATOM, list);
        // EWMH has the window manager remove this property when a window is withdrawn, so the
        // write in `configureLauncher` does not last through a hide.
        writeProperty(connection_, id, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, {allDesktops});
    } else {
        // A mapped window's states belong to the window manager: ask it.
        sendToRoot(id, netWmState, {stateAdd, always[0], always[1], sourceApplication, 0});
        // One message has room for two states, so the third fixed one needs its own; 0 fills the
        // free place.
        sendToRoot(id, netWmState, {stateAdd, always[2], 0, sourceApplication, 0});
        // A state that is not wanted is removed explicitly, since the window manager keeps
        // whatever it is not told to change.
        sendToRoot(id, netWmState, {states.above ? stateAdd : stateRemove, above, 0, sourceApplication, 0});
        sendToRoot(id, netWmState, {states.fullScreen ? stateAdd : stateRemove, fullScreen, 0, sourceApplication, 0});
        // This message has another layout: the workspace comes first, then the source.
        sendToRoot(id, atom("_NET_WM_DESKTOP"), {allDesktops, sourceApplication, 0, 0, 0});
    }
    xcb_flush(connection_);
}

// The event names the window concerned but is delivered to the root with the substructure masks,
// which is where a window manager listens. It is queued without a flush.
void X11WindowSystem::sendToRoot(std::uint32_t window, std::uint32_t type, const std::uint32_t (&data)[5]) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (int i = 0; i < 5; ++i) event.data.data32[i] = data[i];
    xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

// Activation

WindowSystem::WindowID X11WindowSystem::activeWindow() const {
    // The window manager keeps this property on the root; a missing or empty one reads as no
    // active window.
    const auto values = readProperty(connection_, root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return values.empty() ? 0 : values.front();
}

bool X11WindowSystem::isOwnWindow(WindowID window) const {
    if (window == 0) return false;
    // The handle is tested before `winId()`, which would otherwise create native windows while
    // merely searching.
    for (const QWindow* w : QGuiApplication::allWindows())
        if (w->handle() != nullptr && static_cast<WindowID>(w->winId()) == window) return true;
    return false;
}

// Unlike `isViewable`, this also counts a window that is hidden or minimised, as long as the
// server knows its id.
bool X11WindowSystem::exists(WindowID window) const {
    if (window == 0) return false;
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), &error));
    std::free(error);
    return reply != nullptr;
}

// The input focus as the X server has it, which can differ from the active window the window
// manager announces.
WindowSystem::WindowID X11WindowSystem::focusWindow() const {
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply ? reply->focus : 0;
}

WindowSystem::Timestamp X11WindowSystem::serverTime() const {
    if (timeConnection_ == nullptr || xcb_connection_has_error(timeConnection_) != 0) return XCB_CURRENT_TIME;
    // Appending zero bytes leaves the property as it is, yet the server reports a change stamped
    // with its current time.
    xcb_change_property(timeConnection_, XCB_PROP_MODE_APPEND, timeWindow_, atom("_KESTRANE_TIME_STAMP"),
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(timeConnection_);
    for (;;) {
        Reply<xcb_generic_event_t> event(xcb_wait_for_event(timeConnection_));
        // A null event means the connection broke while waiting; without this exit the loop would
        // never end.
        if (!event) return XCB_CURRENT_TIME;
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (change->window == timeWindow_) return change->time;
    }
}

void X11WindowSystem::setUserTime(std::uint32_t window, Timestamp time) const {
    // Qt may keep the user time on a window of its own, which the window manager then reads.
    const auto timeWindow = readProperty(connection_, window, atom("_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW);
    // A missing property or a 0 in it means that there is no separate window, and the time goes on
    // the window itself.
    const std::uint32_t target = timeWindow.empty() || timeWindow.front() == 0 ? window : timeWindow.front();
    writeProperty(connection_, target, atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, {time});
}

void X11WindowSystem::takeKeyboard(QWindow& window, std::optional<Timestamp> userTime,
                                   std::function<void(KeyboardResult)> done) {
    // An earlier request is withdrawn without its `done` being called, and its grab ends before
    // the new one is tried.
    cancelKeyboard();
    const std::uint32_t id = windowOf(window);
    KeyboardRequest request;
    request.window = id;
    // XCB_CURRENT_TIME is 0 and says nothing about when the user acted, so it is treated like a
    // missing time.
    request.time = userTime && *userTime != XCB_CURRENT_TIME ? *userTime : serverTime();
    request.done = std::move(done);
    // Has to be read before focus is asked for: a window that already has it gets no new focus
    // event, and the poll would otherwise wait out its limit.
    request.focusedBefore = focusWindow() == id;

    // `configureLauncher` declared that the window takes no input focus. That and the user time
    // are changed before the activation message, as the window manager consults both when it
    // decides.
    setInputHint(id, true);
    setUserTime(id, request.time);
    // Keys typed from now on reach the launcher, even before the window manager has mapped and
    // focused it: the grab is on the root window, which is always viewable, and the keys it
    // catches are handed to the launcher's window (see `nativeEventFilter`).
    Reply<xcb_grab_keyboard_reply_t> grab(xcb_grab_keyboard_reply(
        connection_, xcb_grab_keyboard(connection_, 0, root_, request.time, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    // A refused grab, for instance while another program holds the keyboard, does not stop the
    // request; keys typed before the focus arrives are then not caught.
    request.grabbed = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
    sendToRoot(id, atom("_NET_ACTIVE_WINDOW"), {sourcePager, request.time, 0, 0, 0});
    xcb_flush(connection_);

    // Stored before control returns to the event loop, so the filter and the poll find the request
    // when they first run.
    keyboard_ = std::move(request);
    focusPolls_ = 0;
    focusPoll_.start();
}

// The filter's queued check and the poll can both end up here; the second finds no request and
// leaves, so `done` runs once.
void X11WindowSystem::finishKeyboard(KeyboardResult result) {
    focusPoll_.stop();
    if (!keyboard_) return;
    // Moved out and cleared before `done` is called, so the callback can start a new request
    // without this one overwriting it.
    auto request = std::move(*keyboard_);
    keyboard_.reset();
    if (request.grabbed)
        released_ = Released{request.window,
                             static_cast<std::uint16_t>(xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME).sequence)};
    // Sent before the callback runs, so the grab does not outlast a slow `done`.
    xcb_flush(connection_);
    if (request.done) request.done(result);
}

// Unlike `finishKeyboard`, it neither calls `done` nor notes the release for keys that are read
// late.
void X11WindowSystem::cancelKeyboard() {
    focusPoll_.stop();
    if (!keyboard_) return;
    if (keyboard_->grabbed) xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    keyboard_.reset();
    xcb_flush(connection_);
}

void X11WindowSystem::activate(WindowID window, const QWindow* requester, std::function<void(bool)> done) {
    // A window that is none or gone is answered at once, inside this call; other answers come
    // later from the timer.
    if (window == 0 || !exists(window)) {
        if (done) done(false);
        return;
    }
    const std::uint32_t from = requester != nullptr && requester->handle() != nullptr ? windowOf(*requester) : 0;
    // The launcher's window, or 0 without one, goes along as the requester, and the fresh time
    // keeps the request from looking older than the user's last action.
    sendToRoot(window, atom("_NET_ACTIVE_WINDOW"), {sourcePager, serverTime(), from, 0, 0});
    xcb_flush(connection_);
    if (!done) return;
    auto* poll = new QTimer(this);
    poll->setInterval(focusPollMilliseconds);
    // Each call has its own timer and count, so several activations can be watched side by side.
    // The timer is a child of this object and ends with it.
    QObject::connect(poll, &QTimer::timeout, this, [this, poll, window, done, polls = 0]() mutable {
        const bool active = activeWindow() == window;
        // Success is reported at the first tick that sees it, failure only once the time limit is
        // reached.
        if (!active && ++polls * focusPollMilliseconds < focusWaitMilliseconds) return;
        poll->stop();
        // Deleted later because the timer is still emitting the signal that runs this code.
        poll->deleteLater();
        done(active);
    });
    poll->start();
}

// Compositing

bool X11WindowSystem::hasCompositor() const {
    // By EWMH a compositor owns the selection with its screen's number in the name,
    // `_NET_WM_CM_S0` for screen 0.
    const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber_);
    Reply<xcb_intern_atom_reply_t> selection(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    // The 1 in the request asks for an existing atom only. If nobody has ever used the name, no
    // compositor can own it.
    if (!selection || selection->atom == 0) return false;
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection->atom), nullptr));
    return owner && owner->owner != 0;
}

void X11WindowSystem::setBlurBehind(QWindow& window, std::optional<QRect> region) {
    const std::uint32_t id = windowOf(window);
    const std::uint32_t property = atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
    // A missing property turns blur off, while an empty one asks for the whole window, so the two
    // cases must not be merged.
    if (!region) {
        xcb_delete_property(connection_, id, property);
    } else if (region->isEmpty()) {
        writeProperty(connection_, id, property, XCB_ATOM_CARDINAL, {});
    } else {
        // One rectangle as x, y, width and height: 800 by 600 at the corner is written as 0, 0,
        // 800, 600.
        writeProperty(connection_, id, property, XCB_ATOM_CARDINAL,
                      {static_cast<std::uint32_t>(region->x()), static_cast<std::uint32_t>(region->y()),
                       static_cast<std::uint32_t>(region->width()), static_cast<std::uint32_t>(region->height())});
    }
    xcb_flush(connection_);
}

QImage X11WindowSystem::grabScreen(const QScreen& screen, const QRect& area) const {
    // Taken out whatever happens next, so a prepared picture serves one grab at most. If it is not
    // used, its destructor still waits for the worker thread.
    const std::unique_ptr<X11ScreenGrab::Ahead> pending = std::move(pendingGrab_);
    // The screen's coordinates are the root's only at one device pixel per point.
    if (screen.devicePixelRatio() == 1) {
        // A screen that starts at 1920, 0 turns an area at 10, 20 into 1930, 20 on the root.
        const QRect root = area.translated(screen.geometry().topLeft());
        QImage image;
        if (pending && pending->area() == root) image = pending->take();
        // Reached when nothing was prepared, the area differs or the early grab failed; this one
        // blocks on Qt's connection.
        if (image.isNull()) image = X11ScreenGrab::root(connection_, root_, root);
        if (!image.isNull()) return image;
    }
    return WindowSystem::grabScreen(screen, area);
}

void X11WindowSystem::prepareGrab(const QScreen& screen, const QRect& area) {
    // Dropping an earlier grab waits for its thread to finish, so two never run at once.
    pendingGrab_.reset();
    if (screen.devicePixelRatio() == 1)
        pendingGrab_ =
            std::make_unique<X11ScreenGrab::Ahead>(std::string(), root_, area.translated(screen.geometry().topLeft()));
}

}  // namespace kestrane
