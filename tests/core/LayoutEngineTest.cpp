/*
 * Checks the layout engine's lookups, edits, hiding and scans, first on small layouts written as
 * text and then on random ones. The hand-written tests parse a layout, run an engine call and
 * compare describe() text, or the whole document where nothing may change. The random tests build
 * a document with generate(), alter it with edit() and, for reconciling, derive records from it
 * with scan(); holdsExactly() and isNormalized() then judge the result. The random choices of one
 * seed come from a single Generator, so adding, removing or reordering a draw changes everything
 * drawn after it.
 */
#include "KestraneCore/layout/LayoutEngine.h"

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

// The extremes serve as indexes and positions, to show that the engine limits them to the layout
// instead of overflowing when it adds to them.
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// The expected texts show what pages hold but not their identifiers, so tests that care which page
// survived compare this list as well.
std::vector<Uuid> pageIDs(const LayoutDocument& document) {
    std::vector<Uuid> ids;
    for (const auto& page : document.pages) ids.push_back(page.id);
    return ids;
}

// Pages hold four items and folder pages three apps. Expected texts rest on both numbers: five
// apps in a folder come out as three and two.
const LayoutEngine::Capacity capacity4(4, 3);

// Entries keep the order and the repeats of the text, because several edits are tested for how
// they treat exactly that.
std::vector<ItemID> ids(const std::string& names) {
    std::vector<ItemID> out;
    for (const auto& identity : apps(names)) out.push_back(ItemID::app(identity));
    return out;
}

// Returns the first match in page order, or null if there is none. The pointer leads into the
// document, so it must not be used after the document has been changed or destroyed.
const LayoutFolder* folderNamed(const LayoutDocument& document, const std::string& name) {
    for (const auto& page : document.pages) {
        for (const auto& item : page.items) {
            if (item.isFolder() && item.asFolder()->name == name) return item.asFolder();
        }
    }
    return nullptr;
}

// Same numbers as capacity4. Several functions and tests below have a parameter or local of this
// name, which hides this constant inside them.
const LayoutEngine::Capacity capacity(4, 3);

// Gives an optional so that the result can be compared directly with the optional neighbour fields
// of a hidden place.
std::optional<ItemID> appID(const char* name) { return ItemID::app(app(name)); }

// Hides X from `before`, lets `meanwhile` change the document, shows X again.
std::string hideThenShow(const std::string& before, const std::function<void(LayoutDocument&)>& meanwhile,
                         const std::string& hidden = "X") {
    // Each call parses a fresh document, so calls do not affect one another. The two checks before
    // the return make each use also prove that showing the apps again leaves no hidden entry or
    // stale place behind, whatever was done in between.
    auto document = layout(before);
    LayoutEngine::hide(apps(hidden), document, capacity);
    meanwhile(document);
    LayoutEngine::unhide(apps(hidden), document, capacity);
    EXPECT_TRUE(document.hidden.empty());
    EXPECT_TRUE(document.hiddenPlaces.empty());
    return describe(document);
}

// Fixes the sort order of the scan tests regardless of the machine's locale.
const LocalizedComparator names("en_US");

AppRecord record(const AppIdentity& identity, std::string displayName) {
    AppRecord r;
    r.identity = identity;
    r.displayName = std::move(displayName);
    // Read from the field, since the parameter was moved from in the line before.
    r.fileName = r.displayName;
    return r;
}

// Records of the apps named, each shown under its own name.
std::vector<AppRecord> records(const std::string& list) {
    std::vector<AppRecord> out;
    // Keeps the written order and repeats, which lets tests prove that sorting and merging are the
    // engine's work.
    for (const auto& identity : apps(list)) out.push_back(record(identity, nameOf(identity)));
    return out;
}

// Passes the page capacity alone. Folder pages are therefore not cut anew by these calls, only rid
// of vanished apps and empty pages.
LayoutDocument reconcile(const LayoutDocument& document, const std::vector<AppRecord>& scanned,
                         std::int64_t capacity = 4) {
    return LayoutEngine::reconcile(document, scanned, capacity, names);
}

// Supplies the random choices of the seeded tests. The engine's sequence is fixed by the C++
// standard for a given seed, and ranges are reduced here by hand rather than by the library's
// distributions, whose results may differ between implementations. That makes a seed named in a
// failure worth running again. Identifiers from Uuid::random() are not drawn from it.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    // The result lies in 0 to n - 1. Zero is handled apart because a remainder by zero is
    // undefined; that path also uses up no random number.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
    // Draws 0 to 99 and compares, so 15 succeeds for the values 0 to 14, 0 never succeeds and 100
    // always does.
    bool chance(std::uint64_t percent) { return below(100) < percent; }
    // Both ends are included: between(1, 6) adds 0 to 5 to 1. It needs low to be no greater than
    // high, and a range whose size fits the type.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
    }

    AppIdentity newApp() {
        const std::string name = "app" + std::to_string(next_++);
        // About one app in seven has no bundle identifier, so identities that consist of a path
        // alone take part in the random tests as well.
        if (chance(15)) return AppIdentity(std::nullopt, "/Applications/" + name + ".app");
        return AppIdentity("com.example." + name, "/Applications/" + name + ".app");
    }

    // Sometimes far outside the layout, to exercise the saturating arithmetic.
    LayoutPosition position() {
        // Three draws in ten give an extreme page or index. The other seven stay near the layout
        // but reach a little outside it, with pages from -1 and indexes from -2, so ordinary
        // targets and small overshoots both occur.
        switch (below(10)) {
        case 0:
            return LayoutPosition(std::numeric_limits<std::int64_t>::max(), between(-3, 3));
        case 1:
            return LayoutPosition(std::numeric_limits<std::int64_t>::min(), between(-3, 3));
        case 2:
            return LayoutPosition(between(-2, 2), std::numeric_limits<std::int64_t>::max());
        default:
            return LayoutPosition(between(-1, 6), between(-2, 8));
        }
    }

    template <class T>
    const T& pickFrom(const std::vector<T>& list) {
        // The list must not be empty: below(0) gives 0, which would then index a missing element.
        // The reference returned belongs to the list, so the list has to outlive its use.
        return list[static_cast<std::size_t>(below(list.size()))];
    }

private:
    std::mt19937_64 random_;
    // Counts up for the life of the generator, so apps made later, such as strangers or new scan
    // records, cannot share a name with those already in the document.
    int next_ = 0;
};

// An app that is both placed and hidden appears twice in the result. holdsExactly() relies on that
// to notice an app that was hidden without being taken off its page.
std::vector<AppIdentity> hiddenAndPlaced(const LayoutDocument& document) {
    auto all = document.allApps();
    all.insert(all.end(), document.hidden.begin(), document.hidden.end());
    return all;
}

// Lets edit() aim at folders that exist now; folders come and go between steps, so the list has to
// be collected anew each time.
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
    // The list may name an app more than once, as a scan can; the set reduces this to the demand
    // that it stand once. The local names hide the notation helpers apps() and app() in this
    // function.
    const std::unordered_set<AppIdentity> apps(list.begin(), list.end());
    std::unordered_map<AppIdentity, int> counts;
    for (const auto& app : hiddenAndPlaced(document)) ++counts[app];
    for (const auto& [app, count] : counts) {
        if (count > 1) return ::testing::AssertionFailure() << app.path << " stands " << count << " times";
    }
    for (const auto& app : apps) {
        // Erasing returns how many entries went, so 0 means that the document lacks the app.
        // Whatever is left in the map after this loop is in the document without being expected.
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
        // Pages before the last must be exactly full, and the last must hold at least one item. At
        // a capacity of four, sizes 4 4 2 pass, 4 3 1 fail on the second page and 4 0 fail on the
        // empty one. A document without pages passes.
        if (size == 0 || size > c || (p + 1 < document.pages.size() && size != c)) {
            return ::testing::AssertionFailure() << "page " << p << " holds " << size << ": " << describe(document);
        }
        for (const auto& item : document.pages[p].items) {
            const auto* folder = item.asFolder();
            if (folder == nullptr) continue;
            // Counts the apps over all pages of the folder, so two pages of one app each are
            // enough.
            if (folder->apps().size() < 2)
                return ::testing::AssertionFailure() << "small folder in " << describe(document);
            for (std::size_t f = 0; f < folder->pages.size(); ++f) {
                const auto n = folder->pages[f].size();
                const bool last = f + 1 == folder->pages.size();
                // An empty folder page is refused in any case. How full the pages are is checked
                // only with a folder capacity, because reconciling alone does not cut folder pages
                // to size.
                if (n == 0 || (folderCapacity && (n > static_cast<std::size_t>(*folderCapacity) ||
                                                  (!last && n != static_cast<std::size_t>(*folderCapacity))))) {
                    return ::testing::AssertionFailure() << "folder page " << f << " in " << describe(document);
                }
            }
        }
    }
    // Hidden apps stand nowhere, with at most one place each; one name per app.
    std::unordered_map<AppIdentity, int> places;
    for (const auto& place : document.hiddenPlaces) {
        // Counted before comparing, so the second place of the same app fails at once.
        if (++places[place.app] > 1) return ::testing::AssertionFailure() << "two places for " << place.app.path;
        // A place without its hidden entry would be left over from showing the app again, so it
        // counts as a failure.
        if (std::find(document.hidden.begin(), document.hidden.end(), place.app) == document.hidden.end()) {
            return ::testing::AssertionFailure() << "a place for " << place.app.path << ", which is not hidden";
        }
    }
    std::unordered_map<AppIdentity, int> named;
    for (const auto& entry : document.renamed) {
        if (++named[entry.app] > 1) return ::testing::AssertionFailure() << "two names for " << entry.app.path;
    }
    return ::testing::AssertionSuccess();
}

