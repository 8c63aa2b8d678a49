#include "KestraneCore/catalog/DesktopEntryScanner.h"
#include "KestraneCore/catalog/DesktopEntryScanner_p.h"

#include "KestraneCore/catalog/DesktopCategories.h"
#include "KestraneCore/catalog/FileDate.h"
#include "KestraneCore/text/PreferredLanguages.h"
#include "foundation/FolderListing.h"
#include "foundation/Process.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <unordered_set>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view suffix = ".desktop";

std::string resolvedOrNormal(const fs::path& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) != nullptr) return buffer;
    return path.lexically_normal().string();
}

struct Found {
    std::string id;
    std::string path;
    bool isLink = false;  // or not known to be none
};

// Every entry file below `folder` in name order, each with its ID: the path below the folder
// with "/" turned into "-".
void walk(const std::string& folder, const std::string& prefix, int depth, std::unordered_set<std::string>& visited,
          std::vector<Found>& found) {
    if (!visited.insert(resolvedOrNormal(folder)).second) return;
    // An ID is text everywhere it goes: a name that isn't cannot name an app.
    const auto entries = FolderListing::visibleEntries(folder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        // Plain strings: a filesystem path per entry would cost a list of its components.
        std::string child = folder;
        if (child.empty() || child.back() != '/') child += '/';
        child += entry.name;
        if (entry.name.size() > suffix.size() && entry.name.ends_with(suffix)) {
            found.push_back({prefix + entry.name, std::move(child), entry.type != FolderListing::Type::regular});
            continue;
        }
        if (depth >= DesktopEntryScanner::maxDepth) continue;
        if (FolderListing::isFolder(folder, entry)) walk(child, prefix + entry.name + "-", depth + 1, visited, found);
    }
}

// The later of the file's and, for a link, the link's own date: a link that now leads elsewhere
// (an updated Flatpak) is a change too.
std::optional<Date> modificationDate(const std::string& file, const FileReader::Status& opened, bool isLink) {
    Date date = opened.modified;
    if (isLink) {
        struct stat link {};
        if (::lstat(file.c_str(), &link) != 0) return std::nullopt;
        date = std::max(date, dateOf(link.st_mtim));
    }
    return date;
}

// Composed text (NFC) is equal only byte for byte; nearly every name is composed, which spares
// normalising copies of a hundred translations.
bool isComposed(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc == nullptr) return false;
    const bool composed =
        nfc->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), status);
    return U_SUCCESS(status) && composed;
}

// The locale names an entry may translate into for one preferred language, best first. A
// language written with a script and no region (the interface's "zh-Hans") is looked for under
// its likely region too: entries are translated into zh_CN and zh_TW, never into a script.
std::vector<std::string> localesOf(const std::string& language) {
    std::vector<std::string> names = DesktopEntry::localeNames({language});
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(language, status);
    if (U_FAILURE(status) || *locale.getScript() == '\0' || *locale.getCountry() != '\0') return names;
    icu::Locale likely(locale);
    likely.addLikelySubtags(status);
    if (U_FAILURE(status) || *likely.getCountry() == '\0') return names;
    std::string regional = std::string(locale.getLanguage()) + "_" + likely.getCountry();
    if (std::find(names.begin(), names.end(), regional) == names.end())
        names.insert(names.begin(), std::move(regional));
    return names;
}

// The translated names of one entry that the user reads, as written, picked in one pass over
// its translations: the one shown, of the most preferred locale, and one per preferred
// language. Entries carry a hundred translations; a name in a language the user does not read
// would only turn up in search as a match nobody can see. Kept for the whole scan.
struct Translations {
    std::optional<std::string_view> best;                     // of the user's most preferred locale
    std::vector<std::optional<std::string_view>> ofLanguage;  // per preferred language

