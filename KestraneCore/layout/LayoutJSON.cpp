/*
 * Converts a layout document to JSON text and back. Writing builds a JSON tree from small helpers,
 * dumps it and escapes the slashes. Reading parses the bytes and walks the tree through Node,
 * whose links to its parents let the first mismatch name its exact position. That mismatch is
 * thrown as a DecodeError and leaves fromJSON as a returned error, so a half-read document is
 * never handed out. The keys are spelled separately in the writers and the readers and must stay
 * in step.
 */
#include "KestraneCore/layout/LayoutJSON.h"

#include "foundation/BoundedJSON.h"

#include <cstdint>
#include <limits>

namespace kestrane::LayoutJSON {

using nlohmann::json;

namespace {

// ---- writing ----

json toJSON(const AppIdentity& identity) {
    json object = json::object();
    // An absent bundle identifier leaves the key out instead of writing null; readIdentity accepts
    // either form.
    if (identity.bundleID) object["bundleID"] = *identity.bundleID;
    object["path"] = identity.path;
    return object;
}

// The key itself tells the kind here, with no "type" beside it as in itemJSON.
json itemIDJSON(const ItemID& id) {
    json object = json::object();
    if (const auto identity = id.appIdentity()) {
        object["app"] = toJSON(*identity);
    } else {
        object["folder"] = id.folderID()->string();
    }
    return object;
}

json folderJSON(const LayoutFolder& folder) {
    // Created as an array because a default json value is null: a folder without pages must write
    // [], since requiredKey treats null as missing.
    json pages = json::array();
    for (const auto& page : folder.pages) {
        json apps = json::array();
        for (const auto& app : page) apps.push_back(toJSON(app));
        pages.push_back(std::move(apps));
    }
    return json{{"id", folder.id.string()},
                {"name", folder.name},
                {"nameIsCustom", folder.nameIsCustom},
                {"pages", std::move(pages)}};
}

json itemJSON(const LayoutItem& item) {
    if (const auto* app = item.asApp()) return json{{"type", "app"}, {"app", toJSON(*app)}};
    return json{{"type", "folder"}, {"folder", folderJSON(*item.asFolder())}};
}

json hiddenPlaceJSON(const HiddenPlace& place) {
    json object{{"app", toJSON(place.app)}, {"index", place.index}};
    // Optional parts are written only when present, so the first top-level item has no "previous"
    // and an app hidden from outside a folder has none of the folder keys.
    if (place.previous) object["previous"] = itemIDJSON(*place.previous);
    if (place.next) object["next"] = itemIDJSON(*place.next);
    if (place.folder) object["folder"] = place.folder->string();
    if (place.previousInFolder) object["previousInFolder"] = toJSON(*place.previousInFolder);
    if (place.nextInFolder) object["nextInFolder"] = toJSON(*place.nextInFolder);
    if (place.indexInFolder) object["indexInFolder"] = *place.indexInFolder;
    return object;
}

// ---- reading ----

struct DecodeError {
    // Position and fault in one text, such as "pages[0].id: expected text, found a number".
    std::string message;
};

// A value together with how it was reached; the path of keys is spelled out only for an
// error message, so reading a large file builds no strings.
class Node {
public:
    // Neither the value, the parent nor the key is copied, so all three must outlive the node.
    // Chained calls are fine, as temporaries last to the end of the full expression. No parent
    // marks the root; a null key marks an array element, named by its index.
    Node(const json& value, const Node* parent = nullptr, const char* key = nullptr, std::size_t index = 0)
        : value_(value), parent_(parent), key_(key), index_(index) {}

    // Built from the root down by recursion: the root gives "", then "pages", "pages[0]" and
    // "pages[0].id". The dot is left out after an empty prefix.
    std::string path() const {
        if (parent_ == nullptr) return {};
        std::string prefix = parent_->path();
        if (key_ == nullptr) return prefix + "[" + std::to_string(index_) + "]";
        return prefix.empty() ? std::string(key_) : prefix + "." + key_;
    }

    [[noreturn]] void fail(const std::string& what) const {
        const std::string where = path();
        throw DecodeError{(where.empty() ? std::string("document") : where) + ": " + what};
    }

    static std::string describe(const json& value) {
        switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "text";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "a number";
        }
    }

    const Node& expectObject() const {
        if (!value_.is_object()) fail("expected an object, found " + describe(value_));
        return *this;
    }

