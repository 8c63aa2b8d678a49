/*
 * Converts between property-list bytes and the PropertyList value tree, with libplist doing the
 * parsing and the XML output. Parsing picks a format check by the leading bytes, runs it before
 * libplist sees the data, and then copies libplist's node tree into values with fromNode; writing
 * goes the other way through toNode. The libplist nodes live only within one such call, while the
 * values own copies of their content. nodeCount follows the counting of the checks, so a tree can
 * be measured against a limit before it is written.
 */
#include "foundation/PropertyList.h"

#include "foundation/Text.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace kestrane {

namespace {

// Property-list dates count from 2001-01-01 00:00:00 UTC.
constexpr std::chrono::seconds referenceEpoch{978307200};

// plist_free releases a node with everything beneath it, so only the root of a tree may be held in
// a Node.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Read in the order stored, most significant byte first.
std::optional<std::uint64_t> bigEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
    // The last test subtracts instead of adding offset and size, a sum that could wrap for a huge
    // offset.
    if (size == 0 || size > 8 || offset > bytes.size() || bytes.size() - offset < size) return std::nullopt;
    std::uint64_t value = 0;
    // The bytes 0x01 0x2C give 1, then 256 + 44 = 300. Without the cast, a byte from 0x80 up could
    // be sign-extended over the others.
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// libplist reads nested containers recursively and copies shared objects out in full, so a
// small hostile file can exhaust the stack or the memory. These checks run first, without
// recursion: nesting must stay within the limit and the expanded tree within a size no real
// file comes near (every element a value or a key, so at most `maximumNodes` elements).
bool xmlNestingIsSafe(std::string_view bytes, std::uint64_t maximumNodes) {
    // This is a scan for tags, not a parse: it counts opening tags and follows the depth, and
    // leaves errors in the XML to libplist.
    int depth = 0;
    std::uint64_t elements = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '<' || i + 1 >= bytes.size()) continue;
        const char next = bytes[i + 1];
        if (next == '/') {
            // Stray closing tags must not buy room for deeper nesting later.
            if (depth > 0) --depth;
        } else if (next != '?' && next != '!') {
            const auto end = bytes.find('>', i + 1);
            if (end == std::string_view::npos) return true;  // the parser will refuse it
            // The document's own element and one more do not count against the limit.
            if (++elements > maximumNodes + 2) return false;
            // A self-closing tag is an element but opens no level:
            // <plist><dict><key>a</key><true/></dict></plist> has 4 elements and a greatest depth
            // of 3. The 8 spare levels leave room for elements that are not levels of the value
            // tree; fromNode applies the exact limit.
            if (bytes[end - 1] != '/' && ++depth > PropertyList::maximumDepth + 8) return false;
            i = end;
        }
    }
    return true;
}

