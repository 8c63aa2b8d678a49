/*
 * Puts a tree of menu items on D-Bus and turns the calls of the program showing it into callbacks.
 * `setItems()` stores the tree and lists pointers to its items in `flat_`, so that number n is
 * entry n - 1. A call enters at `handleMessage()`, and `answer()` picks the case by name and
 * signature, looks the number up in `flat_` and builds the reply from the same tree. Clicks run
 * later from a zero timer, while a refresh through `aboutToShow` runs within the call and may
 * replace the tree. The pointers in `flat_` hold only until the next `setItems()`.
 */
#include "desktop/DBusMenuExporter.h"

#include <QBuffer>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

// The protocol's structures: an item with its children "(ia{sv}av)", an item's properties
// "(ia{sv})" and one event of a group "(isvu)".
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
Q_DECLARE_METATYPE(DBusMenuLayoutItem)
Q_DECLARE_METATYPE(DBusMenuItemProperties)
Q_DECLARE_METATYPE(DBusMenuEvent)

// Found by argument-dependent lookup, so beside the structures.
static QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named up front, so that an item without children still goes out as an
    // empty array of variants, "av".
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    // A D-Bus signature cannot contain itself, so each child travels inside a variant. Streaming
    // that variant runs this operator again for the next level.
    for (const auto& child : item.children) argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

static const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    // The target may be in use already; without this the decoded children would be appended to its
    // old ones.
    item.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The structure inside the variant is decoded by this same operator, one level deeper with
        // every nested child.
        item.children.append(qdbus_cast<DBusMenuLayoutItem>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

static QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

static const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

static QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    // The order of the fields is the signature "(isvu)", and the reading operator below must keep
    // the same order.
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

static const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

namespace {

// Qt can send or decode these structures only once they are registered. The static makes that
// happen once, however many exporters are created. No list of layout items is needed, since
// children travel as variants one by one.
void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<QList<DBusMenuEvent>>();
        return true;
    }();
    (void)registered;
}

// Property reads come to the same `handleMessage()` as menu calls; `answer()` tells them apart by
// this interface name.
constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";

// The interface as `gdbus introspect` shows it (Qt adds the standard interfaces).
constexpr const char* introspection = R"xml(  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps" direction="out"/>
      <arg type="a(ias)" name="removedProps" direction="out"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision" direction="out"/>
      <arg type="i" name="parent" direction="out"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id" direction="out"/>
      <arg type="u" name="timestamp" direction="out"/>
    </signal>
  </interface>
)xml";

constexpr int iconPixels = 16;

}  // namespace

namespace kestrane {

// Compares the whole tree, stopping at the first difference. Icons are compared by cache key and
// not by pixels, so the same picture loaded twice counts as a change.
bool DBusMenuItem::looksLike(const DBusMenuItem& other) const {
    if (kind != other.kind || label != other.label || enabled != other.enabled || visible != other.visible ||
        icon.cacheKey() != other.icon.cacheKey() || icon.isNull() != other.icon.isNull() || checked != other.checked ||
        children.size() != other.children.size()) {
        return false;
    }
    // The sizes were found equal above, so `i` is in range for both lists.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!children[i].looksLike(other.children[i])) return false;
    return true;
}

// Walks the label once and swaps the two escape rules: "Save && _Quit &Now" becomes "Save & __Quit
// _Now". A lone "&" at the very end marks no letter and is dropped.
QString DBusMenuExporter::protocolLabel(const QString& qtLabel) {
    QString label;
    label.reserve(qtLabel.size());
    for (qsizetype i = 0; i < qtLabel.size(); ++i) {
        const QChar c = qtLabel[i];
        if (c == u'_') {
            label += QStringLiteral("__");
        } else if (c == u'&') {
            // A pair is consumed as a whole before a single "&" is considered. "&&&File" is
            // therefore read as a pair and a mnemonic, and gives "&_File".
            if (i + 1 < qtLabel.size() && qtLabel[i + 1] == u'&') {
                label += u'&';
                ++i;
            } else if (i + 1 < qtLabel.size()) {
                label += u'_';
            }
        } else {
            label += c;
        }
    }
    return label;
}

// The object on the bus; it reads the exporter's items.
class DBusMenuExporter::Object final : public QDBusVirtualObject {
public:
    // The exporter is the parent and deletes this object, so the reference `owner_` does not
    // outlive its target's QObject part.
    explicit Object(DBusMenuExporter& owner) : QDBusVirtualObject(&owner), owner_(owner) {}

