/*
 * Checks how a stored layout document is brought into line with a list of installed apps. The
 * reconcile tests write a layout as text, build records with record() and records(), pass both to
 * reconcile() and compare the returned document field by field or as describe() text. In that text
 * a space separates items, a bar separates pages, and braces hold a folder as its name, a colon
 * and its apps, with a slash between folder pages. The local reconcile() supplies the shared
 * comparator and a page capacity of four, which explains where the expected pages are cut.
 */
#include "KestraneCore/LayoutEngine.h"
#include "LayoutNotation.h"

#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// The locale is fixed here so that the expected orders do not follow the machine's own settings.
// App 2 before App 10, and c between B and d, both depend on this comparator.
const LocalizedComparator names("en_US");

AppRecord record(const AppIdentity& identity, std::string displayName) {
    AppRecord r;
    r.identity = identity;
    r.displayName = std::move(displayName);
    // Copied from the field, because the parameter has already been moved from at this point.
    r.fileName = r.displayName;
    return r;
}

// Records of the apps named, each shown under its own name.
std::vector<AppRecord> records(const std::string& list) {
    std::vector<AppRecord> out;
    // One record per entry, in the order written and without merging, so a test can hand over an
    // unsorted list or one with repeats.
    for (const auto& identity : apps(list)) out.push_back(record(identity, nameOf(identity)));
    return out;
}

// The capacity is that of a page. No folder capacity is passed on, so folder pages keep their own
// cuts: F with pages b, c and d that loses c ends as b / d, not as one page.
LayoutDocument reconcile(const LayoutDocument& document, const std::vector<AppRecord>& scanned,
                         std::int64_t capacity = 4) {
    return LayoutEngine::reconcile(document, scanned, capacity, names);
}

}  // namespace

// The input lists the system Safari first and App 10 before App 2, so an unsorted result would
// fail. Numbers within names compare by value, and the two records with equal names and bundle
// identifiers are put in order by path.
TEST(LayoutEngineScans, SortedForDisplay) {
    const auto sorted = LayoutEngine::sortedForDisplay(
        {record(AppIdentity("s", "/System/Applications/Safari.app"), "Safari"), record(app("ten"), "App 10"),
         record(AppIdentity("s", "/Applications/Safari.app"), "Safari"), record(app("two"), "App 2")},
        names);
    std::vector<std::string> paths;
    for (const auto& r : sorted) paths.push_back(r.identity.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Applications/two.app", "/Applications/ten.app",
                                               "/Applications/Safari.app", "/System/Applications/Safari.app"}));
}

TEST(LayoutEngineScans, Alphabetical) {
    // Five sorted names at a capacity of two are cut into runs of 2, 2 and 1. Upper and lower case
    // are mixed on purpose: a plain byte order would put E before c.
    const auto document = LayoutEngine::alphabetical(records("E c A d B"), 2, names);
    EXPECT_EQ(describe(document), "A B | c d | E");
    EXPECT_EQ(document.schemaVersion, 1);
    EXPECT_TRUE(document.hidden.empty() && document.hiddenPlaces.empty() && document.renamed.empty());
    EXPECT_TRUE(LayoutEngine::alphabetical({}, 2, names).pages.empty());
}

TEST(LayoutEngineScans, UnchangedRecordsGiveAnEqualDocument) {
    auto document = layout("A {F: b c / d} E G | I");
    document.hidden = apps("H");
    // The braces fill app, previous, next, index, folder, previousInFolder, nextInFolder and
    // indexInFolder, in that order. The last four stay empty for an app hidden from the top level.
    document.hiddenPlaces = {HiddenPlace{app("H"), ItemID::app(app("A")), ItemID::folder(uuidFor("F")), 1, {}, {}, {}, {}}};
    document.renamed = {{app("b"), "Bee"}};
    // H needs a record too, although it is hidden; without one it would count as vanished.
    const auto scanned = records("A b c d E G H I");
    const auto once = reconcile(document, scanned);
    EXPECT_EQ(once, document);
    EXPECT_EQ(reconcile(once, scanned), once);

    // The version is the sole difference here, so the inequality below shows that comparing
    // documents takes schemaVersion into account.
    document.schemaVersion = 0;
    const auto upgraded = reconcile(document, scanned);
    EXPECT_EQ(upgraded.schemaVersion, 1);
    EXPECT_NE(upgraded, document);
}

