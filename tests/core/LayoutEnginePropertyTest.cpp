// Generated documents and edit sequences with fixed seeds: after every edit nothing is
// duplicated or lost and the document is normalized; normalizing and reconciling are
// idempotent, and a reconciled document holds every scanned app exactly once.

#include "KestraneCore/LayoutEngine.h"
#include "LayoutNotation.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <unordered_map>
#include <unordered_set>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// A fixed locale keeps name ordering independent of the settings of the machine running the tests.
const LocalizedComparator names("en_US");

// Source of the random choices in this file. One engine serves all draws in sequence, so adding,
// removing or reordering a draw changes everything after it for that seed. Numbers are reduced
// with % rather than a standard distribution, whose results may differ between library
// implementations. Identifiers come from Uuid::random and not from this engine.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    // An n of 0 gives 0 without dividing by zero, and without using up a draw.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
    bool chance(std::uint64_t percent) { return below(100) < percent; }
    // Both ends are included: between(-1, 6) adds one of 0 to 7 to -1. low must not exceed high,
    // and their difference must fit in 64 signed bits.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
    }

    // The counter makes each path, and each bundle identifier that is present, unique within one
    // generator. About 15 in 100 apps have no bundle identifier and can be told apart by path
    // alone.
    AppIdentity newApp() {
        const std::string name = "app" + std::to_string(next_++);
        if (chance(15)) return AppIdentity(std::nullopt, "/Applications/" + name + ".app");
        return AppIdentity("com.example." + name, "/Applications/" + name + ".app");
    }

    // Sometimes far outside the layout, to exercise the saturating arithmetic.
    LayoutPosition position() {
        // Three draws in ten use an extreme page or index. The others reach from slightly before
        // the layout to pages and indexes that small layouts do not have.
        switch (below(10)) {
            case 0: return LayoutPosition(std::numeric_limits<std::int64_t>::max(), between(-3, 3));
            case 1: return LayoutPosition(std::numeric_limits<std::int64_t>::min(), between(-3, 3));
            case 2: return LayoutPosition(between(-2, 2), std::numeric_limits<std::int64_t>::max());
            default: return LayoutPosition(between(-1, 6), between(-2, 8));
        }
    }

    // The list must not be empty, since below(0) gives 0 and there would be no element 0. The
    // reference is valid as long as the list is.
    template <class T>
    const T& pickFrom(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(below(list.size()))];
    }

private:
    std::mt19937_64 random_;
    int next_ = 0;
};

// Nothing is merged, so an app that is both placed and hidden is listed twice and holdsExactly can
// count it as a duplicate.
std::vector<AppIdentity> hiddenAndPlaced(const LayoutDocument& document) {
    auto all = document.allApps();
    all.insert(all.end(), document.hidden.begin(), document.hidden.end());
    return all;
}

// Looking at page items is enough, because folder pages hold apps and no further folders.
std::vector<Uuid> folderIDs(const LayoutDocument& document) {
    std::vector<Uuid> ids;
    for (const auto& page : document.pages) {
        for (const auto& item : page.items) {
            if (const auto* folder = item.asFolder()) ids.push_back(folder->id);
        }
    }
    return ids;
}

