/*
 * Checks the removal verdict for an app in two ways: against real files in a temporary folder, and
 * against an in-memory table of paths. The real-file tests build folders with chosen owners and
 * modes and then ask for the verdict as an unprivileged user, through a forked child when the
 * tests run as root. The table-driven tests fill a fresh fake per case and pass it to the same
 * verdict function, so combinations of owner and sticky bit need no privileges. The last tests
 * cover comparing verdicts and numbering categories.
 */
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

using namespace kestrane;
using Verdict = UninstallPlanner::Verdict;
using Reason = UninstallPlanner::Reason;
namespace fs = std::filesystem;

namespace {

AppRecord appAt(const std::string& path, bool isSystem = false) {
    AppRecord record;
    record.identity = AppIdentity("com.example.app", path);
    record.displayName = "Example";
    record.isSystem = isSystem;
    return record;
}

// A file system of a few entries, and every question asked of it.
class FakeFiles final : public UninstallPlanner::FileManager {
public:
    // A path without an entry resolves to itself, and an empty value makes the lookup answer
    // nullopt. Listing a link does not make its target exist: a test has to add the resolved path
    // to `existing` as well.
    std::map<std::string, std::string> links;  // path -> resolved path
    std::set<std::string> existing;
    std::set<std::string> writable;
    // Independent of `existing` and `writable`: a path can exist here and still have no status,
    // which stands for an entry that cannot be looked at.
    std::map<std::string, Status> statuses;  // the same with and without following links
    // Cases make an entry the user's own by giving its status the owner 501.
    std::uint32_t user = 501;
    // Mutable because the overridden methods are const. Only the four lookups by path count;
    // currentUser and systemApplicationFolders leave the number alone.
    mutable int questions = 0;

    std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const override {
        ++questions;
        if (const auto found = links.find(path); found != links.end()) {
            if (found->second.empty()) return std::nullopt;  // cannot be resolved
            return found->second;
        }
        return path;
    }
    bool fileExists(const std::string& path) const override {
        ++questions;
        return existing.contains(path);
    }
    bool isWritable(const std::string& path) const override {
        ++questions;
        return writable.contains(path);
    }
    // The flag is ignored, so a link and its target get different statuses only by being listed
    // under their own paths.
    std::optional<Status> status(const std::string& path, bool) const override {
        ++questions;
        const auto found = statuses.find(path);
        if (found == statuses.end()) return std::nullopt;
        return found->second;
    }
    std::uint32_t currentUser() const override { return user; }
    // Two folders, so that a match with either one has to be enough: the package cases below use
    // one each.
    std::vector<std::string> systemFolders = {"/usr/local/share/applications", "/usr/share/applications"};
    std::vector<std::string> systemApplicationFolders() const override { return systemFolders; }
};

}  // namespace

// ---- The real file system ----
//
// Access rights are judged for the user the process runs as. The superuser may write
// everything, so as root each verdict is asked in a child process that has become "nobody";
// another user's files can then be made with chown. Without root, the tests that need files
// of another user skip.

namespace {

// Serves as user and as group number, in setuid, setgid and the group argument of chown.
constexpr uid_t nobody = 65534;

// Packs a verdict into an exit status, the one thing the child process hands back. The numbers
// must match those in fromCode. 0 is left out, so a child that ends with plain success is not
// taken for a verdict. Any reason other than systemApp becomes 2 and is read back as missing.
int code(const Verdict& verdict) {
    switch (verdict.kind()) {
    case Verdict::Case::forbidden:
        return verdict.reason() == Reason::systemApp ? 1 : 2;
    case Verdict::Case::allowed:
        return 3;
    case Verdict::Case::needsAdministrator:
        return 4;
    }
    return 99;
}

// Undoes code: forbidden for a missing app leaves the child as 2 and becomes the same verdict
// here. The 98 of a child that could not give up root, and the 99 of an unknown kind, end in
// nullopt, which equals no expected verdict.
std::optional<Verdict> fromCode(int value) {
    switch (value) {
    case 1:
        return Verdict::forbidden(Reason::systemApp);
    case 2:
        return Verdict::forbidden(Reason::missing);
    case 3:
        return Verdict::allowed();
    case 4:
        return Verdict::needsAdministrator();
    default:
        return std::nullopt;
    }
}

bool isRoot() { return ::geteuid() == 0; }

// The user the verdicts are asked for.
uid_t judgedUser() { return isRoot() ? nobody : ::getuid(); }

// The verdict as the judged user gets it.
std::optional<Verdict> verdictAsUser(const fs::path& path) {
    const AppRecord record = appAt(path.string());
    if (!isRoot()) return UninstallPlanner::verdict(record, UninstallPlanner::FileManager::system());
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: after setuid has given up root, the process may no longer change its
        // groups. Root's extra groups must go too, or the child could have rights that "nobody"
        // lacks. Leaving by _exit skips the exit handlers and the output buffers inherited from
        // the parent, which would otherwise run or be written twice.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(98);
        ::_exit(code(UninstallPlanner::verdict(record, UninstallPlanner::FileManager::system())));
    }
    int status = 0;
    // The check for a failed fork comes first, because waitpid with -1 would wait for any child. A
    // child ended by a signal has no exit status to decode. Each of these gives nullopt, so the
    // caller's comparison fails instead of passing by chance.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    return fromCode(WEXITSTATUS(status));
}

