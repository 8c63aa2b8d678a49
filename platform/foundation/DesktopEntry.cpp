#include "foundation/DesktopEntry.h"

#include "foundation/FileReader.h"
#include "foundation/PosixLocale.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace kestrane {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct CharacterClasses {
    bool key[256] = {};
    bool locale[256] = {};
    constexpr CharacterClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            key[c] = alnum || c == '-' || c == '_' || c == '.';
            locale[c] = alnum || c == '-' || c == '_' || c == '.' || c == '@';
        }
    }
};
constexpr CharacterClasses classes;

// Nearly every value is ASCII; only the rest goes through the full check.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
    }
    if (i < text.size() && text.size() >= 8 && i + 8 > text.size()) {  // the last bytes, as one word
        std::uint64_t word;
        std::memcpy(&word, text.data() + text.size() - 8, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) return true;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i == text.size() || Text::isValidUtf8(text.substr(i));
}

// Keys are short and differ at their ends ("Comment[de]", "Comment[fr]"): the length and the
// first and last eight bytes are hash enough, and cost no loop.
std::size_t hashOf(std::string_view text) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (text.size() >= 8) {  // two loads of a fixed size, no call
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + text.size() - 8, 8);
    } else {
        for (const char c : text) head = (head << 8) | static_cast<unsigned char>(c);
    }
    std::uint64_t hash = head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ text.size();
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;  // the finalizer of MurmurHash3
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(hash ^ (hash >> 33));
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// "de_DE.UTF-8@euro" is looked up as "de_DE@euro": the encoding says nothing about the language.
bool sameLocale(std::string_view written, std::string_view wanted) {
    const auto dot = written.find('.');
    if (dot == std::string_view::npos) return written == wanted;
    const auto at = written.find('@', dot);
    const std::string_view head = written.substr(0, dot);
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : written.substr(at);
    return wanted.size() == head.size() + modifier.size() && wanted.starts_with(head) && wanted.ends_with(modifier);
}

