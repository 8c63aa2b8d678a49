// The program's start-up, from outside: `kestrane` started on an Xvfb screen of 2560 × 1600 (with
// openbox and a session bus of its own) over a home of 500 app bundles, each with an icon, timed
// from the process's start to the log line of the launcher's first painted frame. Goal: 300 ms
// with a warm icon cache (a first run renders the icons before the runs that count). The
// resident memory with the launcher open, once its first page of icons is in, is reported as
// `rss_MB` (goal: 150 MB).
#include "ProgramHome.h"
#include "support/XSession.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrane::test::ChildProcess;
using kestrane::test::XSession;

namespace {

constexpr int appCount = 500;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The resident set of a process, in MB.
double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

struct Home : kestrane::bench::ProgramHome {
    Home() : ProgramHome("startup") {
        for (int i = 0; i < appCount; ++i) {
            const std::string name = "App " + std::to_string(i);
            const fs::path contents = root / "home/Applications" / (name + ".app") / "Contents";
            write(contents / "Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>CFBundleIdentifier</key><string>org.example.app" +
                      std::to_string(i) +
                      "</string>"
                      "<key>CFBundleIconFile</key><string>icon.png</string></dict></plist>\n");
            QImage icon(512, 512, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 220));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(40, 40, 432, 432), 96, 96);
            painter.end();
            fs::create_directories(contents / "Resources");
            icon.save(QString::fromStdString((contents / "Resources/icon.png").string()));
        }
    }
};

void BM_StartToFirstFrame(benchmark::State& state) {
    XSession session;
    if (const std::string problem = session.start("2560x1600x24"); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const Home home;
    const fs::path log = home.root / "kestrane.log";
    const auto firstFrame = [&] { return read(log).find("present: first frame committed in") != std::string::npos; };
    const auto run = [&](bool measureMemory) -> std::optional<std::pair<double, double>> {
        fs::remove(log);
        ChildProcess copy;
        const auto started = std::chrono::steady_clock::now();
        if (!copy.start({KESTRANE_PROGRAM, "-KNDebugLog", "YES"}, home.environment(session, {"QT_QPA_PLATFORM=xcb"}),
                        log.string()))
            return {};
        if (!kestrane::test::waitUntil(firstFrame, 30s)) return {};
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        double megabytes = 0;
        if (measureMemory) {
            // The layout, the page's icons and titles in: all 500 apps placed and saved.
            kestrane::test::waitUntil(
                [&] { return read(home.root / "home/.local/share/Kestrane/layout.json").size() > 1000; }, 30s);
            std::this_thread::sleep_for(2s);
            megabytes = residentMegabytes(copy.pid());
        }
        copy.signal(SIGTERM);
        if (copy.waitForExit(20s) != 0) return {};
        return std::pair{seconds, megabytes};
    };

    // The cold run renders every icon of the first pages into the cache and writes the layout.
    const auto cold = run(true);
    if (!cold) {
        state.SkipWithError(("kestrane did not start: " + read(log)).c_str());
        return;
    }
    double megabytes = 0;
    for (auto _ : state) {
        const auto warm = run(true);
        if (!warm) {
            state.SkipWithError(("kestrane did not start: " + read(log)).c_str());
            return;
        }
        state.SetIterationTime(warm->first);
        megabytes = std::max(megabytes, warm->second);
    }
    state.counters["rss_MB"] = megabytes;
    state.counters["cold_ms"] = cold->first * 1000;
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Only for drawing the fixture icons.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