// Every app of `apps` once, and nothing else.
::testing::AssertionResult holdsExactly(const LayoutDocument& document, const std::vector<AppIdentity>& list) {
    // The set folds repeated entries of the expected list, while the counts below do not fold what
    // the document holds. A caller may therefore name an app twice, but the document may not hold
    // it twice.
    const std::unordered_set<AppIdentity> apps(list.begin(), list.end());
    std::unordered_map<AppIdentity, int> counts;
    for (const auto& app : hiddenAndPlaced(document)) ++counts[app];
    for (const auto& [app, count] : counts) {
        if (count > 1) return ::testing::AssertionFailure() << app.path << " stands " << count << " times";
    }
    for (const auto& app : apps) {
        // erase does two jobs: a result of 0 means the app is lost, and removing those found
        // leaves just the unexpected apps for the last check.
        if (counts.erase(app) == 0) return ::testing::AssertionFailure() << app.path << " was lost";
    }
    if (!counts.empty()) return ::testing::AssertionFailure() << counts.begin()->first.path << " appeared";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isNormalized(const LayoutDocument& document, std::int64_t capacity,
                                        std::optional<std::int64_t> folderCapacity) {
    const auto c = static_cast<std::size_t>(capacity);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto size = document.pages[p].items.size();
        // Each page but the last must be exactly full, and none may be empty. At capacity 4, pages
        // of 4 and 3 pass, while 3 and 4 fail.
        if (size == 0 || size > c || (p + 1 < document.pages.size() && size != c)) {
            return ::testing::AssertionFailure() << "page " << p << " holds " << size << ": " << describe(document);
        }
        for (const auto& item : document.pages[p].items) {
            const auto* folder = item.asFolder();
            if (folder == nullptr) continue;
            // Normalizing replaces a folder of one by its app and drops an empty one, so two apps
            // are the least a remaining folder can hold.
            if (folder->apps().size() < 2) return ::testing::AssertionFailure() << "small folder in " << describe(document);
            for (std::size_t f = 0; f < folder->pages.size(); ++f) {
                const auto n = folder->pages[f].size();
                const bool last = f + 1 == folder->pages.size();
                // An empty folder page fails in any case. With a folder capacity the same rule
                // holds as for pages; without one, any non-empty cut is accepted.
                if (n == 0 || (folderCapacity && (n > static_cast<std::size_t>(*folderCapacity) ||
                                                  (!last && n != static_cast<std::size_t>(*folderCapacity))))) {
                    return ::testing::AssertionFailure() << "folder page " << f << " in " << describe(document);
                }
            }
        }
    }
    // Hidden apps stand nowhere, with at most one place each; one name per app.
    std::unordered_map<AppIdentity, int> places;
    // Every remembered place must belong to a hidden app. The reverse is not required: a hidden
    // app without a place passes.
    for (const auto& place : document.hiddenPlaces) {
        if (++places[place.app] > 1) return ::testing::AssertionFailure() << "two places for " << place.app.path;
        if (std::find(document.hidden.begin(), document.hidden.end(), place.app) == document.hidden.end()) {
            return ::testing::AssertionFailure() << "a place for " << place.app.path << ", which is not hidden";
        }
    }
    std::unordered_map<AppIdentity, int> named;
    // Just the number of names is limited. The app itself may stand nowhere, as the reconciling
    // test arranges on purpose.
    for (const auto& entry : document.renamed) {
        if (++named[entry.app] > 1) return ::testing::AssertionFailure() << "two names for " << entry.app.path;
    }
    return ::testing::AssertionSuccess();
}

// A random normalized document over `count` new apps, some in folders, some hidden, some renamed.
LayoutDocument generate(Generator& g, std::size_t count, const LayoutEngine::Capacity& capacity) {
    LayoutDocument document;
    // The loop appends to pages.back(), so one page must exist beforehand. With a count of 0 it
    // stays empty and normalize removes it.
    document.pages.push_back(LayoutPage{Uuid::random(), {}});
    std::vector<AppIdentity> all;
    // Each round adds one top-level item, either an app or a folder with 0 to 6 apps, so the
    // number of apps can differ from count.
    for (std::size_t i = 0; i < count; ++i) {
        if (g.chance(20)) {
            LayoutFolder folder{Uuid::random(), "Folder " + std::to_string(i), g.chance(50), {}};
            const auto size = g.below(6) + (g.chance(10) ? 0 : 1);  // sometimes a folder too small to stay
            for (std::size_t page = 0, left = size; left > 0; ++page) {
                folder.pages.emplace_back();
                // Cuts the folder into pages of one to three apps. n and left fall together, and
                // the minimum stops the last page from overshooting: with five apps and two draws
                // of 3, the pages get 3 and 2.
                for (auto n = std::min<std::uint64_t>(left, g.below(3) + 1); n > 0; --n, --left) {
                    all.push_back(g.newApp());
                    folder.pages.back().push_back(all.back());
                }
            }
            document.pages.back().items.push_back(LayoutItem::folder(std::move(folder)));
        } else {
            all.push_back(g.newApp());
            document.pages.back().items.push_back(LayoutItem::app(all.back()));
        }
        // Breaks fall at random, which leaves short and empty pages for normalize to repair.
        if (g.chance(15)) document.pages.push_back(LayoutPage{Uuid::random(), {}});
    }
    // Normalizing comes before hiding, so the remembered places refer to a layout already cut to
    // capacity.
    LayoutEngine::normalize(document, capacity.page, capacity.folderPage);
    std::vector<AppIdentity> hiding;
    // The two draws are independent, so one app may be both hidden and renamed.
    for (const auto& app : all) {
        if (g.chance(10)) hiding.push_back(app);
        if (g.chance(10)) LayoutEngine::rename(app, "Name of " + app.path, document);
    }
    LayoutEngine::hide(hiding, document, capacity);
    return document;
}

std::vector<AppIdentity> someOf(Generator& g, const std::vector<AppIdentity>& apps, const std::vector<AppIdentity>& extra) {
    std::vector<AppIdentity> chosen;
    // One to four picks with repetition, so the same app may be given twice in one call. The
    // result can be empty if apps is empty, so a caller that takes front() must pass a non-empty
    // list.
    for (auto n = g.below(4) + 1; n > 0 && !apps.empty(); --n) chosen.push_back(g.pickFrom(apps));
    if (!extra.empty() && g.chance(20)) chosen.push_back(g.pickFrom(extra));
    return chosen;
}

