/*
 * Looks up preferences in two layers: values given on the command line, then those stored in one
 * preference file. Construction parses the arguments and loads the file, and the typed getters
 * find a value through object() and convert it leniently, while the converted functions report a
 * value that does not fit as absent. Changes go through update(), which locks the folder, reads
 * the file again, applies one key and writes the whole dictionary back. The copy in memory is
 * replaced only when that succeeds, so it follows what is on disk.
 */
#include "foundation/UserDefaults.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileDescriptor.h"
#include "foundation/FileReader.h"
#include "foundation/OldStylePropertyList.h"
#include "foundation/PreferenceDomain.h"
#include "foundation/Text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

namespace kestrane {

namespace {

// Arguments can be long, but not longer than the kernel allows for a whole command line.
constexpr std::size_t maximumCommandLine = 4 * 1024 * 1024;

// Gives a view into the caller's text, so that text must outlive the result. For "  ab " the first
// kept position is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
std::string_view trimmedAscii(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// `lower` must already be in lower case, as only `text` is folded. Only ASCII letters are folded,
// independent of the locale.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Numbers written in full, in the C locale: an integer, or a double ("0.5", "1e3", "nan", "inf").
struct Number {
    // Present only when the text was a whole integer that fits 64 bits; `real` is filled in either
    // case.
    std::optional<std::int64_t> integer;
    double real = 0;
};

// Tries an integer first, then a double, and accepts either only if it uses up all the text.
// "12.5" stops the integer parse at the point and becomes a double; "12px" fails both. An integer
// too large for 64 bits also falls through to the double, while "1e999" is out of range there too
// and gives nothing.
std::optional<Number> parseNumber(std::string_view text) {
    text = trimmedAscii(text);
    // from_chars does not accept a leading plus sign, so one is taken off here; a second one makes
    // the text invalid.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    const char* end = text.data() + text.size();
    std::int64_t integer = 0;
    auto parsed = std::from_chars(text.data(), end, integer);
    if (parsed.ec == std::errc() && parsed.ptr == end) return Number{integer, static_cast<double>(integer)};
    double real = 0;
    parsed = std::from_chars(text.data(), end, real);
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return Number{std::nullopt, real};
}

// Drops the fraction towards zero (-2.7 gives -2) and clamps what does not fit, because casting an
// out-of-range double to an integer is undefined behaviour.
std::int64_t truncated(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // 2^63 is exact as a double but one above the largest integer, hence `>=` here. -2^63 is
    // itself a valid integer, hence `<` below.
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Serialises the writers of one preference folder, across processes: each write reads the
// file again and replaces it, so without the lock two writers could each drop the other's key.
// Best effort: where the folder cannot be locked the write still replaces the file atomically.
class FolderLock {
public:
    // Closing the folder releases the lock.
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (!fd_) return;
        // A signal can interrupt the wait for another holder, so only EINTR tries again; any other
        // error goes on without the lock.
        while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {}
    }

private:
    FileDescriptor fd_;
};

// Kestrane's own domain is read by several owners as the process starts (the delegate, the
// settings, the log): the file is parsed once and its values handed out again while the file
// is the same one, unchanged (its device, inode, size and times).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Follows a symbolic link to the file it names, so the identity is that of the contents read. It
// is absent when stat fails, for example for a missing file.
std::optional<FileIdentity> identityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    // Times are joined into whole nanoseconds: 2 s and 5 ns become 2000000005. The change time
    // also catches an edit that kept the size and put the modification time back.
    return FileIdentity{info.st_dev, info.st_ino, info.st_size,
                        std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                        std::int64_t{info.st_ctim.tv_sec} * 1'000'000'000 + info.st_ctim.tv_nsec};
}

// Keeps a single entry for the whole process, so reading another file through here replaces it.
// The mutex guards only the entry and is not held while the file is read: two threads may both
// parse the file, and the later one to finish sets the entry.
Expected<PropertyList::Dictionary, std::error_code> rememberedRead(const std::filesystem::path& directory,
                                                                   const std::string& domain,
                                                                   const std::filesystem::path& file) {
    struct Remembered {
        std::filesystem::path file;
        FileIdentity identity;
        PropertyList::Dictionary values;
    };
    static std::mutex mutex;
    static std::optional<Remembered> remembered;
    const auto before = identityOf(file);
    // A file without an identity is neither looked up nor remembered, only read.
    if (before) {
        std::lock_guard lock(mutex);
        if (remembered && remembered->file == file && remembered->identity == *before) return remembered->values;
    }
    auto values = PreferenceDomain::read(directory, domain);
    // Only a file that stayed the same while it was read is remembered.
    if (values && before && identityOf(file) == before) {
        std::lock_guard lock(mutex);
        remembered = Remembered{file, *before, *values};
    }
    return values;
}

}  // namespace

// Always reads the file itself; only the private constructor can ask for the remembered values.
UserDefaults::UserDefaults(std::filesystem::path directory, std::string domain,
                           const std::vector<std::string>& arguments)
    : UserDefaults(std::move(directory), std::move(domain), arguments, false) {}

// Construction does not fail: a problem is kept in `loadFailure_`, and the arguments still answer
// lookups. `file_` stays empty if the domain gives no file name, which later makes update() refuse
// to write.
UserDefaults::UserDefaults(std::filesystem::path directory, std::string domain,
                           const std::vector<std::string>& arguments, bool remembered)
    : directory_(std::move(directory)), domain_(std::move(domain)), arguments_(argumentDomain(arguments)) {
    auto file = PreferenceDomain::fileOf(directory_, domain_);
    if (!file) {
        loadFailure_ = LoadFailure{{}, file.error()};
        return;
    }
    file_ = std::move(*file);
    auto values = remembered ? rememberedRead(directory_, domain_, file_) : PreferenceDomain::read(directory_, domain_);
    if (values) {
        stored_ = std::move(*values);
    } else {
        // The file name is kept although reading failed, so a later update() can move the file
        // aside and write a new one.
        loadFailure_ = LoadFailure{file_, values.error()};
    }
}

UserDefaults UserDefaults::standard() {
    return UserDefaults(PreferenceDomain::defaultDirectory(), std::string(applicationDomain), processArguments(), true);
}

// The kernel ends each argument with a zero byte. The first one, the program's name, is left out,
// and an unreadable command line gives an empty list.
std::vector<std::string> UserDefaults::processArguments() {
    std::vector<std::string> arguments;
    auto bytes = FileReader::read("/proc/self/cmdline", maximumCommandLine);
    if (!bytes) return arguments;
    std::string_view rest = *bytes;
    bool first = true;
    while (!rest.empty()) {
        const auto end = rest.find('\0');
        const auto argument = rest.substr(0, end);
        // An empty argument is kept, since argumentDomain() pairs a key with whatever follows it.
        if (!first) arguments.emplace_back(argument);
        first = false;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return arguments;
}

// Reads "-key value" pairs. "--verbose", a lone "-", a plain word, and a key with nothing after it
// are passed over one at a time, so "--verbose -k v" still sets k. A repeated key takes its last
// value.
PropertyList::Dictionary UserDefaults::argumentDomain(const std::vector<std::string>& arguments) {
    PropertyList::Dictionary values;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-' || i + 1 >= arguments.size()) continue;
        values.insert_or_assign(argument.substr(1), argumentValue(arguments[i + 1]));
        // The value is used up with its key, even if it starts with a dash: "-a -b c" sets a to
        // "-b" and then passes over "c".
        ++i;
    }
    return values;
}

// Tries the old-style property list first, then XML if the text starts with "<". What neither
// parser accepts is kept as a plain string, with its white space untrimmed.
PropertyList UserDefaults::argumentValue(std::string_view text) {
    if (auto value = OldStylePropertyList::parse(text)) return std::move(*value);
    const auto trimmed = trimmedAscii(text);
    if (!trimmed.empty() && trimmed.front() == '<') {
        // A bare XML element such as <true/> needs the document element around it.
        const bool document =
            trimmed.starts_with("<?xml") || trimmed.starts_with("<!DOCTYPE") || trimmed.starts_with("<plist");
        auto value = PropertyList::parse(document ? std::string(trimmed)
                                                  : "<plist version=\"1.0\">" + std::string(trimmed) + "</plist>");
        if (value) return std::move(*value);
    }
    return PropertyList(std::string(text));
}

// Arguments win over stored values, also after set() has stored another value for the key. The
// pointer leads into this object's own dictionaries, so use it before the next set() or remove(),
// which replace `stored_`.
const PropertyList* UserDefaults::object(const std::string& key) const {
    if (const auto found = arguments_.find(key); found != arguments_.end()) return &found->second;
    if (const auto found = stored_.find(key); found != stored_.end()) return &found->second;
    return nullptr;
}

// A missing key reads as false, the same as a value that toBool() cannot make sense of.
bool UserDefaults::boolValue(const std::string& key) const {
    const auto* value = object(key);
    return value != nullptr && toBool(*value);
}

std::int64_t UserDefaults::integerValue(const std::string& key) const {
    const auto* value = object(key);
    return value != nullptr ? toInteger(*value) : 0;
}

double UserDefaults::doubleValue(const std::string& key) const {
    const auto* value = object(key);
    return value != nullptr ? toDouble(*value) : 0.0;
}

// Absent both for a missing key and for a value with no text form, such as an array.
std::optional<std::string> UserDefaults::stringValue(const std::string& key) const {
    const auto* value = object(key);
    return value != nullptr ? toString(*value) : std::nullopt;
}

const PropertyList::Array* UserDefaults::arrayValue(const std::string& key) const {
    const auto* value = object(key);
    return value != nullptr ? value->array() : nullptr;
}

// All or nothing: one item that is not a string, or not valid UTF-8, makes the whole result absent
// rather than shorter. An empty array gives an empty list.
std::optional<std::vector<std::string>> UserDefaults::stringArrayValue(const std::string& key) const {
    const auto* array = arrayValue(key);
    if (array == nullptr) return std::nullopt;
    std::vector<std::string> strings;
    strings.reserve(array->size());
    for (const auto& item : *array) {
        const auto* text = item.string();
        if (text == nullptr || !Text::isValidUtf8(*text)) return std::nullopt;
        strings.push_back(*text);
    }
    return strings;
}

const PropertyList::Dictionary* UserDefaults::dictionaryValue(const std::string& key) const {
    const auto* value = object(key);
    return value != nullptr ? value->dictionary() : nullptr;
}

// Never fails: what has no truth value, such as "maybe" or an array, is false. In text, "yes",
// "true" and any number other than zero are true, so "0.5" is true and "no" is false simply by not
// being a number.
bool UserDefaults::toBool(const PropertyList& value) {
    if (const auto* flag = std::get_if<bool>(&value.value)) return *flag;
    if (const auto* integer = std::get_if<std::int64_t>(&value.value)) return *integer != 0;
    // NaN compares unequal to 0, so without the first test it would count as true.
    if (const auto* real = std::get_if<double>(&value.value)) return !std::isnan(*real) && *real != 0;
    if (const auto* text = value.string()) {
        const auto word = trimmedAscii(*text);
        if (equalsIgnoringCase(word, "yes") || equalsIgnoringCase(word, "true")) return true;
        const auto number = parseNumber(word);
        return number && !std::isnan(number->real) && number->real != 0;
    }
    return false;
}

// Falls back to 0 for text that is not a number and for arrays or dictionaries. " 12.9 " gives 12
// and "1e3" gives 1000.
std::int64_t UserDefaults::toInteger(const PropertyList& value) {
    if (const auto* flag = std::get_if<bool>(&value.value)) return *flag ? 1 : 0;
    if (const auto* integer = std::get_if<std::int64_t>(&value.value)) return *integer;
    if (const auto* real = std::get_if<double>(&value.value)) return truncated(*real);
    if (const auto* text = value.string()) {
        const auto number = parseNumber(*text);
        if (!number) return 0;
        // The integer is preferred because a double cannot hold every 64-bit value:
        // 9007199254740993 would come back as 9007199254740992.
        return number->integer ? *number->integer : truncated(number->real);
    }
    return 0;
}

double UserDefaults::toDouble(const PropertyList& value) {
    if (const auto* flag = std::get_if<bool>(&value.value)) return *flag ? 1.0 : 0.0;
    if (const auto* integer = std::get_if<std::int64_t>(&value.value)) return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value.value)) return *real;
    if (const auto* text = value.string()) {
        const auto number = parseNumber(*text);
        return number ? number->real : 0.0;
    }
    return 0.0;
}

