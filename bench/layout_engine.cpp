// The layout engine on a large layout: 5,000 apps, 20 full pages of folders and apps, 500
// hidden and 300 renamed, reconciled with a scan in which 5% moved, 5% vanished and 5% are
// new; and each edit run once on that layout.

#include "KestraneCore/layout/LayoutEngine.h"
#include "KestraneCore/layout/LayoutSorting.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>

using namespace kestrane;

namespace {

// Times the layout engine's operations on one large layout built by the fixture. The first
// benchmark to ask for that fixture builds it outside its timed loop, and the others share the
// same const instance, so whatever changes a document works on a copy or on a new result. Edits
// run through a table of functions whose arguments are picked from the unedited layout, so they
// fit only fresh copies of it. Changing this capacity changes the page count, and the fixture
// aborts unless it gets exactly 20 pages.
const LayoutEngine::Capacity capacity(35, 21);  // 7 × 5 grid, folders 7 × 3

struct Fixture {
    LayoutDocument document;
    std::vector<AppRecord> installed;  // the scan that matches the document
    std::vector<AppRecord> changed;    // 5% moved, 5% vanished, 5% new
    LocalizedComparator names{"en_US"};

    static AppIdentity identity(int n) {
        return AppIdentity("com.example.app" + std::to_string(n), "/Applications/App " + std::to_string(n) + ".app");
    }

    static AppRecord record(const AppIdentity& identity, int n) {
        AppRecord r;
        r.identity = identity;
        // 10007 is prime, so the names stay distinct for every n used here while their order is
        // scattered: app 1 is "App 7919" and app 2 is "App 5831". Sorting by name therefore has
        // real work to do.
        r.displayName = "App " + std::to_string((n * 7919) % 10007);
        r.fileName = r.displayName;
        return r;
    }

