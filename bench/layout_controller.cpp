// The live layout on the main thread: a new list of 5,000 apps applied to a layout of 5,000
// (200 folders of 20 apps and 1,000 apps on top, 5% of the apps moved, vanished or new each
// time), ending with the main grid's pages. Goal: 10 ms. The uninstall verdicts ask the real
// file system about the apps, which exist in a temporary folder: the application reads them off
// the main thread before the list reaches the controller (BM_ApplyListOf5000, the main thread's
// share; BM_VerdictsOf5000, the work done beforehand on another thread), and a controller given
// a list alone reads them itself (BM_ApplyListOf5000ReadingVerdicts). A last run has only
// system apps, whose verdict reads no disk.

#include "Kestrane/layout/LayoutController.h"
#include "KestraneCore/layout/LayoutStore.h"
#include "foundation/Clock.h"
#include "support/FakeLayoutViews.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// Runs what is posted when told to; delayed jobs (the saves) never come due.
class Queue final : public Executor, public MainQueue {
public:
    void post(Job job) override { jobs_.push_back(std::move(job)); }
    std::shared_ptr<Cancellable> postAfter(Duration, Job) override { return std::make_shared<Cancellable>(); }
    void drain() {
        while (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            job();
        }
    }

private:
    std::deque<Job> jobs_;
};

// The launcher's views, doing no more than the controller needs: a full-size grid that, as the
// real one, does nothing when given the pages it has.
void fullSize(test::FakeHost& host) {
    GridMetrics::Input input;
    input.size = {2560, 1600};
    input.columns = 7;
    input.rows = 5;
    host.main.gridMetrics = GridMetrics(input);
    host.main.keepsSamePages = true;
    host.contentView = false;
    host.speed = 1;
}

struct Fixture {
    static constexpr int apps = 5000;
    fs::path folder;
    LayoutDocument document;
    std::vector<AppRecord> installed;
    std::vector<std::vector<AppRecord>> changed;  // lists that differ from each other by 5%

    explicit Fixture(bool system) {
        folder = fs::temp_directory_path() / ("kestrane-bench-layout-controller-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::mt19937_64 random(42);
        std::vector<LayoutItem> items;
        int next = 0;
        for (int f = 0; f < 200; ++f) {
            LayoutFolder group{Uuid::random(), "Folder " + std::to_string(f), false, {{}}};
            for (int a = 0; a < 20; ++a) group.pages[0].push_back(identity(next++));
            items.push_back(LayoutItem::folder(std::move(group)));
        }
        while (next < apps) items.push_back(LayoutItem::app(identity(next++)));
        std::shuffle(items.begin(), items.end(), random);
        document.pages.push_back(LayoutPage{Uuid::random(), items});
        LayoutEngine::normalize(document, 35, 21);

        for (int n = 0; n < apps + apps / 10; ++n) {
            const auto id = identity(n);
            if (!system) std::ofstream(id.path).put('\n');
            installed.push_back(record(id, n, system));
        }
        for (int round = 0; round < 4; ++round) {
            std::vector<AppRecord> list;
            for (int n = 0; n < apps + apps / 10; ++n) {
                const bool extra = n >= apps;
                // Each round, a different twentieth of the apps is missing and another one new.
                const bool present = extra ? (n - apps) / (apps / 20) == round % 2 : n % 20 != round;
                if (present) list.push_back(installed[static_cast<std::size_t>(n)]);
            }
            std::shuffle(list.begin(), list.end(), random);
            changed.push_back(std::move(list));
        }
        installed.resize(apps);
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    AppIdentity identity(int n) const {
        return AppIdentity("org.example.app" + std::to_string(n),
                           (folder / ("app" + std::to_string(n) + ".desktop")).string());
    }
    static AppRecord record(const AppIdentity& identity, int n, bool system) {
        AppRecord r;
        r.identity = identity;
        r.displayName = "App " + std::to_string((n * 7919) % 10007);
        r.fileName = r.displayName;
        r.localizedNames = {r.displayName};
        r.isSystem = system;
        return r;
    }
};

enum class Verdicts { beforehand, inController };

void applyNewLists(benchmark::State& state, bool system, Verdicts verdicts) {
    const Fixture fixture(system);
    Queue queue;
    LayoutStore store(fixture.folder / "Layout", std::shared_ptr<Queue>(&queue, [](Queue*) {}), queue,
                      SystemClock::shared());
    if (store.saveNow(fixture.document)) std::abort();
    test::FakeHost host;
    fullSize(host);
    LayoutController controller(host, store,
                                LayoutController::Services{queue, queue, UninstallPlanner::FileManager::system(),
                                                           [](LayoutController::LogLevel, const std::string&) {}});
    controller.start();
    queue.drain();
    queue.drain();
    controller.apply(fixture.installed);

    // Read beforehand, as another thread does it while the main thread goes on.
    std::vector<std::vector<bool>> verdictsOf;
    for (const auto& list : fixture.changed) {
        verdictsOf.push_back(LayoutController::removability(list, UninstallPlanner::FileManager::system()));
    }
    std::size_t round = 0;
    for (auto _ : state) {
        // The coordinator hands over a list of its own (the catalog's, without hidden launchers).
        state.PauseTiming();
        const std::size_t which = round++ % fixture.changed.size();
        auto list = fixture.changed[which];
        auto removable = verdictsOf[which];
        state.ResumeTiming();
        if (verdicts == Verdicts::beforehand) {
            controller.apply(std::move(list), std::move(removable));
        } else {
            controller.apply(std::move(list));
        }
        benchmark::DoNotOptimize(host.main.pages.data());
    }
    if (controller.document().pages.empty() || host.main.pages.size() < 30) std::abort();
}

void BM_ApplyListOf5000(benchmark::State& state) { applyNewLists(state, false, Verdicts::beforehand); }
BENCHMARK(BM_ApplyListOf5000)->Unit(benchmark::kMillisecond);

void BM_ApplyListOf5000ReadingVerdicts(benchmark::State& state) { applyNewLists(state, false, Verdicts::inController); }
BENCHMARK(BM_ApplyListOf5000ReadingVerdicts)->Unit(benchmark::kMillisecond);

void BM_ApplyListOf5000SystemApps(benchmark::State& state) { applyNewLists(state, true, Verdicts::inController); }
BENCHMARK(BM_ApplyListOf5000SystemApps)->Unit(benchmark::kMillisecond);

// Off the main thread: the verdicts of a new list.
void BM_VerdictsOf5000(benchmark::State& state) {
    const Fixture fixture(false);
    for (auto _ : state) {
        auto removable = LayoutController::removability(fixture.changed[0], UninstallPlanner::FileManager::system());
        benchmark::DoNotOptimize(removable);
    }
}
BENCHMARK(BM_VerdictsOf5000)->Unit(benchmark::kMillisecond);

}  // namespace