// A random normalized document over `count` new apps, some in folders, some hidden, some renamed.
LayoutDocument generate(Generator& g, std::size_t count, const LayoutEngine::Capacity& capacity) {
    LayoutDocument document;
    // Starting with a page means that pages.back() below has an element even on the first turn.
    document.pages.push_back(LayoutPage{Uuid::random(), {}});
    std::vector<AppIdentity> all;
    // Each turn adds one top-level item. As a folder brings between zero and six apps, the number
    // of apps can end above or below count.
    for (std::size_t i = 0; i < count; ++i) {
        if (g.chance(20)) {
            LayoutFolder folder{Uuid::random(), "Folder " + std::to_string(i), g.chance(50), {}};
            // The sum is mostly 1 to 6, and 0 to 5 in a tenth of the cases. Folders of none or one
            // are left for the normalizing below to remove or replace by their app.
            const auto size = g.below(6) + (g.chance(10) ? 0 : 1);  // sometimes a folder too small to stay
            for (std::size_t page = 0, left = size; left > 0; ++page) {
                folder.pages.emplace_back();
                // Cuts the folder into pages of one to three apps regardless of the capacity.
                // Limiting n by what is left keeps the unsigned counter from running below zero; a
                // size of 5 may split as 3 and 2, or as 2, 1 and 2.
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
        // Starts a new page at random, possibly twice in a row or at the end, so uneven and empty
        // pages reach the normalizing.
        if (g.chance(15)) document.pages.push_back(LayoutPage{Uuid::random(), {}});
    }
    // Comes before the hiding, so that the remembered indexes and neighbours refer to a tidy
    // layout. Apps of folders that were too small are still placed after it, so the list of all
    // apps stays valid.
    LayoutEngine::normalize(document, capacity.page, capacity.folderPage);
    std::vector<AppIdentity> hiding;
    for (const auto& app : all) {
        if (g.chance(10)) hiding.push_back(app);
        // Goes by the list of made apps and not by what ends up visible, so some apps are both
        // renamed and hidden.
        if (g.chance(10)) LayoutEngine::rename(app, "Name of " + app.path, document);
    }
    LayoutEngine::hide(hiding, document, capacity);
    return document;
}

std::vector<AppIdentity> someOf(Generator& g, const std::vector<AppIdentity>& apps,
                                const std::vector<AppIdentity>& extra) {
    std::vector<AppIdentity> chosen;
    // Draws one to four times with replacement, so the same app may be given twice, which the
    // edits have to cope with. The result has at least one entry if apps is not empty, and can be
    // empty if it is.
    for (auto n = g.below(4) + 1; n > 0 && !apps.empty(); --n) chosen.push_back(g.pickFrom(apps));
    if (!extra.empty() && g.chance(20)) chosen.push_back(g.pickFrom(extra));
    return chosen;
}

// One random edit; returns its name for failure messages.
std::string edit(Generator& g, LayoutDocument& document, const LayoutEngine::Capacity& capacity,
                 const std::vector<AppIdentity>& strangers) {
    // Copies taken before the edit, so the choices below do not depend on what the edit does to
    // the document.
    const auto placed = document.allApps();
    const auto folders = folderIDs(document);
    // Falls back to the strangers when nothing is placed, for instance after hiding everything.
    // The cases that call front() rely on this, and on strangers holding at least one app, to get
    // a list that is not empty.
    const auto anyApps = [&] { return someOf(g, placed.empty() ? strangers : placed, strangers); };
    // One time in ten, or if there are no folders, the identifier belongs to no folder, so the
    // edits also meet a target that does not exist.
    const auto anyFolder = [&] { return folders.empty() || g.chance(10) ? Uuid::random() : g.pickFrom(folders); };
    // Twelve equal chances, two of which hide and one of which shows again. Hidden apps therefore
    // tend to build up over a run and give showing something to work on.
    switch (g.below(12)) {
    case 0: {
        std::vector<ItemID> ids;
        for (const auto& app : anyApps()) ids.push_back(ItemID::app(app));
        // The folder may be one that holds an app from the same list, so moving has to handle a
        // folder and its contents being named together.
        if (g.chance(40)) ids.push_back(ItemID::folder(anyFolder()));
        LayoutEngine::move(ids, g.position(), document, capacity);
        return "move";
    }
    case 1: {
        // The two first apps can be the same one, in which case the call has to refuse and leave
        // the document as it was.
        const auto a = anyApps();
        const auto b = anyApps();
        LayoutEngine::makeFolder(a.front(), b.front(), "Dropped", document, capacity);
        return "makeFolder(dropping)";
    }
    case 2:
        LayoutEngine::makeFolder(anyApps(), "Made", document, capacity);
        return "makeFolder(of)";
    case 3:
        LayoutEngine::add(anyApps(), anyFolder(), document, capacity);
        return "add";
    case 4:
        LayoutEngine::moveOutOfFolder(anyApps(), g.position(), document, capacity);
        return "moveOutOfFolder";
    case 5:
        LayoutEngine::moveWithinFolder(anyApps(), g.position(), document, capacity);
        return "moveWithinFolder";
    case 6:
        LayoutEngine::dissolve(anyFolder(), document, capacity);
        return "dissolve";
    case 7:
        // One name needs trimming and the other is not valid UTF-8, so both the accepting and the
        // refusing path are taken.
        LayoutEngine::renameFolder(anyFolder(), g.chance(50) ? " Renamed " : "\xFF", document);
        return "renameFolder";
    case 8: {
        const auto app = anyApps().front();
        LayoutEngine::rename(app, g.chance(30) ? std::nullopt : std::optional<std::string>("Mine"), document);
        return "rename";
    }
    case 9:
    case 10:
        LayoutEngine::hide(anyApps(), document, capacity);
        return "hide";
    default: {
        // Draws mainly from the hidden apps and now and then adds a placed one. With nothing
        // hidden it passes placed apps or strangers, which must change nothing.
        auto apps = document.hidden.empty() ? anyApps() : someOf(g, document.hidden, placed);
        LayoutEngine::unhide(apps, document, capacity);
        return "unhide";
    }
    }
}

// A scan of the document's apps with some vanished, moved, re-identified and new.
std::vector<AppRecord> scan(Generator& g, const LayoutDocument& document) {
    std::vector<AppIdentity> known = hiddenAndPlaced(document);
    // A renamed app that also stands in the layout is now listed twice and rolled for twice. The
    // scan can therefore hold the same record twice, or an app in its old place beside a moved
    // copy of it.
    for (const auto& entry : document.renamed) known.push_back(entry.app);
    std::vector<AppRecord> records;
    const auto add = [&](AppIdentity identity) {
        AppRecord record;
        // Takes the part after the last slash, so /Applications/app3.app is shown as app3.app. It
        // has to be read before the identity is moved into the record further down.
        record.displayName = identity.path.substr(identity.path.rfind('/') + 1);
        // Gives some records the same name, so that their order has to be settled by something
        // other than the name.
        if (g.chance(10)) record.displayName = "Same Name";
        record.identity = std::move(identity);
        records.push_back(std::move(record));
    };
    for (auto identity : known) {
        // One roll decides for all outcomes: 0 to 7 vanish, 8 to 13 move, 14 to 17 change their
        // bundle identifier, and the remaining 82 in a hundred stay as they are.
        const auto roll = g.below(100);
        if (roll < 8) continue;  // vanished
        if (roll < 14) {
            // The last part of the path is kept with its slash, so /Applications/app3.app becomes
            // /Applications/Moved/app3.app while the bundle identifier stays the same.
            identity.path = "/Applications/Moved" + identity.path.substr(identity.path.rfind('/'));
        } else if (roll < 18) {
            // Either drops the identifier or builds one from the path, which keeps it different
            // for apps with different paths. The path itself is left alone, so the app can still
            // be matched by it.
            identity.bundleID = g.chance(50) ? std::nullopt : std::optional<std::string>("com.changed" + identity.path);
        }
        add(std::move(identity));
    }
    // Adds up to four apps that the document has never seen, which have to join it as new.
    for (auto n = g.below(5); n > 0; --n) add(g.newApp());
    return records;
}

}  // namespace

// ---- Lookups and the building blocks of the edits ----

TEST(LayoutEngine, AnAppOnlyInAFolderHasNoPositionButIsContained) {
    // Positions are page and index, both counted from 0, and cover top-level items only. That is
    // why d, on the second page of Tools, has none although contains() finds it.
    const auto document = layout("A {Tools: b c / d} | E");
    EXPECT_EQ(LayoutEngine::position(ItemID::app(app("E")), document), LayoutPosition(1, 0));
    EXPECT_EQ(LayoutEngine::position(ItemID::folder(uuidFor("Tools")), document), LayoutPosition(0, 1));
    EXPECT_FALSE(LayoutEngine::position(ItemID::app(app("d")), document));
    EXPECT_FALSE(LayoutEngine::position(ItemID::app(app("Z")), document));

    const auto containing = LayoutEngine::folder(app("d"), document);
    ASSERT_TRUE(containing);
    EXPECT_EQ(containing->name, "Tools");
    EXPECT_FALSE(LayoutEngine::folder(app("A"), document));
    // Looking the folder up by its identifier and by an app in it has to give equal results.
    EXPECT_EQ(LayoutEngine::folder(uuidFor("Tools"), document), containing);
    EXPECT_FALSE(LayoutEngine::folder(uuidFor("Nope"), document));

    EXPECT_TRUE(LayoutEngine::contains(app("d"), document));
    EXPECT_TRUE(LayoutEngine::contains(app("A"), document));
    EXPECT_FALSE(LayoutEngine::contains(app("Z"), document));
}

// Expected orders follow the layout and not the list given: the folder comes before b whichever is
// named first, and Gone is left out because it stands nowhere.
TEST(LayoutEngine, InLayoutOrderPutsAFolderBeforeItsAppsAndKeepsDuplicates) {
    const auto document = layout("X {F: a b} Y | a");
    const auto order = [&](std::vector<ItemID> ids) {
        std::vector<std::string> out;
        for (const auto& id : LayoutEngine::inLayoutOrder(ids, document)) {
            out.push_back(id.isApp() ? nameOf(*id.appIdentity()) : "folder");
        }
        return out;
    };
    const ItemID folderID = ItemID::folder(uuidFor("F"));
    EXPECT_EQ(order({ItemID::app(app("b")), folderID}), (std::vector<std::string>{"folder", "b"}));
    EXPECT_EQ(order({folderID, ItemID::app(app("b"))}), (std::vector<std::string>{"folder", "b"}));
    EXPECT_EQ(order({ItemID::app(app("Gone")), ItemID::app(app("Y"))}), (std::vector<std::string>{"Y"}));
    // Given twice counts once; standing twice (in the folder and on page 1) is listed twice.
    EXPECT_EQ(order({ItemID::app(app("a")), ItemID::app(app("a"))}), (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(order({}).empty());
}

// One call removes one occurrence. With a in both F and G the folder that comes first loses it,
// and G keeps its copy until a second call. No tidying follows, so empty folder pages and folders
// of one remain.
TEST(LayoutEngine, RemoveAppPrefersTheTopLevelItemThenEmptiesItsFirstFolder) {
    auto document = layout("{F: a b} a C");
    LayoutEngine::removeApp(app("a"), document);
    EXPECT_EQ(describe(document), "{F: a b} C");

    document = layout("{F: a b / a} {G: a c}");
    LayoutEngine::removeApp(app("a"), document);
    EXPECT_EQ(describe(document), "{F: b /} {G: a c}");  // the emptied folder page stays

    document = layout("{F: a b} C");
    LayoutEngine::removeApp(app("a"), document);
    EXPECT_EQ(describe(document), "{F: b} C");  // a folder of one stays until normalizing

    const auto unchanged = document;
    LayoutEngine::removeApp(app("Z"), document);
    EXPECT_EQ(document, unchanged);
}

// The flat index counts items across pages, so 5 means after E on the second page. Values below 0
// count as 0 and those past the end as the end. Pages are not cut again, which is why one of them
// holds five items.
TEST(LayoutEngine, InsertByFlatIndex) {
    struct Case {
        std::int64_t index;
        const char* expected;
    };
    const Case cases[] = {
        {4, "A B C D N | E F G H"},  // a page boundary goes to the earlier page
        {5, "A B C D | E N F G H"}, {100, "A B C D | E F G H N"},      {-3, "N A B C D | E F G H"},
        {0, "N A B C D | E F G H"}, {int64Max, "A B C D | E F G H N"}, {int64Min, "N A B C D | E F G H"},
    };
    for (const auto& c : cases) {
        auto document = layout("A B C D | E F G H");
        LayoutEngine::insert({LayoutItem::app(app("N"))}, c.index, document);
        EXPECT_EQ(describe(document), c.expected) << c.index;
        // The text would not reveal a page that was replaced by an equal one, so the identifiers
        // are compared separately.
        EXPECT_EQ(pageIDs(document), (std::vector<Uuid>{pageID(0), pageID(1)}));
    }

    // A document without pages has to get one before anything can be inserted; the items keep
    // their given order in it.
    LayoutDocument empty;
    LayoutEngine::insert({LayoutItem::app(app("N")), LayoutItem::app(app("M"))}, 0, empty);
    EXPECT_EQ(describe(empty), "N M");
}

TEST(LayoutEngine, InsertByPosition) {
    struct Case {
        LayoutPosition position;
        const char* expected;
    };
    // A page past the last one opens a single new page, however far past it lies. Within an
    // existing page the index is limited to that page, so {0, 99} ends up after C and does not run
    // on to D.
    const Case cases[] = {
        {{7, 2}, "A B C | D E | N"}, {{2, 0}, "A B C | D E | N"}, {{0, 99}, "A B C N | D E"},
        {{1, 1}, "A B C | D N E"},   {{-5, -5}, "N A B C | D E"}, {{int64Max, int64Max}, "A B C | D E | N"},
    };
    for (const auto& c : cases) {
        auto document = layout("A B C | D E");
        LayoutEngine::insert(LayoutItem::app(app("N")), c.position, document);
        EXPECT_EQ(describe(document), c.expected) << c.position.page << "," << c.position.index;
    }
}

// The last run takes what is left over and may be short. The largest possible size is included
// because adding it to a start offset without care would overflow.
TEST(LayoutEngine, Chunked) {
    using Runs = std::vector<std::vector<int>>;
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2, 3, 4, 5}, 2), (Runs{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2, 3}, 3), (Runs{{1, 2, 3}}));
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{}, 3), Runs{});
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2}, int64Max), (Runs{{1, 2}}));
    // Below 1 counts as 1.
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2}, 0), (Runs{{1}, {2}}));
}

