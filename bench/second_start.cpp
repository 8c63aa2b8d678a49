// A second start of `kestrane` while a copy runs, from outside: the time from its exec to its
// exit, which is how long the keyboard stays with the window the user came from. Timed for the
// starter that users run (`kestrane`) and, beside it, for the full program started directly,
// which is how every second start went before the starter (Qt loaded, then the hand-over).
// Goal for the starter: 15 ms. Each run toggles the running copy's launcher; runs are a second
// apart, so that the copy has finished showing or hiding before the next. Xvfb with openbox and a session
// bus of its own (the tests' X session); medians of 50 runs in `median_ms`.
#include "ProgramHome.h"
#include "support/Wait.h"
#include "support/XSession.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrane::test::ChildProcess;
using kestrane::test::XSession;

namespace {

constexpr int runs = 50;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Home : kestrane::bench::ProgramHome {
    Home() : ProgramHome("second-start") {
        for (int i = 0; i < 20; ++i) {
            const fs::path contents = root / "home/Applications" / ("App " + std::to_string(i) + ".app") / "Contents";
            fs::create_directories(contents);
            std::ofstream(contents / "Info.plist")
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>CFBundleIdentifier</key><string>org.example.app"
                << i << "</string></dict></plist>\n";
        }
    }
};

// Exec to exit of `program` with `environment`, in seconds; none when it failed.
std::optional<double> timeOneStart(const std::string& program, const std::vector<std::string>& environment) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const auto& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int failed = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    const auto ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return std::chrono::duration<double>(ended - started).count();
}

void BM_SecondStart(benchmark::State& state, const char* program) {
    XSession session;
    if (const std::string problem = session.start("1920x1080x24"); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const Home home;
    const fs::path log = home.root / "kestrane.log";
    ChildProcess running;
    if (!running.start({KESTRANE_PROGRAM, "-KNDebugLog", "YES", "-KNStartHidden", "YES"},
                       home.environment(session, {"PATH=/usr/bin:/bin"}), log.string()) ||
        !kestrane::test::waitUntil([&] { return read(log).find("search: indexed 20 apps") != std::string::npos; },
                                   30s)) {
        state.SkipWithError(("kestrane did not start: " + read(log)).c_str());
        return;
    }
    std::this_thread::sleep_for(1s);
    std::vector<double> times;
    for (auto _ : state) {
        const auto time = timeOneStart(program, home.environment(session, {"PATH=/usr/bin:/bin"}));
        if (!time) {
            state.SkipWithError(("the second start failed: " + read(log)).c_str());
            return;
        }
        state.SetIterationTime(*time);
        times.push_back(*time);
        // The launcher shown or hidden, its animation over, and the copy idle again.
        std::this_thread::sleep_for(1s);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1000;
    state.counters["max_ms"] = times.back() * 1000;
    running.signal(SIGTERM);
    running.waitForExit(20s);
}
// `kestrane` as users run it.
BENCHMARK_CAPTURE(BM_SecondStart, starter, KESTRANE_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs);
// The full program started directly: every second start before the starter.
BENCHMARK_CAPTURE(BM_SecondStart, full_program, KESTRANE_FULL_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(runs);

}  // namespace