// Walks the object graph from the top object and works out how deep and how large the tree becomes
// once shared objects are copied out in full. Each reached object is expanded once, and its depth
// and size are kept for later parents. An offset, count or reference that does not fit the buffer
// refuses the whole list.
bool binaryIsSafe(std::string_view bytes, std::uint64_t maximumNodes) {
    if (bytes.size() < 8 + 32) return true;  // too short for any container; the parser decides
    // The file ends in a 32-byte trailer: the width of an offset at byte 6, the width of a
    // reference at byte 7, then the object count, the index of the top object and the position of
    // the offset table, 8 bytes each.
    const std::size_t trailer = bytes.size() - 32;
    const auto offsetSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[trailer + 6]));
    const auto refSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[trailer + 7]));
    const auto count = bigEndian(bytes, trailer + 8, 8);
    const auto top = bigEndian(bytes, trailer + 16, 8);
    const auto table = bigEndian(bytes, trailer + 24, 8);
    if (!count || !top || !table || refSize == 0 || refSize > 8 || offsetSize == 0 || offsetSize > 8) return false;
    if (*count == 0 || *count > bytes.size() || *top >= *count || *table > bytes.size()) return false;
    // Dividing the space by the entry width avoids the product count * offsetSize, which could
    // overflow.
    if ((bytes.size() - *table) / offsetSize < *count) return false;
    const auto objects = static_cast<std::size_t>(*count);

    // The references held by one object: none for scalars, the members of arrays, sets and
    // dictionaries (keys and values).
    auto references = [&](std::size_t index, std::vector<std::size_t>& out) -> bool {
        out.clear();
        const auto offset = bigEndian(bytes, static_cast<std::size_t>(*table) + index * offsetSize, offsetSize);
        if (!offset || *offset >= trailer) return false;
        auto position = static_cast<std::size_t>(*offset);
        const auto marker = static_cast<unsigned char>(bytes[position++]);
        const unsigned type = marker >> 4;
        // The high half of the marker is the type: 0xA an array, 0xC a set, 0xD a dictionary. The
        // low half is the count, so 0xD2 is a dictionary with 2 entries and 4 references.
        if (type != 0xA && type != 0xC && type != 0xD) return true;
        std::uint64_t members = marker & 0x0F;
        // A low half of 0xF means that the count follows as an integer object: 0xAF 0x10 0x14 is
        // an array of 20, its count 1 << 0 = 1 byte wide. bigEndian turns down widths above 8.
        if (members == 0x0F) {
            if (position >= trailer) return false;
            const auto sizeMarker = static_cast<unsigned char>(bytes[position++]);
            if ((sizeMarker >> 4) != 0x1) return false;
            const std::size_t width = std::size_t{1} << (sizeMarker & 0x0F);
            const auto value = bigEndian(bytes, position, width);
            if (!value) return false;
            members = *value;
            position += width;
        }
        if (type == 0xD) {
            // Bounding the count first keeps the doubling from overflowing.
            if (members > bytes.size()) return false;
            members *= 2;
        }
        // The references must fit before the trailer, which also bounds the loop below. Limiting
        // `position` to the trailer keeps the subtraction from wrapping.
        if (members > bytes.size() || (trailer - std::min(position, trailer)) / refSize < members) return false;
        for (std::uint64_t m = 0; m < members; ++m) {
            const auto ref = bigEndian(bytes, position + static_cast<std::size_t>(m) * refSize, refSize);
            if (!ref || *ref >= objects) return false;
            out.push_back(static_cast<std::size_t>(*ref));
        }
        return true;
    };

    // An object is open while it is on the stack and done once its depth and size are final.
    // Meeting an open one again means that it contains itself.
    enum : unsigned char { unseen, open, done };
    std::vector<unsigned char> state(objects, unseen);
    std::vector<int> depth(objects, 0);
    std::vector<std::uint64_t> size(objects, 0);
    struct Frame {
        std::size_t index;
        std::vector<std::size_t> children;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({static_cast<std::size_t>(*top), {}, 0});
    if (!references(stack.back().index, stack.back().children)) return false;
    state[stack.back().index] = open;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.children.size()) {
            // `next` has to advance before the push below, which can move the frames and leave
            // `frame` dangling.
            const std::size_t child = frame.children[frame.next++];
            if (state[child] == open) return false;  // a cycle
            // A shared child is not walked again, but its size is still added for each reference
            // when the parent is closed.
            if (state[child] == done) continue;
            // The stack holds the child's ancestors, so its size is the child's depth with the top
            // object at 0. This matches fromNode: depth 64 passes, 65 does not.
            if (static_cast<int>(stack.size()) > PropertyList::maximumDepth) return false;
            Frame inner{child, {}, 0};
            if (!references(child, inner.children)) return false;
            state[child] = open;
            stack.push_back(std::move(inner));
            continue;
        }
        int deepest = 0;
        std::uint64_t nodes = 1;
        // The children are all done by now. An array that lists one child of 10 nodes three times
        // gets 1 + 30 = 31, though the child was walked once.
        for (const std::size_t child : frame.children) {
            deepest = std::max(deepest, depth[child]);
            nodes += size[child];
            if (nodes > maximumNodes) return false;
        }
        depth[frame.index] = deepest + 1;
        size[frame.index] = nodes;
        // The stack check alone is not enough: a shared object that is already done may hang below
        // a deeper parent later without being walked again. Here a scalar has depth 1, hence the +
        // 1.
        if (depth[frame.index] > PropertyList::maximumDepth + 1) return false;
        state[frame.index] = done;
        stack.pop_back();
    }
    return true;
}

// Copies a node and all it holds into values; the node stays with the caller. One member that
// can't be converted makes the whole result absent, so no list comes back with parts silently left
// out.
std::optional<PropertyList> fromNode(plist_t node, int depth) {
    if (node == nullptr || depth > PropertyList::maximumDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PropertyList(value != 0);
    }
    case PLIST_UINT: {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative integers come back in two's complement.
        return PropertyList(static_cast<std::int64_t>(value));
    }
    case PLIST_UID: {
        std::uint64_t value = 0;
        plist_get_uid_val(node, &value);
        // The value tree has no kind of its own for a UID, so it becomes a plain integer and would
        // be written back as one.
        return PropertyList(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PropertyList(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        // The pointer belongs to the node, so the text is copied by its length and not freed here.
        const char* text = plist_get_string_ptr(node, &length);
        if (text == nullptr) return PropertyList(std::string());
        return PropertyList(std::string(text, static_cast<std::size_t>(length)));
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // A stored 86,400 seconds gives 2001-01-02 00:00:00 UTC; the epoch is added because the
        // clock counts from 1970.
        return PropertyList(PropertyList::Date(referenceEpoch + std::chrono::seconds(seconds) +
                                               std::chrono::microseconds(microseconds)));
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        PropertyList::Data data;
        if (bytes != nullptr) {
            data.assign(reinterpret_cast<const std::uint8_t*>(bytes),
                        reinterpret_cast<const std::uint8_t*>(bytes) + length);
        }
        return PropertyList(std::move(data));
    }
    case PLIST_ARRAY: {
        PropertyList::Array array;
        const std::uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto item = fromNode(plist_array_get_item(node, i), depth + 1);
            if (!item) return std::nullopt;
            array.push_back(std::move(*item));
        }
        return PropertyList(std::move(array));
    }
    case PLIST_DICT: {
        PropertyList::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        if (iterator == nullptr) return PropertyList(std::move(dictionary));
        // Stays absent unless the loop reaches the end of the dictionary, so that a failed entry
        // leaves through the same release of the iterator.
        std::optional<PropertyList> result;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            // The key is a copy that has to be freed on each way out of the round, while the value
            // still belongs to the dictionary. A null value marks the end.
            plist_dict_next_item(node, iterator, &key, &value);
            if (value == nullptr) {
                std::free(key);
                result = PropertyList(std::move(dictionary));
                break;
            }
            auto item = fromNode(value, depth + 1);
            if (!item || key == nullptr) {
                std::free(key);
                break;
            }
            dictionary.insert_or_assign(std::string(key), std::move(*item));
            std::free(key);
        }
        std::free(iterator);
        return result;
    }
    case PLIST_NONE:
        break;
    }
    return std::nullopt;
}