// Gives each test its own temporary folder and the helpers that create entries in it. The tests
// over the fake file system share the fixture but leave the folder unused.
class UninstallPlannerTest : public ::testing::Test {
protected:
    // The child running as "nobody" needs search permission here to reach anything inside. With
    // 0700 and root as owner, every path below would look missing to it.
    UninstallPlannerTest() { chmod(temp.path(), 0755); }

    // A folder with the mode and, as root, the owner given.
    fs::path folder(const std::string& name, mode_t mode, uid_t owner) {
        const fs::path path = temp / name;
        fs::create_directories(path);
        // Set in a step of its own, because the umask cuts down the mode of a newly created
        // folder. This also sets the sticky bit of modes such as 01777.
        chmod(path, mode);
        // Without root the owner is ignored and the folder belongs to the running user, so a test
        // can close it only through its mode.
        if (isRoot()) {
            EXPECT_EQ(::chown(path.c_str(), owner, nobody), 0);
        }
        return path;
    }

    // An app bundle (a folder) the judged user can write.
    fs::path bundle(const fs::path& in, const std::string& name, uid_t owner) {
        const fs::path path = in / name;
        fs::create_directories(path / "Contents");
        if (isRoot()) {
            EXPECT_EQ(::chown(path.c_str(), owner, nobody), 0);
            EXPECT_EQ(::chown((path / "Contents").c_str(), owner, nobody), 0);
        }
        // Writable for everyone, so that the owner and the surrounding folder decide the verdict.
        // A test that wants an unwritable bundle changes the mode afterwards.
        chmod(path, 0777);
        return path;
    }

    // Hides the system function of the same name inside the fixture, which is why the body needs
    // the leading `::`.
    static void chmod(const fs::path& path, mode_t mode) { EXPECT_EQ(::chmod(path.c_str(), mode), 0); }

    test::TemporaryDirectory temp;
};

}  // namespace

TEST_F(UninstallPlannerTest, InAStickyFolderOnlyTheOwnersEntriesAreRemovable) {
    if (!isRoot()) {
        GTEST_SKIP() << "files of another user can only be made as root";
    }
    // In a sticky folder the kernel lets only the entry's owner, the folder's owner or root remove
    // an entry, even if everyone may write the folder.
    const auto shared = folder("Shared Applications", 01777, 0);
    const auto theirs = bundle(shared, "Theirs.app", 0);  // writable by all, yet not the user's
    const auto mine = bundle(shared, "Mine.app", judgedUser());
    EXPECT_EQ(verdictAsUser(theirs), Verdict::needsAdministrator());
    EXPECT_EQ(verdictAsUser(mine), Verdict::allowed());

    // The owner of the sticky folder may remove every entry of it.
    const auto own = folder("Own Applications", 01777, judgedUser());
    EXPECT_EQ(verdictAsUser(bundle(own, "Theirs.app", 0)), Verdict::allowed());

    // The same folder without the sticky bit lets anyone who can write it remove anything.
    chmod(shared, 0777);
    EXPECT_EQ(verdictAsUser(theirs), Verdict::allowed());
}

