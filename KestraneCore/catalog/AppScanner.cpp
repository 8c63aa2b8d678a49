/*
 * Finds app bundles in the source folders and builds a record for each from its property list and
 * localized name tables. A scan walks the sources in order, hands each bundle it meets to the
 * record builder, and passes along the record known from before so that an unchanged bundle need
 * not be parsed again. Paths given from outside are merged in afterwards through the same builder,
 * once they pass checks on their place and form. Symbolic links are resolved to recognise
 * duplicates, while records keep the path by which the bundle was reached. Folders and bundles
 * that can't be read are left out without an error.
 */
#include "KestraneCore/catalog/AppScanner.h"
#include "KestraneCore/catalog/AppScanner_p.h"
#include "KestraneCore/catalog/FileDate.h"

#include "KestraneCore/text/LocalizationMatcher.h"
#include "KestraneCore/text/PreferredLanguages.h"
#include "KestraneCore/text/StringsFile.h"
#include "foundation/FileReader.h"
#include "foundation/FolderListing.h"
#include "foundation/PropertyList.h"
#include "foundation/Text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only, so the result doesn't depend on the locale. Other bytes must match
// exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The extension of a file name: what follows its last dot, when the name has more before it.
std::string_view extension(std::string_view name) {
    const auto dot = name.rfind('.');
    // "Foo.tar.app" gives "app", while ".app" and a name without a dot give nothing. The result is
    // a view into `name` and is valid only as long as that text is.
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// Folders that the file manager shows as single documents and a walk never enters.
bool isPackage(std::string_view name) {
    static constexpr std::array<std::string_view, 17> kinds{
        "app",      "framework",   "bundle",     "plugin", "appex", "xpc",       "kext", "pkg",          "mpkg",
        "prefpane", "qlgenerator", "mdimporter", "saver",  "wdgt",  "component", "rtfd", "photoslibrary"};
    const auto ext = extension(name);
    if (ext.empty()) return false;
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](std::string_view kind) { return equalsIgnoringCase(ext, kind); });
}

// The path with symbolic links resolved; where it doesn't exist, its lexical normal form.
std::string resolved(const fs::path& path) {
    char buffer[PATH_MAX];
    // realpath fails when any part of the path is missing. The fallback resolves the leading part
    // that exists and normalizes the rest; the purely lexical form is used only if that fails as
    // well.
    if (::realpath(path.c_str(), buffer) != nullptr) return buffer;
    std::error_code error;
    auto weak = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal().string() : weak.string();
}

// Redundant separators, "." and ".." removed, no trailing "/".
std::string standardized(const fs::path& path) {
    // Works on the text alone, so symbolic links stay as they are. "/Applications/./Utilities/"
    // becomes "/Applications/Utilities", and a lone "/" is kept.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::optional<std::string> nameFrom(const PropertyList::Dictionary& strings) {
    // A display name present as text settles the result: when it is empty there is no name, and
    // CFBundleName is not tried. CFBundleName counts only when the display name is absent or not
    // text.
    if (const auto found = strings.find("CFBundleDisplayName"); found != strings.end() && found->second.string()) {
        const std::string* name = stringValue(strings, "CFBundleDisplayName");
        if (name == nullptr || name->empty()) return std::nullopt;
        return *name;
    }
    const std::string* name = stringValue(strings, "CFBundleName");
    if (name == nullptr || name->empty()) return std::nullopt;
    return *name;
}

std::optional<PropertyList> readPropertyList(const fs::path& path) {
    auto bytes = FileReader::read(path, PropertyList::maximumFileSize);
    if (!bytes) return std::nullopt;
    return PropertyList::parse(*bytes);
}

std::optional<std::string> optionalString(const PropertyList::Dictionary& info, const std::string& key) {
    if (const std::string* text = stringValue(info, key)) return *text;
    return std::nullopt;
}

// Where the bundle keeps its Info.plist, and what kind of app that makes it.
std::optional<std::pair<fs::path, AppRecord::Kind>> infoPlist(const fs::path& bundle) {
    struct stat info {};
    fs::path mac = bundle / "Contents" / "Info.plist";
    // The Contents layout is tested first, so a bundle that has both layouts counts as a mac app.
    if (::stat(mac.c_str(), &info) == 0) return std::pair{std::move(mac), AppRecord::Kind::mac};
    fs::path iOS = bundle / "WrappedBundle" / "Info.plist";
    if (::stat(iOS.c_str(), &info) == 0) return std::pair{std::move(iOS), AppRecord::Kind::iOS};
    return std::nullopt;
}

