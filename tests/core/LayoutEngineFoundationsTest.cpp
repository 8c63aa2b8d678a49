/*
 * Checks LayoutEngine's lookups, removal, insertion, chunking, compacting and normalizing on small
 * layouts written as text. In that text "|" parts pages, braces hold a named folder and "/" parts
 * the folder's own pages. layout builds a document from it and describe turns the result back into
 * text, so most checks compare two strings. Identifiers do not show in that text and are compared
 * separately through pageIDs, pageID and uuidFor. The tests share no document, so their order does
 * not matter.
 */
#include "KestraneCore/LayoutEngine.h"
#include "LayoutNotation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// The two ends of the range serve as indexes, positions and a run length, where a plain sum such
// as start plus length would overflow.
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// Identifiers in page order, so one comparison covers the number of pages, their order and their
// identity.
std::vector<Uuid> pageIDs(const LayoutDocument& document) {
    std::vector<Uuid> ids;
    for (const auto& page : document.pages) ids.push_back(page.id);
    return ids;
}

}  // namespace

TEST(LayoutEngineLookups, AnAppOnlyInAFolderHasNoPositionButIsContained) {
    // Page 0 holds A and the folder, page 1 holds E, and d stands on the folder's second page.
    // That makes E (1, 0) and the folder (0, 1).
    const auto document = layout("A {Tools: b c / d} | E");
    EXPECT_EQ(LayoutEngine::position(ItemID::app(app("E")), document), LayoutPosition(1, 0));
    EXPECT_EQ(LayoutEngine::position(ItemID::folder(uuidFor("Tools")), document), LayoutPosition(0, 1));
    // Only top-level items have a position: d inside the folder gets the same empty answer as Z,
    // which is nowhere. contains tells the two apart.
    EXPECT_FALSE(LayoutEngine::position(ItemID::app(app("d")), document));
    EXPECT_FALSE(LayoutEngine::position(ItemID::app(app("Z")), document));

    const auto containing = LayoutEngine::folder(app("d"), document);
    ASSERT_TRUE(containing);
    EXPECT_EQ(containing->name, "Tools");
    EXPECT_FALSE(LayoutEngine::folder(app("A"), document));
    EXPECT_EQ(LayoutEngine::folder(uuidFor("Tools"), document), containing);
    EXPECT_FALSE(LayoutEngine::folder(uuidFor("Nope"), document));

    EXPECT_TRUE(LayoutEngine::contains(app("d"), document));
    EXPECT_TRUE(LayoutEngine::contains(app("A"), document));
    EXPECT_FALSE(LayoutEngine::contains(app("Z"), document));
}

TEST(LayoutEngineLookups, InLayoutOrderPutsAFolderBeforeItsAppsAndKeepsDuplicates) {
    const auto document = layout("X {F: a b} Y | a");
    // Writes any folder as "folder", which is unambiguous here because the layout has just one.
    const auto order = [&](std::vector<ItemID> ids) {
        std::vector<std::string> out;
        for (const auto& id : LayoutEngine::inLayoutOrder(ids, document)) {
            out.push_back(id.isApp() ? nameOf(*id.appIdentity()) : "folder");
        }
        return out;
    };
    const ItemID folderID = ItemID::folder(uuidFor("F"));
    // Both argument orders give the same result, since the order comes from the document and not
    // from the list. An identifier that stands nowhere drops out.
    EXPECT_EQ(order({ItemID::app(app("b")), folderID}), (std::vector<std::string>{"folder", "b"}));
    EXPECT_EQ(order({folderID, ItemID::app(app("b"))}), (std::vector<std::string>{"folder", "b"}));
    EXPECT_EQ(order({ItemID::app(app("Gone")), ItemID::app(app("Y"))}), (std::vector<std::string>{"Y"}));
    // Given twice counts once; standing twice (in the folder and on page 1) is listed twice.
    EXPECT_EQ(order({ItemID::app(app("a")), ItemID::app(app("a"))}), (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(order({}).empty());
}

TEST(LayoutEngineFoundations, RemoveAppPrefersTheTopLevelItemThenEmptiesItsFirstFolder) {
    // The top-level a comes after the folder that also holds a, so taking simply the first
    // occurrence would give a different result.
    auto document = layout("{F: a b} a C");
    LayoutEngine::removeApp(app("a"), document);
    EXPECT_EQ(describe(document), "{F: a b} C");

    // With a in two folders and not at top level, one call takes it from the first folder and
    // leaves the second alone.
    document = layout("{F: a b / a} {G: a c}");
    LayoutEngine::removeApp(app("a"), document);
    EXPECT_EQ(describe(document), "{F: b /} {G: a c}");  // the emptied folder page stays

    document = layout("{F: a b} C");
    LayoutEngine::removeApp(app("a"), document);
    EXPECT_EQ(describe(document), "{F: b} C");  // a folder of one stays until normalizing

    // Comparing whole documents also covers identifiers, which the text form would not show.
    const auto unchanged = document;
    LayoutEngine::removeApp(app("Z"), document);
    EXPECT_EQ(document, unchanged);
}

TEST(LayoutEngineFoundations, InsertByFlatIndex) {
    struct Case {
        // Counts top-level items across pages: 5 passes the four items of page 0 and then E.
        // Values outside the layout are limited to its start or end.
        std::int64_t index;
        const char* expected;
    };
    const Case cases[] = {
        {4, "A B C D N | E F G H"},  // a page boundary goes to the earlier page
        {5, "A B C D | E N F G H"},
        {100, "A B C D | E F G H N"},
        {-3, "N A B C D | E F G H"},
        {0, "N A B C D | E F G H"},
        {int64Max, "A B C D | E F G H N"},
        {int64Min, "N A B C D | E F G H"},
    };
    for (const auto& c : cases) {
        auto document = layout("A B C D | E F G H");
        // No capacity is passed, so the receiving page simply grows to five items; cutting pages
        // to size is left to normalize.
        LayoutEngine::insert({LayoutItem::app(app("N"))}, c.index, document);
        EXPECT_EQ(describe(document), c.expected) << c.index;
        // Even the extreme indexes neither add a page nor replace one.
        EXPECT_EQ(pageIDs(document), (std::vector<Uuid>{pageID(0), pageID(1)}));
    }

    // A document without pages gets one, and several items go in together in the order given.
    LayoutDocument empty;
    LayoutEngine::insert({LayoutItem::app(app("N")), LayoutItem::app(app("M"))}, 0, empty);
    EXPECT_EQ(describe(empty), "N M");
}

TEST(LayoutEngineFoundations, InsertByPosition) {
    struct Case {
        // A page past the last one means one new page at the end, however far past it lies: pages
        // 2 and 7 give the same result. An index is limited to its page, and negative values count
        // as 0.
        LayoutPosition position;
        const char* expected;
    };
    const Case cases[] = {
        {{7, 2}, "A B C | D E | N"},
        {{2, 0}, "A B C | D E | N"},
        {{0, 99}, "A B C N | D E"},
        {{1, 1}, "A B C | D N E"},
        {{-5, -5}, "N A B C | D E"},
        {{int64Max, int64Max}, "A B C | D E | N"},
    };
    for (const auto& c : cases) {
        auto document = layout("A B C | D E");
        LayoutEngine::insert(LayoutItem::app(app("N")), c.position, document);
        EXPECT_EQ(describe(document), c.expected) << c.position.page << "," << c.position.index;
    }
}

TEST(LayoutEngineFoundations, Chunked) {
    using Runs = std::vector<std::vector<int>>;
    // Every run but the last is full: five elements in runs of two give 2, 2 and 1.
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2, 3, 4, 5}, 2), (Runs{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2, 3}, 3), (Runs{{1, 2, 3}}));
    // Empty input gives no runs at all, not one empty run.
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{}, 3), Runs{});
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2}, int64Max), (Runs{{1, 2}}));
    // Below 1 counts as 1.
    EXPECT_EQ(LayoutEngine::chunked(std::vector<int>{1, 2}, 0), (Runs{{1}, {2}}));
}

