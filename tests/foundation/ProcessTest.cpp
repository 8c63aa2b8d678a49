/*
 * Starts real programs and checks the output collected from them, then looks programs up in search
 * paths built for the purpose. Output comes back only when the program succeeds within its time
 * and size limits; otherwise there is no value.
 */
#include "foundation/Process.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace kestrane;
using namespace std::chrono_literals;

TEST(Process, ReturnsWhatTheProgramPrinted) {
    // The argument arrives as written, since no shell expands $HOME.
    EXPECT_EQ(Process::output({"printf", "%s|%s", "a b", "$HOME"}, 5s, 100), "a b|$HOME");
    // A program that prints nothing still succeeds: empty text differs from no value.
    EXPECT_EQ(Process::output({"true"}, 5s, 100), "");
}

TEST(Process, FailuresGiveNothing) {
    EXPECT_EQ(Process::output({}, 5s, 100), std::nullopt);
    EXPECT_EQ(Process::output({"kestrane-no-such-program"}, 5s, 100), std::nullopt);
    EXPECT_EQ(Process::output({"sh", "-c", "echo partial; exit 3"}, 5s, 100), std::nullopt);
    EXPECT_EQ(Process::output({"head", "-c", "5000", "/dev/zero"}, 5s, 100), std::nullopt);
}

// A bounded wait on a real process: the program would sleep for a minute.
TEST(Process, KillsAProgramThatTakesTooLong) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Process::output({"sleep", "60"}, 200ms, 100), std::nullopt);
    // Standard output is closed at once, so waiting for its end is not enough; the wait for the
    // program's exit needs the time limit too.
    EXPECT_EQ(Process::output({"sh", "-c", "exec >&-; exec sleep 60"}, 200ms, 100), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(Process, FindsProgramsOnlyWhereTheyMayRun) {
    test::TemporaryDirectory temp;
    test::writeFile(temp / "bin" / "tool", "#!/bin/sh\n");
    test::writeFile(temp / "bin" / "data", "not a program");
    std::filesystem::permissions(temp / "bin" / "tool", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // Folders usually carry execute permission as well, so permission alone does not make a
    // program.
    std::filesystem::create_directory(temp / "bin" / "folder");
    const std::string tool = (temp / "bin" / "tool").string();
    // Puts a relative entry and an empty one before the real folder; the search has to get past
    // both.
    const std::string path = "relative::" + (temp / "bin").string();
    EXPECT_EQ(Process::findProgram("tool", path), tool);
    EXPECT_EQ(Process::findProgram(tool, ""), tool);
    EXPECT_EQ(Process::findProgram("tool", "/nowhere:" + (temp / "bin").string() + ":/usr/bin"), tool);
    EXPECT_EQ(Process::findProgram("data", path), std::nullopt);
    EXPECT_EQ(Process::findProgram("folder", path), std::nullopt);
    EXPECT_EQ(Process::findProgram("missing", path), std::nullopt);
    EXPECT_EQ(Process::findProgram("bin/tool", temp.path().string()), std::nullopt);  // relative paths never
    EXPECT_EQ(Process::findProgram("", path), std::nullopt);
}