    // A key that is missing or null is absent.
    std::optional<Node> optionalKey(const char* key) const {
        // Needed before find, which on a value that is not an object just reports nothing found; a
        // wrong type would then pass for an absent key.
        expectObject();
        const auto found = value_.find(key);
        if (found == value_.end() || found->is_null()) return std::nullopt;
        return Node(*found, this, key);
    }

    Node requiredKey(const char* key) const {
        auto node = optionalKey(key);
        // Reported at the object that lacks the key, as there is no child node to point at.
        if (!node) fail(std::string("the required key \"") + key + "\" is missing or null");
        return *node;
    }

    std::string text() const {
        if (!value_.is_string()) fail("expected text, found " + describe(value_));
        return value_.get<std::string>();
    }

    bool boolean() const {
        if (!value_.is_boolean()) fail("expected true or false, found " + describe(value_));
        return value_.get<bool>();
    }

    std::int64_t integer() const {
        // Tested first because is_number_integer is also true for unsigned values.
        // 9223372036854775807 passes; one more is refused here, where a plain conversion would
        // turn it negative.
        if (value_.is_number_unsigned()) {
            const auto number = value_.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                fail("the number is outside the range of a 64-bit integer");
            }
            return static_cast<std::int64_t>(number);
        }
        if (value_.is_number_integer()) return value_.get<std::int64_t>();
        // A float is refused even when its value is whole, such as 1.0 or 1e3.
        if (value_.is_number_float()) fail("expected an integer, found a number with a fraction or exponent");
        fail("expected an integer, found " + describe(value_));
    }

    Uuid uuid() const {
        const std::string raw = text();
        const auto parsed = Uuid::parse(raw);
        if (!parsed) fail("\"" + raw + "\" is not a UUID");
        return *parsed;
    }

    // The element type is whatever read returns, and order is kept. The first element that fails
    // ends the whole read by its exception. Each element's node lives only during its call, so
    // read must not return anything that refers to it.
    template <class Read>
    auto array(Read read) const {
        if (!value_.is_array()) fail("expected an array, found " + describe(value_));
        std::vector<decltype(read(std::declval<Node>()))> out;
        out.reserve(value_.size());
        for (std::size_t i = 0; i < value_.size(); ++i) {
            out.push_back(read(Node(value_[i], this, nullptr, i)));
        }
        return out;
    }

private:
    const json& value_;
    const Node* parent_;
    const char* key_;
    std::size_t index_;
};

AppIdentity readIdentity(const Node& node) {
    node.expectObject();
    std::optional<std::string> bundleID;
    if (auto id = node.optionalKey("bundleID")) bundleID = id->text();
    return AppIdentity(std::move(bundleID), node.requiredKey("path").text());
}

ItemID readItemID(const Node& node) {
    node.expectObject();
    // When both keys are present, "app" wins and "folder" is not looked at.
    if (auto app = node.optionalKey("app")) return ItemID::app(readIdentity(*app));
    return ItemID::folder(node.requiredKey("folder").uuid());
}

LayoutFolder readFolder(const Node& node) {
    node.expectObject();
    LayoutFolder folder;
    folder.id = node.requiredKey("id").uuid();
    folder.name = node.requiredKey("name").text();
    folder.nameIsCustom = node.requiredKey("nameIsCustom").boolean();
    // Two nested arrays, so an error inside can read "pages[0].items[2].folder.pages[1][0]: the
    // required key "path" is missing or null".
    folder.pages = node.requiredKey("pages").array([](const Node& page) { return page.array(readIdentity); });
    return folder;
}

LayoutItem readItem(const Node& node) {
    node.expectObject();
    // Kept as a node, not just as text, so that an unknown type is reported at "type" and not at
    // the whole item.
    const Node typeNode = node.requiredKey("type");
    const std::string type = typeNode.text();
    if (type == "app") return LayoutItem::app(readIdentity(node.requiredKey("app")));
    if (type == "folder") return LayoutItem::folder(readFolder(node.requiredKey("folder")));
    // fail never returns, which is why no return follows.
    typeNode.fail("\"" + type + "\" is not an item type (\"app\" or \"folder\")");
}

LayoutPage readPage(const Node& node) {
    node.expectObject();
    LayoutPage page;
    page.id = node.requiredKey("id").uuid();
    page.items = node.requiredKey("items").array(readItem);
    return page;
}

