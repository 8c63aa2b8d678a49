/*
 * Works out what removing an app would involve: its leftovers, whether a desktop entry's program
 * is its own, how much disk space a path takes, and whether the user may remove the app. It only
 * reads the file system and deletes nothing. A Layout pairs folders with a category and a name
 * test; leftovers() filters each folder's entries by that test, the reserved names, the claims of
 * other apps and the layout's own folders, then adds login items and sorts by category. Names are
 * compared lower-cased and composed, while paths keep the bytes found on disk. When a check fails
 * or stays unclear, the answer leans towards offering less or asking for an administrator.
 */
#include "KestraneCore/uninstall/UninstallPlanner.h"

#include "foundation/DesktopEntry.h"
#include "foundation/FileDescriptor.h"
#include "foundation/FileReader.h"
#include "foundation/FolderListing.h"
#include "foundation/Process.h"
#include "foundation/PropertyList.h"
#include "foundation/RawValue.h"
#include "workspace/ExecLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace kestrane {

namespace {

// Answers verdict()'s questions from the real file system; verdict() itself sees only the
// interface, so another FileManager can stand in.
class SystemFileManager final : public UninstallPlanner::FileManager {
public:
    std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const override {
        // Given a null buffer, realpath() allocates the result with malloc, hence free as the
        // deleter. It fails for a missing path or a broken link.
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
        if (!resolved) return std::nullopt;
        return std::string(resolved.get());
    }

    // access() follows links, so a link whose target is gone does not exist by this test.
    bool fileExists(const std::string& path) const override { return ::access(path.c_str(), F_OK) == 0; }

    bool isWritable(const std::string& path) const override { return ::access(path.c_str(), W_OK) == 0; }

    std::optional<Status> status(const std::string& path, bool followLinks) const override {
        struct stat info {};
        // Without followLinks a link is described as itself: its own owner, and not a directory
        // even when it points to one.
        if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return std::nullopt;
        return Status{static_cast<std::uint32_t>(info.st_uid), S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0,
                      S_ISDIR(info.st_mode)};
    }

