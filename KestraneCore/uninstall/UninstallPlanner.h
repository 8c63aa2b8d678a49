#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "foundation/StandardFolders.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The uninstaller's rules. Keeps no state, changes no file, and never fails: whatever cannot be
// read turns into the most cautious answer.
class UninstallPlanner {
public:
    UninstallPlanner() = delete;

    // Why an app may not be removed.
    enum class Reason { systemApp, missing };

    // May this app go, and with whose rights.
    class Verdict {
    public:
        enum class Case { forbidden, allowed, needsAdministrator };

        static Verdict forbidden(Reason reason) { return Verdict(Case::forbidden, reason); }
        static Verdict allowed() { return Verdict(Case::allowed, std::nullopt); }
        static Verdict needsAdministrator() { return Verdict(Case::needsAdministrator, std::nullopt); }

        Case kind() const { return kind_; }
        // Set for `forbidden` only.
        std::optional<Reason> reason() const { return reason_; }
        // The shell offers an uninstall for both of these.
        bool isRemovable() const { return kind_ != Case::forbidden; }

        friend bool operator==(const Verdict&, const Verdict&) = default;

    private:
        Verdict(Case kind, std::optional<Reason> reason) : kind_(kind), reason_(reason) {}
        Case kind_;
        std::optional<Reason> reason_;
    };

    // What the verdict reads of the disk; tests give a fake. The system's answers for the
    // user the process runs as.
    class FileManager {
    public:
        // The entry itself, a symbolic link not followed (lstat), or the file a path leads to.
        struct Status {
            std::uint32_t owner = 0;
            bool isSticky = false;  // a folder whose entries only their owners may remove
            bool isDirectory = false;
            friend bool operator==(const Status&, const Status&) = default;
        };

        virtual ~FileManager() = default;
        // The path with every symbolic link resolved; absent when that fails.
        virtual std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const = 0;
        // Something exists at the path, links followed.
        virtual bool fileExists(const std::string& path) const = 0;
        // The user may write to the path, links followed (access(2)).
        virtual bool isWritable(const std::string& path) const = 0;
        // Absent when the path cannot be looked at.
        virtual std::optional<Status> status(const std::string& path, bool followLinks) const = 0;
        virtual std::uint32_t currentUser() const = 0;
        // The folders of the apps installed for every user (the package manager's): the
        // "applications" folders of $XDG_DATA_DIRS.
        virtual std::vector<std::string> systemApplicationFolders() const;

        // The real file system; shared, usable from any thread.
        static const FileManager& system();
    };

    // The kind of a leftover; the order is the order of the groups the user is shown.
    enum class Category : int {
        applicationSupport = 0,
        caches = 1,
        preferences = 2,
        containers = 3,
        groupContainers = 4,
        savedState = 5,
        webData = 6,
        logs = 7,
        loginItems = 8,
    };
    static constexpr std::array<Category, 9> allCases = {
        Category::applicationSupport, Category::caches,     Category::preferences, Category::containers,
        Category::groupContainers,    Category::savedState, Category::webData,     Category::logs,
        Category::loginItems};
    static constexpr int rawValue(Category category) { return static_cast<int>(category); }
    static std::optional<Category> categoryFromRawValue(int raw);

    // A file or folder an app left behind. `url` is the folder's path with the entry's name
    // appended exactly as listed: bytes, which need not be UTF-8.
    struct Leftover {
        std::filesystem::path url;
        Category category = Category::applicationSupport;
        friend bool operator==(const Leftover&, const Leftover&) = default;
    };

    // Which names of a folder belong to the app (tested on the lower-cased name).
    enum class Test {
        byID,        // the identifier, or it followed by "."
        byIDOrName,  // that, or the app's name
        group,       // "group." and the identifier, or anything ending in "." and the identifier
        savedState,  // the identifier followed by ".savedstate"
        cookie,      // the identifier followed by ".binarycookies"
    };

    // One folder searched, by one test, for one category. Names in `reserved` (lower-cased)
    // belong to everyone and are never offered whatever they match.
    struct Row {
        std::filesystem::path folder;
        Category category = Category::applicationSupport;
        Test test = Test::byID;
        std::vector<std::string> reserved;
    };

    // Where an app's leftovers are looked for: the rows in order, then the login items, either
    // launch agents ("*.plist" property lists) or autostart entries ("*.desktop").
    struct Layout {
        std::vector<Row> rows;
        std::optional<std::filesystem::path> launchAgents;
        std::optional<std::filesystem::path> autostart;
        // An identifier without a dot (most desktop entries: "gimp", "mytool") is a name: it
        // matches an entry of exactly that name where names match, never as a prefix, from
        // three characters on. Otherwise such an identifier finds nothing.
        bool identifierWithoutDotIsName = false;
    };

