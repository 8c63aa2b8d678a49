// The login item as an XDG autostart entry, in temporary config folders.

#include "foundation/DesktopEntry.h"
#include "session/LoginItem.h"
#include "support/TemporaryDirectory.h"
#include "workspace/ExecLine.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kestrane {
namespace {

namespace fs = std::filesystem;

class LoginItemTest : public ::testing::Test {
protected:
    test::TemporaryDirectory temp;

    LoginItem::Locations locations() const {
        return {temp / "config/autostart/kestrane.desktop", {temp / "xdg/autostart/kestrane.desktop"}};
    }
    // Links lead to the user's own entries anywhere here but in the system's folders.
    LoginItem::LinkFolders linkFolders() const { return {{temp.path()}, {temp / "xdg", temp / "share"}}; }
    LoginItem makeItem(const fs::path& exe) const { return LoginItem(exe, locations(), linkFolders()); }
    // An executable program at `path`.
    static fs::path program(const fs::path& path) {
        fs::create_directories(path.parent_path());
        test::writeFile(path, "#!/bin/sh\nexit 0\n");
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        return path;
    }
    // What a desktop makes of the entry's command: split, then its field codes expanded.
    static std::vector<std::string> commandOf(const fs::path& file) {
        const auto entry = DesktopEntry::read(file);
        EXPECT_TRUE(entry.hasValue());
        if (!entry.hasValue()) return {};
        const auto split = ExecLine::split(entry->string("Exec").value_or(""));
        EXPECT_TRUE(split.hasValue());
        if (!split.hasValue()) return {};
        const auto expanded = ExecLine::expand(*split, {});
        EXPECT_TRUE(expanded.hasValue());
        return expanded.hasValue() ? *expanded : std::vector<std::string>{};
    }
};

TEST_F(LoginItemTest, TheEntryGivesBackTheExactCommandForAPathOfEveryCharacterThatNeedsQuoting) {
    const fs::path exe = program(temp / "a b\"c$d%e\\f`g" / "kestrane");
    const LoginItem item = makeItem(exe);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    const fs::path file = *locations().userFile;
    EXPECT_EQ(commandOf(file), (std::vector<std::string>{exe.string(), "-KNLaunchedAsLoginItem", "YES"}));
    const auto entry = DesktopEntry::read(file);
    ASSERT_TRUE(entry.hasValue());
    EXPECT_EQ(entry->string("TryExec"), exe.string());
    EXPECT_EQ(entry->string("Type"), "Application");
    EXPECT_EQ(entry->string("X-GNOME-Autostart-enabled"), "true");
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);

    // The desktop's own checker agrees.
    if (::access("/usr/bin/desktop-file-validate", X_OK) != 0) {
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed; the entry was not validated";
    }
    const std::string command =
        "/usr/bin/desktop-file-validate '" + file.string() + "' > '" + (temp / "validate.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << test::readFile(temp / "validate.txt");
}

TEST_F(LoginItemTest, APathWithAControlCharacterIsRefusedAndNothingIsWritten) {
    for (const std::string& bad :
         {std::string("/opt/new\nline/kestrane"), std::string("/opt/tab\t/kestrane"), std::string("/opt/\x7f/kestrane"),
          std::string("relative/kestrane"), std::string("/opt/\xff/kestrane")}) {
        const LoginItem item(bad, locations());
        const auto problem = item.registerItem();
        EXPECT_TRUE(problem.has_value()) << bad;
        EXPECT_FALSE(fs::exists(*locations().userFile)) << bad;
    }
}

TEST_F(LoginItemTest, StatusIsReadAnewEachTime) {
    const fs::path exe = program(temp / "bin/kestrane");
    const LoginItem item = makeItem(exe);
    const fs::path file = *locations().userFile;
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);
    // The program moved away: on, but it starts nothing.
    fs::rename(exe, temp / "bin/elsewhere");
    EXPECT_EQ(item.status(), LoginItem::Status::notFound);
    fs::rename(temp / "bin/elsewhere", exe);

    struct Case {
        const char* name;
        std::string text;
        LoginItem::Status status;
    };
    const std::string exec = "Exec=\"" + exe.string() + "\" -KNLaunchedAsLoginItem YES\n";
    const std::vector<Case> cases{
        {"hidden", "[Desktop Entry]\nType=Application\nName=K\nHidden=true\n" + exec, LoginItem::Status::notRegistered},
        {"disabled", "[Desktop Entry]\nType=Application\nName=K\nX-GNOME-Autostart-enabled=false\n" + exec,
         LoginItem::Status::notRegistered},
        {"missing program", "[Desktop Entry]\nType=Application\nName=K\nExec=/nowhere/kestrane\n",
         LoginItem::Status::notFound},
        {"a link", "[Desktop Entry]\nType=Link\nName=K\n" + exec, LoginItem::Status::notRegistered},
        {"junk", std::string("\x01\x02\xff junk\n", 9), LoginItem::Status::notRegistered},
        {"no command", "[Desktop Entry]\nType=Application\nName=K\n", LoginItem::Status::notRegistered},
    };
    for (const auto& c : cases) {
        test::writeFile(file, c.text);
        EXPECT_EQ(item.status(), c.status) << c.name;
    }
    // A FIFO, or a link to an endless device, is refused without reading it.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
}