TEST_F(UninstallPlannerTest, AnAppReachedThroughALinkIsRemovedFromTheLinksFolder) {
    const uid_t user = judgedUser();
    const auto closed = folder("closed", 0755, 0);  // as root: root's; else made read-only below
    const auto open = folder("open", 0755, user);
    const auto target = bundle(closed, "Example.app", user);
    const auto writableTarget = bundle(open, "Other.app", user);
    // Closed only now, since the running user could not have created the bundle in a folder
    // without write permission.
    if (!isRoot()) chmod(closed, 0555);

    // The target's folder is closed to the user, but the link lies in one the user may change.
    fs::create_directory_symlink(target, open / "Example.app");
    EXPECT_EQ(verdictAsUser(open / "Example.app"), Verdict::allowed());
    // The same bundle under its real path: this time the closed folder is the one that would lose
    // an entry.
    EXPECT_EQ(verdictAsUser(target), Verdict::needsAdministrator());

    // The other way round: the link cannot leave the closed folder, though its target could.
    if (!isRoot()) chmod(closed, 0755);
    fs::create_directory_symlink(writableTarget, closed / "Other.app");
    if (!isRoot()) chmod(closed, 0555);
    EXPECT_EQ(verdictAsUser(closed / "Other.app"), Verdict::needsAdministrator());
    EXPECT_EQ(verdictAsUser(writableTarget), Verdict::allowed());

    // A link that leads nowhere names a missing app.
    fs::create_directory_symlink(temp / "nowhere.app", open / "Dangling.app");
    EXPECT_EQ(verdictAsUser(open / "Dangling.app"), Verdict::forbidden(Reason::missing));
}

TEST_F(UninstallPlannerTest, AnAppTheUserCannotWriteNeedsAnAdministrator) {
    const uid_t user = judgedUser();
    const auto open = folder("open", 0755, user);
    // Without root the bundle stays the user's own, and the mode 0555 alone takes the write
    // permission away.
    const auto locked = bundle(open, "Locked.app", isRoot() ? 0 : user);
    chmod(locked, 0555);
    EXPECT_EQ(verdictAsUser(locked), Verdict::needsAdministrator());
    EXPECT_EQ(verdictAsUser(open / "Gone.app"), Verdict::forbidden(Reason::missing));
}

// ---- The rules, over a fake file system ----

TEST_F(UninstallPlannerTest, SystemAppsAreForbiddenWithoutAskingTheDisk) {
    FakeFiles files;
    // By its disk state alone this app would be allowed, so the refusal can come only from the
    // flag. The last check drops the flag and confirms it.
    files.existing = {"/Applications/Example.app"};
    files.writable = {"/Applications/Example.app", "/Applications"};
    files.statuses["/Applications"] = {501, false};
    EXPECT_EQ(UninstallPlanner::verdict(appAt("/Applications/Example.app", true), files),
              Verdict::forbidden(Reason::systemApp));
    // Has to come before the second verdict, which does look at the files and raises the count.
    EXPECT_EQ(files.questions, 0);
    EXPECT_EQ(UninstallPlanner::verdict(appAt("/Applications/Example.app"), files), Verdict::allowed());
}