    Fixture() {
        constexpr int apps = 5000;
        constexpr int hidden = 500;
        constexpr int renamed = 300;
        // 200 folders of 20 apps and 500 apps on top: 700 items, 20 full pages of 35.
        constexpr int folders = 200;
        constexpr int appsPerFolder = 20;
        // The fixed seed gives the same shuffles and hidden places in every run, which keeps
        // timings comparable. The Uuids do not come from this generator.
        std::mt19937_64 random(42);

        std::vector<LayoutItem> items;
        int next = 0;
        for (int f = 0; f < folders; ++f) {
            LayoutFolder folder{Uuid::random(), "Folder " + std::to_string(f), false, {{}}};
            for (int a = 0; a < appsPerFolder; ++a) folder.pages[0].push_back(identity(next++));
            items.push_back(LayoutItem::folder(std::move(folder)));
        }
        while (next < apps - hidden) items.push_back(LayoutItem::app(identity(next++)));
        std::shuffle(items.begin(), items.end(), random);
        // Taken after the shuffle, so ids[j] and items[j] name the same item. The hidden places
        // below rely on both staying parallel.
        std::vector<ItemID> ids;
        for (const auto& item : items) ids.push_back(item.id());
        // All 700 items go onto a single page, and normalize splits it into pages of 35. The items
        // are copied, not moved, because the hidden places still look folders up in them.
        document.pages.push_back(LayoutPage{Uuid::random(), items});
        LayoutEngine::normalize(document, capacity.page, capacity.folderPage);
        if (document.pages.size() != 20) std::abort();

        // Hidden apps remember places all over the layout, half of them inside folders.
        while (next < apps) {
            const AppIdentity app = identity(next++);
            // j runs from 1 to 699, so ids[j - 1] exists for every draw.
            const auto j = static_cast<std::size_t>(random() % (ids.size() - 1)) + 1;
            HiddenPlace place{app, ids[j - 1], ids[j], static_cast<std::int64_t>(j), {}, {}, {}, {}};
            if (const auto* folder = items[j].asFolder(); folder != nullptr && next % 2 == 0) {
                // Here item j is the folder that held the app, so the neighbour after it is item j
                // + 1 and not j itself. For j = 699 no item follows, and the place has no next.
                place.next = j + 1 < ids.size() ? std::optional<ItemID>(ids[j + 1]) : std::nullopt;
                place.folder = folder->id;
                // The app sat between the folder's apps at indexes 4 and 5, so its own index was
                // 5. This needs folders of at least six apps on their first page; they have 20.
                place.previousInFolder = folder->pages[0][4];
                place.nextInFolder = folder->pages[0][5];
                place.indexInFolder = 5;
            }
            document.hidden.push_back(app);
            document.hiddenPlaces.push_back(place);
        }
        for (int n = 0; n < renamed; ++n) {
            // Every 16th app is renamed, which spreads the names over all three groups: up to app
            // 3984 they are in folders, 4000 to 4496 are loose on top, and 4512 to 4784 are
            // hidden.
            document.renamed.push_back(RenamedApp{identity(n * 16), "Mine " + std::to_string(n)});
        }

        for (int n = 0; n < apps; ++n) installed.push_back(record(identity(n), n));
        for (int n = 0; n < apps; ++n) {
            // Of each 20 consecutive apps, the first is left out and the second gets a new path
            // but keeps its identifier. App 40 vanishes, app 41 moves, and apps 42 to 59 stay as
            // they were.
            const int roll = n % 20;
            if (roll == 0) continue;  // vanished
            AppIdentity id = identity(n);
            if (roll == 1) id.path = "/Applications/Moved/App " + std::to_string(n) + ".app";
            changed.push_back(record(id, n));
        }
        // Apps 5000 to 5249 are unknown to the document. They make up for the 250 that vanished,
        // so both scans list 5,000 apps.
        for (int n = apps; n < apps + apps / 20; ++n) changed.push_back(record(identity(n), n));
        std::shuffle(changed.begin(), changed.end(), random);
    }
};

const Fixture& fixture() {
    // Built on the first call and kept until the program ends. Benchmarks call this before their
    // loop, so the building is never timed.
    static const Fixture shared;
    return shared;
}

void BM_ReconcileAndNormalize(benchmark::State& state) {
    const auto& f = fixture();
    for (auto _ : state) {
        auto result = LayoutEngine::reconcile(f.document, f.changed, capacity.page, f.names);
        LayoutEngine::normalize(result, capacity.page, capacity.folderPage);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ReconcileAndNormalize)->Unit(benchmark::kMillisecond);

void BM_ReconcileUnchanged(benchmark::State& state) {
    const auto& f = fixture();
    for (auto _ : state) {
        // The scan lists every app of the document, the hidden ones too, at its old path. This is
        // the cost of a reconcile with nothing to add, remove or relocate.
        auto result = LayoutEngine::reconcile(f.document, f.installed, capacity.page, f.names);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ReconcileUnchanged)->Unit(benchmark::kMillisecond);

void BM_Normalize(benchmark::State& state) {
    const auto& f = fixture();
    // Copied once, before the loop, and each pass works on the result of the last. The fixture has
    // already split the pages with this capacity, so this times a pass over a layout in order, not
    // the first split.
    auto document = f.document;
    for (auto _ : state) {
        LayoutEngine::normalize(document, capacity.page, capacity.folderPage);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_Normalize)->Unit(benchmark::kMillisecond);

void BM_Alphabetical(benchmark::State& state) {
    const auto& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(LayoutEngine::alphabetical(f.installed, capacity.page, f.names));
}
BENCHMARK(BM_Alphabetical)->Unit(benchmark::kMillisecond);

void BM_CopyDocument(benchmark::State& state) {
    const auto& f = fixture();
    for (auto _ : state) {
        // The copy is also destroyed within the timed loop. Its cost is part of BM_EveryEditOnce
        // as well, so this figure helps to read that one.
        auto copy = f.document;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyDocument)->Unit(benchmark::kMillisecond);

// Apps in the middle of the layout: the 10th page's items, and a folder there.
struct Targets {
    std::vector<AppIdentity> topApps;
    std::vector<Uuid> folders;
    std::vector<AppIdentity> inFolder;
};

Targets targets(const LayoutDocument& document) {
    Targets t;
    // The limits are checked between pages, so a page once begun is collected whole and the lists
    // may grow longer than needed. The edits index up to topApps[5], folders[1] and inFolder[7]
    // without checking.
    for (std::size_t p = 9; p < document.pages.size() && (t.topApps.size() < 6 || t.folders.size() < 2); ++p) {
        for (const auto& item : document.pages[p].items) {
            if (const auto* app = item.asApp()) t.topApps.push_back(*app);
            if (const auto* folder = item.asFolder()) {
                t.folders.push_back(folder->id);
                // Filled from the first folder found only, so these apps are the contents of
                // folders[0].
                if (t.inFolder.empty()) t.inFolder = folder->apps();
            }
        }
    }
    return t;
}

using Edit = void (*)(LayoutDocument&, const Targets&);

const std::vector<std::pair<const char*, Edit>>& edits() {
    // The order matters when all edits run on one document: those that take apps out of folders[0]
    // or move them within it come before "dissolve", and "hide" comes before "unhide". BM_Edit
    // picks entries by index.
    static const std::vector<std::pair<const char*, Edit>> all{
        {"move",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::move({ItemID::app(t.topApps[0]), ItemID::folder(t.folders[0])}, LayoutPosition(2, 5), d,
                                capacity);
         }},
        {"makeFolder(dropping)",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::makeFolder(t.topApps[1], t.topApps[2], "Dropped", d, capacity);
         }},
        {"makeFolder(of)",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::makeFolder({t.topApps[3], t.inFolder[1], t.topApps[4]}, "Made", d, capacity);
         }},
        {"add",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::add({t.topApps[5], t.inFolder[2]}, t.folders[1], d, capacity);
         }},
        {"moveOutOfFolder",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::moveOutOfFolder({t.inFolder[3], t.inFolder[4]}, LayoutPosition(15, 0), d, capacity);
         }},
        {"moveWithinFolder",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::moveWithinFolder({t.inFolder[5], t.inFolder[6]}, LayoutPosition(0, 1), d, capacity);
         }},
        {"dissolve", [](LayoutDocument& d, const Targets& t) { LayoutEngine::dissolve(t.folders[0], d, capacity); }},
        {"renameFolder",
         [](LayoutDocument& d, const Targets& t) { LayoutEngine::renameFolder(t.folders[1], " Work ", d); }},
        {"rename",
         [](LayoutDocument& d, const Targets& t) { LayoutEngine::rename(t.topApps[0], std::string("Mine"), d); }},
        {"hide",
         [](LayoutDocument& d, const Targets& t) {
             LayoutEngine::hide({t.topApps[1], t.inFolder[7]}, d, capacity);
         }},
        {"unhide",
         [](LayoutDocument& d, const Targets& t) {
             // After "hide" the first two apps are hidden. Run alone on a fresh copy, they are
             // still visible, and only the document's first hidden app, number 4500, is one to
             // bring back.
             LayoutEngine::unhide({t.topApps[1], t.inFolder[7], d.hidden.front()}, d, capacity);
         }},
    };
    return all;
}