// Builds a new libplist tree that the caller must free. Containers take over the nodes put into
// them, so freeing the root is enough.
plist_t toNode(const PropertyList& value) {
    return std::visit(
        [](const auto& v) -> plist_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return plist_new_bool(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return plist_new_uint(static_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                return plist_new_real(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // libplist keeps C strings; a text with a NUL is cut there.
                return plist_new_string(v.c_str());
            } else if constexpr (std::is_same_v<T, PropertyList::Date>) {
                const auto since =
                    std::chrono::duration_cast<std::chrono::microseconds>(v.time_since_epoch() - referenceEpoch);
                // floor rather than a truncating cast keeps the microseconds from going negative
                // before 2001: -1.25 seconds become -2 seconds and 750,000 microseconds.
                auto seconds = std::chrono::floor<std::chrono::seconds>(since);
                const auto micro = (since - seconds).count();
                // Seconds are stored in 32 bits here, about 68 years either side of 2001; a date
                // beyond that is held at the limit instead of wrapping.
                const auto limited = std::clamp<std::int64_t>(seconds.count(), std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max());
                return plist_new_date(static_cast<std::int32_t>(limited), static_cast<std::int32_t>(micro));
            } else if constexpr (std::is_same_v<T, PropertyList::Data>) {
                return plist_new_data(reinterpret_cast<const char*>(v.data()), v.size());
            } else if constexpr (std::is_same_v<T, PropertyList::Array>) {
                plist_t array = plist_new_array();
                for (const auto& item : v) plist_array_append_item(array, toNode(item));
                return array;
            } else {
                plist_t dictionary = plist_new_dict();
                for (const auto& [key, item] : v) plist_dict_set_item(dictionary, key.c_str(), toNode(item));
                return dictionary;
            }
        },
        value.value);
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view bytes, std::uint64_t nodeLimit) {
    // The length is passed to libplist as a 32-bit number, so a longer input would be cut by the
    // cast below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const bool binary = bytes.substr(0, 8) == "bplist00";
    if (binary ? !binaryIsSafe(bytes, nodeLimit) : !xmlNestingIsSafe(bytes, nodeLimit)) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (root == nullptr) return std::nullopt;
    // Owned before the conversion starts, so the tree is freed when fromNode fails as well.
    Node owner(root);
    return fromNode(root, 0);
}

std::string PropertyList::xml() const {
    Node root(toNode(*this));
    char* text = nullptr;
    std::uint32_t length = 0;
    // The buffer is allocated by libplist and must go back through its own release function once
    // copied. Without a buffer the result is an empty string.
    plist_to_xml(static_cast<plist_t>(root.get()), &text, &length);
    std::string result = text != nullptr ? std::string(text, length) : std::string();
    if (text != nullptr) plist_to_xml_free(text);
    return result;
}

// For {a: 1, b: [2, 3]} this gives 1 for the dictionary, 2 for the first entry and 1 + 3 for the
// second, 7 in all.
std::uint64_t PropertyList::nodeCount() const {
    std::uint64_t count = 1;
    if (const auto* items = array()) {
        for (const auto& item : *items) count += item.nodeCount();
    } else if (const auto* entries = dictionary()) {
        for (const auto& [key, item] : *entries) count += 1 + item.nodeCount();
    }
    return count;
}

// The result points into `dictionary` and holds only as long as that entry is neither changed nor
// removed.
const std::string* stringValue(const PropertyList::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) return nullptr;
    const std::string* text = found->second.string();
    if (text == nullptr || !Text::isValidUtf8(*text)) return nullptr;
    return text;
}

}  // namespace kestrane