TEST(LayoutEngine, CompactKeepsPageIdentifiersByPosition) {
    // Five items at a capacity of two need three pages. The first three identifiers are reused in
    // order and the fourth page, which was empty, goes.
    auto document = layout("A B | C | D E |  ");
    LayoutEngine::compact(document, 2);
    EXPECT_EQ(describe(document), "A B | C D | E");
    EXPECT_EQ(pageIDs(document), (std::vector<Uuid>{pageID(0), pageID(1), pageID(2)}));

    // Here pages have to be added. The first keeps its identifier, and the new ones get
    // identifiers that are different from each other and from those the notation would give.
    document = layout("A B C D E F G");
    LayoutEngine::compact(document, 3);
    EXPECT_EQ(describe(document), "A B C | D E F | G");
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(document.pages[0].id, pageID(0));
    EXPECT_NE(document.pages[1].id, pageID(1));
    EXPECT_NE(document.pages[1].id, document.pages[2].id);

    // Without items there are no pages at all, rather than one empty page.
    document = layout(" | ");
    LayoutEngine::compact(document, 3);
    EXPECT_TRUE(document.pages.empty());
}

TEST(LayoutEngine, NormalizeTable) {
    struct Case {
        const char* before;
        std::int64_t capacity;
        std::optional<std::int64_t> folderCapacity;
        const char* after;
    };
    // The rows with a b / / c show the role of the folder capacity. Without one, just the empty
    // page goes and the cut before c stays; with three, all fit on one page; with two, c is cut
    // off again. In the last row x takes the slot of its folder before the pages are cut to three.
    const Case cases[] = {
        {"A {One: b} C", 4, 3, "A b C"},
        {"A {None: } {Empty: /} C", 4, std::nullopt, "A C"},
        {"A B C D E F | G", 4, 3, "A B C D | E F G"},
        {"{F: a b / / c}", 4, std::nullopt, "{F: a b / c}"},
        {"{F: a b / / c}", 4, 3, "{F: a b c}"},
        {"{F: a b / / c}", 4, 2, "{F: a b / c}"},
        {"{F: a / b c d e}", 4, 2, "{F: a b / c d / e}"},
        {" |  | ", 4, 3, ""},
        {"", 4, 3, ""},
        // A folder of one gives way to its app, which then takes part in the re-cutting.
        {"A B C | {F: x} D", 3, std::nullopt, "A B C | x D"},
    };
    for (const auto& c : cases) {
        auto document = layout(c.before);
        LayoutEngine::normalize(document, c.capacity, c.folderCapacity);
        EXPECT_EQ(describe(document), c.after) << c.before;
    }
}

