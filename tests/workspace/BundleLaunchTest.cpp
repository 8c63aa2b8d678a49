/*
 * Checks how a bundle's Info.plist becomes a program to start, and which bundles are refused. The
 * tests build real bundles in a temporary folder: bundle() writes the plist and an empty program
 * folder, and program() adds an executable. Most cases leave out or replace one piece and expect
 * plan() to name the matching reason. Only one test calls launch(), which runs a script that
 * reports its surroundings through a marker file.
 */
#include "workspace/BundleLaunch.h"

#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace kestrane;
using namespace kestrane::BundleLaunch;
namespace fs = std::filesystem;
using Reason = Failure::Reason;

namespace {

// Takes the whole key and value as XML, so a case can leave the key out or give it a type other
// than text.
std::string infoPlist(const std::string& executableEntry) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>org.example.test</string>" +
           executableEntry + "</dict></plist>\n";
}

// The name goes in unescaped, so it must not contain XML characters such as an ampersand or an
// angle bracket.
std::string executableKey(const std::string& name) {
    return "<key>CFBundleExecutable</key><string>" + name + "</string>";
}

// The session of the process (field 6 of /proc/<pid>/stat).
long sessionOf(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The second field is the program's name in parentheses and may itself hold spaces or a
    // closing one, so the fields are counted from the last. In "42 (a) b) S 1 42 42" the rest is
    // "S 1 42 42" and the session 42. A process that is gone gives empty text and -1.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string state;
    long parent = 0, group = 0, session = 0;
    rest >> state >> parent >> group >> session;
    return session;
}

struct BundleLaunchTest : ::testing::Test {
    test::TemporaryDirectory temp;

    // The program folder stays empty, so without a call of program() the executable counts as
    // missing.
    fs::path bundle(const std::string& name, const std::string& executableEntry) {
        const fs::path path = temp / (name + ".app");
        test::writeFile(path / "Contents" / "Info.plist", infoPlist(executableEntry));
        fs::create_directories(path / "Contents" / "MacOS");
        return path;
    }

    void program(const fs::path& path, const std::string& script = "#!/bin/sh\nexit 0\n") {
        test::writeFile(path, script);
        // Sets the execute permission, without which plan() answers notExecutable.
        fs::permissions(path, fs::perms::owner_all);
    }
};

TEST_F(BundleLaunchTest, PlansTheProgramInsideTheBundle) {
    const fs::path app = bundle("Plain", executableKey("Plain"));
    program(app / "Contents" / "MacOS" / "Plain");
    const auto planned = plan(app);
    ASSERT_TRUE(planned) << planned.error().detail;
    // Compared in canonical form, because plan() resolves links and the temporary folder may
    // itself lie behind one.
    EXPECT_EQ(planned->program, fs::canonical(app / "Contents" / "MacOS" / "Plain").string());
    EXPECT_EQ(planned->workingDirectory, fs::canonical(app).string());
}

TEST_F(BundleLaunchTest, AcceptsALinkThatStaysInTheProgramFolderAndABundleReachedByALink) {
    const fs::path app = bundle("Linked", executableKey("Start"));
    program(app / "Contents" / "MacOS" / "real");
    // The relative target is looked up beside the link, so it stays in the program folder. The
    // plan names the real file, not the link and not the alias of the bundle.
    fs::create_symlink("real", app / "Contents" / "MacOS" / "Start");
    fs::create_symlink(app, temp / "Alias.app");
    const auto planned = plan(temp / "Alias.app");
    ASSERT_TRUE(planned) << planned.error().detail;
    EXPECT_EQ(planned->program, fs::canonical(app / "Contents" / "MacOS" / "real").string());
}