// An identity pairs a bundle identifier with a path, so a moved app arrives under a new identity.
// Reconciling has to replace the old identity wherever the document refers to it: in the folder,
// the hidden list, the neighbours in a hidden place and the custom names. One missed spot would
// leave a reference to an app that no record has.
TEST(LayoutEngineScans, AMovedAppKeepsItsSlotFolderHiddenStateAndName) {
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

    EXPECT_EQ(result.pages[0].items[1].asFolder()->apps(), (std::vector<AppIdentity>{after, app("b"), app("c")}));
    EXPECT_EQ(result.hidden, std::vector<AppIdentity>{hiddenAfter});
    ASSERT_EQ(result.hiddenPlaces.size(), 1u);
    EXPECT_EQ(result.hiddenPlaces[0].app, hiddenAfter);
    EXPECT_EQ(result.hiddenPlaces[0].nextInFolder, after);
    EXPECT_EQ(result.renamed, (std::vector<RenamedApp>{{after, "My Foo"}, {hiddenAfter, "My Bar"}}));
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_EQ(result.pages[0].items.size(), 3u);  // nothing joined at the end
}

TEST(LayoutEngineScans, BundleIdentifierPass) {
    // One vanished app of bundle X, two new records of X: the smaller path takes its place.
    LayoutDocument document = layout("A B");
    document.pages[0].items.insert(document.pages[0].items.begin() + 1,
                                   LayoutItem::app(AppIdentity("X", "/Old/X.app")));
    const AppIdentity atA("X", "/Applications/A.app");
    const AppIdentity atB("X", "/Applications/B.app");
    auto scanned = records("A B");
    // The larger path is listed first, so taking the first matching record would give the wrong
    // answer.
    scanned.push_back(record(atB, "X b"));
    scanned.push_back(record(atA, "X a"));
    auto result = reconcile(document, scanned);
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_EQ(result.pages[0].items,
              (std::vector<LayoutItem>{LayoutItem::app(app("A")), LayoutItem::app(atA), LayoutItem::app(app("B")),
                                       LayoutItem::app(atB)}));

    // Two vanished apps of X: the first known one gets the smaller path.
    document = layout("A");
    // 2.app stands before 1.app, which shows that layout order, not the old path, decides who gets
    // the smaller new path. B is not in this layout, so it joins at the end as new.
    document.pages[0].items.push_back(LayoutItem::app(AppIdentity("X", "/Old/2.app")));
    document.pages[0].items.push_back(LayoutItem::app(AppIdentity("X", "/Old/1.app")));
    result = reconcile(document, scanned);
    EXPECT_EQ(result.pages[0].items,
              (std::vector<LayoutItem>{LayoutItem::app(app("A")), LayoutItem::app(atA), LayoutItem::app(atB),
                                       LayoutItem::app(app("B"))}));
}

TEST(LayoutEngineScans, PathPassComesAfterTheBundlePass) {
    const AppIdentity oldFoo("X", "/Applications/Foo.app");
    const AppIdentity newFoo("Y", "/Applications/Foo.app");
    LayoutDocument document;
    document.pages = {LayoutPage{pageID(0), {LayoutItem::app(app("A")), LayoutItem::app(oldFoo), LayoutItem::app(app("B"))}}};

    // The bundle identifier changed where the app stands: the path pass keeps its place.
    auto scanned = records("A B");
    // No record has bundle X yet, so the bundle pass finds nothing for oldFoo and the equal path
    // decides.
    scanned.push_back(record(newFoo, "Foo"));
    auto result = reconcile(document, scanned);
    EXPECT_EQ(result.pages[0].items[1], LayoutItem::app(newFoo));
    EXPECT_EQ(result.pages[0].items.size(), 3u);

    // Another record of X elsewhere wins the place; the Y record joins the end.
    const AppIdentity otherX("X", "/Applications/Other.app");
    scanned.push_back(record(otherX, "Other"));
    result = reconcile(document, scanned);
    EXPECT_EQ(result.pages[0].items, (std::vector<LayoutItem>{LayoutItem::app(app("A")), LayoutItem::app(otherX),
                                                              LayoutItem::app(app("B")), LayoutItem::app(newFoo)}));
}