Date modificationDate(const fs::path& url) {
    struct stat info {};
    // A failed stat gives a fixed date instead of an error, so `record` can still take the later
    // of two dates.
    if (::stat(url.c_str(), &info) != 0) return AppScanner::distantPast;
    return dateOf(info.st_mtim);
}

}  // namespace

// Property lists write flags in several types. The integer 2 is true because it isn't zero, but
// the text "2" is false, since text must be "1", "yes" or "true" in any letter case. A null
// pointer and other types are false.
bool AppScannerDetail::isTruthy(const PropertyList* value) {
    if (value == nullptr) return false;
    if (const auto* flag = std::get_if<bool>(&value->value)) return *flag;
    if (const auto* number = std::get_if<std::int64_t>(&value->value)) return *number != 0;
    if (const auto* real = std::get_if<double>(&value->value)) return *real != 0;
    if (const auto* text = value->string()) {
        std::string lower = *text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
        return lower == "1" || lower == "yes" || lower == "true";
    }
    return false;
}

std::vector<std::string> AppScanner::defaultLanguages() { return PreferredLanguages::current(); }

// The order counts: a bundle reachable from two sources is listed under the path met first.
// Overlap, as with /Applications and its Utilities, is harmless because `walk` skips a real folder
// it has already visited in this scan.
std::vector<fs::path> AppScanner::defaultSources(const fs::path& home) {
    return {"/Applications",
            "/Applications/Utilities",
            "/System/Applications",
            "/System/Applications/Utilities",
            "/System/Cryptexes/App/System/Applications",
            home / "Applications"};
}

std::vector<AppRecord> AppScanner::scan(const Known& known) const {
    // Read once per scan, so all records built in it use the same languages. Without a language
    // function there are none, and the new records get no localized names.
    const std::vector<std::string> preferred = languages ? languages() : std::vector<std::string>{};
    std::vector<AppRecord> result;
    std::unordered_set<std::string> seen;
    std::unordered_set<std::string> visited;
    for (const auto& source : sources) {
        walk(source, 0, visited, [&](const fs::path& bundle) {
            // Two paths to the same real bundle give one record, under the path found first.
            if (!seen.insert(resolved(bundle)).second) return;
            // The lookup uses the path as the walk spells it, not the resolved one, because that
            // is the path a record is given.
            const auto found = known.find(bundle.string());
            const AppRecord* previous = found == known.end() ? nullptr : &found->second;
            if (auto record = AppScanner::record(bundle, previous, preferred, systemPrefix)) {
                result.push_back(std::move(*record));
            }
        });
    }
    return result;
}

void AppScanner::walk(const fs::path& folder, int depth, std::unordered_set<std::string>& visited,
                      const std::function<void(const fs::path&)>& found) const {
    // Stops cycles made by symbolic links, and keeps overlapping sources from being walked twice.
    if (!visited.insert(resolved(folder)).second) return;

    // Paths are text everywhere else: a name that isn't cannot become a record. All entries
    // share the folder's path, so their names order them as their full paths do.
    const auto entries = FolderListing::visibleEntries(folder);
    // A source that is missing or can't be listed adds nothing, and the scan goes on with the next
    // one.
    if (!entries) return;
    for (const auto& entry : *entries) {
        const fs::path child = folder / entry.name;
        // Apps are reported before the depth test, so they are still found in the deepest folder
        // entered. The letter case must match here: "Foo.APP" is not reported, and as a package it
        // is not entered either.
        if (extension(entry.name) == "app") {
            found(child);
            continue;
        }
        // A source has depth 0. With a `maxDepth` of 1, its direct subfolders are listed but the
        // folders inside them are not entered.
        if (depth >= maxDepth || isPackage(entry.name)) continue;
        if (FolderListing::isFolder(folder, entry)) walk(child, depth + 1, visited, found);
    }
}

std::optional<Date> AppScanner::dateAdded(const fs::path& url) {
    // Linux keeps no date of adding to a folder; the birth time stands in when the file
    // system records one.
    struct statx info {};
    if (::statx(AT_FDCWD, url.c_str(), 0, STATX_BTIME, &info) != 0) return std::nullopt;
    // statx can succeed without supplying the birth time; the mask tells whether the field was
    // filled in.
    if ((info.stx_mask & STATX_BTIME) == 0) return std::nullopt;
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(info.stx_btime.tv_sec) +
                                                           std::chrono::nanoseconds(info.stx_btime.tv_nsec)));
}