TEST_F(BundleLaunchTest, RefusesNamesAndLinksThatLeadOutOfTheBundle) {
    struct Case {
        const char* label;
        std::string entry;
        Reason reason;
    };
    // Wrong names are refused as names, even where they lead to a program that exists, as /bin/sh
    // does. Only a plain name without a file behind it counts as missing.
    const std::vector<Case> cases{
        {"no key", "", Reason::noExecutableName},
        {"not text", "<key>CFBundleExecutable</key><integer>3</integer>", Reason::noExecutableName},
        {"empty", executableKey(""), Reason::noExecutableName},
        {"dot dot", executableKey(".."), Reason::noExecutableName},
        {"a path", executableKey("../../../../bin/sh"), Reason::noExecutableName},
        {"absolute", executableKey("/bin/sh"), Reason::noExecutableName},
        {"missing", executableKey("Nothing"), Reason::executableMissing},
    };
    for (const auto& c : cases) {
        // The label is part of the folder's name, so each case gets a bundle of its own and finds
        // nothing left by another.
        const fs::path app = bundle(std::string("Case ") + c.label, c.entry);
        const auto planned = plan(app);
        ASSERT_FALSE(planned) << c.label;
        EXPECT_EQ(planned.error().reason, c.reason) << c.label;
    }

    // A link in the program folder to a program elsewhere.
    const fs::path out = bundle("Out", executableKey("sh"));
    // The name passes as a plain file name; only following the link shows that it leaves the
    // bundle.
    fs::create_symlink("/bin/sh", out / "Contents" / "MacOS" / "sh");
    ASSERT_FALSE(plan(out));
    EXPECT_EQ(plan(out).error().reason, Reason::outsideBundle);

    // The program folder itself a link to a folder of programs.
    const fs::path folder = temp / "Folder.app";
    // Written by hand because bundle() would create a real folder where the link has to go. The
    // name is again plain, so the folder has to be resolved too, not just its last part.
    test::writeFile(folder / "Contents" / "Info.plist", infoPlist(executableKey("sh")));
    fs::create_directory_symlink("/bin", folder / "Contents" / "MacOS");
    ASSERT_FALSE(plan(folder));
    EXPECT_EQ(plan(folder).error().reason, Reason::outsideBundle);
}

TEST_F(BundleLaunchTest, RefusesWhatCannotBeRunAndUnreadableInfo) {
    const fs::path plain = bundle("NotExecutable", executableKey("Tool"));
    test::writeFile(plain / "Contents" / "MacOS" / "Tool", "#!/bin/sh\n");
    // No execute bit for anyone, so the refusal holds even when the tests run as root.
    fs::permissions(plain / "Contents" / "MacOS" / "Tool", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(plan(plain).error().reason, Reason::notExecutable);

    const fs::path folder = bundle("Folder", executableKey("Tool"));
    // Folders normally carry execute bits as well, so permission alone would not rule this one
    // out.
    fs::create_directories(folder / "Contents" / "MacOS" / "Tool");
    EXPECT_EQ(plan(folder).error().reason, Reason::notExecutable);

    const fs::path garbage = temp / "Garbage.app";
    test::writeFile(garbage / "Contents" / "Info.plist", "not a plist at all");
    EXPECT_EQ(plan(garbage).error().reason, Reason::unreadableInfo);

    const fs::path fifo = temp / "Fifo.app";
    fs::create_directories(fifo / "Contents");
    // Opening a pipe for reading normally blocks until someone writes, and nobody does here:
    // plan() has to refuse it without waiting.
    ASSERT_EQ(::mkfifo((fifo / "Contents" / "Info.plist").c_str(), 0600), 0);
    EXPECT_EQ(plan(fifo).error().reason, Reason::unreadableInfo);

    // A bundle that does not exist has no reason of its own; it reads as one whose information is
    // unreadable.
    EXPECT_EQ(plan(temp / "Nowhere.app").error().reason, Reason::unreadableInfo);
}

TEST_F(BundleLaunchTest, StartsTheProgramDetachedInTheBundleWithoutArguments) {
    const fs::path app = bundle("Marker", executableKey("Marker"));
    // The script writes to a temporary name and renames it, so the marker is complete as soon as
    // it exists. It then sleeps for 2 seconds so that its process can still be looked up; for one
    // already gone the session would be -1 and the last check would say nothing.
    const fs::path marker = temp / "marker";
    // Writes its folder, its argument count and its session once it runs.
    program(app / "Contents" / "MacOS" / "Marker", "#!/bin/sh\n{ echo \"$PWD\"; echo \"$#\"; echo \"$$\"; } > '" +
                                                       marker.string() +
                                                       ".tmp'\n"
                                                       "mv '" +
                                                       marker.string() + ".tmp' '" + marker.string() + "'\nsleep 2\n");
    // An empty result means that the program was started, not that it has finished, hence the wait
    // for the marker.
    ASSERT_EQ(launch(app), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(marker); }));
    std::istringstream lines(test::readFile(marker));
    std::string folder, count, pid;
    std::getline(lines, folder);
    std::getline(lines, count);
    std::getline(lines, pid);
    EXPECT_EQ(folder, fs::canonical(app).string());
    EXPECT_EQ(count, "0");
    // A session of its own, so a signal to ours never reaches it.
    EXPECT_NE(sessionOf(pid), static_cast<long>(::getsid(0)));
}

TEST_F(BundleLaunchTest, DescribesEveryFailure) {
    // The list is kept by hand, so a new reason has to be added here to be covered.
    for (const auto reason : {Reason::unreadableInfo, Reason::noExecutableName, Reason::executableMissing,
                              Reason::outsideBundle, Reason::notExecutable, Reason::startFailed}) {
        EXPECT_FALSE((Failure{reason, "x"}).localizedDescription().isEmpty());
    }
}

}  // namespace