// One random edit; returns its name for failure messages.
std::string edit(Generator& g, LayoutDocument& document, const LayoutEngine::Capacity& capacity,
                 const std::vector<AppIdentity>& strangers) {
    // Both lists are taken before the edit and are separate from the document, so the arguments
    // picked from them stay valid while it changes.
    const auto placed = document.allApps();
    const auto folders = folderIDs(document);
    // With nothing placed, the strangers stand in, which keeps the list non-empty for the calls to
    // front() below.
    const auto anyApps = [&] { return someOf(g, placed.empty() ? strangers : placed, strangers); };
    // One time in ten, or when there are no folders, a fresh identifier names a folder that does
    // not exist. Testing for empty first also keeps pickFrom away from an empty list.
    const auto anyFolder = [&] { return folders.empty() || g.chance(10) ? Uuid::random() : g.pickFrom(folders); };
    switch (g.below(12)) {
        case 0: {
            std::vector<ItemID> ids;
            for (const auto& app : anyApps()) ids.push_back(ItemID::app(app));
            if (g.chance(40)) ids.push_back(ItemID::folder(anyFolder()));
            LayoutEngine::move(ids, g.position(), document, capacity);
            return "move";
        }
        case 1: {
            const auto a = anyApps();
            const auto b = anyApps();
            // The two apps are drawn independently, so they may be the same app or include one the
            // document does not hold.
            LayoutEngine::makeFolder(a.front(), b.front(), "Dropped", document, capacity);
            return "makeFolder(dropping)";
        }
        case 2: LayoutEngine::makeFolder(anyApps(), "Made", document, capacity); return "makeFolder(of)";
        case 3: LayoutEngine::add(anyApps(), anyFolder(), document, capacity); return "add";
        case 4: LayoutEngine::moveOutOfFolder(anyApps(), g.position(), document, capacity); return "moveOutOfFolder";
        case 5: LayoutEngine::moveWithinFolder(anyApps(), g.position(), document, capacity); return "moveWithinFolder";
        case 6: LayoutEngine::dissolve(anyFolder(), document, capacity); return "dissolve";
        case 7: LayoutEngine::renameFolder(anyFolder(), g.chance(50) ? " Renamed " : "\xFF", document); return "renameFolder";
        // One name has spaces around it; the other is a single byte that is not valid UTF-8.
        case 8: {
            // Takes a copy, because the list returned by anyApps is gone after this statement.
            const auto app = anyApps().front();
            LayoutEngine::rename(app, g.chance(30) ? std::nullopt : std::optional<std::string>("Mine"), document);
            return "rename";
        }
        case 9:
        // Hiding has two of the twelve draws and showing has one, so hidden apps tend to build up
        // and give unhide something to work on.
        case 10: LayoutEngine::hide(anyApps(), document, capacity); return "hide";
        default: {
            // Picks mostly hidden apps, sometimes with a placed one added, so unhide also meets
            // apps that are not hidden.
            auto apps = document.hidden.empty() ? anyApps() : someOf(g, document.hidden, placed);
            LayoutEngine::unhide(apps, document, capacity);
            return "unhide";
        }
    }
}

// A scan of the document's apps with some vanished, moved, re-identified and new.
std::vector<AppRecord> scan(Generator& g, const LayoutDocument& document) {
    // A renamed app that is also placed or hidden is listed twice here. Each entry gets its own
    // roll below, so the scan may report that app twice, even in two different forms.
    std::vector<AppIdentity> known = hiddenAndPlaced(document);
    for (const auto& entry : document.renamed) known.push_back(entry.app);
    std::vector<AppRecord> records;
    const auto add = [&](AppIdentity identity) {
        AppRecord record;
        record.displayName = identity.path.substr(identity.path.rfind('/') + 1);
        // Shared display names give the name comparison ties to deal with.
        if (g.chance(10)) record.displayName = "Same Name";
        // The move comes last, since the display name is read from the identity's path above.
        record.identity = std::move(identity);
        records.push_back(std::move(record));
    };
    // Works on a copy, so the list of known apps keeps the old identities.
    for (auto identity : known) {
        // One roll decides the fate: 0 to 7 vanishes, 8 to 13 changes the path, 14 to 17 changes
        // or loses the bundle identifier, and the remaining 82 in 100 stay as they are.
        const auto roll = g.below(100);
        if (roll < 8) continue;  // vanished
        if (roll < 14) {
            // Keeps the file name and the bundle identifier: /Applications/app7.app becomes
            // /Applications/Moved/app7.app.
            identity.path = "/Applications/Moved" + identity.path.substr(identity.path.rfind('/'));
        } else if (roll < 18) {
            // Building the new identifier from the path keeps it distinct for apps with distinct
            // paths.
            identity.bundleID = g.chance(50) ? std::nullopt : std::optional<std::string>("com.changed" + identity.path);
        }
        add(std::move(identity));
    }
    for (auto n = g.below(5); n > 0; --n) add(g.newApp());
    return records;
}

}  // namespace

