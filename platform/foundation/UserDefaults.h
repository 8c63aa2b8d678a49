#pragma once

#include "foundation/PropertyList.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kestrane {

// The user defaults of one preference domain: the launch arguments ("-Key value") in front, as
// a volatile domain that is read but never written, then the domain's stored file
// (PreferenceDomain). Typed reads convert the way the platform's defaults do, so "-Flag YES"
// reads as true and "-Count 12" as 12.
//
// Reading never logs (the log reads its own flag through this class); a file that cannot be
// read is taken as empty and kept in `loadFailure()` for the owner to report. Not
// synchronised: each owner holds its own.
//
// Writing (set, remove) stores one key in the domain's file at once, never in the launch
// arguments, which go on overriding reads for this run. Under a lock on the folder the file
// is read again, so that keys another process or object stored meanwhile are kept, and then
// replaced whole and atomically. A file that cannot be read is never overwritten: it is moved
// aside to "<domain>.plist.damaged" first, and the new file holds only what this object knows.
class UserDefaults {
public:
    // Kestrane's own domain: there is no bundle identifier, so the product name.
    static constexpr std::string_view applicationDomain = "Kestrane";

    struct LoadFailure {
        std::filesystem::path file;
        std::error_code error;
        friend bool operator==(const LoadFailure&, const LoadFailure&) = default;
    };

    // `arguments` without the program's name; see argumentDomain().
    UserDefaults(std::filesystem::path directory, std::string domain, const std::vector<std::string>& arguments);

    // Kestrane's domain in PreferenceDomain::defaultDirectory(), this process's launch arguments
    // in front. Its file is parsed once while it does not change, however many owners ask.
    static UserDefaults standard();

    // This process's arguments as started (from /proc/self/cmdline, so whatever a toolkit
    // strips from argv still counts), without the program's name; empty when unreadable.
    static std::vector<std::string> processArguments();

    // Every "-Key value" pair: an argument of a dash and a name (not a second dash) takes the
    // next argument as its value, converted by argumentValue(); the last pair of a key wins.
    // Other arguments are skipped.
    static PropertyList::Dictionary argumentDomain(const std::vector<std::string>& arguments);

    // A launch argument's value: a property list in the old text form (`(a, b)`, `{k = v;}`,
    // `"quoted"`, `<0a1b>`) or in XML (`<true/>`, `<integer>5</integer>`) where it parses as
    // one, else the text itself as a string.
    static PropertyList argumentValue(std::string_view text);

    // The value under `key`, from the arguments first, then the stored file; null when neither has it.
    const PropertyList* object(const std::string& key) const;
    bool contains(const std::string& key) const { return object(key) != nullptr; }

    // Typed reads: absent or not convertible gives false, 0 or none (see the conversions below).
    bool boolValue(const std::string& key) const;
    std::int64_t integerValue(const std::string& key) const;
    double doubleValue(const std::string& key) const;
    std::optional<std::string> stringValue(const std::string& key) const;
    const PropertyList::Array* arrayValue(const std::string& key) const;
    // Only when the value is an array and every element a (valid UTF-8) string.
    std::optional<std::vector<std::string>> stringArrayValue(const std::string& key) const;
    const PropertyList::Dictionary* dictionaryValue(const std::string& key) const;

    // The conversions themselves. Booleans: true, a non-zero number, or a string that is
    // "yes"/"true" in any case or a non-zero number. Numbers: numbers (doubles truncated toward
    // zero and limited to the integer range; NaN is 0), booleans as 0/1, strings that are
    // wholly a number (white space around allowed; "nan" and "inf" too). Strings: strings of
    // valid UTF-8, and numbers and booleans written out ("12", "0.5", "1"). Anything else:
    // false, 0 or none.
    static bool toBool(const PropertyList& value);
    static std::int64_t toInteger(const PropertyList& value);
    static double toDouble(const PropertyList& value);
    static std::optional<std::string> toString(const PropertyList& value);

    // The same conversions, but none where those fall back to false or 0: a value of another
    // kind, text that is neither a number nor yes/no/true/false, and a number that is not
    // finite (NaN passes every bound unchanged, so it is no setting).
    static std::optional<bool> convertedBool(const PropertyList& value);
    static std::optional<std::int64_t> convertedInteger(const PropertyList& value);
    static std::optional<double> convertedDouble(const PropertyList& value);

    // Stores `value` under `key`, or removes the key; on disk when the call returns. A
    // failure leaves the file as it was (and this object's stored values too).
    std::error_code set(const std::string& key, PropertyList value);
    std::error_code remove(const std::string& key);
    // Where an unreadable domain file is kept when a write replaces it.
    std::filesystem::path damagedFile() const;

    const std::filesystem::path& directory() const { return directory_; }
    const std::string& domain() const { return domain_; }
    // The domain's file; empty when the domain name could not name one.
    const std::filesystem::path& file() const { return file_; }
    const PropertyList::Dictionary& argumentValues() const { return arguments_; }
    // What the file held when read, or last written by this object (empty when missing or
    // unreadable).
    const PropertyList::Dictionary& storedValues() const { return stored_; }
    // Why the file could not be read, when it could not (a missing file is no failure).
    const std::optional<LoadFailure>& loadFailure() const { return loadFailure_; }

private:
    // `remembered`: the stored values come from the last parse of the same, unchanged file in
    // this process, when there was one.
    UserDefaults(std::filesystem::path directory, std::string domain, const std::vector<std::string>& arguments,
                 bool remembered);
    std::error_code update(const std::string& key, std::optional<PropertyList> value);

    std::filesystem::path directory_;
    std::string domain_;
    std::filesystem::path file_;
    PropertyList::Dictionary arguments_;
    PropertyList::Dictionary stored_;
    std::optional<LoadFailure> loadFailure_;
};

}  // namespace kestrane