// Builds the record for one bundle, or gives nothing when the path isn't valid UTF-8, isn't a
// folder, has no readable property list or belongs to a background-only app. Pass null for `known`
// to have the bundle read afresh.
std::optional<AppRecord> AppScanner::record(const fs::path& bundle, const AppRecord* known,
                                            const std::vector<std::string>& languages,
                                            const std::string& systemPrefix) {
    const std::string path = bundle.string();
    if (!Text::isValidUtf8(path)) return std::nullopt;
    struct stat bundleInfo {};
    if (::stat(bundle.c_str(), &bundleInfo) != 0 || !S_ISDIR(bundleInfo.st_mode)) return std::nullopt;
    auto plist = infoPlist(bundle);
    if (!plist) return std::nullopt;
    const auto& [plistPath, kind] = *plist;

    // Rewriting the property list in place changes its own date but not the bundle folder's, so
    // the later of the two is used. A folder dated Monday with a list dated Friday counts as
    // modified on Friday.
    const Date modified = std::max(dateOf(bundleInfo.st_mtim), modificationDate(plistPath));
    if (known != nullptr && known->modificationDate == modified) {
        AppRecord same = *known;
        // The known record may be one carried over as unavailable while its volume was away; the
        // bundle has just been found, so it is available again.
        same.isAvailable = true;
        return same;
    }

    auto parsed = readPropertyList(plistPath);
    if (!parsed || parsed->dictionary() == nullptr) return std::nullopt;
    const PropertyList::Dictionary& info = *parsed->dictionary();
    if (const auto flag = info.find("LSBackgroundOnly");
        flag != info.end() && AppScannerDetail::isTruthy(&flag->second)) {
        return std::nullopt;
    }

    AppRecord record;
    record.identity = AppIdentity(optionalString(info, "CFBundleIdentifier"), path);
    record.fileName = bundle.filename().stem().string();
    std::string display = bundle.filename().string();
    if (display.size() >= 4 && display.compare(display.size() - 4, 4, ".app") == 0) display.resize(display.size() - 4);
    // A bundle named just ".app" would leave an empty display name after the cut, so the stem,
    // which is ".app" there, is used.
    record.displayName = display.empty() ? record.fileName : display;
    if (info.count("CFBundleDisplayName") != 0 && stringValue(info, "CFBundleDisplayName") != nullptr) {
        record.bundleName = *stringValue(info, "CFBundleDisplayName");
    } else {
        record.bundleName = optionalString(info, "CFBundleName");
    }
    // A mac bundle has a Resources folder of its own; in the iOS layout the localizations are
    // looked for beside Info.plist.
    const fs::path resources =
        kind == AppRecord::Kind::mac ? bundle / "Contents" / "Resources" : plistPath.parent_path();
    for (auto& name : localizedNames(resources, languages)) {
        // A localized name equal to the display name would add nothing, so it is dropped.
        if (!Text::equal(name, record.displayName)) record.localizedNames.push_back(std::move(name));
    }
    record.categoryUTI = optionalString(info, "LSApplicationCategoryType");
    // The resolved path is compared, so a link to a system app from another folder still counts as
    // system. An empty prefix would match every path and is ruled out first.
    record.isSystem = !systemPrefix.empty() && resolved(bundle).rfind(systemPrefix, 0) == 0;
    record.kind = kind;
    record.isAvailable = true;
    record.modificationDate = modified;
    record.dateAdded = dateAdded(bundle);
    return record;
}

