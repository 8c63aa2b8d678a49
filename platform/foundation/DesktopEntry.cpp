/*
 * Parsing reads the text once, line by line, and stores each key, locale and value as an offset
 * and length into the one string it keeps. Lines with a locale and lines without go to two flat
 * lists, and each group holds a range of both. Lookups walk such a range and compare text; escapes
 * are decoded only when a caller asks for a decoded value. Reading a file ends in the same parse,
 * so both ways in give the same errors. The first group has a special place: the typed getters
 * look only there, while raw() reaches every group.
 */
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

// Lookup tables for the bytes a key or a locale may hold, built at compile time and indexed by
// unsigned char. The locale table differs by '@' alone. Neither holds '[', ']', '=' or a blank, so
// a scan with them stops by itself at the end of a name.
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

// Nearly all text is ASCII, eight bytes at a time; only the rest is decoded, and skipping by
// words resumes after each such character, so a whole file can be checked at once.
bool isValidUtf8(std::string_view text) {
    // The top bit of each of eight bytes: a word with none of them set is pure ASCII.
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 32 <= text.size()) {  // four words tested as one: a file is mostly ASCII
            std::uint64_t words[4];
            // Copied rather than read through a cast pointer, since the text may start at any
            // alignment.
            std::memcpy(words, text.data() + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & high) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            if ((word & high) == 0) {
                i += 8;
                continue;
            }
        }
        // Reached when the next bytes hold something other than ASCII, or when fewer than eight
        // are left. ASCII bytes before the character in question are stepped over singly.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else if (!Text::nextScalar(text, i)) {
            return false;
        }
    }
    return true;
}

// Keys are short and differ at their ends ("Comment[de]", "Comment[fr]"): the length and the
// first and last eight bytes are hash enough, and cost no loop.
std::size_t hashOf(std::string_view text) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    // From 8 to 15 bytes the two loads overlap, which does no harm: "Comment[de]" gives "Comment["
    // and "ment[de]". A shorter text is packed into the head alone and the tail stays 0.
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

// The result is a view into the same memory, which parse() relies on when it turns the result into
// an offset. Text of blanks alone comes back empty.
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
    // "de_DE" and "@euro" have five bytes each, so only a wanted name of ten bytes can match. The
    // length test comes with the other two so that start and end together cover the whole name,
    // with nothing between them and no overlap.
    return wanted.size() == head.size() + modifier.size() && wanted.starts_with(head) && wanted.ends_with(modifier);
}

Unexpected<DesktopEntry::Error> failure(std::size_t line, std::string reason) {
    return Unexpected{DesktopEntry::Error{line, std::move(reason)}};
}

}  // namespace

