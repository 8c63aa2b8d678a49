#pragma once

#include "foundation/Expected.h"
#include "foundation/FileReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrane {

// One desktop entry file ("*.desktop"): groups of "Key=Value" lines, the app's own keys in the
// first group, "[Desktop Entry]". The files come from outside, so the reader is strict about
// their shape: a file that breaks it is refused with the line and the reason, never guessed at.
class DesktopEntry {
public:
    static constexpr std::string_view mainGroup = "Desktop Entry";

    // No real entry comes near this; the largest carry a few hundred translations (~100 KB).
    static constexpr std::size_t maximumSize = 1024 * 1024;

    struct Error {
        std::size_t line = 0;  // 1-based; 0 when the whole file is at fault
        std::string reason;
        friend bool operator==(const Error&, const Error&) = default;
    };

    // Refused: no `firstGroup` group first, keys outside a group, a malformed line, a
    // repeated group or key, a NUL byte, a group name or key that is not valid UTF-8. A value
    // that is not valid UTF-8 is left out as though its line were not there. Files of the same
    // form with another first group (an icon theme's "[Icon Theme]") are read alike.
    static Expected<DesktopEntry, Error> parse(std::string bytes, std::string_view firstGroup = mainGroup);
    // `parse` of a regular file of at most `maximumSize` bytes; anything else is refused
    // before it is read, so a FIFO or device never blocks. `status`, when given, receives the
    // file's dates as it was opened.
    static Expected<DesktopEntry, Error> read(const std::filesystem::path& file, FileReader::Status* status = nullptr,
                                              std::string_view firstGroup = mainGroup);
    // The same for a path held as plain text (see FileReader::read).
    static Expected<DesktopEntry, Error> read(const char* file, FileReader::Status* status = nullptr,
                                              std::string_view firstGroup = mainGroup);

    // The names of the groups, in file order.
    std::vector<std::string_view> groupNames() const;
    // Lines whose value was dropped because it was not valid UTF-8.
    std::size_t skippedLines() const { return skippedLines_; }
    // Whether the first group's plain `key` was among them: there, but unreadable.
    bool skippedKey(std::string_view key) const;

    // The keys of the first group, decoded.
    std::optional<std::string> string(std::string_view key) const;
    // The value for the first of `localeNames` (from `localeNames(languages)`) that has a
    // translation that is not empty, else the plain value.
    std::optional<std::string> localeString(std::string_view key, const std::vector<std::string>& localeNames) const;
    // Every translation of `key` in file order: (locale as written, decoded value).
    std::vector<std::pair<std::string, std::string>> translations(std::string_view key) const;
    // The decoded values of every translation of `key`, in file order.
    std::vector<std::string> translatedValues(std::string_view key) const;
    // Calls `visit(locale, value)` for every translation of `key` in file order, both as
    // written (escapes not decoded): for a caller that copies only what it keeps.
    template <typename Visit>
    void forEachTranslation(std::string_view key, Visit&& visit) const {
        if (groups_.empty()) return;
        for (const Line& line : localizedLines(groups_.front())) {
            if (text(line.key) == key) visit(text(line.locale), text(line.value));
        }
    }
    // Where a locale as written stands among `localeNames` (best first) if before `limit`:
    // its index, else `limit`. `localeString` takes the translation of the lowest rank.
    static std::size_t localeRank(std::string_view written, const std::vector<std::string>& localeNames,
                                  std::size_t limit);
    // "true" (or "1") is true; anything else, and no key, is false.
    bool boolean(std::string_view key) const;
    // A ";"-separated list, "\;" standing for a literal semicolon; empty items are left out.
    std::vector<std::string> strings(std::string_view key) const;
    // The value of a key in any group as written, escapes not decoded.
    std::optional<std::string_view> raw(std::string_view group, std::string_view key,
                                        std::string_view locale = {}) const;

    // Decodes the escapes of a string value: \s \n \t \r \\. Any other backslash stays as it
    // is, so that the quoting rules of "Exec" still see it.
    static std::string unescape(std::string_view value);
    static std::vector<std::string> splitList(std::string_view value);

    // The locale names to look for, best first, for the user's languages (BCP 47 tags, most
    // preferred first) by the entry's locale rules: "de-CH", "fr" give de_CH, de, fr.
    static std::vector<std::string> localeNames(const std::vector<std::string>& languages);

private:
    // Parts of `bytes_`, so that reading an entry costs no allocation per line.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Line {
        Span key;
        Span locale;  // as written, with any encoding part (".UTF-8")
        Span value;
    };
    // A group's lines are ranges of the entry's two flat lists: two allocations per entry,
    // not two per group.
    struct Group {
        Span name;
        std::uint32_t plainBegin = 0;
        std::uint32_t plainEnd = 0;
        std::uint32_t localizedBegin = 0;
        std::uint32_t localizedEnd = 0;
    };

    // Spans are cut from `bytes_` and never outgrow it: no bounds check on every lookup.
    std::string_view text(Span span) const { return std::string_view(bytes_.data() + span.offset, span.length); }
    const Group* group(std::string_view name) const;
    std::span<const Line> plainLines(const Group& group) const {
        return std::span(plain_).subspan(group.plainBegin, group.plainEnd - group.plainBegin);
    }
    std::span<const Line> localizedLines(const Group& group) const {
        return std::span(localized_).subspan(group.localizedBegin, group.localizedEnd - group.localizedBegin);
    }
    std::optional<std::string_view> plainValue(std::string_view key) const;

    std::string bytes_;
    std::vector<Group> groups_;
    std::vector<Line> plain_;      // keys without a locale, in file order
    std::vector<Line> localized_;  // keys with one, in file order
    std::size_t skippedLines_ = 0;
    std::vector<Span> skippedKeys_;  // plain keys of the first group whose value was dropped
};

}  // namespace kestrane