// Collects the available localizations and a way to read the name from one, then asks for each
// preferred language in turn. The result follows the order of preference and has no repeats.
std::vector<std::string> AppScanner::localizedNames(const fs::path& resources,
                                                    const std::vector<std::string>& languages) {
    std::vector<std::string> available;
    std::function<std::optional<std::string>(const std::string&)> nameOf;

    // `nameOf` may refer into this table's dictionary, so the table has to outlive the matching
    // loop below.
    const auto table = readPropertyList(resources / "InfoPlist.loctable");
    if (table && table->dictionary() != nullptr) {
        const auto& entries = *table->dictionary();
        // A table that parses is used in place of the .lproj folders, so an empty one means no
        // names at all.
        if (entries.empty()) return {};
        for (const auto& [key, value] : entries) {
            if (Text::isValidUtf8(key)) available.push_back(key);
        }
        nameOf = [&entries](const std::string& localization) -> std::optional<std::string> {
            const auto found = entries.find(localization);
            if (found == entries.end() || found->second.dictionary() == nullptr) return std::nullopt;
            return nameFrom(*found->second.dictionary());
        };
    } else {
        for (const auto& entry : FolderListing::entries(resources).value_or(std::vector<FolderListing::Entry>{})) {
            const std::string_view name = entry.name;
            // The suffix has six characters, so "en.lproj" gives "en", and a bare ".lproj" is
            // skipped because no language would be left.
            if (name.size() <= 6 || !name.ends_with(".lproj") || !Text::isValidUtf8(name)) continue;
            available.emplace_back(name.substr(0, name.size() - 6));
        }
        // Keeps the order in which the folder happens to be listed from reaching the matcher.
        std::sort(available.begin(), available.end());
        nameOf = [&resources](const std::string& localization) -> std::optional<std::string> {
            auto bytes = FileReader::read(resources / (localization + ".lproj") / "InfoPlist.strings",
                                          PropertyList::maximumFileSize);
            // A localization folder without a readable InfoPlist.strings simply has no name.
            if (!bytes) return std::nullopt;
            auto strings = StringsFile::parse(*bytes);
            if (!strings) return std::nullopt;
            return nameFrom(*strings);
        };
    }
    if (available.empty()) return {};

    const LocalizationMatcher matcher(available);
    std::map<std::string, std::optional<std::string>> names;
    std::vector<std::string> result;
    for (const auto& language : languages) {
        const auto localization = matcher.match(language);
        if (!localization) continue;
        auto cached = names.find(*localization);
        // Several preferred languages can match one localization, such as "en-US" and "en-GB"
        // where there is only "en". Its name is looked up once, and a missing name is remembered
        // too.
        if (cached == names.end()) cached = names.emplace(*localization, nameOf(*localization)).first;
        const auto& name = cached->second;
        if (name && std::find(result.begin(), result.end(), *name) == result.end()) result.push_back(*name);
    }
    return result;
}

bool AppScanner::isNestedInBundle(const fs::path& url) {
    static constexpr std::array<std::string_view, 6> bundleKinds{"app",    "framework", "bundle",
                                                                 "plugin", "appex",     "xpc"};
    // Looks at the parent folders only, so "/Applications/Foo.app" is not nested, but
    // "/Applications/Foo.app/Contents/Helper.app" is.
    for (const auto& component : url.parent_path()) {
        const std::string name = component.string();
        const auto ext = extension(name);
        if (std::find(bundleKinds.begin(), bundleKinds.end(), ext) != bundleKinds.end()) return true;
    }
    return false;
}

// Appends records for the given paths that lie below a source, sit in no other bundle and aren't
// listed yet. Records already there keep their places.
std::vector<AppRecord> AppScanner::mergingSorted(std::vector<AppRecord> records, std::vector<std::string> paths) const {
    if (paths.empty()) return records;
    std::unordered_set<std::string> present;
    for (const auto& record : records) present.insert(resolved(record.identity.path));
    std::vector<std::string> prefixes;
    for (const auto& source : sources) {
        std::string prefix = standardized(source);
        // The closing slash keeps "/Applications" from also matching "/ApplicationsOld/Foo.app".
        if (prefix.empty() || prefix.back() != '/') prefix.push_back('/');
        prefixes.push_back(std::move(prefix));
    }
    // Sorting makes the order of the added records, and which of two paths to one bundle wins,
    // independent of the order given.
    std::sort(paths.begin(), paths.end());
    const std::vector<std::string> preferred = languages ? languages() : std::vector<std::string>{};

    for (const auto& given : paths) {
        if (given.empty() || given.front() != '/' || !Text::isValidUtf8(given)) continue;
        const std::string path = standardized(given);
        if (extension(fs::path(path).filename().string()) != "app") continue;
        const bool inside = std::any_of(prefixes.begin(), prefixes.end(),
                                        [&](const std::string& prefix) { return path.rfind(prefix, 0) == 0; });
        if (!inside || isNestedInBundle(path)) continue;
        // The insert both tests and marks the real path, so a bundle already scanned, or given
        // twice through a link, is not added again.
        if (!present.insert(resolved(path)).second) continue;
        if (auto record = AppScanner::record(path, nullptr, preferred, systemPrefix)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

}  // namespace kestrane