TEST(LayoutEngineProperties, EditsNeitherDuplicateNorLoseAndKeepTheDocumentNormalized) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        Generator g(seed);
        // Small capacities, down to 1, make most edits spill over page boundaries.
        const LayoutEngine::Capacity capacity(g.between(1, 6), g.between(1, 4));
        LayoutDocument document = generate(g, g.below(40), capacity);
        // Taken once for all steps: an edit may move apps between placed and hidden, but the whole
        // set must stay the same.
        const auto apps = hiddenAndPlaced(document);
        // The list comes from this very document, so this can fail just on duplicates.
        ASSERT_TRUE(holdsExactly(document, apps)) << "seed " << seed;
        ASSERT_TRUE(isNormalized(document, capacity.page, capacity.folderPage)) << "seed " << seed;
        // Made after the list above, so a stranger that an edit lets into the document is reported
        // as having appeared.
        const std::vector<AppIdentity> strangers{g.newApp(), g.newApp()};

        for (int step = 0; step < 40; ++step) {
            const auto before = document;
            const std::string name = edit(g, document, capacity, strangers);
            // Called just when an assertion fails, so passing steps do not pay for building the
            // text.
            const auto where = [&] {
                return "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", " + name +
                       ", before: " + describe(before) + ", after: " + describe(document);
            };
            ASSERT_TRUE(holdsExactly(document, apps)) << where();
            ASSERT_TRUE(isNormalized(document, capacity.page, capacity.folderPage)) << where();

            // An edit must leave nothing for normalize to do, page identifiers included.
            auto again = document;
            LayoutEngine::normalize(again, capacity.page, capacity.folderPage);
            ASSERT_EQ(again, document) << where();
        }
    }
}

TEST(LayoutEngineProperties, ReconcilingTwiceGivesTheSameDocumentWithEveryScannedAppOnce) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        // The factor keeps these seeds apart from 1 to 150 used above, so the two tests start from
        // different documents.
        Generator g(seed * 7919);
        const LayoutEngine::Capacity capacity(g.between(1, 6), g.between(1, 4));
        LayoutDocument document = generate(g, g.below(40), capacity);
        // Each step gets its own new app as the stranger.
        for (int step = 0; step < 10; ++step) edit(g, document, capacity, {g.newApp()});
        if (g.chance(20)) {
            // A custom name of an app that stands nowhere.
            LayoutEngine::rename(g.newApp(), std::string("Orphan"), document);
        }
        const auto records = scan(g, document);
        std::vector<AppIdentity> installed;
        for (const auto& record : records) installed.push_back(record.identity);

        // reconcile is given the page capacity but no folder capacity, which is why the check
        // below passes nullopt for folders.
        const auto once = LayoutEngine::reconcile(document, records, capacity.page, names);
        const auto where = [&] {
            std::string text = "seed " + std::to_string(seed) + ": " + describe(document) + ", records:";
            for (const auto& r : records) text += " " + r.identity.path + " (" + r.identity.bundleID.value_or("-") + ")";
            return text + ", result: " + describe(once);
        };
        // Repeated records are folded by holdsExactly, so an app scanned twice must still stand
        // once.
        ASSERT_TRUE(holdsExactly(once, installed)) << where();
        ASSERT_TRUE(isNormalized(once, capacity.page, std::nullopt)) << where();
        ASSERT_EQ(once.schemaVersion, 1);
        // Feeding the result back with the same records must change nothing, identifiers and order
        // included.
        EXPECT_EQ(LayoutEngine::reconcile(once, records, capacity.page, names), once) << where();

        // The caller's own normalizing with the folder capacity keeps all that.
        auto shaped = once;
        // Cuts folder pages to size after reconciling. Another reconcile must then leave those
        // cuts alone, or the two calls would keep undoing each other.
        LayoutEngine::normalize(shaped, capacity.page, capacity.folderPage);
        ASSERT_TRUE(holdsExactly(shaped, installed)) << where();
        EXPECT_EQ(LayoutEngine::reconcile(shaped, records, capacity.page, names), shaped) << where();
    }
}