TEST_F(LoginItemTest, UnregisteringRemovesTheEntryOrHidesTheSystemsCopy) {
    const fs::path exe = program(temp / "bin/kestrane");
    const LoginItem item = makeItem(exe);
    const fs::path file = *locations().userFile;
    // No entry: nothing to do, and no failure.
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);

    // A copy for every user: on until the user's own entry hides it.
    const fs::path system = locations().systemFiles.front();
    fs::create_directories(system.parent_path());
    test::writeFile(system, "[Desktop Entry]\nType=Application\nName=Kestrane\nExec=\"" + exe.string() +
                                "\" -KNLaunchedAsLoginItem YES\n");
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    const auto entry = DesktopEntry::read(file);
    ASSERT_TRUE(entry.hasValue());
    EXPECT_TRUE(entry->boolean("Hidden"));
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
    EXPECT_TRUE(fs::exists(system));
}

TEST_F(LoginItemTest, ALinkedEntryStaysALink) {
    const fs::path exe = program(temp / "bin/kestrane");
    const LoginItem item = makeItem(exe);
    const fs::path file = *locations().userFile;
    fs::create_directories(file.parent_path());
    fs::create_directories(temp / "dotfiles");
    // The user's own entry, kept with their dotfiles: an older one, or the one that hides it.
    for (const std::string old : {"[Desktop Entry]\nType=Application\nName=Kestrane\nExec=/old/kestrane "
                                  "-KNLaunchedAsLoginItem YES\n",
                                  "[Desktop Entry]\nType=Application\nName=Kestrane\nHidden=true\n"}) {
        test::writeFile(temp / "dotfiles/kestrane.desktop", old);
        fs::remove(file);
        fs::create_symlink("../../dotfiles/kestrane.desktop", file);
        ASSERT_EQ(item.registerItem(), std::nullopt);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(commandOf(temp / "dotfiles/kestrane.desktop"),
                  (std::vector<std::string>{exe.string(), "-KNLaunchedAsLoginItem", "YES"}));
    }
}

// An entry linked to the copy for every user (a superuser's dotfiles, say) is replaced itself:
// switching it off must not write Hidden=true into the system's copy and so switch Kestrane
// off for every user. The same for a link into the system's data folders.
TEST_F(LoginItemTest, ALinkIntoTheSystemsFoldersIsNeverWrittenThrough) {
    const fs::path exe = program(temp / "bin/kestrane");
    const LoginItem item = makeItem(exe);
    const fs::path file = *locations().userFile;
    fs::create_directories(file.parent_path());
    const std::string entry =
        "[Desktop Entry]\nType=Application\nName=Kestrane\nExec=\"" + exe.string() + "\" -KNLaunchedAsLoginItem YES\n";
    for (const fs::path& target : {locations().systemFiles.front(), temp / "share/autostart/kestrane.desktop"}) {
        SCOPED_TRACE(target.string());
        fs::create_directories(target.parent_path());
        test::writeFile(target, entry);
        fs::remove(file);
        fs::create_symlink(target, file);
        EXPECT_EQ(item.status(), LoginItem::Status::enabled);
        ASSERT_EQ(item.unregisterItem(), std::nullopt);
        EXPECT_EQ(test::readFile(target), entry);
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
        fs::remove(file);
        fs::create_symlink(target, file);
        ASSERT_EQ(item.registerItem(), std::nullopt);
        EXPECT_EQ(test::readFile(target), entry);
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(item.status(), LoginItem::Status::enabled);
        fs::remove(target);
    }
}

// Reading the status opens nothing but a regular file: a FIFO or a device the entry links to
// is never opened (opening a device can act on it; opening a FIFO wakes its writer).
TEST_F(LoginItemTest, StatusOpensNoFIFOOrDeviceALinkLeadsTo) {
    const LoginItem item = makeItem(program(temp / "bin/kestrane"));
    const fs::path file = *locations().userFile;
    fs::create_directories(file.parent_path());
    std::vector<fs::path> targets = {temp / "fifo"};
    ASSERT_EQ(::mkfifo(targets.front().c_str(), 0600), 0);
    // A device of our own, like /dev/zero (root only).
    if (::mknod((temp / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) targets.push_back(temp / "zero");
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, target.c_str(), IN_OPEN), 0);
        fs::remove(file);
        fs::create_symlink(target, file);
        EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
        char events[4096];
        EXPECT_LT(::read(watch, events, sizeof events), 0) << "opened";
        ::close(watch);
    }
}

