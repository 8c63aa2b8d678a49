#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <cstdint>
#include <optional>
#include <string>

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

        // The real file system; shared, usable from any thread.
        static const FileManager& system();
    };

    // In order, the first that applies: a system app, or one whose path with its links resolved
    // lies under "/System/", is forbidden(systemApp); nothing at that path, forbidden(missing);
    // an app the user cannot write, needsAdministrator; allowed when the user may remove the
    // app's entry from its folder, else needsAdministrator. The folder is the one holding the
    // record's own path, where the removal happens (a link's, not its target's); the user may
    // remove from it when it is writable and, in a sticky folder, when the user owns the entry
    // or the folder, or is the superuser.
    static Verdict verdict(const AppRecord& record, const FileManager& fileManager);
};

}  // namespace kestrane