    QString introspect(const QString&) const override { return QString::fromLatin1(introspection); }

    // Returning false hands the message back to Qt as not handled, which happens here only for an
    // interface that is neither the menu's nor the properties' one.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        auto reply = answer(message);
        if (!reply) return false;
        if (!connection.send(*reply)) {
            // Never leave the caller waiting: what could not go is at least an error.
            connection.send(
                message.createErrorReply(QDBusError::LimitsExceeded, QStringLiteral("The answer could not be sent")));
        }
        return true;
    }

    // Each case compares the signature as well as the name. That check is what allows
    // `arguments[0]`, `arguments[1]` and so on to be indexed without looking at the list's length,
    // so a new case needs it too.
    std::optional<QDBusMessage> answer(const QDBusMessage& message) {
        const QString member = message.member();
        const QVariantList arguments = message.arguments();
        if (message.interface() == QLatin1String(propertiesInterface)) return properties(message);
        // A D-Bus call may leave out its interface; such a call is taken as one for the menu.
        if (!message.interface().isEmpty() && message.interface() != QLatin1String(DBusMenuExporter::interface)) {
            return std::nullopt;
        }

        if (member == QLatin1String("GetLayout") && message.signature() == QLatin1String("iias")) {
            const int parent = arguments[0].toInt();
            const DBusMenuItem* item = find(parent);
            // The root has no `DBusMenuItem`, so a null pointer is an error only for numbers other
            // than 0.
            if (parent != 0 && item == nullptr) return error(message, parent);
            // The depth counts levels below the parent: 0 gives the parent alone and 1 adds its
            // direct children. With -1 the count goes on to -2, -3 and so forth, does not meet 0,
            // and every level is included.
            const DBusMenuLayoutItem layout =
                parent == 0 ? root(arguments[1].toInt(), arguments[2].toStringList())
                            : layoutOf(*item, parent, arguments[1].toInt(), arguments[2].toStringList());
            return message.createReply(
                QVariantList{QVariant::fromValue(owner_.revision_), QVariant::fromValue(layout)});
        }
        if (member == QLatin1String("GetGroupProperties") && message.signature() == QLatin1String("aias")) {
            const QList<int> ids = idList(arguments[0]);
            const QStringList names = arguments[1].toStringList();
            // Each item once at most, unknown ones left out: however many ids come, the answer
            // stays as small as the menu (a larger one than the bus allows would cost us the bus).
            std::vector<bool> answered(owner_.flat_.size() + 1, false);
            // `answered` has one place more than there are items because number 0, the root, is a
            // valid id here as well.
            QList<DBusMenuItemProperties> properties;
            for (const int id : ids) {
                // The test for negative ids must come first: cast to `size_t`, they would turn
                // into huge numbers. The range test in turn guards the index into `answered`.
                if (id < 0 || static_cast<std::size_t>(id) >= answered.size() || answered[static_cast<std::size_t>(id)])
                    continue;
                answered[static_cast<std::size_t>(id)] = true;
                if (id == 0) {
                    properties.append({0, rootProperties(names)});
                } else if (const DBusMenuItem* item = find(id)) {
                    properties.append({id, propertiesOf(*item, names)});
                }
            }
            return message.createReply(QVariant::fromValue(properties));
        }
        if (member == QLatin1String("GetProperty") && message.signature() == QLatin1String("is")) {
            const int id = arguments[0].toInt();
            const DBusMenuItem* item = find(id);
            if (id != 0 && item == nullptr) return error(message, id);
            const QString name = arguments[1].toString();
            // An empty list of names asks for every property the item carries.
            const QVariantMap all = id == 0 ? rootProperties({}) : propertiesOf(*item, {});
            // A property the item does not carry has the protocol's default; a null value could
            // not be sent at all, and the caller would wait for nothing.
            QVariant value = all.value(name);
            // An enabled item, for example, has no "enabled" entry, so the answer comes from the
            // defaults and is true. Empty strings among the defaults are still valid variants;
            // only a name missing from both maps stays invalid.
            if (!value.isValid()) value = defaultProperty(name);
            if (!value.isValid()) {
                return message.createErrorReply(QDBusError::InvalidArgs,
                                                QStringLiteral("No menu property %1").arg(name.left(64)));
            }
            return message.createReply(QVariant::fromValue(QDBusVariant(value)));
        }
        // Number 0 is accepted without an item. The caller gets an empty reply for any event name,
        // also for those that `handleEvent()` ignores.
        if (member == QLatin1String("Event") && message.signature() == QLatin1String("isvu")) {
            const int id = arguments[0].toInt();
            if (id != 0 && find(id) == nullptr) return error(message, id);
            handleEvent(id, arguments[1].toString());
            return message.createReply();
        }
        if (member == QLatin1String("EventGroup") && message.signature() == QLatin1String("a(isvu)")) {
            QList<int> unknown;
            // Looking up items during the loop is sound because `handleEvent()` only schedules
            // callbacks, so no click can replace the items before the last event is handled.
            const auto events = qdbus_cast<QList<DBusMenuEvent>>(arguments[0]);
            // A click is one event; a group of thousands is no user's.
            for (qsizetype i = 0; i < std::min<qsizetype>(events.size(), maximumGroup); ++i) {
                const auto& one = events[i];
                if (one.id != 0 && find(one.id) == nullptr) {
                    unknown.append(one.id);
                } else {
                    handleEvent(one.id, one.eventId);
                }
            }
            return message.createReply(QVariant::fromValue(unknown));
        }
        if (member == QLatin1String("AboutToShow") && message.signature() == QLatin1String("i")) {
            const int id = arguments[0].toInt();
            // The number is checked before `aboutToShow()` runs, since the owner may put other
            // items in place during that call.
            if (id != 0 && find(id) == nullptr) return error(message, id);
            return message.createReply(QVariant(aboutToShow(id)));
        }
        if (member == QLatin1String("AboutToShowGroup") && message.signature() == QLatin1String("ai")) {
            QList<int> updates;
            QList<int> unknown;
            // Each id once, at most `maximumGroup` of them, and the owner asked once whatever
            // the number: a flood of ids must not rebuild the menu again and again.
            std::set<int> seen;
            for (const int id : idList(arguments[0])) {
                // Counts different ids, so repeated ones do not use up the limit.
                if (seen.size() >= maximumGroup) break;
                if (!seen.insert(id).second) continue;
                // Looked up afresh for each id: if 0 came earlier in the list, the owner may have
                // replaced the items, and pointers from before would be dangling.
                if (id != 0 && find(id) == nullptr) {
                    unknown.append(id);
                } else if (aboutToShow(id)) {
                    updates.append(id);
                }
            }
            return message.createReply(QVariantList{QVariant::fromValue(updates), QVariant::fromValue(unknown)});
        }
        // A known method called with the wrong argument types ends here too. Name and signature
        // are cut to 64 characters because the caller chooses their length.
        return message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No method %1 with signature %2").arg(member.left(64), message.signature().left(64)));
    }

private:
    // Ids of one group call that are looked at; a real menu has far fewer items.
    static constexpr std::size_t maximumGroup = 1024;