    // access() checks permissions for the real user ID, so ownership is compared with the real ID
    // as well, not the effective one.
    std::uint32_t currentUser() const override { return static_cast<std::uint32_t>(::getuid()); }
};

// The folder that holds an entry: the path without its last component (and the slashes before
// it); "/" for an entry at the root.
std::string folderOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Trailing slashes are already gone, so "/opt/demo/" gives "/opt" and not "/opt/demo". A name
    // without any slash lies in the current directory.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Text rules. Names are decoded leniently (bytes that are not UTF-8 read as U+FFFD): that is
// for comparing only, the bytes themselves stay in the leftover's path.
icu::UnicodeString decoded(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string encoded(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString composed(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString out = nfc->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

// Full lower-casing with the root locale's rules, compared in composed form: "İ" becomes
// "i" and a combining dot, and "ä" typed either way is the same name.
std::string lowered(std::string_view text) {
    // Composing first gives both spellings of a letter the same mapping; composing again joins
    // what lower-casing may have left apart.
    icu::UnicodeString unicode = composed(decoded(text));
    unicode.toLower(icu::Locale::getRoot());
    return encoded(composed(unicode));
}

// Unlike lowered(), this keeps the case, so upper-case and lower-case names sort separately.
std::string sortKey(std::string_view text) { return encoded(composed(decoded(text))); }

// User-perceived characters (grapheme clusters).
std::int32_t characterCount(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    const icu::UnicodeString unicode = decoded(text);
    // Without a break iterator code points are counted instead, which can only give the same
    // number or a higher one.
    if (U_FAILURE(status) || !breaks) return unicode.countChar32();
    breaks->setText(unicode);
    std::int32_t count = 0;
    while (breaks->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

// The identifier must end at a dot or at the end of the name: "org.demo.app" matches
// "org.demo.app.plist" but not "org.demo.apple". The size test comes before the index and keeps it
// in range. Both arguments must already be lower-cased.
bool isByID(std::string_view name, std::string_view id) {
    return name == id || (name.size() > id.size() && name.starts_with(id) && name[id.size()] == '.');
}

// All three texts must have been through lowered(), which is why the suffixes below are in lower
// case although the files on disk may be written otherwise.
bool passes(UninstallPlanner::Test test, std::string_view name, std::string_view id,
            const std::optional<std::string>& appName) {
    using Test = UninstallPlanner::Test;
    switch (test) {
    case Test::byID:
        return isByID(name, id);
    case Test::byIDOrName:
        return isByID(name, id) || (appName && name == *appName);
    case Test::group:
        // A dot must stand before the identifier, so "team.org.demo.app" passes for "org.demo.app"
        // and "xorg.demo.app" does not.
        return name == "group." + std::string(id) ||
               (name.size() > id.size() && name.ends_with(id) && name[name.size() - id.size() - 1] == '.');
    case Test::savedState:
        return name == std::string(id) + ".savedstate";
    case Test::cookie:
        return name == std::string(id) + ".binarycookies";
    }
    return false;
}

// The test without the app's name: what another app's identifier claims.
UninstallPlanner::Test identifierTest(UninstallPlanner::Test test) {
    return test == UninstallPlanner::Test::byIDOrName ? UninstallPlanner::Test::byID : test;
}

bool isPlainName(std::string_view id) { return id.find('.') == std::string_view::npos; }

// Another installed app claims the entry more specifically: its identifier matches it too and
// is longer (so "org.gnome.Maps" keeps "org.gnome.maps" from the app "org.gnome"), or matches
// an entry that ours matched only by name. An identifier without a dot claims only its own name.
bool claimedByAnother(UninstallPlanner::Test test, std::string_view name, const std::string& id, bool oursByID,
                      const std::vector<std::string>& others) {
    for (const std::string& other : others) {
        // The app's own identifier may be in the list of installed ones; it is no rival to itself.
        if (other == id) continue;
        const bool matches =
            isPlainName(other) ? name == other : passes(identifierTest(test), name, other, std::nullopt);
        if (!matches) continue;
        // Length settles a tie between identifiers in one direction only: for the app
        // "org.gnome.maps" the shorter "org.gnome" matches "org.gnome.maps.plist" too, but takes
        // nothing away. If ours matched by name alone, a rival identifier of whatever length wins.
        if (!oursByID || other.size() > id.size()) return true;
    }
    return false;
}

// `inner` is `outer` or lies inside it, component by component.
bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // The comparison is on text only: "." and ".." are folded but links are not resolved, so
    // callers that care about links must pass real paths.
    const std::string a = inner.lexically_normal().string();
    std::string b = outer.lexically_normal().string();
    while (b.size() > 1 && b.back() == '/') b.pop_back();
    // An empty outer path contains nothing; without this it would be compared as a prefix of
    // everything.
    if (b.empty()) return false;
    if (a == b) return true;
    if (b == "/") return a.starts_with('/');
    // The next character must be a slash, or "/opt/demo2" would count as inside "/opt/demo".
    return a.size() > b.size() && a.starts_with(b) && a[b.size()] == '/';
}

// The name holds the bytes as found, for building paths. The key is computed once per entry, so
// sorting does not normalise at each comparison.
struct Listed {
    std::string name;
    std::string key;
};

// The names of a folder's entries, sorted by their composed form as bytes (code-point order),
// ties by the bytes themselves. Entries on another device than the folder (mount points)
// are left out. Nothing when the folder cannot be listed.
std::vector<Listed> sortedEntries(const std::filesystem::path& folder) {
    // Entries are examined relative to this open folder, so they are the ones listed even if the
    // path is renamed meanwhile.
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return {};
    struct stat folderInfo {};
    if (::fstat(fd.get(), &folderInfo) != 0) return {};
    auto list = FolderListing::entries(fd.get());
    if (!list) return {};
    std::vector<Listed> names;
    names.reserve(list->size());
    for (auto& entry : *list) {
        struct stat info {};
        // A link is judged as itself and not by its target's device. An entry that vanished since
        // the listing is skipped.
        if (::fstatat(fd.get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (info.st_dev != folderInfo.st_dev) continue;
        Listed listed{std::move(entry.name), {}};
        listed.key = sortKey(listed.name);
        names.push_back(std::move(listed));
    }
    std::sort(names.begin(), names.end(),
              [](const Listed& a, const Listed& b) { return std::tie(a.key, a.name) < std::tie(b.key, b.name); });
    return names;
}

bool beginsInside(std::string_view candidate, const std::string& prefix) { return candidate.starts_with(prefix); }

// The closing slash keeps "/opt/demo" from matching a program in "/opt/demo2". An app path that
// already ends with one is left alone.
std::string appPrefix(const std::string& appPath) { return appPath.ends_with('/') ? appPath : appPath + "/"; }

// The reserved names of the desktop's shared folders: other desktop conventions own them.
const std::vector<std::string> kestraneOwn = {"kestrane"};

// The names are lowered because leftovers() compares them with lowered entry names; "Trash" as
// written would never match. Even an empty list gains the names in kestraneOwn.
std::vector<std::string> reserving(std::vector<std::string> names) {
    for (const auto& own : kestraneOwn) names.push_back(own);
    for (auto& name : names) name = lowered(name);
    return names;
}

}  // namespace

std::optional<UninstallPlanner::Category> UninstallPlanner::categoryFromRawValue(int raw) {
    return caseWithRawValue(allCases, raw);
}

UninstallPlanner::Layout UninstallPlanner::libraryLayout(const std::filesystem::path& library) {
    Layout layout;
    // Row order shows in the result: the final sort is stable, so within a category earlier rows
    // come first. "ByHost" needs a row of its own because a folder's entries are not searched
    // further down.
    layout.rows = {
        {library / "Application Support", Category::applicationSupport, Test::byIDOrName, {}},
        {library / "Application Scripts", Category::applicationSupport, Test::byID, {}},
        {library / "Caches", Category::caches, Test::byIDOrName, {}},
        {library / "Preferences", Category::preferences, Test::byID, {}},
        {library / "Preferences" / "ByHost", Category::preferences, Test::byID, {}},
        {library / "Containers", Category::containers, Test::byID, {}},
        {library / "Group Containers", Category::groupContainers, Test::group, {}},
        {library / "Saved Application State", Category::savedState, Test::savedState, {}},
        {library / "HTTPStorages", Category::webData, Test::byID, {}},
        {library / "WebKit", Category::webData, Test::byID, {}},
        {library / "Cookies", Category::webData, Test::cookie, {}},
        {library / "Logs", Category::logs, Test::byIDOrName, {}},
    };
    layout.launchAgents = library / "LaunchAgents";
    return layout;
}

UninstallPlanner::Layout UninstallPlanner::desktopLayout(const StandardFolders::Environment& environment) {
    Layout layout;
    const auto home = StandardFolders::home(environment);
    // With no home folder the layout stays without rows and login folder, so leftovers() finds
    // nothing.
    if (!home) return layout;
    const auto data = StandardFolders::dataHome(environment);
    const auto cache = StandardFolders::cacheHome(environment);
    const auto config = StandardFolders::configHome(environment);
    std::filesystem::path state = *home / ".local" / "state";
    // A relative value is ignored and the folder under home stays in force.
    if (const auto variable = environment("XDG_STATE_HOME"); variable && variable->starts_with('/')) state = *variable;

    // The reserved names are entries that many programs share. Without them an app called "Fonts"
    // would match by name and have the user's whole font folder offered as its leftover.
    std::vector<Row> rows = {
        {*data, Category::applicationSupport, Test::byIDOrName,
         reserving({"applications", "icons", "mime", "fonts", "themes", "sounds", "Trash", "keyrings", "flatpak",
                    "desktop-directories", "recently-used.xbel", "gvfs-metadata", "systemd", "dbus-1"})},
        {*cache, Category::caches, Test::byIDOrName, reserving({"thumbnails", "fontconfig"})},
        {*config, Category::preferences, Test::byIDOrName,
         reserving({"autostart", "systemd", "mimeapps.list", "user-dirs.dirs", "user-dirs.locale", "gtk-3.0", "gtk-4.0",
                    "fontconfig", "dconf"})},
        {*home / ".var" / "app", Category::containers, Test::byID, reserving({})},
        {state, Category::savedState, Test::byIDOrName, reserving({})},
    };
    // Two variables naming one folder would list its entries twice.
    for (auto& row : rows) {
        // Paths are brought to one spelling before they are compared, since "/x/a/../cache" and
        // "/x/cache" differ as paths.
        row.folder = row.folder.lexically_normal();
        // A trailing slash leaves an empty file name, and taking the parent removes just that
        // slash: "/x/cache/" becomes "/x/cache". The root has no relative part and is left as it
        // is.
        if (!row.folder.has_filename() && row.folder.has_relative_path()) row.folder = row.folder.parent_path();
        // The first row for a folder wins, with its category, test and reserved names; a later one
        // is dropped.
        const bool repeated = std::any_of(layout.rows.begin(), layout.rows.end(),
                                          [&](const Row& earlier) { return earlier.folder == row.folder; });
        if (!repeated) layout.rows.push_back(std::move(row));
    }
    layout.autostart = (*config / "autostart").lexically_normal();
    // Desktop apps are often known by a plain name such as "gimp". This lets leftovers() search
    // for such an identifier, as an exact name.
    layout.identifierWithoutDotIsName = true;
    return layout;
}

std::vector<UninstallPlanner::Leftover> UninstallPlanner::leftovers(const std::string& bundleID,
                                                                    const std::optional<std::string>& appName,
                                                                    const std::optional<std::string>& appPath,
                                                                    const std::filesystem::path& library) {
    return leftovers(bundleID, appName, appPath, libraryLayout(library));
}

// Goes through the layout's rows first and its login folders second, collecting through one shared
// add(). Only lowered copies of the identifiers and names are compared.
std::vector<UninstallPlanner::Leftover> UninstallPlanner::leftovers(const std::string& bundleID,
                                                                    const std::optional<std::string>& appName,
                                                                    const std::optional<std::string>& appPath,
                                                                    const Layout& layout,
                                                                    const std::vector<std::string>& knownIdentifiers) {
    std::vector<Leftover> result;
    const std::string id = lowered(bundleID);
    const bool idIsName = isPlainName(id);
    // Very short identifiers would match too much. A dotted one needs five characters, so "a.b"
    // gives nothing; a plain one needs three and a layout that allows it, so "gimp" with its four
    // passes in the desktop layout.
    if (idIsName ? !layout.identifierWithoutDotIsName || characterCount(id) < 3 : characterCount(id) < 5) return result;
    std::optional<std::string> name;
    if (appName) {
        std::string lower = lowered(*appName);
        // A name under three characters is dropped, and the search goes on by identifier alone.
        if (characterCount(lower) >= 3) name = std::move(lower);
    }
    std::vector<std::string> others;
    others.reserve(knownIdentifiers.size());
    // Lowered once here, because claimedByAnother() goes through the whole list for each matching
    // entry.
    for (const auto& known : knownIdentifiers) others.push_back(lowered(known));

    // Folders of the layout itself are never offered, nor anything holding one of them.
    std::vector<std::filesystem::path> bases;
    for (const Row& row : layout.rows) bases.push_back(row.folder);
    if (layout.launchAgents) bases.push_back(*layout.launchAgents);
    if (layout.autostart) bases.push_back(*layout.autostart);
    // The test asks whether the app or a base lies inside the entry, not the reverse. If the
    // configuration folder were "~/.local/share/demo", the entry "demo" of the data folder would
    // hold it and be refused, even for an app named "demo".
    auto offerable = [&](const std::filesystem::path& entry) {
        if (appPath && isWithin(*appPath, entry)) return false;
        return std::none_of(bases.begin(), bases.end(),
                            [&](const std::filesystem::path& base) { return isWithin(base, entry); });
    };

    std::set<std::filesystem::path> seen;
    auto add = [&](std::filesystem::path url, Category category) {
        // A path is offered once, under the category it was first found in. The set takes a copy,
        // so the path can still be moved below.
        if (!seen.insert(url).second) return;
        result.push_back({std::move(url), category});
    };

    for (const Row& row : layout.rows) {
        // An identifier that is a name is looked for only where names are.
        if (idIsName && row.test != Test::byIDOrName) continue;
        for (const Listed& entry : sortedEntries(row.folder)) {
            const std::string lower = lowered(entry.name);
            // The match by identifier is worked out apart from the match by name, because
            // claimedByAnother() treats the two differently.
            const bool byID = !idIsName && passes(identifierTest(row.test), lower, id, std::nullopt);
            // A plain identifier must equal the entire name: "gimp" finds "gimp" but not
            // "gimp.old". The app's name counts only in rows whose test allows names.
            const bool byName = (idIsName && lower == id) || (row.test == Test::byIDOrName && name && lower == *name);
            if (!byID && !byName) continue;
            // Reserved names hold against matches by identifier as well as by name.
            if (std::find(row.reserved.begin(), row.reserved.end(), lower) != row.reserved.end()) continue;
            if (claimedByAnother(row.test, lower, id, byID, others)) continue;
            std::filesystem::path url = row.folder / entry.name;
            if (!offerable(url)) continue;
            add(std::move(url), row.category);
        }
    }

    // An item matches by its file name or, failing that, by what it starts. The file is read only
    // in the second case. The suffix is compared with the name as written, so its case counts.
    auto loginItems = [&](const std::filesystem::path& folder, std::string_view suffix, auto runsInside) {
        for (const Listed& entry : sortedEntries(folder)) {
            if (!entry.name.ends_with(suffix)) continue;
            std::filesystem::path url = folder / entry.name;
            const std::string lower = lowered(entry.name);
            // An identifier that is a name matches its own entry only ("gimp.desktop").
            const bool byID = idIsName ? lower == id + std::string(suffix) : isByID(lower, id);
            // An app whose identifier is one of the reserved names gets no login item by name;
            // only the item's contents can still match it.
            const bool reserved = std::find(kestraneOwn.begin(), kestraneOwn.end(), id) != kestraneOwn.end();
            // A plain identifier is passed as a match by name, so a rival's claim beats it
            // whatever the length. With dotted ones the longer wins: "org.demo.app.desktop" stays
            // with "org.demo.app" when "org.demo" is removed.
            bool matches = byID && !reserved && !claimedByAnother(Test::byID, lower, id, !idIsName, others);
            // This also gives entries claimed by another app a second chance: one that starts a
            // program inside this app's folder is included whatever it is called. A file that
            // cannot be read within the size limit does not match.
            if (!matches && appPath) {
                const auto bytes = FileReader::read(url, maximumLoginItemSize);
                matches = bytes && runsInside(*bytes, *appPath);
            }
            if (matches) add(std::move(url), Category::loginItems);
        }
    };
    if (layout.launchAgents) loginItems(*layout.launchAgents, ".plist", &launchAgentRunsInside);
    if (layout.autostart) loginItems(*layout.autostart, ".desktop", &autostartEntryRunsInside);

    // Stable, so within a category the entries keep the order of the rows and, inside a folder,
    // that of sortedEntries().
    std::stable_sort(result.begin(), result.end(),
                     [](const Leftover& a, const Leftover& b) { return rawValue(a.category) < rawValue(b.category); });
    return result;
}

// Anything that is not a property list with a dictionary at the top starts nothing inside the app.
// "Program" and "ProgramArguments" are both considered, and one hit is enough.
bool UninstallPlanner::launchAgentRunsInside(std::string_view propertyList, const std::string& appPath) {
    const auto parsed = PropertyList::parse(propertyList);
    if (!parsed) return false;
    const auto* top = parsed->dictionary();
    if (top == nullptr) return false;
    std::vector<std::string_view> candidates;
    if (const auto found = top->find("Program"); found != top->end()) {
        if (const auto* text = found->second.string()) candidates.push_back(*text);
    }
    if (const auto found = top->find("ProgramArguments"); found != top->end()) {
        if (const auto* list = found->second.array()) {
            const bool allTexts = std::all_of(list->begin(), list->end(),
                                              [](const PropertyList& item) { return item.string() != nullptr; });
            // A list with a single item that is not text is ignored as a whole, while "Program"
            // still counts.
            if (allTexts) {
                for (const auto& item : *list) candidates.push_back(*item.string());
            }
        }
    }
    const std::string prefix = appPrefix(appPath);
    // Every argument is tried, not just the first: for the app "/opt/demo", the arguments
    // "/bin/sh" and "/opt/demo/run.sh" match through the second.
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](std::string_view candidate) { return beginsInside(candidate, prefix); });
}

bool UninstallPlanner::autostartEntryRunsInside(std::string_view desktopEntry, const std::string& appPath) {
    // loginItems() already limits what it reads; this holds the same limit for text that comes
    // from elsewhere.
    if (desktopEntry.size() > maximumLoginItemSize) return false;
    const auto entry = DesktopEntry::parse(std::string(desktopEntry));
    if (!entry) return false;
    const std::string prefix = appPrefix(appPath);
    // The value is compared as written and not looked up in the search path, so only a full path
    // into the app's folder matches.
    if (const auto tryExec = entry->string("TryExec"); tryExec && beginsInside(*tryExec, prefix)) return true;
    const auto exec = entry->string("Exec");
    if (!exec) return false;
    const auto arguments = ExecLine::split(*exec);
    if (!arguments) return false;
    return std::any_of(arguments->begin(), arguments->end(),
                       [&](const std::string& argument) { return beginsInside(argument, prefix); });
}

namespace {

// Programs that run what they are handed; taking one away would break more than the app.
bool isInterpreterName(std::string name) {
    // "python3.11" and "python3" are "python"; "wine64" is "wine".
    while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) != 0 || name.back() == '.'))
        name.pop_back();
    // Trailing digits and dots are already stripped, so names must be listed without a version.
    // The comparison respects case: "R" is listed, "r" is not.
    static const std::set<std::string, std::less<>> names = {
        "python",       "pypy",      "perl", "ruby",    "node",     "nodejs", "deno",     "bun",     "java",
        "javaw",        "php",       "lua",  "luajit",  "tcl",      "tclsh",  "wish",     "guile",   "racket",
        "sbcl",         "julia",     "R",    "Rscript", "sh",       "bash",   "dash",     "zsh",     "ksh",
        "fish",         "env",       "wine", "mono",    "dotnet",   "gjs",    "electron", "flatpak", "snap",
        "appimage-run", "steam-run", "exec", "nohup",   "xdg-open", "gio",    "sudo",     "pkexec",  "osascript",
        "qml",          "qmlscene"};
    return names.contains(name);
}

// The entry hands its program something to run: a module, code, an archive, or a file.
bool handsOverAScript(const std::vector<std::string>& arguments) {
    static const std::set<std::string, std::less<>> options = {"-m", "-c", "-e", "-jar", "-cp", "-classpath", "-x"};
    // Starts at 1 because the first argument is the program. Options are skipped unless listed
    // above, and the first other argument decides: an existing absolute path counts as a script,
    // while a plain word such as "run" ends the search with false.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options.contains(argument)) return true;
        if (argument.starts_with('-')) continue;
        struct stat info {};
        return argument.starts_with('/') && ::stat(argument.c_str(), &info) == 0;
    }
    return false;
}

// Nothing for a missing path or a broken link. Callers either refuse then or fall back to the path
// as written.
std::optional<std::string> realPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// The programs an entry may run, found as a launch finds them: its "Exec" and its "TryExec".
std::vector<std::string> programsOf(const std::filesystem::path& entry, const std::string& searchPath,
                                    std::vector<std::string>* arguments = nullptr) {
    // The arguments pointer also selects what is wanted. With it, only the program of "Exec" is
    // returned, together with its expanded command line; without it, the program of "TryExec" is
    // added, which suits a search for anything the entry might depend on.
    std::vector<std::string> programs;
    const auto bytes = FileReader::read(entry, UninstallPlanner::maximumLoginItemSize);
    if (!bytes) return programs;
    const auto parsed = DesktopEntry::parse(*bytes);
    if (!parsed) return programs;
    if (const auto exec = parsed->string("Exec")) {
        const auto split = ExecLine::split(*exec);
        // A line that cannot be split becomes an error of the same type as a failed expansion, so
        // one test below covers both.
        const auto expanded = split ? ExecLine::expand(*split, {})
                                    : Expected<std::vector<std::string>, std::string>(Unexpected{std::string()});
        if (expanded && !expanded->empty()) {
            if (auto found = Process::findProgram(expanded->front(), searchPath)) programs.push_back(std::move(*found));
            if (arguments != nullptr) *arguments = *expanded;
        }
    }
    if (arguments == nullptr) {
        if (const auto tryExec = parsed->string("TryExec")) {
            if (auto found = Process::findProgram(*tryExec, searchPath)) programs.push_back(std::move(*found));
        }
    }
    return programs;
}

// The desktop entries of a folder and its sub-folders, three deep, as the catalog finds them.
void collectEntries(const std::filesystem::path& folder, int depth, std::vector<std::filesystem::path>& out) {
    for (const Listed& entry : sortedEntries(folder)) {
        const std::filesystem::path path = folder / entry.name;
        // The name is tested before the type, so a folder called "x.desktop" is listed as an entry
        // and not entered.
        if (entry.name.ends_with(".desktop")) {
            out.push_back(path);
            continue;
        }
        // lstat() does not follow links, so linked folders are not entered and cannot lead round
        // in a circle. Starting at depth 1, the folder itself and two levels below it are read.
        struct stat info {};
        if (depth < 3 && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            collectEntries(path, depth + 1, out);
    }
}

}  // namespace

UninstallPlanner::ProgramSearch UninstallPlanner::ProgramSearch::current(
    const StandardFolders::Environment& environment) {
    ProgramSearch search;
    search.searchPath = environment("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    search.user = static_cast<std::uint32_t>(::getuid());
    const auto home = StandardFolders::home(environment);
    // An empty home is what entryProgram() takes as a reason to refuse.
    if (!home) return search;
    search.home = *home;
    if (const auto data = StandardFolders::dataHome(environment)) search.entryFolders.push_back(*data / "applications");
    for (const auto& folder : StandardFolders::dataDirs(environment))
        search.entryFolders.push_back(folder / "applications");
    // Autostart folders are searched too, since an entry there can depend on the same program as
    // one in the menus.
    if (const auto config = StandardFolders::configHome(environment))
        search.entryFolders.push_back(*config / "autostart");
    for (const auto& folder : StandardFolders::configDirs(environment))
        search.entryFolders.push_back(folder / "autostart");
    return search;
}

// Returns the program only if it passes each check: started directly, not an interpreter or handed
// a script, a regular file of the user's own, inside the home folder, and used by no other entry.
// Failing one of them gives nothing.
std::optional<std::filesystem::path> UninstallPlanner::entryProgram(
    const std::filesystem::path& entry, const ProgramSearch& search,
    const std::vector<std::filesystem::path>& alsoGoing) {
    if (search.home.empty()) return std::nullopt;
    std::vector<std::string> arguments;
    const auto programs = programsOf(entry, search.searchPath, &arguments);
    if (programs.empty()) return std::nullopt;
    const std::string& program = programs.front();
    // The name tested is that of the file found in the search path, so "Exec=python3" is
    // recognised through "/usr/bin/python3".
    if (isInterpreterName(std::filesystem::path(program).filename().string()) || handsOverAScript(arguments))
        return std::nullopt;
    // The file itself, not a link to one elsewhere (whose target other things may share).
    struct stat info {};
    // Requiring the user as owner leaves out programs installed by root, even when they lie in the
    // home folder.
    if (::lstat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != search.user)
        return std::nullopt;
    // Both sides are resolved, so a home folder reached through a link still compares correctly
    // with the program's real place.
    const auto real = realPath(program);
    const auto home = realPath(search.home.string());
    // A home of "/" would contain every file and make the test meaningless, so it is refused. The
    // program must lie below home and not be home itself.
    if (!real || !home || *home == "/" || !isWithin(*real, *home) || *real == *home) return std::nullopt;

    // Shared with another entry, it is not this app's alone.
    std::set<std::string> going;
    // Entries that are being removed along with this one do not count as sharers. They are
    // compared by real path, so a link to the same entry is recognised; one that cannot be
    // resolved is compared as written.
    for (const auto& path : alsoGoing) going.insert(realPath(path.string()).value_or(path.string()));
    going.insert(realPath(entry.string()).value_or(entry.string()));
    std::vector<std::filesystem::path> others;
    for (const auto& folder : search.entryFolders) collectEntries(folder, 1, others);
    for (const auto& other : others) {
        if (going.contains(realPath(other.string()).value_or(other.string()))) continue;
        for (const auto& runs : programsOf(other, search.searchPath)) {
            // An unresolvable program gives an empty optional, which cannot equal real, since that
            // is known to hold a value.
            if (realPath(runs) == real) return std::nullopt;
        }
    }
    return std::filesystem::path(program);
}

// Adds up the space allocated on disk, not file lengths: st_blocks counts units of 512 bytes, so 8
// blocks are 4096 bytes and a sparse file counts only what it occupies. Blocks of the folders
// themselves are not added. A cancelled or interrupted walk returns the sum so far.
std::int64_t UninstallPlanner::size(const std::filesystem::path& path, const std::atomic<bool>* cancelled) {
    auto blocks = [](const struct stat& info) { return static_cast<std::int64_t>(info.st_blocks) * 512; };
    struct stat top {};
    if (::lstat(path.c_str(), &top) != 0) return 0;
    if (!S_ISDIR(top.st_mode)) return blocks(top);

    FileDescriptor current(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!current) return 0;
    struct stat opened {};
    // The path could have been replaced between lstat() and open(), so the open folder must have
    // the device and inode seen before.
    if (::fstat(current.get(), &opened) != 0 || opened.st_dev != top.st_dev || opened.st_ino != top.st_ino) return 0;

    // One level per folder entered: who it is, to check the way back up through "..", and
    // the sub-folders still to enter. Only the current folder is open.
    struct Level {
        dev_t device;
        ino_t inode;
        std::vector<std::string> folders;
    };
    std::vector<Level> levels;
    std::int64_t total = 0;

    // Requires current to be the folder that self describes. It adds the blocks of the files and
    // links there and pushes one level with the sub-folders still to visit; a folder that cannot
    // be listed gives an empty level.
    auto read = [&](const struct stat& self) {
        Level level{self.st_dev, self.st_ino, {}};
        if (auto list = FolderListing::entries(current.get())) {
            for (auto& entry : *list) {
                struct stat info {};
                if (::fstatat(current.get(), entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
                if (S_ISDIR(info.st_mode)) {
                    // Folders on another device than the top one are mount points and are not
                    // entered.
                    if (info.st_dev == top.st_dev) level.folders.push_back(std::move(entry.name));
                } else {
                    total += blocks(info);
                }
            }
        }
        levels.push_back(std::move(level));
    };
    read(opened);

    while (!levels.empty()) {
        // Relaxed order is enough, as the flag announces no other data. It is checked once per
        // step, so a large folder is read to its end first.
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) break;
        Level& level = levels.back();
        if (!level.folders.empty()) {
            // The name is moved out before read() runs, because read() pushes onto levels and may
            // move its elements, leaving the level reference invalid.
            const std::string name = std::move(level.folders.back());
            level.folders.pop_back();
            FileDescriptor child(
                ::openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            struct stat info {};
            // The name is already off the list, so a folder that cannot be opened is passed over
            // and not tried again. The device is checked once more because something may have been
            // mounted there since the listing.
            if (!child || ::fstat(child.get(), &info) != 0 || info.st_dev != top.st_dev) continue;
            current = std::move(child);
            read(info);
            continue;
        }
        levels.pop_back();
        // The top folder is finished; going on to ".." would leave the measured tree.
        if (levels.empty()) break;
        // Back up; a folder moved meanwhile leaves ".." somewhere else: stop there.
        FileDescriptor parent(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat info {};
        if (!parent || ::fstat(parent.get(), &info) != 0 || info.st_dev != levels.back().device ||
            info.st_ino != levels.back().inode)
            break;
        current = std::move(parent);
    }
    return total;
}

const UninstallPlanner::FileManager& UninstallPlanner::FileManager::system() {
    // Built on first use and shared by all callers, which works because the class holds no state.
    static const SystemFileManager instance;
    return instance;
}

std::vector<std::string> UninstallPlanner::FileManager::systemApplicationFolders() const {
    std::vector<std::string> folders;
    for (const auto& folder : StandardFolders::dataDirs()) folders.push_back((folder / "applications").string());
    return folders;
}

// Refusals come first, then the need for an administrator, so a system app is reported as such
// even if the user could not write to it anyway.
UninstallPlanner::Verdict UninstallPlanner::verdict(const AppRecord& record, const FileManager& files) {
    if (record.isSystem) return Verdict::forbidden(Reason::systemApp);

    const std::string& path = record.identity.path;
    // A path that cannot be resolved is kept as it is, and the existence test below then reports a
    // broken link as missing.
    const std::string resolved = files.resolvingSymbolicLinks(path).value_or(path);
    if (resolved.starts_with("/System/")) return Verdict::forbidden(Reason::systemApp);
    // Reached only through a link: a link in the user's own folder may lead to an app in one of
    // the system's application folders.
    if (resolved != path) {
        for (const auto& folder : files.systemApplicationFolders()) {
            if (isWithin(resolved, folder)) return Verdict::forbidden(Reason::systemApp);
        }
    }
    if (!files.fileExists(resolved)) return Verdict::forbidden(Reason::missing);
    // Unknown counts as a folder: the cautious answer.
    const auto own = files.status(path, false);
    if ((!own || own->isDirectory) && !files.isWritable(resolved)) return Verdict::needsAdministrator();

    // The removal takes the record's own entry out of the folder that lists it: for an app
    // reached through a link, the link's folder.
    const std::string folder = folderOf(path);
    if (!files.isWritable(folder)) return Verdict::needsAdministrator();
    // Here links are followed, because the sticky bit and the owner that matter are those of the
    // real folder.
    const auto folderStatus = files.status(folder, true);
    if (!folderStatus) return Verdict::needsAdministrator();
    if (!folderStatus->isSticky) return Verdict::allowed();

    // Writing a sticky folder (/tmp, a shared Applications folder) removes only one's own entries.
    const std::uint32_t user = files.currentUser();
    // Root and the folder's owner are exempt from the sticky rule. In a folder owned by 0, user
    // 1000 may remove an entry of user 1000, but one of user 1001 needs an administrator, as does
    // an entry whose owner is unknown.
    if (user == 0 || folderStatus->owner == user) return Verdict::allowed();
    return own && own->owner == user ? Verdict::allowed() : Verdict::needsAdministrator();
}

}  // namespace kestrane
