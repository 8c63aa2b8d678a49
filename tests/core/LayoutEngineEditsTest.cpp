/*
 * Runs each layout edit on a small document written as text and compares the text of the result.
 * In that notation "|" separates pages, braces hold a folder with its name, and "/" separates the
 * folder's pages. An edit that changes something also repacks the pages to the capacity, while one
 * that finds nothing to do must leave even an untidy document exactly as it was. Many refusal
 * tests therefore start from an over-full page, which would show any repacking.
 */
#include "KestraneCore/LayoutEngine.h"
#include "LayoutNotation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// Four items to a page and three apps to a folder page.
const LayoutEngine::Capacity capacity4(4, 3);
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

std::vector<ItemID> ids(const std::string& names) {
    std::vector<ItemID> out;
    for (const auto& identity : apps(names)) out.push_back(ItemID::app(identity));
    return out;
}

// The pointer leads into the document, so it holds only until that document is edited or replaced.
// Null means that no folder has this name.
const LayoutFolder* folderNamed(const LayoutDocument& document, const std::string& name) {
    for (const auto& page : document.pages) {
        for (const auto& item : page.items) {
            if (item.isFolder() && item.asFolder()->name == name) return item.asFolder();
        }
    }
    return nullptr;
}

}  // namespace

TEST(LayoutEngineEdits, Move) {
    struct Case {
        const char* before;
        const char* moving;
        LayoutPosition to;
        const char* after;
    };
    // Positions count after the moved items are out and the gap is closed. In the first case,
    // taking A out gives "B C D E | F G H", so page 1, slot 0 is in front of F. Several items keep
    // their layout order, not the order given: "C A" lands as A C. Positions past either end go to
    // the last or first place, and the extreme values check that computing them does not overflow.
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

TEST(LayoutEngineEdits, MovingNothingLeavesTheDocumentUntouched) {
    // Not normalized: the over-full page and the empty one stay as they are.
    auto document = layout("A {F: b c} D E F |  ");
    const auto before = document;
    LayoutEngine::move(ItemID::app(app("b")), LayoutPosition(0, 0), document, capacity4);
    LayoutEngine::move(ids("Gone"), LayoutPosition(0, 0), document, capacity4);
    LayoutEngine::move(std::vector<ItemID>{}, LayoutPosition(0, 0), document, capacity4);
    EXPECT_EQ(document, before);
}

TEST(LayoutEngineEdits, MoveAFolderById) {
    auto document = layout("A {F: b c} D");
    // Slot 2 is counted without the folder: A and D remain, so it is the end.
    LayoutEngine::move(ItemID::folder(uuidFor("F")), LayoutPosition(0, 2), document, capacity4);
    EXPECT_EQ(describe(document), "A D {F: b c}");
}

TEST(LayoutEngineEdits, MakeFolderByDropping) {
    auto document = layout("X B A Y");
    const auto id = LayoutEngine::makeFolder(app("B"), app("A"), "Games", document, capacity4);
    ASSERT_TRUE(id);
    // The folder stands where A stood, and the app dropped onto comes before the one dropped.
    EXPECT_EQ(describe(document), "X {Games: A B} Y");
    const auto made = LayoutEngine::folder(*id, document);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->nameIsCustom);

    // Out of a folder of two: its other app takes the folder's place.
    document = layout("{F: p q} C D");
    ASSERT_TRUE(LayoutEngine::makeFolder(app("p"), app("D"), "New", document, capacity4));
    // Taking p out leaves q alone, and a folder of one is replaced by its app. The new folder then
    // takes the place of D.
    EXPECT_EQ(describe(document), "q C {New: D p}");

    // The new folder is cut into pages of the folder capacity.
    document = layout("A B C D");
    ASSERT_TRUE(LayoutEngine::makeFolder(app("D"), app("A"), "X", document, LayoutEngine::Capacity(4, 1)));
    EXPECT_EQ(describe(document), "{X: A / D} B C");
}

TEST(LayoutEngineEdits, MakeFolderByDroppingRefusals) {
    // Five items on the first page and an empty second page: a refused edit must not tidy up
    // either.
    const auto original = layout("A B {F: c d} E F |  ");
    struct Case {
        const char* dropping;
        const char* onto;
    };
    // In order: an app onto itself, an app that isn't placed, a target that stands inside a
    // folder, and a target that isn't placed.
    const Case cases[] = {{"A", "A"}, {"Gone", "A"}, {"A", "c"}, {"A", "Gone"}};
    for (const auto& c : cases) {
        auto document = original;
        EXPECT_FALSE(LayoutEngine::makeFolder(app(c.dropping), app(c.onto), "N", document, capacity4));
        EXPECT_EQ(document, original) << c.dropping << " onto " << c.onto;
    }
}

