#include "KestraneCore/LayoutEngine.h"
#include "LayoutNotation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrane;
using namespace kestrane::test;

namespace {

const LayoutEngine::Capacity capacity(4, 3);

std::optional<ItemID> appID(const char* name) { return ItemID::app(app(name)); }

// Hides X from `before`, lets `meanwhile` change the document, shows X again.
std::string hideThenShow(const std::string& before, const std::function<void(LayoutDocument&)>& meanwhile,
                         const std::string& hidden = "X") {
    auto document = layout(before);
    LayoutEngine::hide(apps(hidden), document, capacity);
    meanwhile(document);
    LayoutEngine::unhide(apps(hidden), document, capacity);
    EXPECT_TRUE(document.hidden.empty());
    EXPECT_TRUE(document.hiddenPlaces.empty());
    return describe(document);
}

}  // namespace

TEST(LayoutEngineHiding, ReturnSlot) {
    struct Case {
        std::optional<int> previous;
        std::optional<int> next;
        std::int64_t index;
        std::int64_t slot;
    };
    // The list is 0 1 2 ... 9; an element 99 is not in it.
    const Case cases[] = {
        {2, 6, 0, 6},         // next at most four after previous: right before next
        {2, 7, 0, 3},         // further: right after previous
        {2, 3, 0, 3},
        {6, 2, 0, 7},         // next before previous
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
    EXPECT_EQ(LayoutEngine::returnSlot<int>(std::nullopt, std::nullopt, 3, {}), 0);
}

TEST(LayoutEngineHiding, HidingRecordsTheTopLevelPlace) {
    auto document = layout("A X B");
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A B");
    EXPECT_EQ(document.hidden, apps("X"));
    ASSERT_EQ(document.hiddenPlaces.size(), 1u);
    const auto& place = document.hiddenPlaces[0];
    EXPECT_EQ(place.app, app("X"));
    EXPECT_EQ(place.previous, appID("A"));
    EXPECT_EQ(place.next, appID("B"));
    EXPECT_EQ(place.index, 1);
    EXPECT_FALSE(place.folder || place.previousInFolder || place.nextInFolder || place.indexInFolder);

    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A X B");
}

TEST(LayoutEngineHiding, HidingFromAFolderRecordsBothPlaces) {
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

TEST(LayoutEngineHiding, ShowingAgainFindsTheNearestPlace) {
    const auto insert = [](const char* names, LayoutPosition at) {
        return [=](LayoutDocument& document) {
            for (const auto& identity : apps(names)) LayoutEngine::insert(LayoutItem::app(identity), at, document);
        };
    };
    const auto remove = [](const char* names) {
        return [=](LayoutDocument& document) {
            for (const auto& identity : apps(names)) LayoutEngine::removeApp(identity, document);
        };
    };
    const auto nothing = [](LayoutDocument&) {};

    EXPECT_EQ(hideThenShow("A X B", insert("c b a", {0, 1})), "A a b c | X B");
    EXPECT_EQ(hideThenShow("A X B", insert("d c b a", {0, 1})), "A X a b | c d B");
    EXPECT_EQ(hideThenShow("A X B C", [](LayoutDocument& d) {
                  LayoutEngine::move(ItemID::app(app("B")), LayoutPosition(0, 0), d, capacity);
              }),
              "B A X C");
    EXPECT_EQ(hideThenShow("A X B", remove("A")), "X B");
    // Both neighbours gone: the old flat index, or the end when that lies past it.
    EXPECT_EQ(hideThenShow("P Q A X B R S", remove("A B")), "P Q R X | S");
    EXPECT_EQ(hideThenShow("P Q A X B", remove("A B Q")), "P X");
    EXPECT_EQ(hideThenShow("X A B", nothing), "X A B");
    EXPECT_EQ(hideThenShow("A B X", nothing), "A B X");
    // Two neighbours hidden together come back side by side in their old order.
    EXPECT_EQ(hideThenShow("A X Y B C", nothing, "X Y"), "A X Y B | C");
    // Back into the folder, right before its next neighbour there, whatever page that is on.
    EXPECT_EQ(hideThenShow("A {F: P X N} B C D E",
                           [](LayoutDocument& d) {
                               LayoutEngine::add(apps("C D"), uuidFor("F"), d, capacity);
                               LayoutEngine::moveWithinFolder(apps("C D"), LayoutPosition(0, 1), d, capacity);
                           }),
              "A {F: P C D / X N} B E");
}

TEST(LayoutEngineHiding, AFolderThatGaveWayReturnsTheAppToTheTopLevel) {
    auto document = layout("A {F: P X} B");
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A P B");
    EXPECT_EQ(document.hiddenPlaces[0].folder, uuidFor("F"));
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A P X B");
}

TEST(LayoutEngineHiding, HidingOnlyWhatIsPlaced) {
    // An app at top level and in a folder: only the top-level item goes.
    auto document = layout("X {F: X Q} B");
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "{F: X Q} B");

    // Already hidden and not placed: nothing but the normalizing.
    document = layout("A B C D E |  ");
    document.hidden = apps("Z");
    document.hiddenPlaces = {HiddenPlace{app("Z"), {}, {}, 3, {}, {}, {}, {}}};
    auto expected = document;
    LayoutEngine::normalize(expected, capacity.page, capacity.folderPage);
    LayoutEngine::hide(apps("Z"), document, capacity);
    EXPECT_EQ(document, expected);

    // An empty list still normalizes.
    document = layout("A B C D E");
    LayoutEngine::hide({}, document, capacity);
    EXPECT_EQ(describe(document), "A B C D | E");

    // A placed app with an old place: listed once, the new place replaces the old.
    document = layout("A X B");
    document.hidden = apps("X");
    document.hiddenPlaces = {HiddenPlace{app("X"), {}, {}, 7, {}, {}, {}, {}}, HiddenPlace{app("Y"), {}, {}, 0, {}, {}, {}, {}},
                             HiddenPlace{app("X"), {}, {}, 8, {}, {}, {}, {}}};
    LayoutEngine::hide(apps("X"), document, capacity);
    EXPECT_EQ(document.hidden, apps("X"));
    ASSERT_EQ(document.hiddenPlaces.size(), 2u);
    EXPECT_EQ(document.hiddenPlaces[0].app, app("Y"));
    EXPECT_EQ(document.hiddenPlaces[1].index, 1);
}

TEST(LayoutEngineHiding, ShowingWithoutAPlaceOrNothingHidden) {
    // No place: the end of the last page, or a new page in an empty layout.
    auto document = layout("A B C D | E");
    document.hidden = apps("X");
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
    LayoutEngine::unhide(apps("A Z"), document, capacity);
    EXPECT_EQ(document, original);

    // Given twice, shown once.
    document = layout("A B");
    LayoutEngine::hide(apps("A"), document, capacity);
    LayoutEngine::unhide(apps("A A"), document, capacity);
    EXPECT_EQ(describe(document), "A B");

    // A place whose folder is gone and neighbours gone: the remembered index, limited.
    document = layout("A B C");
    document.hidden = apps("X");
    document.hiddenPlaces = {
        HiddenPlace{app("X"), appID("Gone"), ItemID::folder(uuidFor("Gone")), 1, uuidFor("Gone"), {}, {}, 0}};
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "A X B C");

    document = layout("A B C");
    document.hidden = apps("X");
    document.hiddenPlaces = {HiddenPlace{app("X"), {}, {}, std::numeric_limits<std::int64_t>::min(), {}, {}, {}, {}}};
    LayoutEngine::unhide(apps("X"), document, capacity);
    EXPECT_EQ(describe(document), "X A B C");
}