TEST(LayoutEngineFoundations, CompactKeepsPageIdentifiersByPosition) {
    // The pages hold 2, 1, 2 and 0 items. Read as one row and cut by two, they give three pages,
    // which keep the first three identifiers; the fourth is dropped.
    auto document = layout("A B | C | D E |  ");
    LayoutEngine::compact(document, 2);
    EXPECT_EQ(describe(document), "A B | C D | E");
    EXPECT_EQ(pageIDs(document), (std::vector<Uuid>{pageID(0), pageID(1), pageID(2)}));

    // One page becomes three, so two identifiers must be made. They have to differ from each
    // other, or two pages would share one.
    document = layout("A B C D E F G");
    LayoutEngine::compact(document, 3);
    EXPECT_EQ(describe(document), "A B C | D E F | G");
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(document.pages[0].id, pageID(0));
    EXPECT_NE(document.pages[1].id, pageID(1));
    EXPECT_NE(document.pages[1].id, document.pages[2].id);

    document = layout(" | ");
    LayoutEngine::compact(document, 3);
    EXPECT_TRUE(document.pages.empty());
}

TEST(LayoutEngineFoundations, NormalizeTable) {
    struct Case {
        const char* before;
        std::int64_t capacity;
        // Without a value, folder pages keep their cuts and just the empty ones go, so "a b / / c"
        // becomes "a b / c". With a value the folder's apps are cut anew, so 3 gives "a b c".
        std::optional<std::int64_t> folderCapacity;
        const char* after;
    };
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

TEST(LayoutEngineFoundations, NormalizeKeepsIdentifiersAndIsIdempotent) {
    auto document = layout("A B C D E F | G");
    LayoutEngine::normalize(document, 4, 3);
    EXPECT_EQ(pageIDs(document), (std::vector<Uuid>{pageID(0), pageID(1)}));
    // Whole documents are compared, so a second pass that made fresh page identifiers would fail
    // here although the text looked the same.
    const auto once = document;
    LayoutEngine::normalize(document, 4, 3);
    EXPECT_EQ(document, once);

    // Five top-level items at two per page need three pages, two of them new. The second pass has
    // to keep the identifiers made by the first.
    auto folders = layout("{F: a b / c} {G: d e f g h} X Y Z");
    LayoutEngine::normalize(folders, 2, std::nullopt);
    const auto onceFolders = folders;
    LayoutEngine::normalize(folders, 2, std::nullopt);
    EXPECT_EQ(folders, onceFolders);
    EXPECT_EQ(folders.pages[0].items[0].asFolder()->id, uuidFor("F"));
}

TEST(LayoutEngineFoundations, CapacityBelowOneCountsAsOne) {
    // Both 0 and -4 count as 1, so three top-level items take three pages and the folder's two
    // apps take two folder pages.
    auto document = layout("A B {F: c d}");
    LayoutEngine::normalize(document, 0, -4);
    EXPECT_EQ(describe(document), "A | B | {F: c / d}");
}
