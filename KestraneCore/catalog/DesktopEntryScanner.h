#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "foundation/DesktopEntry.h"
#include "foundation/StandardFolders.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrane {

// Finds the desktop's installed apps, its desktop entries ("*.desktop" below the
// "applications" folder of each data folder), and reads each one that the desktop would show
// into an AppRecord. A plain value: every call reads the file system afresh and keeps nothing.
struct DesktopEntryScanner {
    using Lookup = StandardFolders::Environment;
    using Languages = std::function<std::vector<std::string>()>;
    // The program that "TryExec" names exists and may be run.
    using ProgramExists = std::function<bool(const std::string& program)>;
    using Known = std::unordered_map<std::string, AppRecord>;

    struct Folder {
        std::filesystem::path path;  // an "applications" folder
        bool isSystem = false;       // its entries belong to the system's packages
        friend bool operator==(const Folder&, const Folder&) = default;
    };

    // What became of one entry file.
    enum class Outcome {
        shown,
        shadowed,        // an earlier folder has an entry with the same ID
        hidden,          // Hidden=true: the entry and every later one of its ID are gone
        notApplication,  // another Type (Link, Directory)
        noDisplay,
        notShownHere,  // OnlyShowIn / NotShowIn rule out the current desktop
        tryExecMissing,
        broken,  // unreadable or malformed; `reason` says why
    };

    struct Examined {
        std::string id;  // the desktop-file ID, "kde-foo.desktop"
        std::string path;
        Outcome outcome = Outcome::broken;
        std::string reason;               // for broken entries
        std::optional<AppRecord> record;  // for shown ones
    };

    // Searched in order; an entry shadows every later one with the same ID.
    std::vector<Folder> folders;
    // The names in $XDG_CURRENT_DESKTOP, in order.
    std::vector<std::string> currentDesktops;
    Languages languages;
    ProgramExists programExists;

    // Subfolders of an "applications" folder are entered down to this depth.
    static constexpr int maxDepth = 4;
    // Translated names kept of one entry: real ones carry a few hundred at most; a file with
    // tens of thousands must not cost seconds and megabytes in every list of apps.
    static constexpr std::size_t maximumTranslations = 512;

    DesktopEntryScanner() = default;
    DesktopEntryScanner(std::vector<Folder> folders, std::vector<std::string> currentDesktops);

    // From the process's environment: the folders of $XDG_DATA_HOME and $XDG_DATA_DIRS, the
    // desktops of $XDG_CURRENT_DESKTOP, the user's preferred languages and programs on $PATH.
    static DesktopEntryScanner fromEnvironment();

    // The folders to watch for changes.
    std::vector<std::filesystem::path> watchedFolders() const;

    // The records of the entries the desktop shows, folder order first, walk order (by name)
    // within a folder.
    std::vector<AppRecord> scan(const Known& known) const;
    // What became of every entry file found, in the same order.
    std::vector<Examined> examine(const Known& known) const;

    static std::string_view describe(Outcome outcome);
};

}  // namespace kestrane