// Lines are appended to the flat lists as they come, and a group's range is closed by the next
// header or by the end of the text. The first malformed line ends the parse with its number; a
// repeated key waits until the end.
Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::parse(std::string input, std::string_view firstGroup) {
    // This limit also keeps each offset and length within the 32 bits of a Span.
    if (input.size() > maximumSize) return failure(0, "larger than " + std::to_string(maximumSize) + " bytes");
    if (input.find('\0') != std::string::npos) return failure(0, "contains a NUL byte");

    DesktopEntry entry;
    // Moved in before any part is cut, because the views below point into the entry's own string
    // and the spans are measured from its start.
    entry.bytes_ = std::move(input);
    entry.groups_.reserve(4);  // "[Desktop Entry]" and a few actions
    entry.plain_.reserve(32);
    // A guess of one translation per 32 bytes; a wrong one costs memory or a reallocation, not
    // correctness.
    entry.localized_.reserve(entry.bytes_.size() / 32);
    const std::string_view all = entry.bytes_;
    // `part` must be a view into `all`. Offsets stay right when the entry is moved out at the end,
    // where views into a short string, stored inside the object, would dangle.
    auto span = [&](std::string_view part) {
        return Span{static_cast<std::uint32_t>(part.data() - all.data()), static_cast<std::uint32_t>(part.size())};
    };
    // Text cut from valid UTF-8 at ASCII bytes is valid UTF-8 too: a file that is valid as a
    // whole (nearly all) needs no check per group name or value.
    const bool allValid = isValidUtf8(all);

    // The keys of the current group as written ("Name[de]"), to find repeated ones: an
    // open-addressing table, as entries with hundreds of translations are common. Kept between
    // calls (a scan parses a thousand entries one after another); a slot is taken only when its
    // stamp is the current group's, so nothing is cleared per file or per group.
    struct Slot {
        std::uint32_t stamp;
        std::uint32_t hash;
        Span written;
    };
    thread_local std::vector<Slot> slots;
    thread_local std::uint32_t stamp = 0;
    if (slots.size() > 16384) slots = {};  // left by a huge entry: not kept for the rest of the run
    // The size starts at 1024 and only doubles, so it stays a power of two, as the mask in
    // `insert` needs.
    if (slots.empty()) slots.resize(1024);
    std::size_t taken = 0;  // in the current group
    auto newGroup = [&] {
        taken = 0;
        // Stamp 0 marks a slot that was never used. It is never a current stamp, since a group
        // starts here before its first key is inserted.
        if (++stamp == 0) {  // wrapped: stamps of long ago would look current
            std::fill(slots.begin(), slots.end(), Slot{});
            stamp = 1;
        }
    };
    auto insert = [&](Slot slot) {  // false when the key is there already
        const std::size_t mask = slots.size() - 1;
        // Linear probing: from the slot the hash names, onward and around, until a slot not of
        // this group or the same key. It ends because the table always keeps free slots.
        for (std::size_t at = slot.hash & mask;; at = (at + 1) & mask) {
            Slot& other = slots[at];
            if (other.stamp != stamp) {
                other = slot;
                return true;
            }
            // The hash is compared first as the cheap test; the text decides, so two keys with
            // equal hashes are still told apart.
            if (other.hash == slot.hash && entry.text(other.written) == entry.text(slot.written)) return false;
        }
    };
    auto grow = [&] {  // kept at most half full
        std::vector<Slot> old(slots.size() * 2);
        // Swapped before the loop, as `insert` works on `slots`. Each key needs a new place under
        // the wider mask, and slots of earlier groups are left behind.
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.stamp == stamp) insert(slot);
        }
    };
    // Reported only once the whole file is read, so that a malformed line further on still
    // wins over it, as it always has.
    std::optional<std::pair<std::size_t, Span>> repeated;  // line, key as written

    std::string_view rest = all;
    std::size_t number = 0;
    while (!rest.empty()) {
        // Blank lines and comments count too, so the number in an error is the one an editor
        // shows.
        ++number;
        const auto end = rest.find('\n');
        // Without a newline `end` is npos, and the last line is simply the rest of the text.
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            const std::string_view header = trimmedBlanks(line);
            // Three characters are the least a header can have, a one-letter name in brackets;
            // "[]" is refused.
            if (header.back() != ']' || header.size() < 3) return failure(number, "malformed group header");
            const std::string_view name = header.substr(1, header.size() - 2);
            if (!allValid && !isValidUtf8(name)) return failure(number, "group name is not valid UTF-8");
            // Brackets and control characters are ruled out. The cast keeps the bytes of non-ASCII
            // characters, which are negative where char is signed, from counting as control
            // characters.
            const bool printable = std::none_of(name.begin(), name.end(), [](char c) {
                return c == '[' || c == ']' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F;
            });
            if (!printable) return failure(number, "malformed group header");
            if (entry.groups_.empty() && name != firstGroup) {
                return failure(number, "the first group is not [" + std::string(firstGroup) + "]");
            }
            // A search through all groups so far, which also ensures that group() has one answer
            // for a name.
            if (entry.group(name) != nullptr) return failure(number, "group [" + std::string(name) + "] appears twice");
            const auto plainCount = static_cast<std::uint32_t>(entry.plain_.size());
            const auto localizedCount = static_cast<std::uint32_t>(entry.localized_.size());
            // The new group starts where the previous one ends. Its own end is set equal to its
            // beginning for now, an empty range, and moves when the next header or the end of the
            // text is reached.
            if (!entry.groups_.empty()) {
                entry.groups_.back().plainEnd = plainCount;
                entry.groups_.back().localizedEnd = localizedCount;
            }
            entry.groups_.push_back({span(name), plainCount, plainCount, localizedCount, localizedCount});
            newGroup();
            continue;
        }

        // Past this point there is a current group and its stamp is set, which the lists and the
        // table below depend on.
        if (entry.groups_.empty()) return failure(number, "a key before the first group");
        // Key, optional [locale], blanks, "=": one pass over the characters.
        const std::size_t size = line.size();
        // For "Name[de] = Foo" the scan leaves keyLength at 4, the locale "de", `written` as
        // "Name[de]" and the value "Foo".
        std::size_t at = 0;
        while (at < size && classes.key[static_cast<unsigned char>(line[at])]) ++at;
        const std::size_t keyLength = at;
        std::string_view locale;
        if (at < size && line[at] == '[') {
            const std::size_t open = ++at;
            while (at < size && classes.locale[static_cast<unsigned char>(line[at])]) ++at;
            // Refuses an unclosed bracket, a character no locale may have, and an empty "[]".
            // Whether the line has a "=" anywhere only chooses the message.
            if (at == size || line[at] != ']' || at == open) {
                if (line.find('=') == std::string_view::npos)
                    return failure(number, "a line that is neither a key nor a group");
                return failure(number, "malformed locale");
            }
            locale = line.substr(open, at - open);
            ++at;
        }
        // Cut before the blanks are skipped, so "Name=" and "Name =" count as the same key.
        const std::string_view written = line.substr(0, at);
        while (at < size && isBlank(line[at])) ++at;
        // "My Key=1" fails here, as the scan stops at the blank and then meets "K"; "=1" fails for
        // its empty key.
        if (at == size || line[at] != '=' || keyLength == 0) {
            if (line.find('=') == std::string_view::npos)
                return failure(number, "a line that is neither a key nor a group");
            return failure(number, "malformed key");
        }
        // Only the first "=" divides the line: in "Exec=a b=c" the value is "a b=c". The value may
        // be empty.
        const std::string_view value = trimmedBlanks(line.substr(at + 1));
        // Left before the table is touched, so a dropped line does not make a later readable one
        // with the same key a repeat.
        if (!allValid && !isValidUtf8(value)) {
            ++entry.skippedLines_;
            if (locale.empty() && entry.groups_.size() == 1)
                entry.skippedKeys_.push_back(span(line.substr(0, keyLength)));
            continue;
        }
        const Span key = span(line.substr(0, keyLength));
        if (locale.empty()) {
            entry.plain_.push_back({key, {}, span(value)});
        } else {
            entry.localized_.push_back({key, span(locale), span(value)});
        }
        // The first repeat is the one reported, so later keys skip the table; their lines are
        // still checked for form.
        if (repeated) continue;
        // Counted before inserting: in a table of 1024 slots the 513th key of a group doubles it
        // first.
        if (2 * ++taken > slots.size()) grow();
        if (!insert({stamp, static_cast<std::uint32_t>(hashOf(written)), span(written)}))
            repeated = {number, span(written)};
    }
    // Text that is empty or holds only blank lines and comments gets here without an error of its
    // own.
    if (entry.groups_.empty()) return failure(0, "no [" + std::string(firstGroup) + "] group");
    // No header follows the last group, so its ranges are closed here.
    entry.groups_.back().plainEnd = static_cast<std::uint32_t>(entry.plain_.size());
    entry.groups_.back().localizedEnd = static_cast<std::uint32_t>(entry.localized_.size());
    if (repeated)
        return failure(repeated->first, "key " + std::string(entry.text(repeated->second)) + " appears twice");
    return entry;
}

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::read(const std::filesystem::path& file,
                                                               FileReader::Status* status,
                                                               std::string_view firstGroup) {
    return read(file.c_str(), status, firstGroup);
}

