/*
 * Converts between property-list bytes and PropertyList values through libplist's node tree. parse
 * lets libplist build the tree, copies it into values with fromNode and frees it; xml goes the
 * other way, building a tree with toNode and copying out the text. The tree lives only within one
 * call, so nothing returned points into libplist's memory. stringValue is a separate lookup that
 * also checks that the text is UTF-8.
 */
#include "KestraneCore/PropertyList.h"

#include "foundation/Text.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace kestrane {

namespace {

// Property-list dates count from 2001-01-01 00:00:00 UTC.
constexpr std::chrono::seconds referenceEpoch{978307200};

// Freeing the root frees the nodes below it, so only roots are held this way.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// One bad child makes the whole result absent, up to the root, so parse returns no partly filled
// value. The root has depth 0; a node deeper than maximumDepth fails, which bounds the recursion.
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
    // Becomes a plain integer, so writing it back gives an integer node, not a UID.
    case PLIST_UID: {
        std::uint64_t value = 0;
        plist_get_uid_val(node, &value);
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
        // The pointer is borrowed from the node, so the text is copied and not freed. Using the
        // length keeps what follows a NUL byte.
        const char* text = plist_get_string_ptr(node, &length);
        if (text == nullptr) return PropertyList(std::string());
        return PropertyList(std::string(text, static_cast<std::size_t>(length)));
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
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
        // Stays absent unless the loop reaches the end of the dictionary, so a break on a failed
        // item returns failure once the iterator is freed.
        std::optional<PropertyList> result;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            // libplist signals the end with a null value. key is a copy it allocated, so each way
            // through the loop body frees it.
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

// Appending or setting a child hands it to its parent, so only the returned root is left for the
// caller to free.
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
                const auto since = std::chrono::duration_cast<std::chrono::microseconds>(
                    v.time_since_epoch() - referenceEpoch);
                // floor keeps the microseconds within 0 to 999999 for dates before 2001 too: 0.25
                // s before the reference gives -1 s and 750000, where truncation would give 0 and
                // -250000.
                auto seconds = std::chrono::floor<std::chrono::seconds>(since);
                const auto micro = (since - seconds).count();
                // plist_new_date takes 32-bit seconds; a date out of range goes to the nearest end
                // instead of wrapping in the cast.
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

std::optional<PropertyList> PropertyList::parse(std::string_view bytes) {
    // libplist takes a 32-bit length, so longer input is refused before the cast could shorten it.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    if (root == nullptr) return std::nullopt;
    Node owner(root);
    return fromNode(root, 0);
}

std::string PropertyList::xml() const {
    Node root(toNode(*this));
    char* text = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &text, &length);
    std::string result = text != nullptr ? std::string(text, length) : std::string();
    // libplist allocated the buffer, so its own function frees it, after the copy above. Without a
    // buffer the result is an empty string.
    if (text != nullptr) plist_to_xml_free(text);
    return result;
}

// The pointer comes from the dictionary's own entry, so it must not outlive that entry. Null
// covers a missing key, a value of another type and text that isn't valid UTF-8.
const std::string* stringValue(const PropertyList::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) return nullptr;
    const std::string* text = found->second.string();
    if (text == nullptr || !Text::isValidUtf8(*text)) return nullptr;
    return text;
}

}  // namespace kestrane
