/*
 * Joins two independent sources into one answer about a tray: a property read over D-Bus, asked
 * for again on each notice from the watcher service, and the owner of an X selection, read once
 * and then followed through XFixes events. Each source has its own flag, and later changes of
 * either go out as presentChanged. The X read within the constructor sets its flag silently, as
 * nobody can be connected to the signal yet.
 */
#include "desktop/SystemTrayWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace kestrane {

namespace {

// The X screen of $DISPLAY (":0.1" is screen 1), which Qt's connection opened.
int screenOfDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) return 0;
    const std::string text(display);
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return 0;
    // The search starts at the last colon, so dots in a host name are passed over: "host.lan:0.1"
    // gives 1, while ":0" has no dot and gives 0.
    const auto dot = text.find('.', colon);
    if (dot == std::string::npos) return 0;
    return std::atoi(text.c_str() + dot + 1);
}

}  // namespace

SystemTrayWatch::SystemTrayWatch(const QDBusConnection& bus, bool watchX, QObject* parent)
    : QObject(parent), bus_(bus) {
    // The watcher comes and goes with the panel that provides it; its hosts register with it.
    auto* service = new QDBusServiceWatcher(QString::fromLatin1(watcherService), bus_,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    // This fires both when the service gains an owner and when it loses it; after a loss the
    // question ends in an error reply, which counts as no host.
    connect(service, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString&) { askWatcher(); });
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        bus_.connect(QString::fromLatin1(watcherService), QString::fromLatin1(watcherPath),
                     QString::fromLatin1(watcherInterface), QString::fromLatin1(signal), this, SLOT(askWatcher()));
    }
    // Asked after the subscriptions are made, so that a host registering in between leads to a new
    // question instead of being missed.
    askWatcher();
    if (watchX) watchSelection();
}

SystemTrayWatch::~SystemTrayWatch() {
    // connection_ is set just before the filter is installed, so it also tells whether there is
    // one to remove. The application object may already be gone when this runs.
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void SystemTrayWatch::askWatcher() {
    // Without a bus no reply will come, so the answer is settled here; otherwise present() would
    // stay true on its opening assumption.
    if (!bus_.isConnected()) {
        answered_ = true;
        setStatusNotifierHost(false);
        return;
    }
    // The constructor asks question 1. If two notices then send 2 and 3 before any reply, the
    // replies to 1 and 2 are dropped below and only the one to 3 counts.
    const std::uint64_t question = ++question_;
    QDBusMessage get =
        QDBusMessage::createMethodCall(QString::fromLatin1(watcherService), QString::fromLatin1(watcherPath),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(watcherInterface) << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, question] {
        call->deleteLater();
        if (question != question_) return;
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // No watcher (or one that cannot say) has no host.
        const bool host = !reply.isError() && reply.value().variant().toBool();
        // True for the first accepted reply only. If that reply says there is no host, the flag
        // keeps its value false, yet present() can still fall from true to false, so listeners
        // must be told.
        const bool first = !std::exchange(answered_, true);
        if (host != statusNotifierHost_) {
            statusNotifierHost_ = host;
            emit presentChanged();
        } else if (first) {
            // Nothing was said on a guess before: now it is known.
            emit presentChanged();
        }
    });
}

void SystemTrayWatch::setStatusNotifierHost(bool present) {
    if (present == statusNotifierHost_) return;
    statusNotifierHost_ = present;
    emit presentChanged();
}

void SystemTrayWatch::setXembedTray(bool present) {
    if (present == xembedTray_) return;
    xembedTray_ = present;
    emit presentChanged();
}

void SystemTrayWatch::watchSelection() {
    // The interface is null when Qt runs on another platform than X11, such as Wayland; the X side
    // then stays off and xembedTray_ stays false.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (fixes == nullptr || !fixes->present) return;
    // XFixes wants a client to negotiate the version before its other requests. The reply is not
    // used, only freed.
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));

    const int screenNumber = screenOfDisplay();
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // rem counts the current screen too, so a screen number past the end stops at the last screen
    // instead of running off the list.
    for (int i = 0; i < screenNumber && roots.rem > 1; ++i) xcb_screen_next(&roots);
    if (roots.rem == 0) return;
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    // The 0 lets the server create the atom if it does not exist yet, so a tray that starts later
    // is matched as well.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (!atom) return;
    connection_ = connection;
    selection_ = atom->atom;
    // The server assigns an extension's event codes at run time, so the code has to be computed
    // from its first event.
    selectionNotify_ = static_cast<std::uint8_t>(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A tray takes the selection when it starts and loses it when it ends, however it ends.
    xcb_xfixes_select_selection_input(connection, roots.data->root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Read after subscribing: a tray that starts between the two requests is still reported by an
    // event.
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection_), nullptr),
        &std::free);
    xembedTray_ = owner && owner->owner != XCB_NONE;
}

bool SystemTrayWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event->response_type & 0x7f) != selectionNotify_) return false;
    const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
    if (notify->selection != selection_) return false;
    const bool owned = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_NONE;
    // Others (Qt's clipboard) may follow selections too.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<SystemTrayWatch>(this), owned] {
            // Queued, so that listeners run from the event loop and not inside the native event
            // dispatch; the guarded pointer covers an object deleted in the meantime.
            if (self) self->setXembedTray(owned);
        },
        Qt::QueuedConnection);
    // Not consumed: Qt and other filters still get the event.
    return false;
}

}  // namespace kestrane