TEST(LayoutEngineEdits, MakeFolderOfApps) {
    struct Case {
        const char* before;
        const char* of;
        const char* after;
    };
    // The folder goes where the first of the apps stands in the layout, and its apps keep layout
    // order. Repeated and unplaced names are ignored. In the third case a leaves F, the new folder
    // goes in front, and F, down to b alone, becomes b.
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
    EXPECT_FALSE(LayoutEngine::makeFolder(apps("A Gone"), "N", document, capacity4));
    // A folder needs two different placed apps; a name given twice counts once.
    EXPECT_FALSE(LayoutEngine::makeFolder(apps("A A"), "N", document, capacity4));
    EXPECT_EQ(document, original);
}

TEST(LayoutEngineEdits, AddToFolder) {
    struct Case {
        const char* before;
        const char* adding;
        const char* after;
    };
    // New apps go to the end in layout order, so "D A" adds A and then D. With three to a folder
    // page, b, c and A fill the first and D opens the second.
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
    LayoutEngine::add(app("b"), uuidFor("F"), document, capacity4);
    // The folder is unknown, so A must not be taken from its place either.
    LayoutEngine::add(app("A"), uuidFor("Elsewhere"), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngineEdits, MoveOutOfFolder) {
    struct Case {
        const char* before;
        const char* leaving;
        LayoutPosition to;
        const char* after;
    };
    // In the first case, slot 2 is counted with the folder still standing. Emptying the folder
    // removes it and shifts what follows, yet the apps must land between A and D. Apps that are
    // not in a folder stay where they are, like A in the third case. A page beyond the last means
    // the end, even with a negative slot.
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

    const auto original = layout("A {F: b c} D E F");
    auto document = original;
    LayoutEngine::moveOutOfFolder(apps("A D Gone"), LayoutPosition(0, 0), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngineEdits, MoveWithinFolder) {
    struct Case {
        const char* moving;
        LayoutPosition to;
        const char* after;
    };
    // Page and slot become one index in the folder without the moved apps. Taking b out leaves a c
    // d e; page 0, slot 3 and page 1, slot 0 both give index 3, so b lands before e. Larger values
    // mean the end and negative ones the front.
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
    // Here Z comes first and nothing moves, while "e Z" above does move e: the first app given
    // decides which folder is meant.
    LayoutEngine::moveWithinFolder(apps("Z b"), LayoutPosition(0, 0), document, capacity4);
    LayoutEngine::moveWithinFolder(std::vector<AppIdentity>{}, LayoutPosition(0, 0), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngineEdits, Dissolve) {
    auto document = layout("A {F: b c / d e f} G H | I");
    LayoutEngine::dissolve(uuidFor("F"), document, capacity4);
    EXPECT_EQ(describe(document), "A b c d | e f G H | I");

    const auto original = layout("A {F: b c} D E F");
    document = original;
    LayoutEngine::dissolve(uuidFor("Gone"), document, capacity4);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngineEdits, RenameFolder) {
    struct Case {
        std::string name;
        std::string stored;  // empty: unchanged
    };
    // White space is cut from both ends, Unicode kinds included, but kept inside a name. A name
    // that is then empty, or isn't valid UTF-8, is refused.
    const Case cases[] = {
        {"  Games \n", "Games"},
        {"\xE3\x80\x80" "Spiele" "\xC2\x85\xE2\x80\xA8", "Spiele"},  // ideographic space, NEL, line separator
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
        // After a refusal, the folder must still be found under its old name F.
        const auto* folder = folderNamed(document, c.stored.empty() ? "F" : c.stored);
        ASSERT_NE(folder, nullptr) << c.name;
        EXPECT_EQ(folder->nameIsCustom, !c.stored.empty()) << c.name;
    }

    const auto original = layout("A {F: b c}");
    auto document = original;
    LayoutEngine::renameFolder(uuidFor("Gone"), "Name", document);
    EXPECT_EQ(document, original);
}

TEST(LayoutEngineEdits, RenameApp) {
    LayoutDocument document = layout("A B");
    document.renamed = {{app("A"), "First"}, {app("B"), "Bee"}, {app("A"), "Again"}};

    LayoutEngine::rename(app("A"), std::string("  Mine  "), document);
    // Renaming drops both old entries for A and appends one new entry, so it also clears
    // duplicates and moves A behind B.
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("B"), "Bee"}, {app("A"), "Mine"}}));
    LayoutEngine::rename(app("B"), std::string("Buzz"), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("A"), "Mine"}, {app("B"), "Buzz"}}));

    // Not valid UTF-8: everything stays, the old name included.
    LayoutEngine::rename(app("A"), std::string("\xC3("), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("A"), "Mine"}, {app("B"), "Buzz"}}));

    // No name and a name of nothing but white space both remove the entry.
    LayoutEngine::rename(app("A"), std::nullopt, document);
    LayoutEngine::rename(app("B"), std::string(" \n "), document);
    EXPECT_TRUE(document.renamed.empty());

    // The app need not be placed; renaming never normalizes.
    document = layout("A B C D E F |  ");
    const auto pages = document.pages;
    LayoutEngine::rename(app("Elsewhere"), std::string("X"), document);
    EXPECT_EQ(document.renamed, (std::vector<RenamedApp>{{app("Elsewhere"), "X"}}));
    // The first page holds six items and the second none, so a repack would show here.
    EXPECT_EQ(document.pages, pages);
}