void BM_EveryEditOnce(benchmark::State& state) {
    const auto& f = fixture();
    // Picked from the unedited layout, before the loop. Each pass starts again from a copy of that
    // layout, so the same targets fit every time.
    const auto t = targets(f.document);
    for (auto _ : state) {
        auto document = f.document;
        for (const auto& [name, run] : edits()) run(document, t);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_EveryEditOnce)->Unit(benchmark::kMillisecond);

// One edit at a time, on a fresh copy (the copy is not timed).
void BM_Edit(benchmark::State& state) {
    const auto& f = fixture();
    const auto t = targets(f.document);
    const auto& [name, run] = edits()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    LayoutDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document = f.document;  // the old copy is freed here, untimed
        state.ResumeTiming();
        run(document, t);
        benchmark::DoNotOptimize(document);
    }
}
// The range covers the indexes of the 11 entries in edits(). A new entry is not timed until the
// upper bound grows, and a bound past the table would read beyond its end.
BENCHMARK(BM_Edit)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);

void BM_SortedPagesByName(benchmark::State& state) {
    const auto& f = fixture();
    // The keys below hold this map by reference, so it must outlive them. It has the scanned
    // names, not the user's "Mine" ones.
    std::unordered_map<AppIdentity, std::string> shown;
    for (const auto& r : f.installed) shown.emplace(r.identity, r.displayName);
    const LayoutSorting::Keys keys(
        [&](const AppIdentity& a) {
            const auto found = shown.find(a);
            return found == shown.end() ? a.path : found->second;
        },
        [](const AppIdentity&) { return std::optional<Date>(); },
        [](const AppIdentity&) { return std::optional<Date>(); },
        [](const AppIdentity&) { return std::optional<std::int64_t>(); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            LayoutSorting::pages(f.document, LayoutOrder::nameAscending, capacity.page, keys, f.names));
    }
}
BENCHMARK(BM_SortedPagesByName)->Unit(benchmark::kMillisecond);

}  // namespace