// The second run has to change nothing, identifiers included. Comparing whole documents would
// reveal a page or folder that is given a new identifier on every call.
TEST(LayoutEngine, NormalizeKeepsIdentifiersAndIsIdempotent) {
    auto document = layout("A B C D E F | G");
    LayoutEngine::normalize(document, 4, 3);
    EXPECT_EQ(pageIDs(document), (std::vector<Uuid>{pageID(0), pageID(1)}));
    const auto once = document;
    LayoutEngine::normalize(document, 4, 3);
    EXPECT_EQ(document, once);

    // Five items at a capacity of two make three pages, so this run covers added pages as well as
    // folders whose own cuts are kept.
    auto folders = layout("{F: a b / c} {G: d e f g h} X Y Z");
    LayoutEngine::normalize(folders, 2, std::nullopt);
    const auto onceFolders = folders;
    LayoutEngine::normalize(folders, 2, std::nullopt);
    EXPECT_EQ(folders, onceFolders);
    EXPECT_EQ(folders.pages[0].items[0].asFolder()->id, uuidFor("F"));
}

TEST(LayoutEngine, CapacityBelowOneCountsAsOne) {
    auto document = layout("A B {F: c d}");
    // Zero and a negative number both act as one, so each item gets its own page and each app of F
    // its own folder page.
    LayoutEngine::normalize(document, 0, -4);
    EXPECT_EQ(describe(document), "A | B | {F: c / d}");
}

// ---- Edits ----

TEST(LayoutEngine, Move) {
    struct Case {
        const char* before;
        const char* moving;
        LayoutPosition to;
        const char* after;
    };
    // The target counts in the layout as it is once the moving items have left and the gaps have
    // closed. Moving A to {1, 0} first gives B C D E | F G H, then puts A before F. Several items
    // arrive in layout order, so naming C before A still gives A C.
    const Case cases[] = {
        {"A B C D | E F G H", "A", {1, 0}, "B C D E | A F G H"},
        {"X A Y C", "C A", {0, 0}, "A C X Y"},
        {"A B C D | E F G H", "B", {0, 3}, "A C D B | E F G H"},
        {"A B C D | E F G H", "H", {0, 0}, "H A B C | D E F G"},
        {"A B C D | E F G H", "A", {9, 2}, "B C D E | F G H A"},
        {"A B C D | E F G H", "A", {int64Max, int64Max}, "B C D E | F G H A"},
        {"A B C D | E F G H", "E", {-int64Max, 0}, "E A B C | D F G H"},
        // An app given that stands only in a folder stays there; the others move.
        {"A {F: b c} D", "b D", {0, 0}, "D A {F: b c}"},
    };
    for (const auto& c : cases) {
        auto document = layout(c.before);
        LayoutEngine::move(ids(c.moving), c.to, document, capacity4);
        EXPECT_EQ(describe(document), c.after) << c.before << " moving " << c.moving;
    }
}

TEST(LayoutEngine, MovingNothingLeavesTheDocumentUntouched) {
    // Not normalized: the over-full page and the empty one stay as they are.
    auto document = layout("A {F: b c} D E F |  ");
    const auto before = document;
    // Three ways to have nothing to move: an app that stands only in a folder, an unknown app and
    // an empty list. Each has to return before any tidying.
    LayoutEngine::move(ItemID::app(app("b")), LayoutPosition(0, 0), document, capacity4);
    LayoutEngine::move(ids("Gone"), LayoutPosition(0, 0), document, capacity4);
    LayoutEngine::move(std::vector<ItemID>{}, LayoutPosition(0, 0), document, capacity4);
    EXPECT_EQ(document, before);
}

TEST(LayoutEngine, MoveAFolderById) {
    auto document = layout("A {F: b c} D");
    // With F taken out the page reads A D, so index 2 is its end.
    LayoutEngine::move(ItemID::folder(uuidFor("F")), LayoutPosition(0, 2), document, capacity4);
    EXPECT_EQ(describe(document), "A D {F: b c}");
}

TEST(LayoutEngine, MakeFolderByDropping) {
    auto document = layout("X B A Y");
    // The app dropped is named first and the target second. The folder takes the slot of the
    // target, and the target comes first inside it, so dropping B onto A gives A B.
    const auto id = LayoutEngine::makeFolder(app("B"), app("A"), "Games", document, capacity4);
    ASSERT_TRUE(id);
    EXPECT_EQ(describe(document), "X {Games: A B} Y");
    const auto made = LayoutEngine::folder(*id, document);
    ASSERT_TRUE(made);
    // The name comes from the caller and not from a renaming, so it must not be marked as custom.
    EXPECT_FALSE(made->nameIsCustom);

    // Out of a folder of two: its other app takes the folder's place.
    document = layout("{F: p q} C D");
    // Taking p leaves F with q alone, so q replaces the folder, while the new folder appears where
    // D stood.
    ASSERT_TRUE(LayoutEngine::makeFolder(app("p"), app("D"), "New", document, capacity4));
    EXPECT_EQ(describe(document), "q C {New: D p}");

    // The new folder is cut into pages of the folder capacity.
    document = layout("A B C D");
    ASSERT_TRUE(LayoutEngine::makeFolder(app("D"), app("A"), "X", document, LayoutEngine::Capacity(4, 1)));
    EXPECT_EQ(describe(document), "{X: A / D} B C");
}

TEST(LayoutEngine, MakeFolderByDroppingRefusals) {
    // Five items on a page and an empty page after it are not a normalized layout, so a refusal
    // that still tidied up would fail the comparison.
    const auto original = layout("A B {F: c d} E F |  ");
    struct Case {
        const char* dropping;
        const char* onto;
    };
    // In order: an app onto itself, an unknown app, a target that stands inside a folder, and an
    // unknown target.
    const Case cases[] = {{"A", "A"}, {"Gone", "A"}, {"A", "c"}, {"A", "Gone"}};
    for (const auto& c : cases) {
        auto document = original;
        EXPECT_FALSE(LayoutEngine::makeFolder(app(c.dropping), app(c.onto), "N", document, capacity4));
        EXPECT_EQ(document, original) << c.dropping << " onto " << c.onto;
    }
}

TEST(LayoutEngine, MakeFolderOfApps) {
    struct Case {
        const char* before;
        const char* of;
        const char* after;
    };
    // The apps enter the new folder in layout order, with repeats and unknown ones ignored, and
    // the folder stands where the first of them stood. In the row with C and a, a comes first and
    // is inside F, so N goes before F; F then holds b alone and gives way to it.
    const Case cases[] = {
        {"X A Y C", "C A", "X {N: A C} Y"},
        {"X A Y C", "C A Gone A", "X {N: A C} Y"},
        // The first app stands in a folder: the new folder comes right before that folder.
        {"X {F: a b} Y C", "C a", "X {N: a C} b Y"},
        {"X {F: a b} Y", "b a", "X {N: a b} Y"},
        {"X {F: a b c} Y", "a c", "X {N: a c} b Y"},
    };
    for (const auto& c : cases) {
        auto document = layout(c.before);
        const auto id = LayoutEngine::makeFolder(apps(c.of), "N", document, capacity4);
        ASSERT_TRUE(id) << c.before;
        EXPECT_EQ(describe(document), c.after) << c.before;
        EXPECT_TRUE(LayoutEngine::folder(*id, document));
    }

    const auto original = layout("A B C D E");
    auto document = original;
    // Both lists come down to a single placed app, which is too few for a folder, so nothing is
    // made and the full page of five is not cut.
    EXPECT_FALSE(LayoutEngine::makeFolder(apps("A Gone"), "N", document, capacity4));
    EXPECT_FALSE(LayoutEngine::makeFolder(apps("A A"), "N", document, capacity4));
    EXPECT_EQ(document, original);
}