TEST(LayoutEngineScans, VanishedAppsLeaveFoldersAndPages) {
    struct Case {
        const char* before;
        const char* installed;
        const char* after;
    };
    // With c alone left, the folder gives way to it; with none left, the folder goes. Losing c
    // from b / c / d removes the emptied folder page. Five survivors at a capacity of four make
    // pages of 4 and 1, and K and L fill the page of I J before M opens another.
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

TEST(LayoutEngineScans, HiddenAppsAndTheirPlaces) {
    // On a page and hidden: it stays on the page.
    LayoutDocument document = layout("A X");
    document.hidden = apps("X Y");
    document.hiddenPlaces = {HiddenPlace{app("X"), {}, {}, 1, {}, {}, {}, {}},
                             HiddenPlace{app("Y"), ItemID::app(app("Gone")), ItemID::app(app("A")), 0, {}, {}, {}, {}},
                             HiddenPlace{app("Y"), ItemID::folder(uuidFor("Old")), {}, 0, uuidFor("Old"),
                                         app("Gone"), app("A"), 2}};
    // X stands on the page, so both its hidden entry and its place are dropped. Gone has no
    // record, so references to it are cleared, while references to the folder Old are kept even
    // though the layout has no such folder.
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
    const auto joined = reconcile(onlyHidden, records("H N"));
    EXPECT_EQ(describe(joined), "N");
    EXPECT_EQ(joined.hidden, apps("H"));
}

TEST(LayoutEngineScans, AnAppKnownOnlyByItsCustomNameJoinsAsNewAndKeepsTheName) {
    const AppIdentity oldPath("com.r", "/Applications/R.app");
    const AppIdentity newPath("com.r", "/Applications/Tools/R.app");
    LayoutDocument document = layout("A B");
    document.renamed = {{app("Q"), "Quill"}, {oldPath, "Reader"}};

    // Q and R have names but no slot, so they join at the end together with C. They come in
    // display order, C, Q, R, though the scan lists Q first, and the fifth app opens a second
    // page. The name of R follows it to the new path through the shared bundle identifier.
    auto scanned = records("A B Q C");
    scanned.push_back(record(newPath, "R"));
    const auto result = reconcile(document, scanned);
    EXPECT_EQ(describe(result), "A B C Q | Tools/R");
    EXPECT_EQ(result.renamed, (std::vector<RenamedApp>{{app("Q"), "Quill"}, {newPath, "Reader"}}));
    EXPECT_EQ(reconcile(result, scanned), result);
}

TEST(LayoutEngineScans, NoRecordsDropEverything) {
    LayoutDocument document = layout("A {F: b c}");
    // Starting from version 0 makes the comparison also prove that the version ends at the default
    // value.
    document.schemaVersion = 0;
    document.hidden = apps("H");
    document.hiddenPlaces = {HiddenPlace{app("H"), {}, {}, 0, {}, {}, {}, {}}};
    document.renamed = {{app("A"), "Ay"}};
    EXPECT_EQ(reconcile(document, {}), LayoutDocument());
}

// The first record of N gives it a slot; the second must find N already placed instead of adding
// it again.
TEST(LayoutEngineScans, ARecordListedTwiceJoinsOnce) {
    const auto result = reconcile(layout("A"), records("A N N"));
    EXPECT_EQ(describe(result), "A N");
}

TEST(LayoutEngineScans, TheDocumentPassedInIsNotChanged) {
    const auto document = layout("A {F: b c} D");
    // The scan lacks c and D, so the result surely differs from the input, and a write to the
    // argument would show up against the untouched document.
    auto copy = document;
    (void)LayoutEngine::reconcile(copy, records("A b"), 4, names);
    EXPECT_EQ(copy, document);
}

TEST(LayoutEngineScans, CanonicallyEqualIdentitiesMatchExactly) {
    // The two paths spell the same é as e plus a combining accent and as one character. They
    // differ byte by byte but must compare equal, or the app would be taken for a vanished one and
    // a new one.
    const AppIdentity decomposed("com.cafe", "/Applications/Cafe\xCC\x81.app");
    const AppIdentity precomposed("com.cafe", "/Applications/Caf\xC3\xA9.app");
    LayoutDocument document;
    document.pages = {LayoutPage{pageID(0), {LayoutItem::app(decomposed), LayoutItem::app(app("B"))}}};
    document.renamed = {{precomposed, "Coffee"}};
    auto scanned = records("B");
    scanned.push_back(record(precomposed, "Café"));
    const auto result = reconcile(document, scanned);
    ASSERT_EQ(result.pages.size(), 1u);
    ASSERT_EQ(result.pages[0].items.size(), 2u);  // matched, not joined as new
    EXPECT_EQ(result.pages[0].items[0].asApp()->path, decomposed.path);  // kept as the document wrote it
    // The name was stored under the other spelling, so this lookup works only if names are matched
    // by canonical equality too.
    EXPECT_EQ(result.customName(decomposed), "Coffee");
}