    // Ids a single call is read for; a real reader asks for each item once, and no menu comes
    // near this. The rest of a longer list is not even decoded.
    static constexpr qsizetype maximumIds = 65536;

    // Copies the ids out of a call's argument. An argument still in wire form is read element by
    // element and can stop early; a list that was decoded already is cut to the same length.
    static QList<int> idList(const QVariant& argument) {
        if (!argument.canConvert<QDBusArgument>()) return argument.value<QList<int>>().mid(0, maximumIds);
        const QDBusArgument array = argument.value<QDBusArgument>();
        QList<int> ids;
        array.beginArray();
        while (!array.atEnd() && ids.size() < maximumIds) {
            int id = 0;
            array >> id;
            ids.append(id);
        }
        // Also when stopped short: it lets go of the message.
        array.endArray();
        return ids;
    }

    static QDBusMessage error(const QDBusMessage& message, int id) {
        return message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No menu item %1").arg(id));
    }

    // The protocol's value of a property that an item leaves out; invalid for a name it does
    // not define.
    static QVariant defaultProperty(const QString& name) {
        // Only what differs from these values has to be sent, which is why `propertiesOf()` leaves
        // out "enabled" and "visible" when they are true.
        static const QVariantMap defaults{
            {QStringLiteral("type"), QStringLiteral("standard")},
            {QStringLiteral("label"), QString()},
            {QStringLiteral("enabled"), true},
            {QStringLiteral("visible"), true},
            {QStringLiteral("icon-name"), QString()},
            {QStringLiteral("icon-data"), QByteArray()},
            {QStringLiteral("accessible-desc"), QString()},
            {QStringLiteral("toggle-type"), QString()},
            {QStringLiteral("toggle-state"), -1},
            {QStringLiteral("children-display"), QString()},
            {QStringLiteral("disposition"), QStringLiteral("normal")},
        };
        return defaults.value(name);
    }