Unexpected<DesktopEntry::Error> failure(std::size_t line, std::string reason) {
    return Unexpected{DesktopEntry::Error{line, std::move(reason)}};
}

}  // namespace

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::parse(std::string input, std::string_view firstGroup) {
    if (input.size() > maximumSize) return failure(0, "larger than " + std::to_string(maximumSize) + " bytes");
    if (input.find('\0') != std::string::npos) return failure(0, "contains a NUL byte");

    DesktopEntry entry;
    entry.bytes_ = std::move(input);
    entry.groups_.reserve(4);  // "[Desktop Entry]" and a few actions
    const std::string_view all = entry.bytes_;
    auto span = [&](std::string_view part) {
        if (part.empty()) return Span{};
        return Span{static_cast<std::uint32_t>(part.data() - all.data()), static_cast<std::uint32_t>(part.size())};
    };

    // Every kept key as written ("Name[de]") with its group and line, to find repeated ones.
    struct Seen {
        std::string_view key;
        std::size_t group;
        std::size_t line;
        std::size_t hash;
    };
    // Kept between calls: a scan parses a thousand entries one after another.
    thread_local std::vector<Seen> seen;
    thread_local std::vector<std::uint32_t> slots;
    if (seen.capacity() > 16384) {  // left by a huge entry: not kept for the rest of the run
        seen = {};
        slots = {};
    }
    seen.clear();

    std::string_view rest = all;
    std::size_t number = 0;
    while (!rest.empty()) {
        ++number;
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            const std::string_view header = trimmedBlanks(line);
            if (header.back() != ']' || header.size() < 3) return failure(number, "malformed group header");
            const std::string_view name = header.substr(1, header.size() - 2);
            if (!isValidUtf8(name)) return failure(number, "group name is not valid UTF-8");
            const bool printable = std::none_of(name.begin(), name.end(), [](char c) {
                return c == '[' || c == ']' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F;
            });
            if (!printable) return failure(number, "malformed group header");
            if (entry.groups_.empty() && name != firstGroup) {
                return failure(number, "the first group is not [" + std::string(firstGroup) + "]");
            }
            if (entry.group(name) != nullptr) return failure(number, "group [" + std::string(name) + "] appears twice");
            entry.groups_.push_back({span(name), {}, {}});
            continue;
        }

        if (entry.groups_.empty()) return failure(number, "a key before the first group");
        // Key, optional [locale], blanks, "=": one pass over the characters.
        const std::size_t size = line.size();
        std::size_t at = 0;
        while (at < size && classes.key[static_cast<unsigned char>(line[at])]) ++at;
        const std::string_view key = line.substr(0, at);
        std::string_view locale;
        if (at < size && line[at] == '[') {
            const std::size_t open = ++at;
            while (at < size && classes.locale[static_cast<unsigned char>(line[at])]) ++at;
            if (at == size || line[at] != ']' || at == open) {
                if (line.find('=') == std::string_view::npos) return failure(number, "a line that is neither a key nor a group");
                return failure(number, "malformed locale");
            }
            locale = line.substr(open, at - open);
            ++at;
        }
        const std::string_view written = line.substr(0, at);
        while (at < size && isBlank(line[at])) ++at;
        if (at == size || line[at] != '=' || key.empty()) {
            if (line.find('=') == std::string_view::npos) return failure(number, "a line that is neither a key nor a group");
            return failure(number, "malformed key");
        }
        const std::size_t equals = at;
        const std::string_view value = trimmedBlanks(line.substr(equals + 1));
        if (!isValidUtf8(value)) {
            ++entry.skippedLines_;
            continue;
        }
        Group& group = entry.groups_.back();
        auto& lines = locale.empty() ? group.plain : group.localized;
        if (lines.empty()) lines.reserve(locale.empty() ? 16 : all.size() / 32);
        lines.push_back({span(key), span(locale), span(value)});
        seen.push_back({written, entry.groups_.size(), number, hashOf(written)});
    }
    if (entry.groups_.empty()) return failure(0, "no [" + std::string(firstGroup) + "] group");

    // An open-addressing table keeps this linear: entries with hundreds of translations are common.
    std::optional<Seen> repeated;
    std::size_t capacity = 16;
    while (capacity < 2 * seen.size()) capacity *= 2;
    slots.assign(capacity, 0);  // index into `seen` + 1; 0 is free
    for (std::size_t i = 0; i < seen.size(); ++i) {
        std::size_t slot = (seen[i].hash ^ seen[i].group) & (capacity - 1);
        for (;; slot = (slot + 1) & (capacity - 1)) {
            if (slots[slot] == 0) {
                slots[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            const Seen& other = seen[slots[slot] - 1];
            if (other.hash == seen[i].hash && other.group == seen[i].group && other.key == seen[i].key) {
                if (!repeated) repeated = seen[i];  // lines come in order: the first repeat found is the earliest
                break;
            }
        }
        if (repeated) break;
    }
    if (repeated) return failure(repeated->line, "key " + std::string(repeated->key) + " appears twice");
    return entry;
}

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::read(const std::filesystem::path& file,
                                                           FileReader::Status* status, std::string_view firstGroup) {
    return read(file.c_str(), status, firstGroup);
}

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::read(const char* file, FileReader::Status* status,
                                                           std::string_view firstGroup) {
    auto bytes = FileReader::read(file, maximumSize, status);
    if (!bytes) {
        const auto code = bytes.error();
        if (code == std::errc::file_too_large) return failure(0, "larger than " + std::to_string(maximumSize) + " bytes");
        if (code == std::errc::invalid_argument || code == std::errc::is_a_directory) {
            return failure(0, "not a regular file");
        }
        return failure(0, "unreadable: " + code.message());
    }
    return parse(std::move(*bytes), firstGroup);
}

std::vector<std::string_view> DesktopEntry::groupNames() const {
    std::vector<std::string_view> names;
    for (const auto& group : groups_) names.push_back(text(group.name));
    return names;
}

const DesktopEntry::Group* DesktopEntry::group(std::string_view name) const {
    for (const auto& group : groups_) {
        if (text(group.name) == name) return &group;
    }
    return nullptr;
}

std::optional<std::string_view> DesktopEntry::raw(std::string_view groupName, std::string_view key,
                                                  std::string_view locale) const {
    const Group* found = group(groupName);
    if (found == nullptr) return std::nullopt;
    for (const auto& line : locale.empty() ? found->plain : found->localized) {
        if (text(line.key) == key && text(line.locale) == locale) return text(line.value);
    }
    return std::nullopt;
}

std::optional<std::string_view> DesktopEntry::plainValue(std::string_view key) const {
    if (groups_.empty()) return std::nullopt;
    for (const auto& line : groups_.front().plain) {
        if (text(line.key) == key) return text(line.value);
    }
    return std::nullopt;
}

std::optional<std::string> DesktopEntry::string(std::string_view key) const {
    const auto value = plainValue(key);
    if (!value) return std::nullopt;
    return unescape(*value);
}

std::optional<std::string> DesktopEntry::localeString(std::string_view key,
                                                      const std::vector<std::string>& localeNames) const {
    if (groups_.empty()) return std::nullopt;
    const Line* best = nullptr;
    std::size_t bestRank = localeNames.size();
    for (const auto& line : groups_.front().localized) {
        if (text(line.key) != key) continue;
        const std::string_view written = text(line.locale);
        const bool encoded = written.find('.') != std::string_view::npos;  // looked for once, not per name
        for (std::size_t rank = 0; rank < bestRank; ++rank) {
            if (encoded ? sameLocale(written, localeNames[rank]) : written == localeNames[rank]) {
                best = &line;
                bestRank = rank;
                break;
            }
        }
    }
    if (best != nullptr) return unescape(text(best->value));
    return string(key);
}

std::vector<std::string> DesktopEntry::localeNames(const std::vector<std::string>& languages) {
    std::vector<std::string> names;
    for (const auto& language : languages) {
        for (auto& name : PosixLocale::candidates(language)) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> DesktopEntry::translations(std::string_view key) const {
    std::vector<std::pair<std::string, std::string>> result;
    if (groups_.empty()) return result;
    for (const auto& line : groups_.front().localized) {
        if (text(line.key) == key) result.emplace_back(text(line.locale), unescape(text(line.value)));
    }
    return result;
}

std::vector<std::string> DesktopEntry::translatedValues(std::string_view key) const {
    std::vector<std::string> result;
    if (groups_.empty()) return result;
    const auto& localized = groups_.front().localized;
    auto matches = [&](const Line& line) { return text(line.key) == key; };
    // Counted first: a name translated a hundred times would otherwise grow the list eight times.
    result.reserve(static_cast<std::size_t>(std::count_if(localized.begin(), localized.end(), matches)));
    for (const auto& line : localized) {
        if (matches(line)) result.push_back(unescape(text(line.value)));
    }
    return result;
}

bool DesktopEntry::boolean(std::string_view key) const {
    const auto value = plainValue(key);
    return value && (*value == "true" || *value == "1");
}

std::vector<std::string> DesktopEntry::strings(std::string_view key) const {
    const auto value = plainValue(key);
    if (!value) return {};
    return splitList(*value);
}

std::string DesktopEntry::unescape(std::string_view value) {
    if (value.find('\\') == std::string_view::npos) return std::string(value);
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[i + 1]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default:
                out += c;
                out += value[i + 1];
                break;
        }
        ++i;
    }
    return out;
}

std::vector<std::string> DesktopEntry::splitList(std::string_view value) {
    std::vector<std::string> items;
    if (value.find('\\') == std::string_view::npos) {  // nearly every list: each item as it stands
        for (std::size_t start = 0; start < value.size();) {
            const std::size_t end = std::min(value.find(';', start), value.size());
            if (end > start) items.emplace_back(value.substr(start, end - start));
            start = end + 1;
        }
        return items;
    }
    std::string item;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
            item += ';';
            ++i;
        } else if (c == '\\' && i + 1 < value.size()) {
            item += c;
            item += value[i + 1];
            ++i;
        } else if (c == ';') {
            if (!item.empty()) items.push_back(unescape(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty()) items.push_back(unescape(item));
    return items;
}

}  // namespace kestrane