    void read(const DesktopEntry& entry, const std::vector<std::string>& localeNames,
              const std::vector<std::vector<std::string>>& languageLocales) {
        best.reset();
        std::size_t bestRank = localeNames.size();
        ofLanguage.assign(languageLocales.size(), std::nullopt);
        ranks_.clear();
        for (const auto& locales : languageLocales) ranks_.push_back(locales.size());
        entry.forEachTranslation("Name", [&](std::string_view locale, std::string_view value) {
            // An empty translation names nothing: the next language, or the plain name, does.
            if (value.empty()) return;
            const std::size_t rank = DesktopEntry::localeRank(locale, localeNames, bestRank);
            if (rank < bestRank) {
                best = value;
                bestRank = rank;
            }
            for (std::size_t i = 0; i < languageLocales.size(); ++i) {
                const std::size_t own = DesktopEntry::localeRank(locale, languageLocales[i], ranks_[i]);
                if (own < ranks_[i]) {
                    ofLanguage[i] = value;
                    ranks_[i] = own;
                }
            }
        });
    }
    // What `DesktopEntry::localeString("Name", localeNames)` gives, empty translations passed over.
    std::optional<std::string> displayName(const DesktopEntry& entry) const {
        if (best) return DesktopEntry::unescape(*best);
        return entry.string("Name");
    }

private:
    std::vector<std::size_t> ranks_;
};

// The names already taken for one record. Some entries carry a hundred translations, many of
// them alike: an open-addressing table keeps this linear. Kept for the whole scan; a slot is
// taken only when its stamp is the current record's, so no record clears it.
class NameTable {
public:
    void start(std::size_t count) {
        std::size_t capacity = 64;
        while (capacity < 2 * count) capacity *= 2;
        if (slots_.size() < capacity) slots_.assign(capacity, Slot{});
        if (++stamp_ == 0) {  // wrapped: stamps of long ago would look current
            std::fill(slots_.begin(), slots_.end(), Slot{});
            stamp_ = 1;
        }
    }
    // Whether `name` is among `names`, the names taken so far.
    bool contains(std::string_view name, const std::vector<std::string>& names) {
        const std::size_t mask = slots_.size() - 1;
        for (at_ = std::hash<std::string_view>{}(name)&mask; slots_[at_].stamp == stamp_; at_ = (at_ + 1) & mask) {
            if (names[slots_[at_].index] == name) return true;
        }
        return false;
    }
    // Records the name that `contains` did not find as the next of `names`, before it is added.
    void add(const std::vector<std::string>& names) {
        slots_[at_] = {stamp_, static_cast<std::uint32_t>(names.size())};
    }

private:
    struct Slot {
        std::uint32_t stamp = 0;
        std::uint32_t index = 0;  // into the names
    };
    std::vector<Slot> slots_;
    std::uint32_t stamp_ = 0;
    std::size_t at_ = 0;  // the free slot `contains` ended on
};

AppRecord makeRecord(const std::string& file, std::string_view id, const DesktopEntry& entry, std::string displayName,
                     const Translations& translations, NameTable& taken, bool isSystem, Date modified,
                     std::optional<Date> born) {
    AppRecord record;
    std::string bundleID(id.substr(0, id.size() - std::min(id.size(), suffix.size())));
    record.identity = AppIdentity(std::move(bundleID), file);
    record.displayName = std::move(displayName);
    record.bundleName = entry.string("Name");
    const bool shownComposed = isComposed(record.displayName);
    const std::size_t count = translations.ofLanguage.size() + 1;
    taken.start(count);
    record.localizedNames.reserve(count);
    auto take = [&](std::string_view name) {
        if (name.empty() || name == record.displayName || taken.contains(name, record.localizedNames)) return;
        if ((!shownComposed || !isComposed(name)) && Text::equal(name, record.displayName)) return;
        taken.add(record.localizedNames);
        record.localizedNames.emplace_back(name);
    };
    // The plain name first, then one name per preferred language, most preferred first, each
    // copied only when kept; few hold an escape to decode first.
    if (record.bundleName) take(*record.bundleName);
    for (const auto& ofLanguage : translations.ofLanguage) {
        if (!ofLanguage) continue;
        const std::string_view written = *ofLanguage;
        if (written.find('\\') == std::string_view::npos) {
            take(written);
        } else {
            take(DesktopEntry::unescape(written));
        }
    }
    const std::string fileName = file.substr(file.rfind('/') + 1);
    record.fileName = fileName.substr(0, fileName.size() - std::min(fileName.size(), suffix.size()));
    record.categoryUTI = DesktopCategories::categoryUTI(entry.strings("Categories"));
    record.isSystem = isSystem;
    record.kind = AppRecord::Kind::mac;
    record.isAvailable = true;
    record.modificationDate = modified;
    // Linux keeps no date of adding to a folder; the birth time stands in where it is recorded.
    record.dateAdded = born;
    return record;
}

}  // namespace

