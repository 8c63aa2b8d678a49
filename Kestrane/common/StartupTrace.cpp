#include "Kestrane/common/StartupTrace.h"

#include "Kestrane/common/Log.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrane::StartupTrace {

namespace {

// Seconds from the process's start to now, from its start time in /proc (in clock ticks since
// boot, as the boot-time clock counts); 0 where it cannot be read.
double secondsSinceStart() {
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The command name, in parentheses, may hold spaces: fields are counted after its end.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state is field 3, the start time field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    unsigned long long ticks = 0;
    if (std::from_chars(field.data(), field.data() + field.size(), ticks).ec != std::errc()) return 0;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (perSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double since = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
                         static_cast<double>(ticks) / static_cast<double>(perSecond);
    return since > 0 ? since : 0;
}

struct Origin {
    std::chrono::steady_clock::time_point start;
    Origin() {
        start = std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(secondsSinceStart()));
    }
};

std::atomic<bool> finished = false;

std::string milliseconds(double ms) {
    std::array<char, 32> number{};
    const auto [end, error] =
        std::to_chars(number.data(), number.data() + number.size(), ms, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(number.data(), end) : std::string("?");
}

// What the calling thread has run, in milliseconds: on a busy machine the time on the clock
// also counts the waits for a processor.
double threadMilliseconds() {
    timespec spent{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent) != 0) return 0;
    return static_cast<double>(spent.tv_sec) * 1000 + static_cast<double>(spent.tv_nsec) / 1e6;
}

// What all threads have run and the pages they touched for the first time: on a virtual
// machine a fresh page can cost microseconds, and a full-screen picture is thousands of them.
std::string processUsage() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return {};
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    return ", all threads " + milliseconds(ms(usage.ru_utime) + ms(usage.ru_stime)) + " ms, " +
           std::to_string(usage.ru_minflt + usage.ru_majflt) + " page faults";
}

void note(std::string_view stage) {
    static const Origin origin;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - origin.start).count();
    Log::debug("launch: trace " + std::string(stage) + " at " + milliseconds(ms) + " ms (this thread ran " +
               milliseconds(threadMilliseconds()) + " ms" + processUsage() + ")");
}

}  // namespace

void mark(std::string_view stage) {
    if (!finished.load(std::memory_order_relaxed)) note(stage);
}

void finish(std::string_view stage) {
    if (!finished.exchange(true)) note(stage);
}

}  // namespace kestrane::StartupTrace