    // The twelve folders of a Library folder and its "LaunchAgents".
    static Layout libraryLayout(const std::filesystem::path& library);

    // The user's folders on this desktop, from the environment's XDG folders (used only when
    // absolute): data, cache and config by identifier or name (a program names its folders
    // after itself), Flatpak's per-app folders by identifier, state, and the autostart
    // entries. Folders that other desktop conventions share are reserved. No two rows name the
    // same folder. Identifiers without a dot are names. Empty without a home folder.
    static Layout desktopLayout(const StandardFolders::Environment& environment = StandardFolders::processEnvironment);

    // What the app left in `library` (a Library folder), in category order.
    static std::vector<Leftover> leftovers(const std::string& bundleID, const std::optional<std::string>& appName,
                                           const std::optional<std::string>& appPath,
                                           const std::filesystem::path& library);

    // The same rules over any layout. An entry that another installed app's identifier (of
    // `knownIdentifiers`) claims more specifically is left to that app: a short identifier
    // such as "org.gnome" never takes the data of every "org.gnome.*" app. Never offered
    // either: a mount point, a folder that holds the app, a folder of the layout itself.
    static std::vector<Leftover> leftovers(const std::string& bundleID, const std::optional<std::string>& appName,
                                           const std::optional<std::string>& appPath, const Layout& layout,
                                           const std::vector<std::string>& knownIdentifiers = {});

    // Where the program of a desktop entry is looked for, and what else may run it.
    struct ProgramSearch {
        std::string searchPath;  // $PATH, searched as a launch searches it
        std::filesystem::path home;
        std::uint32_t user = 0;
        // Folders of desktop entries (and their sub-folders, three deep) whose entries may run
        // the program too: the applications and autostart folders.
        std::vector<std::filesystem::path> entryFolders;
        // The environment's now; no home, no program is ever offered.
        static ProgramSearch current(
            const StandardFolders::Environment& environment = StandardFolders::processEnvironment);
    };

    // The program a desktop entry's "Exec" runs, found as the launch finds it, to go with the
    // entry: only a regular file (an AppImage, a script, a binary; not a link) inside the home
    // that the user owns, which no other desktop entry runs, and never an interpreter handed a
    // script or module ("python3 ~/tool.py" offers nothing). `alsoGoing` are entries offered
    // with the app (its autostart entries), which do not count as others.
    static std::optional<std::filesystem::path> entryProgram(const std::filesystem::path& entry,
                                                             const ProgramSearch& search,
                                                             const std::vector<std::filesystem::path>& alsoGoing = {});

    // The disk space a file or folder takes, in bytes: a file's allocated blocks, a link's own,
    // a folder the sum of what it holds (folders themselves add 0). The walk never follows a
    // link, never enters another file system, keeps one folder open at a time and needs no
    // stack of calls, so no depth of folders can exhaust it. 0 for what cannot be read; what
    // was summed so far once `cancelled` is set.
    static std::int64_t size(const std::filesystem::path& path, const std::atomic<bool>* cancelled = nullptr);

    // Whether a launch agent's property list (bytes as read) runs a program inside the app:
    // its "Program" or any of its "ProgramArguments" (when all are texts) begins with the app
    // path and "/".
    static bool launchAgentRunsInside(std::string_view propertyList, const std::string& appPath);
    // The same for an autostart desktop entry: its "TryExec" or any argument of its "Exec".
    static bool autostartEntryRunsInside(std::string_view desktopEntry, const std::string& appPath);

    // Outside files read to judge a login item are refused beyond this size.
    static constexpr std::size_t maximumLoginItemSize = 1024 * 1024;

    // In order, the first that applies: a system app, or one whose path with its links resolved
    // lies under "/System/", or one reached through a link into a folder of the apps installed
    // for every user (removing the link would only show the system's copy again), is
    // forbidden(systemApp); nothing at that path, forbidden(missing);
    // an app bundle (a folder, not a link to one) the user cannot write, needsAdministrator,
    // since moving a folder to another one rewrites its ".." (a file or a link moves without
    // its own write permission); allowed when the user may remove the
    // app's entry from its folder, else needsAdministrator. The folder is the one holding the
    // record's own path, where the removal happens (a link's, not its target's); the user may
    // remove from it when it is writable and, in a sticky folder, when the user owns the entry
    // or the folder, or is the superuser.
    static Verdict verdict(const AppRecord& record, const FileManager& fileManager);
};

}  // namespace kestrane