Expected<DesktopEntry, DesktopEntry::Error> DesktopEntry::read(const char* file, FileReader::Status* status,
                                                               std::string_view firstGroup) {
    auto bytes = FileReader::read(file, maximumSize, status);
    if (!bytes) {
        const auto code = bytes.error();
        if (code == std::errc::file_too_large)
            return failure(0, "larger than " + std::to_string(maximumSize) + " bytes");
        if (code == std::errc::invalid_argument || code == std::errc::is_a_directory) {
            return failure(0, "not a regular file");
        }
        return failure(0, "unreadable: " + code.message());
    }
    return parse(std::move(*bytes), firstGroup);
}

// The views point into the entry's text, so they must not outlive the entry.
std::vector<std::string_view> DesktopEntry::groupNames() const {
    std::vector<std::string_view> names;
    for (const auto& group : groups_) names.push_back(text(group.name));
    return names;
}

// A linear search. The pointer leads into `groups_` and holds only until that list changes; null
// means there is no such group.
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
    // The locale must match exactly as written, encoding included, with no fallback to a broader
    // one. An empty locale picks the plain lines, whose own locale is empty as well.
    for (const auto& line : locale.empty() ? plainLines(*found) : localizedLines(*found)) {
        if (text(line.key) == key && text(line.locale) == locale) return text(line.value);
    }
    return std::nullopt;
}

