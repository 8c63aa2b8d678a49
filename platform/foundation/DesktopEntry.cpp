#include "foundation/DesktopEntry.h"

#include "foundation/FileReader.h"
#include "foundation/PosixLocale.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cerrno>

namespace kestrane {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

bool isLocaleCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '@';
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// "de_DE.UTF-8@euro" is looked up as "de_DE@euro": the encoding says nothing about the language.
std::string withoutEncoding(std::string_view locale) {
    const auto dot = locale.find('.');
    if (dot == std::string_view::npos) return std::string(locale);
    const auto at = locale.find('@', dot);
    std::string result(locale.substr(0, dot));
    if (at != std::string_view::npos) result += locale.substr(at);
    return result;
}

Unexpected<DesktopEntry::Error> failure(std::size_t line, std::string reason) {
    return Unexpected{DesktopEntry::Error{line, std::move(reason)}};
}

// The first key that a group holds twice (the later line is the one reported). Sorting keeps
// this linear-logarithmic: entries with hundreds of translations are common.
std::optional<DesktopEntry::Error> repeatedKey(const DesktopEntry::Group& group,
                                               const std::vector<std::size_t>& lineNumbers, std::size_t first) {
    const auto& lines = group.lines;
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto less = [&](std::size_t a, std::size_t b) {
        if (lines[a].key != lines[b].key) return lines[a].key < lines[b].key;
        if (lines[a].locale != lines[b].locale) return lines[a].locale < lines[b].locale;
        return a < b;
    };
    std::sort(order.begin(), order.end(), less);
    std::optional<std::size_t> worst;
    for (std::size_t i = 1; i < order.size(); ++i) {
        const auto& a = lines[order[i - 1]];
        const auto& b = lines[order[i]];
        if (a.key == b.key && a.locale == b.locale && (!worst || order[i] < *worst)) worst = order[i];
    }
    if (!worst) return std::nullopt;
    const auto& line = lines[*worst];
    return DesktopEntry::Error{lineNumbers[first + *worst],
                               "key " + line.key + (line.locale.empty() ? "" : "[" + line.locale + "]") +
                                   " appears twice"};
}

}  // namespace

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::parse(std::string_view bytes) {
    if (bytes.size() > maximumSize) return failure(0, "larger than " + std::to_string(maximumSize) + " bytes");
    if (bytes.find('\0') != std::string_view::npos) return failure(0, "contains a NUL byte");

    DesktopEntry entry;
    std::vector<std::size_t> lineNumbers;  // of every kept key, in order
    std::size_t number = 0;
    while (!bytes.empty()) {
        ++number;
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            const std::string_view rest = trimmedBlanks(line);
            if (rest.back() != ']' || rest.size() < 3) return failure(number, "malformed group header");
            const std::string_view name = rest.substr(1, rest.size() - 2);
            if (!Text::isValidUtf8(name)) return failure(number, "group name is not valid UTF-8");
            const bool printable = std::none_of(name.begin(), name.end(), [](char c) {
                return c == '[' || c == ']' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F;
            });
            if (!printable) return failure(number, "malformed group header");
            if (entry.groups_.empty() && name != mainGroup) {
                return failure(number, "the first group is not [Desktop Entry]");
            }
            if (entry.group(name) != nullptr) return failure(number, "group [" + std::string(name) + "] appears twice");
            entry.groups_.push_back({std::string(name), {}});
            continue;
        }

        if (entry.groups_.empty()) return failure(number, "a key before the first group");
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return failure(number, "a line that is neither a key nor a group");
        std::string_view key = trimmedBlanks(line.substr(0, equals));
        std::string_view locale;
        if (!key.empty() && key.back() == ']') {
            const auto open = key.find('[');
            if (open == std::string_view::npos || open + 2 >= key.size()) return failure(number, "malformed locale");
            locale = key.substr(open + 1, key.size() - open - 2);
            key = key.substr(0, open);
            if (!std::all_of(locale.begin(), locale.end(), isLocaleCharacter)) return failure(number, "malformed locale");
        }
        if (key.empty() || !std::all_of(key.begin(), key.end(), isKeyCharacter)) {
            return failure(number, "malformed key");
        }
        const std::string_view value = trimmedBlanks(line.substr(equals + 1));
        if (!Text::isValidUtf8(value)) {
            ++entry.skippedLines_;
            continue;
        }
        entry.groups_.back().lines.push_back({std::string(key), std::string(locale), std::string(value)});
        lineNumbers.push_back(number);
    }
    if (entry.groups_.empty()) return failure(0, "no [Desktop Entry] group");
    std::size_t first = 0;
    for (const auto& group : entry.groups_) {
        if (auto repeated = repeatedKey(group, lineNumbers, first)) return Unexpected{std::move(*repeated)};
        first += group.lines.size();
    }
    return entry;
}

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::read(const std::filesystem::path& file) {
    auto bytes = FileReader::read(file, maximumSize);
    if (!bytes) {
        const auto code = bytes.error();
        if (code == std::errc::file_too_large) return failure(0, "larger than " + std::to_string(maximumSize) + " bytes");
        if (code == std::errc::invalid_argument || code == std::errc::is_a_directory) {
            return failure(0, "not a regular file");
        }
        return failure(0, "unreadable: " + code.message());
    }
    return parse(*bytes);
}

const DesktopEntry::Group* DesktopEntry::group(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

const std::string* DesktopEntry::raw(std::string_view groupName, std::string_view key, std::string_view locale) const {
    const Group* found = group(groupName);
    if (found == nullptr) return nullptr;
    for (const auto& line : found->lines) {
        if (line.key == key && line.locale == locale) return &line.value;
    }
    return nullptr;
}

std::optional<std::string> DesktopEntry::string(std::string_view key) const {
    const std::string* value = raw(mainGroup, key);
    if (value == nullptr) return std::nullopt;
    return unescape(*value);
}

std::optional<std::string> DesktopEntry::localeString(std::string_view key, const std::vector<std::string>& languages) const {
    const Group* found = group(mainGroup);
    if (found == nullptr) return std::nullopt;
    std::vector<std::pair<std::string, const std::string*>> localized;
    const std::string* plain = nullptr;
    for (const auto& line : found->lines) {
        if (line.key != key) continue;
        if (line.locale.empty()) {
            plain = &line.value;
        } else {
            localized.emplace_back(withoutEncoding(line.locale), &line.value);
        }
    }
    if (!localized.empty()) {
        for (const auto& language : languages) {
            for (const auto& candidate : PosixLocale::candidates(language)) {
                for (const auto& [locale, value] : localized) {
                    if (locale == candidate) return unescape(*value);
                }
            }
        }
    }
    if (plain == nullptr) return std::nullopt;
    return unescape(*plain);
}

std::vector<std::pair<std::string, std::string>> DesktopEntry::translations(std::string_view key) const {
    std::vector<std::pair<std::string, std::string>> result;
    const Group* found = group(mainGroup);
    if (found == nullptr) return result;
    for (const auto& line : found->lines) {
        if (line.key == key && !line.locale.empty()) result.emplace_back(line.locale, unescape(line.value));
    }
    return result;
}

bool DesktopEntry::boolean(std::string_view key) const {
    const std::string* value = raw(mainGroup, key);
    return value != nullptr && (*value == "true" || *value == "1");
}

std::vector<std::string> DesktopEntry::strings(std::string_view key) const {
    const std::string* value = raw(mainGroup, key);
    if (value == nullptr) return {};
    return splitList(*value);
}

std::string DesktopEntry::unescape(std::string_view value) {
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