// Stored text that is not valid UTF-8 is withheld. Numbers and flags are written out, so true
// reads as "1"; arrays and dictionaries have no text form.
std::optional<std::string> UserDefaults::toString(const PropertyList& value) {
    if (const auto* text = value.string()) {
        if (!Text::isValidUtf8(*text)) return std::nullopt;
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value.value)) return std::string(*flag ? "1" : "0");
    if (const auto* integer = std::get_if<std::int64_t>(&value.value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value.value)) {
        // The shortest form that reads back as the same double needs at most 24 characters, so
        // this cannot overflow. 0.5 gives "0.5", and 100000.0 gives "1e+05".
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return std::string(buffer, written.ptr);
    }
    return std::nullopt;
}

// Unlike toBool(), tells "false" from "not a flag": "no" and "0" give false, while "maybe" gives
// nothing. Infinity, which toBool() takes as true, is refused here along with NaN.
std::optional<bool> UserDefaults::convertedBool(const PropertyList& value) {
    if (const auto* flag = std::get_if<bool>(&value.value)) return *flag;
    if (const auto* integer = std::get_if<std::int64_t>(&value.value)) return *integer != 0;
    if (const auto* real = std::get_if<double>(&value.value)) {
        if (!std::isfinite(*real)) return std::nullopt;
        return *real != 0;
    }
    if (const auto* text = value.string()) {
        const auto word = trimmedAscii(*text);
        if (equalsIgnoringCase(word, "yes") || equalsIgnoringCase(word, "true")) return true;
        if (equalsIgnoringCase(word, "no") || equalsIgnoringCase(word, "false")) return false;
        const auto number = parseNumber(word);
        if (!number || !std::isfinite(number->real)) return std::nullopt;
        return number->real != 0;
    }
    return std::nullopt;
}