TEST(LayoutEngine, AddToFolder) {
    struct Case {
        const char* before;
        const char* adding;
        const char* after;
    };
    // New apps go to the end of the folder in layout order: D and A arrive as A, D. As folder
    // pages hold three, the fourth app starts a second page. Apps may also come straight from
    // another folder, as x does from G.
    const Case cases[] = {
        {"A {F: b c} D", "D A", "{F: b c A / D}"},
        {"A {F: b c d} E", "A", "{F: b c d / A} E"},
        // Leaving a folder of two turns it into its other app before the next one is handled.
        {"{G: x y} {F: b c} Z", "x Z", "y {F: b c x / Z}"},
        {"A {F: b c} D", "Gone", "A {F: b c} D"},
    };
    for (const auto& c : cases) {
        auto document = layout(c.before);
        LayoutEngine::add(apps(c.adding), uuidFor("F"), document, capacity4);
        EXPECT_EQ(describe(document), c.after) << c.before << " adding " << c.adding;
    }

    // Nothing to do: no normalizing either.
    const auto original = layout("A {F: b c} D E F");
    auto document = original;
    // In the first call b is already in F, and in the second the folder does not exist. Five items
    // on a page of capacity four would reveal any tidying.
    LayoutEngine::add(app("b"), uuidFor("F"), document, capacity4);
    LayoutEngine::add(app("A"), uuidFor("Elsewhere"), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngine, MoveOutOfFolder) {
    struct Case {
        const char* before;
        const char* leaving;
        LayoutPosition to;
        const char* after;
    };
    // The target is read while the folder still stands: {0, 2} is the slot after F, and b and c
    // land there before the emptied folder goes. Apps given that are not in a folder, like A in
    // the third row, stay where they are. Targets past the end or before the start are limited.
    const Case cases[] = {
        // Both apps of a two-app folder out to the slot right after it: where the folder stood.
        {"A {F: b c} D", "c b", {0, 2}, "A b c D"},
        {"A {F: b c d} E", "c", {0, 0}, "c A {F: b d} E"},
        {"A {F: b c d} E", "c A", {5, 0}, "A {F: b d} E c"},
        {"A {F: b c d} E", "d", {int64Max, -1}, "A {F: b c} E d"},
    };
    for (const auto& c : cases) {
        auto document = layout(c.before);
        LayoutEngine::moveOutOfFolder(apps(c.leaving), c.to, document, capacity4);
        EXPECT_EQ(describe(document), c.after) << c.before << " taking out " << c.leaving;
    }

    // None of the three apps is in a folder, so the call has to leave even the over-full page
    // alone.
    const auto original = layout("A {F: b c} D E F");
    auto document = original;
    LayoutEngine::moveOutOfFolder(apps("A D Gone"), LayoutPosition(0, 0), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngine, MoveWithinFolder) {
    struct Case {
        const char* moving;
        LayoutPosition to;
        const char* after;
    };
    // The target becomes a flat offset, page times three plus index, among the apps that do not
    // move. With b taken out, a c d e remain, so {0, 3} and {1, 0} both mean after d. {0, 99}
    // therefore runs to the end of the folder instead of stopping at the end of its first page.
    // Several apps arrive in folder order.
    const Case cases[] = {
        {"b", {0, 3}, "{F: a c d / b e} Z"},
        {"b", {0, 99}, "{F: a c d / e b} Z"},
        {"b", {0, -2}, "{F: b a c / d e} Z"},
        {"b", {1, 0}, "{F: a c d / b e} Z"},
        {"b", {int64Max, int64Max}, "{F: a c d / e b} Z"},
        {"d b", {0, 0}, "{F: b d a / c e} Z"},
        {"e Z", {0, 0}, "{F: e a b / c d} Z"},
    };
    for (const auto& c : cases) {
        auto document = layout("{F: a b c d e} Z");
        LayoutEngine::moveWithinFolder(apps(c.moving), c.to, document, capacity4);
        EXPECT_EQ(describe(document), c.after) << c.moving;
    }

    const auto original = layout("{F: a b c d e} Z");
    auto document = original;
    // The table moves e when Z is named after it; here Z comes first and nothing happens, so the
    // first app given has to stand in a folder.
    LayoutEngine::moveWithinFolder(apps("Z b"), LayoutPosition(0, 0), document, capacity4);
    LayoutEngine::moveWithinFolder(std::vector<AppIdentity>{}, LayoutPosition(0, 0), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngine, Dissolve) {
    auto document = layout("A {F: b c / d e f} G H | I");
    LayoutEngine::dissolve(uuidFor("F"), document, capacity4);
    EXPECT_EQ(describe(document), "A b c d | e f G H | I");

    const auto original = layout("A {F: b c} D E F");
    document = original;
    LayoutEngine::dissolve(uuidFor("Gone"), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngine, RenameFolder) {
    struct Case {
        std::string name;
        std::string stored;  // empty: unchanged
    };
    // White space is trimmed at both ends, beyond the ASCII kinds too, but kept inside, as the tab
    // in Work and Tools shows. A name that is blank after trimming or is not valid UTF-8 is
    // refused as a whole instead of being repaired.
    const Case cases[] = {
        {"  Games \n", "Games"},
        {"\xE3\x80\x80"
         "Spiele"
         "\xC2\x85\xE2\x80\xA8",
         "Spiele"},  // ideographic space, NEL, line separator
        {"Work\tTools", "Work\tTools"},
        {"\tTabbed\t", "Tabbed"},
        {" \n\r\t ", ""},
        {"", ""},
        {"Bad \xFF name", ""},  // not UTF-8: never reaches the layout file
        {"Cut \xE2\x82", ""},
    };
    for (const auto& c : cases) {
        auto document = layout("A {F: b c}");
        LayoutEngine::renameFolder(uuidFor("F"), c.name, document);
        // For a refused name the folder has to be found under F, which proves that the old name is
        // still there.
        const auto* folder = folderNamed(document, c.stored.empty() ? "F" : c.stored);
        ASSERT_NE(folder, nullptr) << c.name;
        EXPECT_EQ(folder->nameIsCustom, !c.stored.empty()) << c.name;
    }

    const auto original = layout("A {F: b c}");
    auto document = original;
    LayoutEngine::renameFolder(uuidFor("Gone"), "Name", document);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngine, RenameApp) {
    LayoutDocument document = layout("A B");
    // A was entered twice. Renaming removes both entries and adds the new one at the end, so the
    // list is ordered by the latest change and has one entry per app afterwards.
    document.renamed = {{app("A"), "First"}, {app("B"), "Bee"}, {app("A"), "Again"}};

    LayoutEngine::rename(app("A"), std::string("  Mine  "), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("B"), "Bee"}, {app("A"), "Mine"}}));
    LayoutEngine::rename(app("B"), std::string("Buzz"), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("A"), "Mine"}, {app("B"), "Buzz"}}));

    // Not valid UTF-8: everything stays, the old name included.
    LayoutEngine::rename(app("A"), std::string("\xC3("), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("A"), "Mine"}, {app("B"), "Buzz"}}));

    // No name and a name of white space alone both take the custom name away.
    LayoutEngine::rename(app("A"), std::nullopt, document);
    LayoutEngine::rename(app("B"), std::string(" \n "), document);
    EXPECT_TRUE(document.renamed.empty());

    // The app need not be placed; renaming never normalizes.
    document = layout("A B C D E F |  ");
    const auto pages = document.pages;
    LayoutEngine::rename(app("Elsewhere"), std::string("X"), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("Elsewhere"), "X"}}));
    EXPECT_EQ(document.pages, pages);
}

// ---- Hiding ----

TEST(LayoutEngine, ReturnSlot) {
    // The neighbours count first and the index only when neither is in the list. With previous at
    // 2, next at 6 is four away and the slot is 6, while next at 7 is too far and the slot is 3,
    // right after previous. The index is limited to the range 0 to the length of the list, so 42
    // gives 10.
    struct Case {
        std::optional<int> previous;
        std::optional<int> next;
        std::int64_t index;
        std::int64_t slot;
    };
    // The list is 0 1 2 ... 9; an element 99 is not in it.
    const Case cases[] = {
        {2, 6, 0, 6},  // next at most four after previous: right before next
        {2, 7, 0, 3},  // further: right after previous
        {2, 3, 0, 3},
        {6, 2, 0, 7},  // next before previous
        {2, 99, 0, 3},
        {2, std::nullopt, 0, 3},
        {std::nullopt, 5, 0, 5},
        {99, 5, 9, 5},
        {99, 99, 4, 4},
        {std::nullopt, std::nullopt, 42, 10},
        {std::nullopt, std::nullopt, -1, 0},
        {std::nullopt, std::nullopt, std::numeric_limits<std::int64_t>::max(), 10},
        {9, std::nullopt, 0, 10},
    };
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutEngine::returnSlot(c.previous, c.next, c.index, list), c.slot)
            << c.previous.value_or(-1) << " " << c.next.value_or(-1) << " " << c.index;
    }
    // The element type is spelled out because it cannot be deduced from empty arguments. In an
    // empty list any index comes down to 0.
    EXPECT_EQ(LayoutEngine::returnSlot<int>(std::nullopt, std::nullopt, 3, {}), 0);
}

// The neighbours and the flat index are taken as they were before the app left, when A was at 0, X
// at 1 and B at 2.
TEST(LayoutEngine, HidingRecordsTheTopLevelPlace) {
    auto document = layout("A X B");
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A B");
    EXPECT_EQ(document.hidden, apps("X"));
    ASSERT_EQ(document.hiddenPlaces.size(), 1u);
    // This refers to an element of the document's list. Showing X again below removes that entry,
    // so the reference must not be used after that call.
    const auto& place = document.hiddenPlaces[0];
    EXPECT_EQ(place.app, app("X"));
    EXPECT_EQ(place.previous, appID("A"));
    EXPECT_EQ(place.next, appID("B"));
    EXPECT_EQ(place.index, 1);
    // These four are set only for an app that was hidden from inside a folder.
    EXPECT_FALSE(place.folder || place.previousInFolder || place.nextInFolder || place.indexInFolder);

    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A X B");
}