// Removing a user's link to the package's own entry would only bring the package's copy back.
TEST_F(UninstallPlannerTest, AUserEntryLinkedIntoAPackageFolderIsASystemApp) {
    const std::string user = "/home/u/.local/share/applications/";
    struct Case {
        const char* what;
        std::string path;
        std::string resolved;
        Verdict expected;
    };
    // A match needs whole path components: `kde/y.desktop` lies below a package folder, while
    // `applications-old` merely begins with the same letters.
    const std::vector<Case> cases = {
        {"a link to the package's entry", user + "x.desktop", "/usr/share/applications/x.desktop",
         Verdict::forbidden(Reason::systemApp)},
        {"a link into a subfolder of one", user + "y.desktop", "/usr/local/share/applications/kde/y.desktop",
         Verdict::forbidden(Reason::systemApp)},
        {"a link to the user's own file", user + "z.desktop", "/home/u/dotfiles/z.desktop", Verdict::allowed()},
        {"a look-alike folder", user + "w.desktop", "/usr/share/applications-old/w.desktop", Verdict::allowed()},
        {"the user's own entry", user + "v.desktop", user + "v.desktop", Verdict::allowed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        // For the user's own entry the path maps to itself, which the fake answers just as if
        // there were no link.
        files.links[c.path] = c.resolved;
        files.existing = {c.resolved};
        // The user can write both the file and its folder in every case, so only the place the
        // path resolves to separates the verdicts.
        files.writable = {c.resolved, "/home/u/.local/share/applications"};
        files.statuses["/home/u/.local/share/applications"] = {501, false};
        EXPECT_EQ(UninstallPlanner::verdict(appAt(c.path), files), c.expected);
    }
}

// The cases also fix the order of the rules: a system path is refused before existence is tested,
// and a missing app is reported as missing although the empty fake makes nothing writable either.
TEST_F(UninstallPlannerTest, VerdictsByTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        std::string path;
        // Some of these functions hold a reference to writableApp, a local of this test, so the
        // cases must not outlive it.
        std::function<void(FakeFiles&)> arrange;
        Verdict expected;
    };
    // The starting point for cases that change a few facts, so that a different verdict comes from
    // those facts. The folder belongs to root but is not sticky, so being able to write it is
    // enough, and the app needs no status.
    const auto writableApp = [](FakeFiles& f) {
        f.existing = {"/Applications/Example.app"};
        f.writable = {"/Applications/Example.app", "/Applications"};
        f.statuses["/Applications"] = {0, false};
    };
    const std::vector<Case> cases = {
        {"writable app in a writable folder", "/Applications/Example.app", writableApp, Verdict::allowed()},
        {"a link that resolves under /System/", "/Applications/Example.app",
         [&](FakeFiles& f) {
             // Must run first: it assigns `existing` and `writable` as a whole and would wipe out
             // anything inserted earlier.
             writableApp(f);
             f.links["/Applications/Example.app"] = "/System/Applications/Example.app";
             f.existing.insert("/System/Applications/Example.app");
         },
         Verdict::forbidden(Reason::systemApp)},
        {"missing under /System/ is a system app first", "/System/Applications/Gone.app", [](FakeFiles&) {},
         Verdict::forbidden(Reason::systemApp)},
        {"/System/ is case-sensitive", "/system/Gone.app", [](FakeFiles&) {}, Verdict::forbidden(Reason::missing)},
        {"nothing at the path", "/Applications/Gone.app", [](FakeFiles&) {}, Verdict::forbidden(Reason::missing)},
        {"a link that cannot be resolved is tested as it stands", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             // The empty target makes the lookup answer nullopt, and the verdict then goes by the
             // given path, which exists and is writable.
             f.links["/Applications/Example.app"] = "";
         },
         Verdict::allowed()},
        {"an app the user cannot write", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             f.writable.erase("/Applications/Example.app");
         },
         Verdict::needsAdministrator()},
        {"a folder the user cannot write (installed for all users)", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             // The app itself stays writable, but removing it changes the folder that holds it.
             f.writable.erase("/Applications");
         },
         Verdict::needsAdministrator()},
        {"a sticky folder: another user's app", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             // User 501 owns neither the folder (0) nor the app (502), so the sticky bit blocks
             // the removal. The next two cases each make one of these owners 501, and either is
             // enough.
             f.statuses["/Applications"] = {0, true};
             f.statuses["/Applications/Example.app"] = {502, false};
         },
         Verdict::needsAdministrator()},
        {"a sticky folder: the user's own app", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             f.statuses["/Applications"] = {0, true};
             f.statuses["/Applications/Example.app"] = {501, false};
         },
         Verdict::allowed()},
        {"a sticky folder the user owns", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             f.statuses["/Applications"] = {501, true};
             f.statuses["/Applications/Example.app"] = {0, false};
         },
         Verdict::allowed()},
        {"a sticky folder: the superuser removes anything", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             f.user = 0;
             // Owners 7 and 8 match neither the user nor root, so only the user number 0 can
             // explain the verdict.
             f.statuses["/Applications"] = {7, true};
             f.statuses["/Applications/Example.app"] = {8, false};
         },
         Verdict::allowed()},
        {"a folder that cannot be looked at", "/Applications/Example.app",
         [&](FakeFiles& f) {
             writableApp(f);
             // Both paths are still writable, but without a status nobody can tell whether the
             // folder is sticky, and the verdict does not assume that it is not.
             f.statuses.clear();
         },
         Verdict::needsAdministrator()},
        {"a link: the folder of the link decides, not the target's", "/home/u/Applications/Example.app",
         [](FakeFiles& f) {
             f.links["/home/u/Applications/Example.app"] = "/opt/Example.app";
             f.existing = {"/opt/Example.app"};
             // Looking at the target's folder would give allowed. The link's folder belongs to the
             // user but is not listed as writable, and owning it does not make up for that.
             f.writable = {"/opt/Example.app", "/opt"};
             f.statuses["/opt"] = {0, false};
             f.statuses["/home/u/Applications"] = {501, false};
         },
         Verdict::needsAdministrator()},
        {"a file the user cannot write (a read-only desktop entry) moves all the same",
         "/home/u/.local/share/applications/x.desktop",
         [](FakeFiles& f) {
             // The file is not writable, yet it has a status whose third value is false, where its
             // folder has true. The unwritable app above has no status at all and needs an
             // administrator.
             f.existing = {"/home/u/.local/share/applications/x.desktop"};
             f.writable = {"/home/u/.local/share/applications"};
             f.statuses["/home/u/.local/share/applications"] = {501, false, true};
             f.statuses["/home/u/.local/share/applications/x.desktop"] = {0, false, false};
         },
         Verdict::allowed()},
        {"a link in the user's folder to a bundle only root may write: the link goes", "/home/u/Applications/L.app",
         [](FakeFiles& f) {
             f.links["/home/u/Applications/L.app"] = "/opt/R.app";
             f.existing = {"/opt/R.app"};
             // Neither the target nor its folder is writable, and neither has a status: the facts
             // that allow the removal are listed under the link and its folder.
             f.writable = {"/home/u/Applications"};
             f.statuses["/home/u/Applications"] = {501, false, true};
             f.statuses["/home/u/Applications/L.app"] = {501, false, false};
         },
         Verdict::allowed()},
        {"a trailing slash names the same folder", "/Applications/Example.app/", writableApp, Verdict::allowed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFiles files;
        c.arrange(files);
        // The fake compares whole strings, so the spelling with the slash has to be added or the
        // app would count as missing. The folder must still come out as /Applications: cutting
        // only at the last slash would give /Applications/Example.app, which has no status here.
        if (c.path.ends_with('/')) {
            files.existing.insert(c.path);
            files.writable.insert(c.path);
        }
        EXPECT_EQ(UninstallPlanner::verdict(appAt(c.path), files), c.expected);
    }
}

