/*
 * Checks both halves of telling whether an app runs: reading processes from a proc-like folder,
 * and matching processes against a target made from an app's record. The first test lays out a
 * small process table on disk and scans it, and the second passes processes written by hand
 * straight to isRunning. Files go into temporary directories, so only the scan without a folder
 * depends on the machine's own processes.
 */
#include "Kestrane/uninstall/RunningApps.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

void process(const fs::path& proc, const std::string& pid, const std::string& exe, const std::string& cmdline,
             const std::string& environ) {
    fs::create_directories(proc / pid);
    if (!exe.empty()) fs::create_symlink(exe, proc / pid / "exe");
    test::writeFile(proc / pid / "cmdline", cmdline);
    test::writeFile(proc / pid / "environ", environ);
}

// The default identifier is the same for each record, so two records at different paths are copies
// of one app. With std::nullopt the path alone identifies it.
AppRecord recordAt(const std::string& path, std::optional<std::string> id = "com.example.app") {
    AppRecord record;
    record.identity = AppIdentity(std::move(id), path);
    record.displayName = "Example";
    return record;
}

}  // namespace

TEST(RunningAppsTest, ProcessesFromAProcFolder) {
    test::TemporaryDirectory temp;
    const fs::path proc = temp / "proc";
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes between the arguments, where a plain C string would end at
    // the first. Linux adds " (deleted)" to the link of a program whose file has gone, and the
    // path must come back without it.
    process(proc, "101", "/apps/Example.app/bin/example (deleted)", "example\0--x\0"s, "A=1\0"s);
    process(proc, "102", "/bin/dash", "/bin/sh\0/apps/Example.app/run.sh\0"s, ""s);
    process(proc, "103", "/usr/bin/gedit", "gedit\0"s, "X=1\0GIO_LAUNCHED_DESKTOP_FILE=/h/a/gedit.desktop\0Y=2\0"s);
    // Neither a folder with a name that is no number nor a plain file is a process, so the scan
    // still finds 3.
    fs::create_directories(proc / "self");
    test::writeFile(proc / "uptime", "1");
    const auto found = RunningApps::scan(::getuid(), proc);
    ASSERT_EQ(found.size(), 3u);
    std::map<int, RunningApps::Process> byPid;
    for (const auto& p : found) byPid[p.pid] = p;
    EXPECT_EQ(byPid[101].executable, "/apps/Example.app/bin/example");
    EXPECT_EQ(byPid[102].arguments, (std::vector<std::string>{"/bin/sh", "/apps/Example.app/run.sh"}));
    EXPECT_EQ(byPid[103].launchedDesktopFile, std::optional<std::string>("/h/a/gedit.desktop"));
    EXPECT_TRUE(RunningApps::scan(::getuid() + 1, proc).empty());
    // This process is listed in the real table.
    const auto real = RunningApps::scan(::getuid());
    EXPECT_TRUE(std::any_of(real.begin(), real.end(), [](const auto& p) { return p.pid == ::getpid(); }));
}

TEST(RunningAppsTest, WhatRunsAnApp) {
    test::TemporaryDirectory temp;
    const std::string bundle = (temp / "Example.app").string();
    fs::create_directories(bundle);
    fs::create_directory_symlink(bundle, temp / "Link.app");
    // The record names the link while the processes below name the real folder, so they match only
    // once the link is resolved.
    const auto byBundle = RunningApps::target(recordAt((temp / "Link.app").string()), {}, "");
    const auto other = RunningApps::target(recordAt((temp / "Other.app").string()), {recordAt(bundle)},
                                           "");  // same identifier, other copy
    struct Case {
        const char* what;
        RunningApps::Process process;
        bool runs;
    };
    // The neighbour guards against comparing bare prefixes: "Example.app2/bin/x" begins with
    // "Example.app" but is not inside it. A bundle path counts as the script of a shell, not as an
    // operand of ls.
    const std::vector<Case> cases = {
        {"its program", {1, 0, bundle + "/bin/x", {}, {}}, true},
        {"a script through the shell", {1, 0, "/bin/dash", {"/bin/sh", bundle + "/run.sh"}, {}}, true},
        {"started through the link, seen resolved", {1, 0, bundle + "/bin/x", {"x"}, {}}, true},
        {"a neighbour with a longer name", {1, 0, bundle + "2/bin/x", {bundle + "2/x"}, {}}, false},
        {"the bundle path as a plain argument", {1, 0, "/bin/ls", {"ls", "-l", bundle + "/x"}, {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunningApps::isRunning(byBundle, {c.process}), c.runs);
    }
    // Nothing runs from Other.app itself; the known copy with the same identifier is what makes it
    // count.
    EXPECT_TRUE(RunningApps::isRunning(other, {{1, 0, bundle + "/bin/x", {}, {}}}));

    // A desktop entry: launched from it, or its own program (with its script).
    const fs::path bin = temp / "bin";
    test::writeFile(bin / "python3", "");
    fs::permissions(bin / "python3", fs::perms::owner_all);
    const fs::path entry = temp / "applications" / "tool.desktop";
    test::writeFile(entry, "[Desktop Entry]\nType=Application\nName=Tool\nExec=python3 /opt/tool/main.py %U\n");
    const auto byEntry = RunningApps::target(recordAt(entry.string(), std::nullopt), {}, bin.string());
    EXPECT_TRUE(RunningApps::isRunning(byEntry, {{1, 0, "/usr/bin/x", {}, entry.string()}}));
    EXPECT_TRUE(
        RunningApps::isRunning(byEntry, {{1, 0, (bin / "python3").string(), {"python3", "/opt/tool/main.py"}, {}}}));
    // The interpreter alone is not enough, its script must match too, and an entry of the same
    // name in another folder is a different entry.
    EXPECT_FALSE(RunningApps::isRunning(byEntry, {{1, 0, (bin / "python3").string(), {"python3", "/other.py"}, {}}}));
    EXPECT_FALSE(RunningApps::isRunning(byEntry, {{1, 0, "/usr/bin/x", {}, "/elsewhere/tool.desktop"}}));
}