    // Answers the standard property calls by hand, as a virtual object has no Qt properties to be
    // read. The map is built for each call, so the text direction is the application's current
    // one.
    QDBusMessage properties(const QDBusMessage& message) const {
        const QVariantList arguments = message.arguments();
        const QVariantMap all{
            {QStringLiteral("Version"), QVariant::fromValue(3u)},
            {QStringLiteral("TextDirection"),
             QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr")},
            {QStringLiteral("Status"), QStringLiteral("normal")},
            {QStringLiteral("IconThemePath"), QStringList()},
        };
        // For another interface, "GetAll" gives an empty map and "Get" falls through to the error
        // at the end.
        const bool ours = !arguments.isEmpty() && arguments[0].toString() == QLatin1String(DBusMenuExporter::interface);
        if (message.member() == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
            return message.createReply(QVariant::fromValue(ours ? all : QVariantMap()));
        }
        if (message.member() == QLatin1String("Get") && message.signature() == QLatin1String("ss") && ours &&
            all.contains(arguments[1].toString())) {
            // "Get" returns a variant by its signature, so the value is wrapped; "GetAll" above
            // sends the map as it is.
            return message.createReply(QVariant::fromValue(QDBusVariant(all.value(arguments[1].toString()))));
        }
        if (message.member() == QLatin1String("Set")) {
            return message.createErrorReply(QDBusError::PropertyReadOnly,
                                            QStringLiteral("The menu's properties are read only"));
        }
        return message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("No such property"));
    }