TEST_F(UninstallPlannerTest, VerdictsCompareByCaseAndReason) {
    EXPECT_EQ(Verdict::forbidden(Reason::missing), Verdict::forbidden(Reason::missing));
    EXPECT_NE(Verdict::forbidden(Reason::missing), Verdict::forbidden(Reason::systemApp));
    EXPECT_NE(Verdict::allowed(), Verdict::needsAdministrator());
    EXPECT_TRUE(Verdict::allowed().isRemovable());
    // Needing an administrator still counts as removable; of the three kinds, only forbidden does
    // not.
    EXPECT_TRUE(Verdict::needsAdministrator().isRemovable());
    EXPECT_FALSE(Verdict::forbidden(Reason::systemApp).isRemovable());
    EXPECT_EQ(Verdict::forbidden(Reason::systemApp).reason(), Reason::systemApp);
    EXPECT_EQ(Verdict::allowed().reason(), std::nullopt);
}

TEST(UninstallPlannerCategory, CategoriesGoByTheirNumbersInOrder) {
    // A category's number is its position in allCases, so moving one or inserting one in the
    // middle breaks this test.
    for (std::size_t i = 0; i < UninstallPlanner::allCases.size(); ++i) {
        const auto category = UninstallPlanner::allCases[i];
        EXPECT_EQ(UninstallPlanner::rawValue(category), static_cast<int>(i));
        EXPECT_EQ(UninstallPlanner::categoryFromRawValue(static_cast<int>(i)), category);
    }
    // 9 must stay unknown, so allCases can hold at most nine categories, numbered 0 to 8.
    for (const int other : {-1, 9, 100})
        EXPECT_EQ(UninstallPlanner::categoryFromRawValue(other), std::nullopt) << other;
}
