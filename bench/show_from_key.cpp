// The running copy's show, from outside: Kestrane runs hidden on an Xvfb screen of 1920 × 1080
// (openbox, a session bus of its own) over 500 desktop entries, with Control-Alt-K as its
// shortcut; the key is pressed through XTest and the time taken from the press to the first
// change of the screen (read at a few points, about every half millisecond). Goal: two frames,
// 33 ms. Each press opens the launcher; a second press closes it before the next run. Medians of
// 32 runs in `median_ms`; `frame_ms` is the launcher's own "first frame committed" figure (from
// its show to the frame handed to the X server).
//   bench_show_from_key [--program <kestrane>] [benchmark options]
#include "ProgramHome.h"
#include "support/Wait.h"
#include "support/XSession.h"

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrane::test::ChildProcess;
using kestrane::test::XSession;

namespace {

// The number of desktop entries written and the number the log must report as indexed before any
// key is pressed, so both follow from this one value.
constexpr int entryCount = 500;
constexpr int runs = 32;
// Not const: main replaces it when --program is given, which has to happen before the benchmarks
// run.
std::string program = KESTRANE_PROGRAM;

// Gives an empty string while the file does not exist yet, so a poll for a log line simply finds
// nothing and tries again.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The entries and the settings are written in the constructor, so they are in place before the
// program starts and reads them.
struct Home : kestrane::bench::ProgramHome {
    Home() : ProgramHome("show") {
        const fs::path applications = root / "home/.local/share/applications";
        fs::create_directories(applications);
        for (int i = 0; i < entryCount; ++i) {
            // The icon names repeat after 40 entries: app0 and app40 both name the icon "app0", so
            // 500 entries share 40 names.
            std::ofstream(applications / ("app" + std::to_string(i) + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=App " << i << "\nExec=/bin/true\nIcon=app" << i % 40
                << "\n";
        }
        fs::create_directories(root / "home/.config/kestrane");
        // The stored shortcut has to stay the same chord that the benchmark's press sends; if one
        // changes without the other, no run sees the screen change.
        std::ofstream(root / "home/.config/kestrane/Kestrane.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>shortcut.toggleLauncher</key><dict><key>keyCode</key><integer>40</integer>"
               "<key>modifiers</key><integer>1572864</integer></dict></dict></plist>\n";
    }
};

// A second client of the X server, separate from the launcher: it sends the keys and reads the
// pixels. The destructor closes the connection, so hand the object on by reference, not by copy.
struct Screen {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    int width = 0, height = 0;

    explicit Screen(const std::string& display) {
        connection = xcb_connect(display.c_str(), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        width = screen->width_in_pixels;
        height = screen->height_in_pixels;
    }
    ~Screen() { xcb_disconnect(connection); }

    // Looks a keysym up in the server's own keyboard mapping, so that no layout is assumed.
    // Returns 0 when no key carries it or the mapping cannot be read; the caller checks for that.
    xcb_keycode_t keycode(xcb_keysym_t keysym) const {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr);
        xcb_keycode_t found = 0;
        if (reply != nullptr) {
            const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
            for (int i = 0; i < count * reply->keysyms_per_keycode && found == 0; ++i) {
                // The mapping is a flat table with a fixed number of keysyms per key, so dividing
                // the index gives the key. With 7 keysyms a key and a lowest keycode of 8, index
                // 325 belongs to keycode 8 + 325 / 7 = 54.
                if (symbols[i] == keysym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + i / reply->keysyms_per_keycode);
            }
            std::free(reply);
        }
        return found;
    }

    // Only queues the event; it reaches the server when the caller flushes the connection.
    void key(xcb_keycode_t code, bool down) {
        xcb_test_fake_input(connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
    }

    // A few small squares across the screen.
    std::string sample() const {
        // At 1920 × 1080 the squares of 8 × 8 pixels start at (960, 540), (384, 216) and (1536,
        // 864). Their bytes are joined in that order, so comparing two samples is one string
        // comparison.
        std::string pixels;
        for (const auto& [x, y] : {std::pair{width / 2, height / 2}, std::pair{width / 5, height / 5},
                                   std::pair{width * 4 / 5, height * 4 / 5}}) {
            // Asked of the root window, so windows lying over these points are in the picture.
            // Each reply is awaited before the next request, so a sample costs three round trips,
            // which is why it reads so few pixels.
            auto* reply = xcb_get_image_reply(
                connection,
                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(x),
                              static_cast<std::int16_t>(y), 8, 8, ~0u),
                nullptr);
            if (reply == nullptr) continue;
            pixels.append(reinterpret_cast<const char*>(xcb_get_image_data(reply)),
                          static_cast<std::size_t>(xcb_get_image_data_length(reply)));
            std::free(reply);
        }
        return pixels;
    }
};

void BM_ShowFromKey(benchmark::State& state) {
    XSession session;
    if (const std::string problem = session.start("1920x1080x24"); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    // Locals are destroyed in reverse order: the X connection closes first, then the child process
    // object, the home and last the session they all depend on.
    const Home home;
    const fs::path log = home.root / "kestrane.log";
    ChildProcess running;
    if (!running.start({program, "-KNDebugLog", "YES", "-KNStartHidden", "YES"}, home.environment(session),
                       log.string()) ||
        !kestrane::test::waitUntil(
            [&] { return read(log).find("search: indexed " + std::to_string(entryCount)) != std::string::npos; },
            60s)) {
        state.SkipWithError(("kestrane did not start: " + read(log)).c_str());
        return;
    }
    std::this_thread::sleep_for(2s);
    Screen screen(session.display());
    const xcb_keycode_t control = screen.keycode(0xffe3), alt = screen.keycode(0xffe9), k = screen.keycode('k');
    if (control == 0 || alt == 0 || k == 0) {
        state.SkipWithError("no keycodes for Control, Alt and K");
        return;
    }
    const auto press = [&] {
        screen.key(control, true);
        screen.key(alt, true);
        screen.key(k, true);
        xcb_flush(screen.connection);
        // Taken once the presses are flushed and before the releases are queued, so the time for
        // letting the keys go counts as part of the launcher's response.
        const auto pressed = std::chrono::steady_clock::now();
        screen.key(k, false);
        screen.key(alt, false);
        screen.key(control, false);
        xcb_flush(screen.connection);
        return pressed;
    };
    std::vector<double> times;
    for (auto _ : state) {
        // Taken afresh for each run while the launcher is closed; any difference from it ends the
        // measurement.
        const std::string before = screen.sample();
        const auto pressed = press();
        std::optional<double> changed;
        while (std::chrono::steady_clock::now() - pressed < 3s) {
            if (screen.sample() != before) {
                // The clock is read after the differing sample has arrived, so the figure includes
                // that sample's round trips and up to one polling pause.
                changed = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        if (!changed) {
            state.SkipWithError(("the screen did not change: " + read(log)).c_str());
            return;
        }
        state.SetIterationTime(*changed);
        times.push_back(*changed);
        // Open at rest, then closed again.
        std::this_thread::sleep_for(900ms);
        // The same shortcut closes the launcher. This press is not timed, and the pause after it
        // lets the screen settle before the next run takes its reference sample.
        press();
        std::this_thread::sleep_for(900ms);
    }
    std::sort(times.begin(), times.end());
    // With 32 sorted times this is index 16, the upper of the two middle values. Times are in
    // seconds, hence the factor of 1000.
    state.counters["median_ms"] = times[times.size() / 2] * 1000;
    std::vector<double> frames;
    const std::string text = read(log);
    const std::regex committed("present: first frame committed in ([0-9.]+) ms");
    // Collects every such line logged since the program started. The figures are already in
    // milliseconds, so they are not scaled; if there are none, the counter is left out.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), committed); it != std::sregex_iterator(); ++it)
        frames.push_back(std::stod((*it)[1].str()));
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        state.counters["frame_ms"] = frames[frames.size() / 2];
    }
    running.signal(SIGTERM);
    running.waitForExit(20s);
}
// Manual time keeps the pauses of 1.8 s a run out of the result. The fixed count stops the library
// from choosing its own number of iterations from the short reported times.
BENCHMARK(BM_ShowFromKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // Takes the option and its value out before the benchmark library parses the rest: "bench
        // --program p --benchmark_filter=x" leaves "bench --benchmark_filter=x" and a count of 2.
        // Without a value after it, the option is passed on like any other.
        if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
            program = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