    // The item with that number: items are numbered from 1 in reading order, children right
    // after their parent.
    const DBusMenuItem* find(int id) const {
        // Rejects 0 as well, so callers treat the root themselves before or after asking.
        if (id < 1 || static_cast<std::size_t>(id) > owner_.flat_.size()) return nullptr;
        // Numbers start at 1 and the list at 0. The pointer leads into `items_` and must not be
        // kept across a call of the owner's `aboutToShow`.
        return owner_.flat_[static_cast<std::size_t>(id) - 1];
    }
    // The number of the first child of an item numbered `id`.
    static int firstChild(int id) { return id + 1; }
    // Numbers taken up by an item: itself and everything below it. A "File" item holding "Open"
    // and "Recent", where "Recent" holds one entry, counts 4.
    static int count(const DBusMenuItem& item) {
        int n = 1;
        for (const auto& child : item.children) n += count(child);
        return n;
    }

    QVariantMap rootProperties(const QStringList& names) const {
        QVariantMap properties;
        if (names.isEmpty() || names.contains(QStringLiteral("children-display")))
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        return properties;
    }

    // Collects what deviates from the protocol's defaults, then narrows it to the names asked for.
    // A separator gets a type instead of a label.
    QVariantMap propertiesOf(const DBusMenuItem& item, const QStringList& names) const {
        QVariantMap all;
        if (item.kind == DBusMenuItem::Kind::separator) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), DBusMenuExporter::protocolLabel(item.label));
        }
        if (!item.enabled) all.insert(QStringLiteral("enabled"), false);
        if (!item.visible) all.insert(QStringLiteral("visible"), false);
        if (!item.icon.isNull() && item.kind == DBusMenuItem::Kind::standard) {
            all.insert(QStringLiteral("icon-data"), iconData(item.icon));
        }
        // Tests whether the item is checkable at all. An unchecked one still gets its toggle type,
        // with state 0.
        if (item.checked) {
            all.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            all.insert(QStringLiteral("toggle-state"), *item.checked ? 1 : 0);
        }
        if (!item.children.empty()) all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        // Asked names that the item does not carry are left out of the map, not filled in with
        // defaults as "GetProperty" does.
        if (names.isEmpty()) return all;
        QVariantMap asked;
        for (const auto& name : names)
            if (all.contains(name)) asked.insert(name, all.value(name));
        return asked;
    }

    // Draws and encodes an icon once for each cache key and keeps the bytes as long as this object
    // lives, so repeated layout requests skip the PNG work.
    QByteArray iconData(const QIcon& icon) const {
        const auto cached = icons_.find(icon.cacheKey());
        if (cached != icons_.end()) return cached->second;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // If the icon yields no picture, nothing is written, and the empty result is remembered
        // like any other.
        icon.pixmap(iconPixels, iconPixels).toImage().save(&buffer, "PNG");
        icons_.emplace(icon.cacheKey(), png);
        return png;
    }

    // A depth below 0 lays out every level.
    DBusMenuLayoutItem root(int depth, const QStringList& names) const {
        DBusMenuLayoutItem layout{0, rootProperties(names), {}};
        // The root is number 0, so its first child is number 1.
        if (depth != 0) appendLayouts(layout, owner_.items_, firstChild(0), depth - 1, names);
        return layout;
    }

    // Works in turn with `appendLayouts()`: this one lays out an item, the other its children,
    // with the depth going down by one at each level until it reaches 0.
    DBusMenuLayoutItem layoutOf(const DBusMenuItem& item, int id, int depth, const QStringList& names) const {
        DBusMenuLayoutItem layout{id, propertiesOf(item, names), {}};
        if (depth != 0) appendLayouts(layout, item.children, firstChild(id), depth - 1, names);
        return layout;
    }

    // Lays out `items`, numbered from `first` on, as the children of `layout`.
    void appendLayouts(DBusMenuLayoutItem& layout, const std::vector<DBusMenuItem>& items, int first, int depth,
                       const QStringList& names) const {
        // A sibling's number skips the whole subtree before it. If the first item is 1 and has two
        // children, these are 2 and 3, its count is 3 and the next sibling is 4. This must match
        // the order in which `index()` fills `flat_`, or a click would reach another item than the
        // one shown.
        for (const auto& item : items) {
            layout.children.append(layoutOf(item, first, depth, names));
            first += count(item);
        }
    }

    // Only "clicked" has an effect. The callback is copied into the timer, so it survives items
    // being replaced in the meantime, and with the exporter as the timer's context it is not run
    // once the exporter is gone.
    void handleEvent(int id, const QString& name) {
        if (name != QLatin1String("clicked") || id == 0) return;
        const DBusMenuItem* item = find(id);
        // The item's state is looked at again here because the other program may still show an
        // older layout in which the item was enabled.
        if (item == nullptr || !item->enabled || item->kind != DBusMenuItem::Kind::standard || !item->activate) return;
        // After the reply: what the click does may change the items.
        QTimer::singleShot(0, &owner_, [activate = item->activate] { activate(); });
    }

    // The owner brings the menu up to date once per turn of the event loop at most: calls
    // that arrive together are answered from the same menu.
    bool aboutToShow(int id) {
        // Only the root asks the owner; submenus are reported as needing no update.
        if (id != 0 || !owner_.aboutToShow || owner_.refreshedThisTurn_) return false;
        // Set before the owner is called, so that a request arriving during that call does not
        // start a second refresh.
        owner_.refreshedThisTurn_ = true;
        QTimer::singleShot(0, &owner_, [owner = &owner_] { owner->refreshedThisTurn_ = false; });
        // `setItems()` raises the revision only when the look changes, so comparing it before and
        // after tells whether the reader has to fetch the layout again.
        const unsigned before = owner_.revision_;
        owner_.aboutToShow();
        return owner_.revision_ != before;
    }

    DBusMenuExporter& owner_;
    // Mutable because the cache is filled from the const methods that build layouts and
    // properties.
    mutable std::map<qint64, QByteArray> icons_;
};