// The outer fields describe the folder's place between A and B, in case the folder is gone later.
// The inner ones describe X within it, and its next neighbour is N even though N is on another
// folder page. Once X has left, P and N fit on one page of three.
TEST(LayoutEngine, HidingFromAFolderRecordsBothPlaces) {
    auto document = layout("A {F: P X / N} B");
    LayoutEngine::hide(apps("X"), document, capacity);
    ASSERT_EQ(document.hiddenPlaces.size(), 1u);
    const auto& place = document.hiddenPlaces[0];
    EXPECT_EQ(place.previous, appID("A"));
    EXPECT_EQ(place.next, appID("B"));
    EXPECT_EQ(place.index, 1);
    EXPECT_EQ(place.folder, uuidFor("F"));
    EXPECT_EQ(place.previousInFolder, app("P"));
    EXPECT_EQ(place.nextInFolder, app("N"));
    EXPECT_EQ(place.indexInFolder, 1);
    EXPECT_EQ(describe(document), "A {F: P N} B");
}

TEST(LayoutEngine, ShowingAgainFindsTheNearestPlace) {
    // Each app goes to the same position and pushes the earlier ones on, so c b a is read back as
    // a b c. It inserts without cutting pages, so X returns to an uncut page.
    const auto insert = [](const char* names, LayoutPosition at) {
        return [=](LayoutDocument& document) {
            for (const auto& identity : apps(names)) LayoutEngine::insert(LayoutItem::app(identity), at, document);
        };
    };
    // Removes without tidying, as the insertion above does; the showing that follows normalizes
    // the document.
    const auto remove = [](const char* names) {
        return [=](LayoutDocument& document) {
            for (const auto& identity : apps(names)) LayoutEngine::removeApp(identity, document);
        };
    };
    const auto nothing = [](LayoutDocument&) {};

    // Three apps between A and B put B four after A, so X returns right before B. The next line
    // has four between them, which is too far, and X goes right after A instead.
    EXPECT_EQ(hideThenShow("A X B", insert("c b a", {0, 1})), "A a b c | X B");
    EXPECT_EQ(hideThenShow("A X B", insert("d c b a", {0, 1})), "A X a b | c d B");
    EXPECT_EQ(hideThenShow("A X B C",
                           [](LayoutDocument& d) {
                               // B now stands before A, so the two no longer enclose a gap, and X
                               // goes after A, its previous neighbour.
                               LayoutEngine::move(ItemID::app(app("B")), LayoutPosition(0, 0), d, capacity);
                           }),
              "B A X C");
    EXPECT_EQ(hideThenShow("A X B", remove("A")), "X B");
    // Both neighbours gone: the old flat index, or the end when that lies past it.
    EXPECT_EQ(hideThenShow("P Q A X B R S", remove("A B")), "P Q R X | S");
    // X was at 3, but P alone is left, so the index is limited to 1, the end.
    EXPECT_EQ(hideThenShow("P Q A X B", remove("A B Q")), "P X");
    EXPECT_EQ(hideThenShow("X A B", nothing), "X A B");
    EXPECT_EQ(hideThenShow("A B X", nothing), "A B X");
    // Two neighbours hidden together come back side by side in their old order.
    EXPECT_EQ(hideThenShow("A X Y B C", nothing, "X Y"), "A X Y B | C");
    // Back into the folder, right before its next neighbour there, whatever page that is on.
    EXPECT_EQ(hideThenShow("A {F: P X N} B C D E",
                           [](LayoutDocument& d) {
                               LayoutEngine::add(apps("C D"), uuidFor("F"), d, capacity);
                               // The folder reads P C D N by then. N is three after P, so X goes
                               // right before N, and cutting at three puts both on the second
                               // folder page.
                               LayoutEngine::moveWithinFolder(apps("C D"), LayoutPosition(0, 1), d, capacity);
                           }),
              "A {F: P C D / X N} B E");
}

// Hiding X leaves P alone, so the folder is replaced by P. The place still names F; as that folder
// no longer exists, showing X falls back on the outer neighbours and puts it right before B, two
// after A.
TEST(LayoutEngine, AFolderThatGaveWayReturnsTheAppToTheTopLevel) {
    auto document = layout("A {F: P X} B");
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A P B");
    EXPECT_EQ(document.hiddenPlaces[0].folder, uuidFor("F"));
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A P X B");
}

TEST(LayoutEngine, HidingOnlyWhatIsPlaced) {
    // An app at top level and in a folder: only the top-level item goes.
    auto document = layout("X {F: X Q} B");
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "{F: X Q} B");

    // Already hidden and not placed: nothing but the normalizing.
    document = layout("A B C D E |  ");
    document.hidden = apps("Z");
    document.hiddenPlaces = {HiddenPlace{app("Z"), {}, {}, 3, {}, {}, {}, {}}};
    // The expectation is the same document after normalizing alone, so it also proves that the
    // hidden entry and the place of Z are left as they were.
    auto expected = document;
    LayoutEngine::normalize(expected, capacity.page, capacity.folderPage);
    LayoutEngine::hide(apps("Z"), document, capacity);
    EXPECT_EQ(document, expected);

    // An empty list still normalizes.
    document = layout("A B C D E");
    // Five items at a capacity of four are cut even though no app was named, unlike the edits that
    // leave the document alone when they have nothing to do.
    LayoutEngine::hide({}, document, capacity);
    EXPECT_EQ(describe(document), "A B C D | E");

    // A placed app with an old place: listed once, the new place replaces the old.
    document = layout("A X B");
    document.hidden = apps("X");
    document.hiddenPlaces = {HiddenPlace{app("X"), {}, {}, 7, {}, {}, {}, {}},
                             HiddenPlace{app("Y"), {}, {}, 0, {}, {}, {}, {}},
                             HiddenPlace{app("X"), {}, {}, 8, {}, {}, {}, {}}};
    // Both old places of X go and the new one is added behind that of Y. Its index of 1 is the
    // slot X has now, not the 7 or 8 remembered before.
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(document.hidden, apps("X"));
    ASSERT_EQ(document.hiddenPlaces.size(), 2u);
    EXPECT_EQ(document.hiddenPlaces[0].app, app("Y"));
    EXPECT_EQ(document.hiddenPlaces[1].index, 1);
}

TEST(LayoutEngine, ShowingWithoutAPlaceOrNothingHidden) {
    // No place: the end of the last page, or a new page in an empty layout.
    auto document = layout("A B C D | E");
    document.hidden = apps("X");
    // Without a place there is neither a neighbour nor an index to go by, so the end of the last
    // page is used.
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A B C D | E X");

    document = LayoutDocument();
    document.hidden = apps("X");
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "X");
    EXPECT_TRUE(document.hidden.empty());

    // Nothing hidden among those given: untouched, not normalized.
    const auto original = layout("A B C D E |  ");
    document = original;
    // A is placed but not hidden and Z is unknown, so neither counts as something to show.
    LayoutEngine::unhide(apps("A Z"), document, capacity);
    EXPECT_EQ(document, original);

    // Given twice, shown once.
    document = layout("A B");
    LayoutEngine::hide(apps("A"), document, capacity);
    // The first mention takes A off the hidden list, so the second has nothing left to show.
    LayoutEngine::unhide(apps("A A"), document, capacity);
    EXPECT_EQ(describe(document), "A B");

    // A place whose folder is gone and neighbours gone: the remembered index, limited.
    document = layout("A B C");
    document.hidden = apps("X");
    document.hiddenPlaces = {
        HiddenPlace{app("X"), appID("Gone"), ItemID::folder(uuidFor("Gone")), 1, uuidFor("Gone"), {}, {}, 0}};
    // Neither the neighbours nor the folder named in the place exist, so the flat index of 1 is
    // all that remains, and X goes between A and B.
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A X B C");

    document = layout("A B C");
    document.hidden = apps("X");
    document.hiddenPlaces = {HiddenPlace{app("X"), {}, {}, std::numeric_limits<std::int64_t>::min(), {}, {}, {}, {}}};
    // The smallest index possible has to be limited to 0 before any arithmetic is done with it.
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "X A B C");
}

// ---- Scans ----

TEST(LayoutEngine, SortedForDisplay) {
    // Of the two Safari records, the one with the later path is given first. Name and bundle
    // identifier are equal, so only the path can put them in the expected order.
    const auto sorted = LayoutEngine::sortedForDisplay(
        {record(AppIdentity("s", "/System/Applications/Safari.app"), "Safari"), record(app("ten"), "App 10"),
         record(AppIdentity("s", "/Applications/Safari.app"), "Safari"), record(app("two"), "App 2")},
        names);
    std::vector<std::string> paths;
    for (const auto& r : sorted) paths.push_back(r.identity.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Applications/two.app", "/Applications/ten.app",
                                               "/Applications/Safari.app", "/System/Applications/Safari.app"}));
}