// A link to anything but the user's own Kestrane entry is replaced by the entry itself, and
// what it led to keeps its content and kind, on and off.
TEST_F(LoginItemTest, ALinkToAnythingElseIsReplacedAndWhatItLeadsToStays) {
    const fs::path exe = program(temp / "bin/kestrane");
    const LoginItem item = makeItem(exe);
    const fs::path file = *locations().userFile;
    fs::create_directories(file.parent_path());
    const std::string bashrc = "export PATH=$HOME/bin:$PATH\nalias ll='ls -l'\n";
    test::writeFile(temp / ".bashrc", bashrc);
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    fs::create_directories(temp / "elsewhere");
    std::vector<fs::path> targets = {temp / ".bashrc", temp / "elsewhere/kestrane.desktop", temp / "fifo"};
    // A device of our own, like /dev/zero (root only): a fault here must never replace a device
    // of the system's.
    const bool device = ::mknod((temp / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    if (device) targets.push_back(temp / "zero");
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        fs::remove(file);
        fs::create_symlink(target, file);
        EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
        ASSERT_EQ(item.registerItem(), std::nullopt);
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(item.status(), LoginItem::Status::enabled);
        EXPECT_EQ(item.unregisterItem(), std::nullopt);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    }
    EXPECT_EQ(test::readFile(temp / ".bashrc"), bashrc);
    EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));
    EXPECT_TRUE(fs::is_fifo(temp / "fifo"));
    if (device) {
        EXPECT_TRUE(fs::is_character_file(temp / "zero"));
    }

    // Something that is not a file in the entry's place is never replaced.
    fs::create_directories(file);
    EXPECT_TRUE(item.registerItem().has_value());
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(LoginItemTest, FailuresNameTheFileAndTheReason) {
    const fs::path exe = program(temp / "bin/kestrane");
    // The autostart folder is a file.
    fs::create_directories(temp / "config");
    test::writeFile(temp / "config/autostart", "not a folder");
    const LoginItem item = makeItem(exe);
    const auto problem = item.registerItem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->description.find((temp / "config/autostart").string()), std::string::npos)
        << problem->description;
    EXPECT_EQ(problem->kind, LoginItem::Problem::Kind::system);
    EXPECT_EQ(problem->file, temp / "config/autostart");
    EXPECT_NE(problem->error, 0);
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);

    // Without a home there is nowhere to write, and nothing is written anywhere.
    const LoginItem homeless(exe, {std::nullopt, {}});
    EXPECT_TRUE(homeless.registerItem().has_value());
    EXPECT_EQ(homeless.unregisterItem(), std::nullopt);
}

TEST_F(LoginItemTest, AsAnotherUserAReadOnlyFolderIsAFailureNamingTheEntry) {
    // Root writes anywhere: the check runs as nobody, in a process of its own.
    const fs::path exe = program(temp / "bin/kestrane");
    fs::create_directories(temp / "config/autostart");
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(temp / "config/autostart", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                ::setresuid(65534, 65534, 65534) != 0)) {
            ::_exit(2);
        }
        if (::access((temp / "config/autostart").c_str(), W_OK) == 0) ::_exit(3);
        const LoginItem item = makeItem(exe);
        const auto problem = item.registerItem();
        const std::string text = problem ? problem->description : std::string();
        [[maybe_unused]] const auto written = ::write(pipe[1], text.data(), text.size());
        ::_exit(problem && item.status() == LoginItem::Status::notRegistered ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop to the user nobody here";
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "the folder is writable for this user; nothing to refuse";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(message, (temp / "config/autostart/kestrane.desktop").string() + ": Permission denied");
}

TEST_F(LoginItemTest, OnlyACopyInstalledWithItsDesktopEntryCountsAsInstalled) {
    const fs::path installed = program(temp / "prefix/bin/kestrane");
    EXPECT_FALSE(LoginItem::isInstalledCopy(installed));
    fs::create_directories(temp / "prefix/share/applications");
    test::writeFile(temp / "prefix/share/applications/kestrane.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(LoginItem::isInstalledCopy(installed));
    EXPECT_FALSE(LoginItem::isInstalledCopy(program(temp / "build/Kestrane/kestrane")));
    EXPECT_FALSE(LoginItem::isInstalledCopy({}));
}

}  // namespace
}  // namespace kestrane