// The types are registered before the object goes on the bus, since calls may arrive from then on.
// If the connection is down or the path is refused, `registered_` stays false: items are still
// kept, but no signal is sent.
DBusMenuExporter::DBusMenuExporter(QDBusConnection bus, QString objectPath, QObject* parent)
    : QObject(parent), object_(nullptr), bus_(std::move(bus)), objectPath_(std::move(objectPath)) {
    registerTypes();
    object_ = new Object(*this);
    registered_ = bus_.isConnected() && bus_.registerVirtualObject(objectPath_, object_);
}

// The object is a child and would be deleted only after the members it reads, such as `items_` and
// `flat_`, are gone. Taking it off the bus first keeps calls from reaching it in between.
DBusMenuExporter::~DBusMenuExporter() {
    if (registered_) bus_.unregisterObject(objectPath_);
}

// Each parent is added before its children and the children before the next sibling; the position
// plus one is the item's number. The pointers require that `items_` is not changed afterwards
// without indexing again.
void DBusMenuExporter::index(const std::vector<DBusMenuItem>& items) {
    for (const auto& item : items) {
        flat_.push_back(&item);
        index(item.children);
    }
}

bool DBusMenuExporter::setItems(std::vector<DBusMenuItem> items) {
    // The lengths are compared first, so the loop cannot run past the end of `items_`. All this
    // has to happen before the move below, while the old items still exist.
    bool same = items.size() == items_.size();
    for (std::size_t i = 0; same && i < items.size(); ++i) same = items[i].looksLike(items_[i]);
    items_ = std::move(items);
    // The old entries point into the items just replaced, so the list is rebuilt even if the menu
    // looks the same.
    flat_.clear();
    index(items_);
    if (same) return false;
    ++revision_;
    if (registered_) {
        QDBusMessage signal =
            QDBusMessage::createSignal(objectPath_, QString::fromLatin1(interface), QStringLiteral("LayoutUpdated"));
        // The unsigned revision and the int 0 give the signature "ui"; parent 0 says that the
        // layout changed from the root down.
        signal << revision_ << 0;
        bus_.send(signal);
    }
    return true;
}

}  // namespace kestrane