std::optional<std::string_view> DesktopEntry::plainValue(std::string_view key) const {
    // An entry that was not filled by parse() has no groups, and front() on the empty list would
    // be undefined.
    if (groups_.empty()) return std::nullopt;
    for (const auto& line : plainLines(groups_.front())) {
        if (text(line.key) == key) return text(line.value);
    }
    return std::nullopt;
}

std::optional<std::string> DesktopEntry::string(std::string_view key) const {
    const auto value = plainValue(key);
    if (!value) return std::nullopt;
    return unescape(*value);
}

// `limit` must not exceed the number of names. A caller that already has a match at rank 2 passes
// 2, and names that could not beat it are not compared.
std::size_t DesktopEntry::localeRank(std::string_view written, const std::vector<std::string>& localeNames,
                                     std::size_t limit) {
    const bool encoded = written.find('.') != std::string_view::npos;  // looked for once, not per name
    for (std::size_t rank = 0; rank < limit; ++rank) {
        if (encoded ? sameLocale(written, localeNames[rank]) : written == localeNames[rank]) return rank;
    }
    return limit;
}

bool DesktopEntry::skippedKey(std::string_view key) const {
    return std::any_of(skippedKeys_.begin(), skippedKeys_.end(), [&](Span skipped) { return text(skipped) == key; });
}

std::optional<std::string> DesktopEntry::localeString(std::string_view key,
                                                      const std::vector<std::string>& localeNames) const {
    std::optional<std::string_view> best;
    std::size_t bestRank = localeNames.size();
    forEachTranslation(key, [&](std::string_view locale, std::string_view value) {
        // An empty translation says nothing: the next language, or the plain value, does.
        if (value.empty()) return;
        const std::size_t rank = localeRank(locale, localeNames, bestRank);
        // With the names de_CH, de, fr, an "fr" line sets the rank to 2 and a later "de" line
        // lowers it to 1. No match returns the limit itself, so it never wins, and of two lines
        // with equal rank the earlier stays.
        if (rank < bestRank) {
            best = value;
            bestRank = rank;
        }
    });
    if (best) return unescape(*best);
    // No usable translation was found, so the plain value is the answer, or nothing when that is
    // absent too.
    return string(key);
}

std::vector<std::string> DesktopEntry::localeNames(const std::vector<std::string>& languages) {
    std::vector<std::string> names;
    for (const auto& language : languages) {
        for (auto& name : PosixLocale::candidates(language)) {
            // A name that two languages share keeps its first and better place, as the position is
            // its rank in localeRank().
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    return names;
}

// Empty translations are included here, unlike in localeString(), which passes over them.
std::vector<std::pair<std::string, std::string>> DesktopEntry::translations(std::string_view key) const {
    std::vector<std::pair<std::string, std::string>> result;
    if (groups_.empty()) return result;
    for (const auto& line : localizedLines(groups_.front())) {
        if (text(line.key) == key) result.emplace_back(text(line.locale), unescape(text(line.value)));
    }
    return result;
}

std::vector<std::string> DesktopEntry::translatedValues(std::string_view key) const {
    std::vector<std::string> result;
    if (groups_.empty()) return result;
    const auto localized = localizedLines(groups_.front());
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
    // The value is compared as written: "True" and "yes" are both false.
    return value && (*value == "true" || *value == "1");
}

std::vector<std::string> DesktopEntry::strings(std::string_view key) const {
    const auto value = plainValue(key);
    if (!value) return {};
    // Split while the escapes are still in place; decoding first would change the backslashes that
    // tell a literal semicolon from a separator.
    return splitList(*value);
}

std::string DesktopEntry::unescape(std::string_view value) {
    if (value.find('\\') == std::string_view::npos) return std::string(value);
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[i + 1]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += c;
            out += value[i + 1];
            break;
        }
        // The second character of the pair is used up here. Two backslashes and an "n" therefore
        // give one backslash and an "n", not a newline.
        ++i;
    }
    return out;
}

std::vector<std::string> DesktopEntry::splitList(std::string_view value) {
    std::vector<std::string> items;
    if (value.find('\\') == std::string_view::npos) {  // nearly every list: each item as it stands
        // "a;;b;" gives "a" and "b": an item with no length is passed over, and a missing last
        // semicolon counts as the end of the text.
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
        // An escaped semicolon loses its backslash here, because unescape() would leave the pair
        // as it is: "a\;b;c" gives "a;b" and "c".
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
    // The last item needs no semicolon after it.
    if (!item.empty()) items.push_back(unescape(item));
    return items;
}

}  // namespace kestrane
