#include "KestraneCore/launchpad/BookmarkData.h"
#include "KestraneCore/launchpad/BookmarkData_p.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kestrane::BookmarkData {

namespace {

// Layout of the format: a header ("book", total length, version, header length), then a
// data area that every offset counts from. The area starts with the offset of the first
// table of contents; each table is {length, 0xFFFFFFFE, id, next table, count} followed by
// `count` entries {key, item offset, reserved}. An item is {length, type} and its payload.
// All numbers are little-endian 32-bit.
constexpr std::string_view magic = "book";
constexpr std::size_t minimumHeaderLength = 16;
constexpr std::uint32_t tableMagic = 0xFFFFFFFE;
constexpr std::size_t tableHeaderLength = 20;
constexpr std::size_t tableEntryLength = 12;
constexpr std::size_t itemHeaderLength = 8;
constexpr std::uint32_t pathComponentsKey = 0x1004;
constexpr std::uint32_t typeMask = 0xFFFFFF00;
constexpr std::uint32_t stringType = 0x0100;
constexpr std::uint32_t arrayType = 0x0600;
// Real bookmarks chain one or two tables; a longer chain is damage, not data.
constexpr int maximumTables = 32;

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }

    // The 32-bit number at `offset`, when all four bytes lie inside.
    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }

    std::optional<std::string_view> span(std::uint64_t offset, std::uint64_t length) const {
        if (offset > bytes_.size() || bytes_.size() - offset < length) return std::nullopt;
        return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    std::string_view bytes_;
};

struct Item {
    std::uint32_t type = 0;
    std::string_view payload;
};

std::optional<Item> itemAt(const Reader& reader, std::uint64_t base, std::uint32_t offset) {
    const std::uint64_t start = base + offset;
    const auto length = reader.u32(start);
    const auto type = reader.u32(start + 4);
    if (!length || !type) return std::nullopt;
    const auto payload = reader.span(start + itemHeaderLength, *length);
    if (!payload) return std::nullopt;
    return Item{*type, *payload};
}

// A file name as a path component: no separators, no NUL, not "." or "..".
bool isName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::vector<std::string>> readComponents(const Reader& reader, std::uint64_t base, std::uint32_t offset) {
    const auto array = itemAt(reader, base, offset);
    if (!array || (array->type & typeMask) != arrayType || array->payload.size() % 4 != 0) return std::nullopt;
    const Reader elements(array->payload);
    const std::size_t count = array->payload.size() / 4;
    std::vector<std::string> components;
    std::size_t pathLength = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto element = itemAt(reader, base, *elements.u32(i * 4));
        if (!element || (element->type & typeMask) != stringType || !isName(element->payload)) return std::nullopt;
        // Every component costs at least its separator, so a list that repeats one long
        // name many times stops here instead of growing without bound.
        pathLength += 1 + element->payload.size();
        if (pathLength > maximumPathLength) return std::nullopt;
        components.emplace_back(element->payload);
    }
    return components;
}

}  // namespace

std::optional<std::vector<std::string>> pathComponents(std::string_view bytes) {
    if (bytes.size() < minimumHeaderLength || bytes.substr(0, magic.size()) != magic) return std::nullopt;
    const Reader whole(bytes);
    const auto declaredLength = whole.u32(4);
    const auto headerLength = whole.u32(12);
    // A blob shorter than it says it is has been cut off.
    if (!declaredLength || *declaredLength > bytes.size() || !headerLength || *headerLength < minimumHeaderLength) {
        return std::nullopt;
    }
    const Reader reader(bytes.substr(0, *declaredLength));
    const std::uint64_t base = *headerLength;
    auto tableOffset = reader.u32(base);
    if (!tableOffset) return std::nullopt;

    std::vector<std::uint32_t> visited;
    while (*tableOffset != 0) {
        for (const auto seen : visited) {
            if (seen == *tableOffset) return std::nullopt;  // the chain loops
        }
        if (visited.size() >= static_cast<std::size_t>(maximumTables)) return std::nullopt;
        visited.push_back(*tableOffset);

        const std::uint64_t table = base + *tableOffset;
        const auto marker = reader.u32(table + 4);
        const auto count = reader.u32(table + 16);
        const auto next = reader.u32(table + 12);
        if (!marker || *marker != tableMagic || !count || !next) return std::nullopt;
        // Checked before any entry is read, so a huge count costs nothing.
        if (!reader.span(table + tableHeaderLength, std::uint64_t{*count} * tableEntryLength)) return std::nullopt;
        for (std::uint32_t i = 0; i < *count; ++i) {
            const std::uint64_t entry = table + tableHeaderLength + std::uint64_t{i} * tableEntryLength;
            if (*reader.u32(entry) == pathComponentsKey) return readComponents(reader, base, *reader.u32(entry + 4));
        }
        tableOffset = next;
    }
    return std::nullopt;
}

std::optional<std::string> path(std::string_view bytes) {
    const auto components = pathComponents(bytes);
    if (!components) return std::nullopt;
    if (components->empty()) return std::string("/");
    std::string joined;
    for (const auto& component : *components) {
        joined += '/';
        joined += component;
    }
    return joined;
}

std::optional<std::string> resolve(std::string_view bytes) {
    auto found = path(bytes);
    if (!found) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(*found, error) || error) return std::nullopt;
    return found;
}

}  // namespace kestrane::BookmarkData
