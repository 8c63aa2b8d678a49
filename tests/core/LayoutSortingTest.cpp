/*
 * Checks how LayoutSorting::pages() orders a layout and deals it out to pages again. The tests
 * write layouts in the test notation and supply names, dates and use counts through Facts;
 * sorted() turns both into one call and gives the result back as text to compare. Besides the
 * orders themselves, the expected results fix how ties, folders and items without data rank.
 */
#include "KestraneCore/layout/LayoutSorting.h"
#include "LayoutNotation.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <unordered_set>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;

namespace {

// A fixed locale keeps the expected orders independent of the machine's settings.
const LocalizedComparator names("en_US");
const Date sortingNow = Date(std::chrono::hours(24 * 365 * 50));

// Keys read from small tables keyed by app name; an app's name key is its own name unless
// the table gives another.
struct Facts {
    std::map<std::string, std::string> name;
    std::map<std::string, Date> added;
    std::map<std::string, Date> opened;
    std::map<std::string, std::int64_t> uses;

    // The returned functions read this object's tables through the captured pointer, so the Facts
    // must outlive the Keys.
    LayoutSorting::Keys keys() const {
        return LayoutSorting::Keys(
            [this](const AppIdentity& a) {
                const auto found = name.find(nameOf(a));
                return found == name.end() ? nameOf(a) : found->second;
            },
            [this](const AppIdentity& a) { return lookup(added, a); },
            [this](const AppIdentity& a) { return lookup(opened, a); },
            [this](const AppIdentity& a) -> std::optional<std::int64_t> {
                const auto found = uses.find(nameOf(a));
                if (found == uses.end()) return std::nullopt;
                return found->second;
            });
    }

    static std::optional<Date> lookup(const std::map<std::string, Date>& table, const AppIdentity& a) {
        const auto found = table.find(nameOf(a));
        // Unknown is returned as no date, not as the epoch, so undated apps can be ranked apart.
        if (found == table.end()) return std::nullopt;
        return found->second;
    }
};

std::string sorted(const std::string& text, LayoutOrder order, std::int64_t capacity, const Facts& facts = {}) {
    const auto document = layout(text);
    // The copy shows that sorting leaves the given document unchanged.
    const auto copy = document;
    const auto pages = LayoutSorting::pages(document, order, capacity, facts.keys(), names);
    EXPECT_EQ(document, copy);
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) out += (p > 0 ? " | " : "") + describe(pages[p]);
    return out;
}

}  // namespace

TEST(LayoutSorting, CustomKeepsTheStoredPages) {
    // The page of two stays whole although the capacity is 1, and the empty page is kept.
    EXPECT_EQ(sorted("B A |  ", LayoutOrder::custom, 1), "B A | ");
    for (const auto order : LayoutOrder::allCases()) EXPECT_EQ(sorted("", order, 4), "") << order.rawValue();
}

TEST(LayoutSorting, ByName) {
    // A capacity of 0 acts like 1.
    EXPECT_EQ(sorted("C A | B", LayoutOrder::nameAscending, 0), "A | B | C");
    EXPECT_EQ(sorted("G F E | D C B A", LayoutOrder::nameAscending, 3), "A B C | D E F | G");
    // A folder sorts by its own name; its apps keep their order.
    EXPECT_EQ(sorted("Zed {Games: z a} Alpha", LayoutOrder::nameAscending, 8), "Alpha {Games: z a} Zed");
    Facts numbers;
    numbers.name = {{"ten", "App 10"}, {"two", "App 2"}};
    // Digits compare as numbers, 2 before 10; character by character 10 would come first.
    EXPECT_EQ(sorted("ten two", LayoutOrder::nameAscending, 8, numbers), "two ten");
    EXPECT_EQ(sorted("two ten", LayoutOrder::nameDescending, 8, numbers), "ten two");
    // The same name keeps the stored order, in both directions.
    Facts same;
    same.name = {{"p", "Same"}, {"q", "Same"}, {"r", "Other"}};
    EXPECT_EQ(sorted("q r p", LayoutOrder::nameDescending, 8, same), "q p r");
    EXPECT_EQ(sorted("q r p", LayoutOrder::nameAscending, 8, same), "r q p");
}

TEST(LayoutSorting, ByDate) {
    Facts facts;
    facts.added = {{"Old", sortingNow - 48h}, {"New", sortingNow}};
    // Undated last in both directions, and among themselves by name ascending.
    EXPECT_EQ(sorted("Beta New Alpha Old", LayoutOrder::addedNewest, 8, facts), "New Old Alpha Beta");
    EXPECT_EQ(sorted("Beta New Alpha Old", LayoutOrder::addedOldest, 8, facts), "Old New Alpha Beta");

    facts.opened = {{"b", sortingNow}, {"a", sortingNow}, {"y", sortingNow - 24h}, {"x", sortingNow - 24h * 365}};
    // Equal dates fall back to the name, not to the stored order b a.
    EXPECT_EQ(sorted("b a", LayoutOrder::openedNewest, 8, facts), "a b");
    // A folder counts as opened at its apps' latest date; one without dates has none.
    EXPECT_EQ(sorted("{F: x y} {G: p q} c", LayoutOrder::openedNewest, 8, facts), "{F: x y} c {G: p q}");
    facts.opened["c"] = sortingNow - 2h;
    EXPECT_EQ(sorted("{F: x y} {G: p q} c", LayoutOrder::openedNewest, 8, facts), "c {F: x y} {G: p q}");
    // c at two hours is newer than F at one day, so it led F above and follows it here, while
    // undated G stays last.
    EXPECT_EQ(sorted("{F: x y} {G: p q} c", LayoutOrder::openedOldest, 8, facts), "{F: x y} c {G: p q}");
}

TEST(LayoutSorting, MostUsed) {
    Facts facts;
    facts.uses = {{"a", 3},
                  {"c", 4},
                  {"Single", 6},
                  {"Zero", 0},
                  {"Big", std::numeric_limits<std::int64_t>::max()},
                  {"Bigger", std::numeric_limits<std::int64_t>::max()}};
    // F totals 3 + 0 + 4 = 7 and beats Single at 6, with b counting as 0 for lack of data. None
    // and Zero tie at 0, so the name decides.
    EXPECT_EQ(sorted("Single {F: a b c} Zero None", LayoutOrder::mostUsed, 8, facts), "{F: a b c} Single None Zero");
    // Sums saturate instead of wrapping round to a negative count.
    EXPECT_EQ(sorted("Single {H: Big Bigger}", LayoutOrder::mostUsed, 8, facts), "{H: Big Bigger} Single");
}