HiddenPlace readHiddenPlace(const Node& node) {
    node.expectObject();
    HiddenPlace place;
    place.app = readIdentity(node.requiredKey("app"));
    // Checked for type and 64-bit range only; whether it fits the pages is not decided here.
    place.index = node.requiredKey("index").integer();
    if (auto value = node.optionalKey("previous")) place.previous = readItemID(*value);
    if (auto value = node.optionalKey("next")) place.next = readItemID(*value);
    if (auto value = node.optionalKey("folder")) place.folder = value->uuid();
    if (auto value = node.optionalKey("previousInFolder")) place.previousInFolder = readIdentity(*value);
    if (auto value = node.optionalKey("nextInFolder")) place.nextInFolder = readIdentity(*value);
    if (auto value = node.optionalKey("indexInFolder")) place.indexInFolder = value->integer();
    return place;
}

RenamedApp readRenamed(const Node& node) {
    node.expectObject();
    return RenamedApp{readIdentity(node.requiredKey("app")), node.requiredKey("name").text()};
}

// ---- writing, the whole document ----

json toJSON(const LayoutDocument& document) {
    // All five keys are written even when their lists are empty, though fromJSON insists only on
    // "schemaVersion" and "pages".
    json pages = json::array();
    for (const auto& page : document.pages) {
        json items = json::array();
        for (const auto& item : page.items) items.push_back(itemJSON(item));
        pages.push_back(json{{"id", page.id.string()}, {"items", std::move(items)}});
    }
    json hidden = json::array();
    for (const auto& app : document.hidden) hidden.push_back(toJSON(app));
    json places = json::array();
    for (const auto& place : document.hiddenPlaces) places.push_back(hiddenPlaceJSON(place));
    json renamed = json::array();
    for (const auto& entry : document.renamed)
        renamed.push_back(json{{"app", toJSON(entry.app)}, {"name", entry.name}});
    return json{{"schemaVersion", document.schemaVersion},
                {"pages", std::move(pages)},
                {"hidden", std::move(hidden)},
                {"hiddenPlaces", std::move(places)},
                {"renamed", std::move(renamed)}};
}

}  // namespace

Expected<LayoutDocument, std::string> fromJSON(const json& value) {
    try {
        const Node root(value);
        root.expectObject();
        LayoutDocument document;
        document.schemaVersion = root.requiredKey("schemaVersion").integer();
        document.pages = root.requiredKey("pages").array(readPage);
        // A missing or null list leaves the member at its default; a value of another type is
        // still an error.
        if (auto hidden = root.optionalKey("hidden")) document.hidden = hidden->array(readIdentity);
        if (auto places = root.optionalKey("hiddenPlaces")) document.hiddenPlaces = places->array(readHiddenPlace);
        if (auto renamed = root.optionalKey("renamed")) document.renamed = renamed->array(readRenamed);
        return document;
    } catch (const DecodeError& error) {
        return Unexpected{error.message};
    }
}

// Writes two-space indentation, leaves non-ASCII characters unescaped and ends with a newline. A
// path /a/b comes out as \/a\/b, which a JSON parser reads back as /a/b.
std::string encode(const LayoutDocument& document) {
    // Text that is not UTF-8 is refused where it enters; replacing here is the last guard
    // so that one bad value can never make every later save fail.
    const std::string text = toJSON(document).dump(2, ' ', false, json::error_handler_t::replace);
    std::string escaped;
    // Room for one slash in sixteen bytes, so 1600 bytes reserve 1700; with more slashes the
    // string simply grows.
    escaped.reserve(text.size() + text.size() / 16);
    // Going byte by byte cannot split a character: in UTF-8 the byte of "/" never occurs inside a
    // longer sequence.
    for (const char c : text) {
        // Outside strings JSON has no "/", so every one is inside a string.
        if (c == '/') escaped.push_back('\\');
        escaped.push_back(c);
    }
    escaped.push_back('\n');
    return escaped;
}

// Parse errors and layout errors come back in the same form. The document holds copies of the
// values it read, so the parsed tree may end with this call.
Expected<LayoutDocument, std::string> decode(std::string_view bytes) {
    auto parsed = BoundedJSON::parse(bytes);
    if (!parsed) return Unexpected{parsed.error()};
    return fromJSON(*parsed);
}

}  // namespace kestrane::LayoutJSON
