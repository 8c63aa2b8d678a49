#include "foundation/Process.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace kestrane;
using namespace std::chrono_literals;

TEST(Process, ReturnsWhatTheProgramPrinted) {
    EXPECT_EQ(Process::output({"printf", "%s|%s", "a b", "$HOME"}, 5s, 100), "a b|$HOME");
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
    EXPECT_EQ(Process::output({"sh", "-c", "exec >&-; exec sleep 60"}, 200ms, 100), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}
