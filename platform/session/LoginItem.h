#pragma once

#include "foundation/Expected.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Kestrane started at log-in, as every freedesktop session does it: a desktop entry in the
// user's autostart folder ($XDG_CONFIG_HOME/autostart/kestrane.desktop) whose command carries
// the launch argument that marks a start at log-in. A copy of the entry in a system autostart
// folder ($XDG_CONFIG_DIRS) counts while the user has none; the user turns that one off with
// an entry of their own saying Hidden=true. Nothing is cached: every status is read anew.
class LoginItem {
public:
    // The values are those the log lines print.
    enum class Status {
        notRegistered = 0,
        enabled = 1,
        requiresApproval = 2,  // never here: an autostart entry needs no one's approval
        notFound = 3,          // the entry is on, but its program is gone (a moved copy)
    };

    // "-KNLaunchedAsLoginItem YES" on the command line of a start at log-in.
    static constexpr const char* launchArgument = "-KNLaunchedAsLoginItem";
    static constexpr const char* fileName = "kestrane.desktop";
    // Entries are a few hundred bytes; a hostile one must not bloat the read.
    static constexpr std::size_t maximumEntrySize = 64 * 1024;

    struct Locations {
        // The user's entry; absent without a usable home (then nothing can be registered).
        std::optional<std::filesystem::path> userFile;
        // The system's entries, first wins.
        std::vector<std::filesystem::path> systemFiles;
        // The environment's now.
        static Locations standard();
    };

    // Where a link in the user's entry may lead to the user's own entry (kept with their
    // dotfiles): the home, the user's configuration and data folders; never into one of the
    // system's (the configuration and data folders of every user), even inside the user's.
    struct LinkFolders {
        std::vector<std::filesystem::path> own;
        std::vector<std::filesystem::path> system;
        // The environment's now.
        static LinkFolders standard();
    };

    // `program` is what the entry starts: the absolute path of this program.
    LoginItem(std::filesystem::path program, Locations locations = Locations::standard(),
              LinkFolders linkFolders = LinkFolders::standard());

    // This process's program, its links resolved (/proc/self/exe).
    static std::filesystem::path currentProgram();
    // A copy installed with its desktop entry (/usr, /usr/local, ~/.local, /opt after
    // `cmake --install`): <folder of the program>/../share/applications/kestrane.desktop exists.
    // A program run from its build folder is not one.
    static bool isInstalledCopy(const std::filesystem::path& program);

    // Why the entry could not be written or removed.
    struct Problem {
        enum class Kind {
            noHome,       // no folder to keep the user's entry in
            programPath,  // the program's path cannot go into an entry (`description` says why)
            system,       // the system refused: `error` at `file`
        };
        Kind kind = Kind::system;
        std::filesystem::path file;
        int error = 0;            // errno
        std::string description;  // for the log, in English: the file and the reason
    };

    // Opens only a regular file: never a FIFO or device that an entry's link leads to.
    Status status() const;
    // Writes the user's entry for `program` (through a link there into the user's own folders,
    // which stays).
    std::optional<Problem> registerItem() const;
    // Removes the user's entry, or where a system copy exists writes the user's entry that
    // hides it. No entry is success.
    std::optional<Problem> unregisterItem() const;

    // The entry's text, or why there can be none: a program path holding a control
    // character, or that is not UTF-8, cannot be written into a desktop entry safely.
    static Expected<std::string, std::string> entryText(const std::filesystem::path& program);
    // The value of "Exec": the program quoted, then the launch argument.
    static Expected<std::string, std::string> execValue(const std::filesystem::path& program);

    const std::filesystem::path& program() const { return program_; }
    const Locations& locations() const { return locations_; }

private:
    std::filesystem::path program_;
    Locations locations_;
    LinkFolders linkFolders_;
};

}  // namespace kestrane
