/*
 * Gives app records their value behaviour: equality and hash over the same fields, a file URL made
 * from the path, and the text form of the kind. Texts are compared and hashed through Text, not
 * byte by byte, so the two operations must keep using it alike. A field may enter the hash only if
 * equality compares it too; otherwise equal records could hash apart.
 */
#include "KestraneCore/apps/AppRecord.h"

#include "foundation/RawValue.h"
#include "foundation/Text.h"

#include <array>
#include <functional>

namespace kestrane {

namespace {

// Absent and empty are different, while two absent texts are equal. After the first line, a having
// a value means b has one.
bool equalOptional(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || Text::equal(*a, *b);
}

// Presence goes in first, so that an absent text and an empty one feed the seed differently, in
// line with equalOptional.
void hashOptional(std::size_t& seed, const std::optional<std::string>& text) {
    Text::combine(seed, text ? 1 : 0);
    if (text) Text::combine(seed, Text::hash(*text));
}

// The slash stays as it is because the whole path is passed through, separators included.
bool isUnreservedInPath(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

AppRecord::AppRecord(AppIdentity identity_, std::string displayName_, std::optional<std::string> bundleName_,
                     std::vector<std::string> localizedNames_, std::string fileName_,
                     std::optional<std::string> categoryUTI_, bool isSystem_, Kind kind_, bool isAvailable_,
                     Date modificationDate_, std::optional<Date> dateAdded_)
    : identity(std::move(identity_)),
      displayName(std::move(displayName_)),
      bundleName(std::move(bundleName_)),
      localizedNames(std::move(localizedNames_)),
      fileName(std::move(fileName_)),
      categoryUTI(std::move(categoryUTI_)),
      isSystem(isSystem_),
      kind(kind_),
      isAvailable(isAvailable_),
      modificationDate(modificationDate_),
      dateAdded(dateAdded_) {}

std::string AppRecord::url() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : identity.path) {
        // Where char is signed, a byte above 0x7F would be negative and index outside digits.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreservedInPath(byte)) {
            url.push_back(c);
        } else {
            // Works byte by byte: a space becomes "%20" and a two-byte C3 A9 becomes "%C3%A9". A
            // percent sign in the path is escaped too, as "%25".
            url.push_back('%');
            url.push_back(digits[byte >> 4]);
            url.push_back(digits[byte & 0x0F]);
        }
    }
    return url;
}

bool operator==(const AppRecord& a, const AppRecord& b) {
    if (!(a.identity == b.identity)) return false;
    if (!Text::equal(a.displayName, b.displayName)) return false;
    if (!equalOptional(a.bundleName, b.bundleName)) return false;
    // Checked before the loop, which indexes both lists; the order of the names counts.
    if (a.localizedNames.size() != b.localizedNames.size()) return false;
    for (std::size_t i = 0; i < a.localizedNames.size(); ++i) {
        if (!Text::equal(a.localizedNames[i], b.localizedNames[i])) return false;
    }
    return Text::equal(a.fileName, b.fileName) && equalOptional(a.categoryUTI, b.categoryUTI) &&
           a.isSystem == b.isSystem && a.kind == b.kind && a.isAvailable == b.isAvailable &&
           a.modificationDate == b.modificationDate && a.dateAdded == b.dateAdded;
}

std::size_t AppRecord::hash() const {
    std::size_t seed = identity.hash();
    Text::combine(seed, Text::hash(displayName));
    hashOptional(seed, bundleName);
    // The count marks where the list ends, so a name moved between the list and the fileName
    // behind it changes what is hashed.
    Text::combine(seed, localizedNames.size());
    for (const auto& name : localizedNames) Text::combine(seed, Text::hash(name));
    Text::combine(seed, Text::hash(fileName));
    hashOptional(seed, categoryUTI);
    Text::combine(seed, isSystem ? 1 : 0);
    Text::combine(seed, Text::hash(rawValue(kind)));
    Text::combine(seed, isAvailable ? 1 : 0);
    // Hashes the tick count, since std::hash isn't generally available for time points.
    Text::combine(seed, std::hash<Date::rep>{}(modificationDate.time_since_epoch().count()));
    Text::combine(seed, dateAdded ? 1 : 0);
    if (dateAdded) Text::combine(seed, std::hash<Date::rep>{}(dateAdded->time_since_epoch().count()));
    return seed;
}

// Whatever isn't mac reads "iOS", so a third kind needs its own text here and a place in the array
// below.
std::string_view AppRecord::rawValue(Kind kind) { return kind == Kind::mac ? "mac" : "iOS"; }

std::optional<AppRecord::Kind> AppRecord::kindFromRawValue(std::string_view raw) {
    static constexpr std::array<Kind, 2> kinds{Kind::mac, Kind::iOS};
    // Searches by way of rawValue, so the texts are written in one place for both directions.
    return caseWithRawValue(kinds, raw, &AppRecord::rawValue);
}

}  // namespace kestrane