TEST(LayoutEngine, Alphabetical) {
    // Sorting ignores the difference in case, and the sorted list is then cut into pages of two,
    // with E left over on the last.
    const auto document = LayoutEngine::alphabetical(records("E c A d B"), 2, names);
    EXPECT_EQ(describe(document), "A B | c d | E");
    EXPECT_EQ(document.schemaVersion, 1);
    EXPECT_TRUE(document.hidden.empty() && document.hiddenPlaces.empty() && document.renamed.empty());
    EXPECT_TRUE(LayoutEngine::alphabetical({}, 2, names).pages.empty());
}

// Full equality is possible because the first page already holds four items and each app, the
// hidden H included, has a record. The second run has to leave the document alone as well.
TEST(LayoutEngine, UnchangedRecordsGiveAnEqualDocument) {
    auto document = layout("A {F: b c / d} E G | I");
    document.hidden = apps("H");
    document.hiddenPlaces = {
        HiddenPlace{app("H"), ItemID::app(app("A")), ItemID::folder(uuidFor("F")), 1, {}, {}, {}, {}}};
    document.renamed = {{app("b"), "Bee"}};
    const auto scanned = records("A b c d E G H I");
    const auto once = reconcile(document, scanned);
    EXPECT_EQ(once, document);
    EXPECT_EQ(reconcile(once, scanned), once);

    // An old version number is raised even when nothing else changes, so the result no longer
    // equals the input.
    document.schemaVersion = 0;
    const auto upgraded = reconcile(document, scanned);
    EXPECT_EQ(upgraded.schemaVersion, 1);
    EXPECT_NE(upgraded, document);
}

// Both apps move to a new path under the same bundle identifier. The document refers to them from
// five spots: a folder page, the hidden list, a hidden place, a neighbour in that place and the
// custom names. Each has to show the new path afterwards.
TEST(LayoutEngine, AMovedAppKeepsItsSlotFolderHiddenStateAndName) {
    const AppIdentity before("com.foo", "/Applications/Foo.app");
    const AppIdentity after("com.foo", "/Applications/Tools/Foo.app");
    const AppIdentity hiddenBefore("com.bar", "/Applications/Bar.app");
    const AppIdentity hiddenAfter("com.bar", "/Applications/Tools/Bar.app");

    LayoutDocument document = layout("A {F: b c} D");
    document.pages[0].items[1].asFolder()->pages[0].insert(document.pages[0].items[1].asFolder()->pages[0].begin(),
                                                           before);
    document.hidden = {hiddenBefore};
    document.hiddenPlaces = {HiddenPlace{hiddenBefore, {}, ItemID::app(before), 0, uuidFor("F"), {}, before, 0}};
    document.renamed = {{before, "My Foo"}, {hiddenBefore, "My Bar"}};

    auto scanned = records("A b c D");
    scanned.push_back(record(after, "Foo"));
    scanned.push_back(record(hiddenAfter, "Bar"));
    const auto result = reconcile(document, scanned);

    // The new identity stands first in the folder, exactly where the old one was, and b and c have
    // not shifted.
    EXPECT_EQ(result.pages[0].items[1].asFolder()->apps(), (std::vector<AppIdentity>{after, app("b"), app("c")}));
    EXPECT_EQ(result.hidden, std::vector<AppIdentity>{hiddenAfter});
    ASSERT_EQ(result.hiddenPlaces.size(), 1u);
    EXPECT_EQ(result.hiddenPlaces[0].app, hiddenAfter);
    EXPECT_EQ(result.hiddenPlaces[0].nextInFolder, after);
    EXPECT_EQ(result.renamed, (std::vector<RenamedApp>{{after, "My Foo"}, {hiddenAfter, "My Bar"}}));
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_EQ(result.pages[0].items.size(), 3u);  // nothing joined at the end
}

TEST(LayoutEngine, BundleIdentifierPass) {
    // One vanished app of bundle X, two new records of X: the smaller path takes its place.
    LayoutDocument document = layout("A B");
    document.pages[0].items.insert(document.pages[0].items.begin() + 1,
                                   LayoutItem::app(AppIdentity("X", "/Old/X.app")));
    const AppIdentity atA("X", "/Applications/A.app");
    const AppIdentity atB("X", "/Applications/B.app");
    auto scanned = records("A B");
    // Listed with the larger path first, so the outcome cannot come from the order of the scan.
    // The record that gets no vanished app to replace joins at the end.
    scanned.push_back(record(atB, "X b"));
    scanned.push_back(record(atA, "X a"));
    auto result = reconcile(document, scanned);
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_EQ(result.pages[0].items, (std::vector<LayoutItem>{LayoutItem::app(app("A")), LayoutItem::app(atA),
                                                              LayoutItem::app(app("B")), LayoutItem::app(atB)}));

    // Two vanished apps of X: the first known one gets the smaller path.
    document = layout("A");
    // The old paths are in descending order in the layout. The first place still receives the
    // smaller new path, so matching follows the layout and not the old paths.
    document.pages[0].items.push_back(LayoutItem::app(AppIdentity("X", "/Old/2.app")));
    document.pages[0].items.push_back(LayoutItem::app(AppIdentity("X", "/Old/1.app")));
    result = reconcile(document, scanned);
    EXPECT_EQ(result.pages[0].items, (std::vector<LayoutItem>{LayoutItem::app(app("A")), LayoutItem::app(atA),
                                                              LayoutItem::app(atB), LayoutItem::app(app("B"))}));
}

TEST(LayoutEngine, PathPassComesAfterTheBundlePass) {
    const AppIdentity oldFoo("X", "/Applications/Foo.app");
    const AppIdentity newFoo("Y", "/Applications/Foo.app");
    LayoutDocument document;
    document.pages = {
        LayoutPage{pageID(0), {LayoutItem::app(app("A")), LayoutItem::app(oldFoo), LayoutItem::app(app("B"))}}};

    // The bundle identifier changed where the app stands: the path pass keeps its place.
    auto scanned = records("A B");
    // This record shares the path of oldFoo but not its bundle identifier, so only the later pass
    // by path can match the two.
    scanned.push_back(record(newFoo, "Foo"));
    auto result = reconcile(document, scanned);
    EXPECT_EQ(result.pages[0].items[1], LayoutItem::app(newFoo));
    EXPECT_EQ(result.pages[0].items.size(), 3u);

    // Another record of X elsewhere wins the place; the Y record joins the end.
    const AppIdentity otherX("X", "/Applications/Other.app");
    // Now oldFoo could be matched either way. If the path were tried first, newFoo would get the
    // slot and Other would join at the end.
    scanned.push_back(record(otherX, "Other"));
    result = reconcile(document, scanned);
    EXPECT_EQ(result.pages[0].items, (std::vector<LayoutItem>{LayoutItem::app(app("A")), LayoutItem::app(otherX),
                                                              LayoutItem::app(app("B")), LayoutItem::app(newFoo)}));
}

TEST(LayoutEngine, VanishedAppsLeaveFoldersAndPages) {
    struct Case {
        const char* before;
        const char* installed;
        const char* after;
    };
    // Apps without a record leave, small folders give way and pages are cut to four again. An
    // empty folder page goes, but b and d stay on separate pages as no folder capacity is given.
    // New apps fill the last page first, and in an empty layout they come sorted: B A gives A B.
    const Case cases[] = {
        {"A {F: b c d} E", "A c E", "A c E"},
        {"A {F: b c d} E", "A E", "A E"},
        {"A {F: b / c / d} E", "A b d E", "A {F: b / d} E"},
        {"A B C D | E F G H | I", "A C E G I", "A C E G | I"},
        // Placed twice: the first place wins; the folder left with one app gives way to it.
        {"A B {F: A c} A", "A B c", "A B c"},
        {"A B C D | E F G H | I J", "A B C D E F G H I J K L M", "A B C D | E F G H | I J K L | M"},
        {"", "B A", "A B"},
    };
    for (const auto& c : cases) {
        const auto result = reconcile(layout(c.before), records(c.installed));
        EXPECT_EQ(describe(result), c.after) << c.before;
    }
}