// Absent where toInteger() would fall back to 0 for unusable text. Infinity and NaN are refused,
// but a finite number that is too large is still clamped, so 1e300 gives the largest integer.
std::optional<std::int64_t> UserDefaults::convertedInteger(const PropertyList& value) {
    // Flags and integers always convert, so the lenient function can be used without hiding a
    // failure.
    if (std::holds_alternative<bool>(value.value) || std::holds_alternative<std::int64_t>(value.value)) {
        return toInteger(value);
    }
    if (const auto* real = std::get_if<double>(&value.value)) {
        if (!std::isfinite(*real)) return std::nullopt;
        return truncated(*real);
    }
    if (const auto* text = value.string()) {
        const auto number = parseNumber(*text);
        if (!number) return std::nullopt;
        if (number->integer) return *number->integer;
        if (!std::isfinite(number->real)) return std::nullopt;
        return truncated(number->real);
    }
    return std::nullopt;
}

// Accepts the same kinds of value as convertedInteger() but keeps the fraction, so "2.5" gives
// 2.5.
std::optional<double> UserDefaults::convertedDouble(const PropertyList& value) {
    if (std::holds_alternative<bool>(value.value) || std::holds_alternative<std::int64_t>(value.value)) {
        return toDouble(value);
    }
    if (const auto* real = std::get_if<double>(&value.value)) {
        if (!std::isfinite(*real)) return std::nullopt;
        return *real;
    }
    if (const auto* text = value.string()) {
        const auto number = parseNumber(*text);
        if (!number || !std::isfinite(number->real)) return std::nullopt;
        return number->real;
    }
    return std::nullopt;
}