DesktopEntryScanner::DesktopEntryScanner(std::vector<Folder> folders, std::vector<std::string> currentDesktops)
    : folders(std::move(folders)), currentDesktops(std::move(currentDesktops)) {}

DesktopEntryScanner DesktopEntryScanner::fromEnvironment() {
    const auto& environment = StandardFolders::processEnvironment;
    DesktopEntryScanner scanner(DesktopEntryScannerDetail::defaultFolders(environment),
                                DesktopEntryScannerDetail::desktopsFrom(environment("XDG_CURRENT_DESKTOP")));
    scanner.languages = PreferredLanguages::current;
    scanner.programExists = [](const std::string& program) {
        const char* path = std::getenv("PATH");
        return Process::findProgram(program, path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin").has_value();
    };
    return scanner;
}

std::vector<DesktopEntryScanner::Folder> DesktopEntryScannerDetail::defaultFolders(
    const DesktopEntryScanner::Lookup& environment) {
    std::vector<DesktopEntryScanner::Folder> folders;
    auto add = [&](const fs::path& dataFolder, bool isSystem) {
        if (!Text::isValidUtf8(dataFolder.native())) return;
        fs::path path = (dataFolder / "applications").lexically_normal();
        const bool repeated = std::any_of(folders.begin(), folders.end(),
                                          [&](const DesktopEntryScanner::Folder& f) { return f.path == path; });
        if (!repeated) folders.push_back({std::move(path), isSystem});
    };
    if (const auto dataHome = StandardFolders::dataHome(environment)) add(*dataHome, false);
    for (const auto& folder : StandardFolders::dataDirs(environment)) add(folder, true);
    return folders;
}

std::vector<std::string> DesktopEntryScannerDetail::desktopsFrom(const std::optional<std::string>& xdgCurrentDesktop) {
    if (!xdgCurrentDesktop) return {};
    return Text::split(*xdgCurrentDesktop, ':');
}

std::vector<fs::path> DesktopEntryScanner::watchedFolders() const {
    std::vector<fs::path> paths;
    for (const auto& folder : folders) paths.push_back(folder.path);
    return paths;
}

std::string_view DesktopEntryScanner::describe(Outcome outcome) {
    switch (outcome) {
    case Outcome::shown:
        return "shown";
    case Outcome::shadowed:
        return "shadowed";
    case Outcome::hidden:
        return "hidden";
    case Outcome::notApplication:
        return "not an application";
    case Outcome::noDisplay:
        return "not displayed";
    case Outcome::notShownHere:
        return "not shown in this desktop";
    case Outcome::tryExecMissing:
        return "TryExec program missing";
    case Outcome::broken:
        return "broken";
    }
    return "";
}

bool DesktopEntryScannerDetail::isShownIn(const DesktopEntry& entry, const std::vector<std::string>& desktops) {
    const auto only = entry.strings("OnlyShowIn");
    const auto notIn = entry.strings("NotShowIn");
    for (const auto& desktop : desktops) {
        if (std::find(only.begin(), only.end(), desktop) != only.end()) return true;
        if (std::find(notIn.begin(), notIn.end(), desktop) != notIn.end()) return false;
    }
    return !entry.raw(DesktopEntry::mainGroup, "OnlyShowIn");
}

std::vector<DesktopEntryScanner::Examined> DesktopEntryScanner::examine(const Known& known) const {
    const std::vector<std::string> preferred = languages ? languages() : std::vector<std::string>{};
    std::vector<std::string> localeNames;
    std::vector<std::vector<std::string>> languageLocales;
    for (const auto& language : preferred) {
        languageLocales.push_back(localesOf(language));
        for (const auto& name : languageLocales.back()) {
            if (std::find(localeNames.begin(), localeNames.end(), name) == localeNames.end())
                localeNames.push_back(name);
        }
    }
    std::unordered_map<std::string, bool> programs;
    auto programFound = [&](const std::string& program) {
        const auto cached = programs.find(program);
        if (cached != programs.end()) return cached->second;
        const bool exists = programExists && programExists(program);
        programs.emplace(program, exists);
        return exists;
    };

    Translations translations;
    NameTable taken;
    std::vector<Examined> result;
    result.reserve(1024);
    std::unordered_set<std::string> ids;
    ids.reserve(1024);
    std::unordered_set<std::string> visited;
    for (const auto& folder : folders) {
        std::vector<Found> found;
        walk(folder.path.string(), "", 0, visited, found);
        for (auto& file : found) {
            const bool isLink = file.isLink;
            Examined examined{std::move(file.id), std::move(file.path), Outcome::broken, {}, std::nullopt};
            const std::string& id = examined.id;
            const std::string& path = examined.path;
            auto decide = [&]() -> Outcome {
                if (!ids.insert(id).second) return Outcome::shadowed;
                FileReader::Status opened;
                auto parsed = DesktopEntry::read(path.c_str(), &opened);
                if (!parsed) {
                    const auto& error = parsed.error();
                    examined.reason =
                        error.line == 0 ? error.reason : "line " + std::to_string(error.line) + ": " + error.reason;
                    return Outcome::broken;
                }
                const DesktopEntry& entry = *parsed;
                if (entry.boolean("Hidden")) return Outcome::hidden;
                const auto type = entry.string("Type");
                if (!type) {
                    examined.reason = "no Type";
                    return Outcome::broken;
                }
                if (*type != "Application") return Outcome::notApplication;
                if (entry.boolean("NoDisplay")) return Outcome::noDisplay;
                if (!DesktopEntryScannerDetail::isShownIn(entry, currentDesktops)) return Outcome::notShownHere;
                translations.read(entry, localeNames, languageLocales);
                auto name = translations.displayName(entry);
                if (!name || name->empty()) {
                    examined.reason = !name && entry.skippedKey("Name") ? "Name is not valid UTF-8" : "no Name";
                    return Outcome::broken;
                }
                const auto exec = entry.string("Exec");
                if ((!exec || exec->empty()) && !entry.boolean("DBusActivatable")) {
                    examined.reason = "no Exec";
                    return Outcome::broken;
                }
                if (const auto tryExec = entry.string("TryExec"); tryExec && !programFound(*tryExec)) {
                    return Outcome::tryExecMissing;
                }
                const auto modified = modificationDate(path, opened, isLink);
                if (!modified) {
                    examined.reason = "vanished while it was read";
                    return Outcome::broken;
                }
                const auto previous = known.find(path);
                if (previous != known.end() && previous->second.modificationDate == *modified) {
                    examined.record = previous->second;
                    examined.record->isAvailable = true;
                } else {
                    examined.record = makeRecord(path, id, entry, std::move(*name), translations, taken,
                                                 folder.isSystem, *modified, opened.born);
                }
                return Outcome::shown;
            };
            examined.outcome = decide();
            result.push_back(std::move(examined));
        }
    }
    return result;
}

std::vector<AppRecord> DesktopEntryScanner::scan(const Known& known) const {
    std::vector<AppRecord> records;
    for (auto& examined : examine(known)) {
        if (examined.record) records.push_back(std::move(*examined.record));
    }
    return records;
}

}  // namespace kestrane
