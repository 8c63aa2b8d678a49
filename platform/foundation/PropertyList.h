#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrane {

// One property-list value (Info.plist, localisation tables, preference domains), read
// from and written to the XML and binary formats through libplist.
struct PropertyList {
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList>;
    using Data = std::vector<std::uint8_t>;
    using Date = std::chrono::system_clock::time_point;
    using Value = std::variant<bool, std::int64_t, double, std::string, Date, Data, Array, Dictionary>;

    Value value;

    PropertyList() : value(std::string()) {}
    PropertyList(bool v) : value(v) {}
    PropertyList(int v) : value(std::int64_t{v}) {}
    PropertyList(std::int64_t v) : value(v) {}
    PropertyList(double v) : value(v) {}
    PropertyList(const char* v) : value(std::string(v)) {}
    PropertyList(std::string v) : value(std::move(v)) {}
    PropertyList(Date v) : value(v) {}
    PropertyList(Data v) : value(std::move(v)) {}
    PropertyList(Array v) : value(std::move(v)) {}
    PropertyList(Dictionary v) : value(std::move(v)) {}

    const std::string* string() const { return std::get_if<std::string>(&value); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value); }
    const Array* array() const { return std::get_if<Array>(&value); }

    friend bool operator==(const PropertyList&, const PropertyList&) = default;

    // Property-list files from outside (an Info.plist, a strings file, a loctable) are read
    // up to this size: no real one comes near it.
    static constexpr std::size_t maximumFileSize = 8 * 1024 * 1024;

    // Nesting deeper than this is refused when reading, so hostile files cannot exhaust the
    // stack; no real property list comes near it.
    static constexpr int maximumDepth = 64;
    // Values (keys counted) a list may hold by default when reading, in either format, so that
    // a small hostile file cannot cost the memory and the time of millions.
    static constexpr std::uint64_t maximumNodes = 1'000'000;

    // Parses an XML or binary property list. Absent when the bytes are neither, when the
    // nesting is too deep or when there are more than `nodeLimit` values. Texts keep their bytes
    // as found; `stringValue` checks them.
    static std::optional<PropertyList> parse(std::string_view bytes, std::uint64_t nodeLimit = maximumNodes);

    // The XML form (what preference files are written in).
    std::string xml() const;
    // This value and all it holds, keys counted, as `parse` counts them.
    std::uint64_t nodeCount() const;
};

// The string under `key` when there is one, it is a string and it is valid UTF-8 (text that
// is not is treated as missing).
const std::string* stringValue(const PropertyList::Dictionary& dictionary, const std::string& key);

}  // namespace kestrane