std::error_code UserDefaults::set(const std::string& key, PropertyList value) { return update(key, std::move(value)); }

// An absent value tells update() to erase the key. Removing a key that the file does not hold
// succeeds without writing.
std::error_code UserDefaults::remove(const std::string& key) { return update(key, std::nullopt); }

std::filesystem::path UserDefaults::damagedFile() const {
    if (file_.empty()) return {};
    auto damaged = file_;
    // `+=` extends the file name itself, where `/=` would add a path component: "a.plist" becomes
    // "a.plist.damaged".
    damaged += ".damaged";
    return damaged;
}

// Returns an empty error code on success. On failure `stored_` keeps its earlier values, so
// lookups do not show a change that was not written.
std::error_code UserDefaults::update(const std::string& key, std::optional<PropertyList> value) {
    if (file_.empty()) return loadFailure_ ? loadFailure_->error : std::make_error_code(std::errc::invalid_argument);
    std::error_code error;
    // The folder must exist before it can be opened for the lock below.
    std::filesystem::create_directories(directory_, error);
    if (error) return error;

    // Held until the function returns, so the read, the change and the write are one step for
    // other processes that take the same lock.
    const FolderLock lock(directory_);
    auto current = PreferenceDomain::read(directory_, domain_);
    // Starting from the fresh contents keeps keys that another process wrote since this object
    // loaded. If the file cannot be read, the values last known here are the base instead.
    PropertyList::Dictionary values = current ? std::move(*current) : stored_;
    const auto old = values.find(key);
    // Setting changes something if the key is new or its value differs; removing does only if the
    // key is there.
    const bool changes = value ? old == values.end() || old->second != *value : old != values.end();
    // An unchanged file is not rewritten, but other writers' changes are still taken over. An
    // unreadable file goes on even without a change, so that it gets replaced.
    if (current && !changes) {
        stored_ = std::move(values);
        return {};
    }
    if (value) {
        values.insert_or_assign(key, std::move(*value));
    } else {
        values.erase(key);
    }
    // What could not be read back is not written.
    const auto xml = PreferenceDomain::encode(values);
    // Encoding comes before the damaged file is moved, so a value that cannot be encoded leaves
    // the disk untouched.
    if (!xml) return xml.error();
    // An unreadable file is kept under the other name instead of being overwritten. ENOENT only
    // means there was nothing to move; any other failure stops before the write.
    if (!current && std::rename(file_.c_str(), damagedFile().c_str()) != 0 && errno != ENOENT) {
        return {errno, std::generic_category()};
    }
    if (auto failure = PreferenceDomain::writeEncoded(directory_, domain_, *xml)) return failure;
    stored_ = std::move(values);
    return {};
}

}  // namespace kestrane