TEST(LayoutEngine, HiddenAppsAndTheirPlaces) {
    // On a page and hidden: it stays on the page.
    LayoutDocument document = layout("A X");
    document.hidden = apps("X Y");
    document.hiddenPlaces = {
        HiddenPlace{app("X"), {}, {}, 1, {}, {}, {}, {}},
        HiddenPlace{app("Y"), ItemID::app(app("Gone")), ItemID::app(app("A")), 0, {}, {}, {}, {}},
        HiddenPlace{app("Y"), ItemID::folder(uuidFor("Old")), {}, 0, uuidFor("Old"), app("Gone"), app("A"), 2}};
    // The two entries for X go because it stands on a page. In the places of Y, neighbours without
    // a record are cleared, while folder identifiers are kept without checking that such a folder
    // exists.
    const auto result = reconcile(document, records("A X Y"));
    EXPECT_EQ(describe(result), "A X");
    EXPECT_EQ(result.hidden, apps("Y"));
    ASSERT_EQ(result.hiddenPlaces.size(), 2u);  // entries are carried, not de-duplicated
    EXPECT_EQ(result.hiddenPlaces[0].previous, std::nullopt);
    EXPECT_EQ(result.hiddenPlaces[0].next, ItemID::app(app("A")));
    EXPECT_EQ(result.hiddenPlaces[1].previous, ItemID::folder(uuidFor("Old")));
    EXPECT_EQ(result.hiddenPlaces[1].folder, uuidFor("Old"));
    EXPECT_EQ(result.hiddenPlaces[1].previousInFolder, std::nullopt);
    EXPECT_EQ(result.hiddenPlaces[1].nextInFolder, app("A"));
    EXPECT_EQ(result.hiddenPlaces[1].indexInFolder, 2);

    // No pages, one hidden app and a new one: a page for the new app, the hidden one stays.
    LayoutDocument onlyHidden;
    onlyHidden.hidden = apps("H");
    // H is known through the hidden list, so it must not be taken for a new app and put on the
    // page beside N.
    const auto joined = reconcile(onlyHidden, records("H N"));
    EXPECT_EQ(describe(joined), "N");
    EXPECT_EQ(joined.hidden, apps("H"));
}

TEST(LayoutEngine, AnAppKnownOnlyByItsCustomNameJoinsAsNewAndKeepsTheName) {
    const AppIdentity oldPath("com.r", "/Applications/R.app");
    const AppIdentity newPath("com.r", "/Applications/Tools/R.app");
    LayoutDocument document = layout("A B");
    document.renamed = {{app("Q"), "Quill"}, {oldPath, "Reader"}};

    // A custom name alone gives an app no slot. Q and R therefore join behind A and B with C,
    // sorted for display, and R goes to a second page as the fifth app. Its name is carried over
    // to the new path.
    auto scanned = records("A B Q C");
    scanned.push_back(record(newPath, "R"));
    const auto result = reconcile(document, scanned);
    EXPECT_EQ(describe(result), "A B C Q | Tools/R");
    EXPECT_EQ(result.renamed, (std::vector<RenamedApp>{{app("Q"), "Quill"}, {newPath, "Reader"}}));
    // By now both apps have a slot, so a second run has to find them there and add nothing.
    EXPECT_EQ(reconcile(result, scanned), result);
}

TEST(LayoutEngine, NoRecordsDropEverything) {
    LayoutDocument document = layout("A {F: b c}");
    // With an old version and something in each list, equality with a default document proves that
    // nothing is left over.
    document.schemaVersion = 0;
    document.hidden = apps("H");
    document.hiddenPlaces = {HiddenPlace{app("H"), {}, {}, 0, {}, {}, {}, {}}};
    document.renamed = {{app("A"), "Ay"}};
    EXPECT_EQ(reconcile(document, {}), LayoutDocument());
}

TEST(LayoutEngine, ARecordListedTwiceJoinsOnce) {
    // Joining has to remember what it has just added; comparing with the old document alone would
    // let the second N in.
    const auto result = reconcile(layout("A"), records("A N N"));
    EXPECT_EQ(describe(result), "A N");
}

TEST(LayoutEngine, TheDocumentPassedInIsNotChanged) {
    const auto document = layout("A {F: b c} D");
    auto copy = document;
    (void)LayoutEngine::reconcile(copy, records("A b"), 4, names);
    EXPECT_EQ(copy, document);
}

TEST(LayoutEngine, CanonicallyEqualIdentitiesMatchExactly) {
    // The same visible name in two byte sequences, one with a separate combining accent and one
    // with a single accented character. Comparing bytes would make the app vanish and join again
    // as new, at the end.
    const AppIdentity decomposed("com.cafe", "/Applications/Cafe\xCC\x81.app");
    const AppIdentity precomposed("com.cafe", "/Applications/Caf\xC3\xA9.app");
    LayoutDocument document;
    document.pages = {LayoutPage{pageID(0), {LayoutItem::app(decomposed), LayoutItem::app(app("B"))}}};
    document.renamed = {{precomposed, "Coffee"}};
    auto scanned = records("B");
    scanned.push_back(record(precomposed, "Café"));
    const auto result = reconcile(document, scanned);
    ASSERT_EQ(result.pages.size(), 1u);
    ASSERT_EQ(result.pages[0].items.size(), 2u);                         // matched, not joined as new
    EXPECT_EQ(result.pages[0].items[0].asApp()->path, decomposed.path);  // kept as the document wrote it
    EXPECT_EQ(result.customName(decomposed), "Coffee");
}

// ---- Generated documents and edit sequences with fixed seeds: after every edit nothing is
// duplicated or lost and the document is normalized; normalizing and reconciling are
// idempotent, and a reconciled document holds every scanned app exactly once ----

TEST(LayoutEngine, EditsNeitherDuplicateNorLoseAndKeepTheDocumentNormalized) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        // A generator per seed makes the runs independent of each other, so one seed can be
        // repeated without those before it.
        Generator g(seed);
        const LayoutEngine::Capacity capacity(g.between(1, 6), g.between(1, 4));
        LayoutDocument document = generate(g, g.below(40), capacity);
        // Taken once before the first edit. No edit may add or remove an app, only move it between
        // pages, folders and the hidden list, so this list holds for all steps.
        const auto apps = hiddenAndPlaced(document);
        ASSERT_TRUE(holdsExactly(document, apps)) << "seed " << seed;
        ASSERT_TRUE(isNormalized(document, capacity.page, capacity.folderPage)) << "seed " << seed;
        // Apps that are not in the document. Edits that are given one must not bring it in, which
        // holdsExactly() would report as an app that appeared.
        const std::vector<AppIdentity> strangers{g.newApp(), g.newApp()};

        for (int step = 0; step < 40; ++step) {
            const auto before = document;
            const std::string name = edit(g, document, capacity, strangers);
            // Builds its text from the documents as they are when called. The checks call it only
            // on failure, so the long descriptions cost nothing in a good run.
            const auto where = [&] {
                return "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", " + name +
                       ", before: " + describe(before) + ", after: " + describe(document);
            };
            ASSERT_TRUE(holdsExactly(document, apps)) << where();
            ASSERT_TRUE(isNormalized(document, capacity.page, capacity.folderPage)) << where();

            // Works on a copy, so that the next step continues from what the edit left and not
            // from a document tidied by the test.
            auto again = document;
            LayoutEngine::normalize(again, capacity.page, capacity.folderPage);
            ASSERT_EQ(again, document) << where();
        }
    }
}

TEST(LayoutEngine, ReconcilingTwiceGivesTheSameDocumentWithEveryScannedAppOnce) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        // The factor keeps these seeds apart from the 1 to 150 of the test above, so the documents
        // are not the same ones again.
        Generator g(seed * 7919);
        const LayoutEngine::Capacity capacity(g.between(1, 6), g.between(1, 4));
        LayoutDocument document = generate(g, g.below(40), capacity);
        // Ten edits without checks bring about hidden places, renamed apps and altered folders,
        // which the scan then meets.
        for (int step = 0; step < 10; ++step) edit(g, document, capacity, {g.newApp()});
        if (g.chance(20)) {
            // A custom name of an app that stands nowhere.
            LayoutEngine::rename(g.newApp(), std::string("Orphan"), document);
        }
        const auto records = scan(g, document);
        std::vector<AppIdentity> installed;
        // Can name an app twice if the scan does; holdsExactly() still demands that it stand once.
        for (const auto& record : records) installed.push_back(record.identity);

        // Takes the page capacity alone, which is why the check below passes no folder capacity
        // and accepts folder pages of any size above zero.
        const auto once = LayoutEngine::reconcile(document, records, capacity.page, names);
        const auto where = [&] {
            std::string text = "seed " + std::to_string(seed) + ": " + describe(document) + ", records:";
            for (const auto& r : records)
                text += " " + r.identity.path + " (" + r.identity.bundleID.value_or("-") + ")";
            return text + ", result: " + describe(once);
        };
        ASSERT_TRUE(holdsExactly(once, installed)) << where();
        ASSERT_TRUE(isNormalized(once, capacity.page, std::nullopt)) << where();
        ASSERT_EQ(once.schemaVersion, 1);
        // The same records must match exactly now, so a difference here would mean that the first
        // run left something unsettled.
        EXPECT_EQ(LayoutEngine::reconcile(once, records, capacity.page, names), once) << where();

        // The caller's own normalizing with the folder capacity keeps all that.
        auto shaped = once;
        LayoutEngine::normalize(shaped, capacity.page, capacity.folderPage);
        ASSERT_TRUE(holdsExactly(shaped, installed)) << where();
        // Folder pages have been cut to the folder capacity here. Reconciling once more must not
        // undo that, or the document would change at each scan.
        EXPECT_EQ(LayoutEngine::reconcile(shaped, records, capacity.page, names), shaped) << where();
    }
}
