/*
 * Checks how a stored layout document becomes the pages of a grid, for the main grid and for an
 * open folder. A test builds a document from the layout notation, appends custom names to it, and
 * pairs it with a small set of app records reached through two lookup callbacks. The resulting
 * pages are flattened into one string, so a wrong order, page break, title or uninstall mark shows
 * up as a text difference. The record set has to stay alive during the call, because the callbacks
 * read from it.
 */
#include "Kestrane/layout/GridPages.h"
#include "core/LayoutNotation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kestrane;
using test::app;

namespace {

// The apps of a list by name: every name in `names`, "-" before a name makes it unavailable.
struct List {
    std::map<std::string, AppRecord> records;
    std::set<std::string> uninstallable;

    // A leading "-" is stripped before the name becomes the key, so "-B" is looked up as "B" with
    // isAvailable false. The names in `removable` are stored as given, without a check that a
    // record exists for them.
    List(const std::string& names, const std::string& removable) {
        for (auto name : test::words(names)) {
            const bool unavailable = name.front() == '-';
            if (unavailable) name.erase(0, 1);
            AppRecord record;
            record.identity = app(name);
            record.displayName = name;
            record.isAvailable = !unavailable;
            records.emplace(name, std::move(record));
        }
        for (const auto& name : test::words(removable)) uninstallable.insert(name);
    }

    // Both callbacks capture `this`, and the first returns a pointer into `records`, so neither
    // may be used after the List is gone. A null pointer stands for an app without a record.
    GridPages::Records lookup() const {
        return {[this](const AppIdentity& identity) -> const AppRecord* {
                    const auto found = records.find(test::nameOf(identity));
                    return found == records.end() ? nullptr : &found->second;
                },
                [this](const AppIdentity& identity) {
                    // An app without a record is not uninstallable, even when its name was listed
                    // as removable.
                    const auto name = test::nameOf(identity);
                    return records.contains(name) && uninstallable.contains(name);
                }};
    }
};

// Pages in the layout notation with the shown titles; "*" after an item that offers uninstalling.
std::string describePages(const GridView::Pages& pages) {
    // A space goes before each item, not between items, so a trailing empty page ends in a bare
    // "|". A folder's inner page breaks are not shown: "{Games: c d / e}" comes out as "{Games: c
    // d e}".
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += " |";
        for (const auto& item : pages[p]) {
            out += ' ';
            if (const auto* folder = item.folderContent()) {
                out += '{' + item.title.toStdString() + ':';
                for (const auto& member : folder->apps) out += ' ' + member.displayName;
                out += '}';
            } else {
                out += item.title.toStdString() + (item.canUninstall ? "*" : "");
            }
        }
    }
    return out;
}

// Entries are appended without merging, so naming an app twice leaves two entries in the document,
// which the tests of the first-entry rule need.
LayoutDocument withNames(LayoutDocument document, const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [name, custom] : names) document.renamed.push_back({app(name), custom});
    return document;
}

}  // namespace

TEST(GridPages, MainGridPagesFromTheDocumentRecordsAndNames) {
    struct Case {
        const char* what;
        std::string layout;
        std::string list;
        std::string uninstallable;
        std::vector<std::pair<std::string, std::string>> names;
        LayoutOrder order;
        std::int64_t capacity;
        std::string expected;
    };
    // In the capacity case, sorting "D {Games: a} | B C" by name gives B, C, D, Games; cut into
    // pages of two, that is "B C | D {Games: a}". The stored page break does not survive sorting,
    // whereas custom order keeps it.
    const std::vector<Case> cases = {
        {"the stored pages as they stand",
         "A B {Games: c d / e} | F",
         "A B c d e F",
         "",
         {},
         LayoutOrder::custom,
         4,
         " A B {Games: c d e} | F"},
        {"apps without a record are left out, in folders too, empty pages stay",
         "A B {Games: c d} | F",
         "A d",
         "",
         {},
         LayoutOrder::custom,
         4,
         " A {Games: d} |"},
        {"an empty document has no pages", "", "A", "", {}, LayoutOrder::custom, 4, ""},
        {"custom names replace display names; the first entry counts",
         "A B",
         "A B",
         "",
         {{"B", "Bee"}, {"B", "Second"}},
         LayoutOrder::custom,
         4,
         " A Bee"},
        {"uninstalling only for available apps whose verdict allows it",
         "A B C",
         "A -B C",
         "A B",
         {},
         LayoutOrder::custom,
         4,
         " A* B C"},
        {"sorted by name into pages of the capacity",
         "D {Games: a} | B C",
         "D a B C",
         "",
         {},
         LayoutOrder::nameAscending,
         2,
         " B C | D {Games: a}"},
        {"sorting uses the custom names",
         "A B C",
         "A B C",
         "",
         {{"A", "Zed"}},
         LayoutOrder::nameAscending,
         4,
         " B C Zed"},
        {"sorted descending", "A B C", "A B C", "", {}, LayoutOrder::nameDescending, 4, " C B A"},
    };
    for (const auto& c : cases) {
        const List list(c.list, c.uninstallable);
        const auto document = withNames(test::layout(c.layout), c.names);
        EXPECT_EQ(describePages(GridPages::main(document, list.lookup(), c.order, c.capacity)), c.expected) << c.what;
    }
}

TEST(GridPages, SortedByUseAsksTheUsage) {
    const List list("A B C", "");
    GridPages::Usage usage;
    // With counts of 7 for B, 3 for C and none for A, the expected order is B C A: an app without
    // a count comes after those that have one.
    usage.useCount = [](const AppIdentity& identity) -> std::optional<std::int64_t> {
        const auto name = test::nameOf(identity);
        if (name == "B") return 7;
        if (name == "C") return 3;
        return std::nullopt;
    };
    EXPECT_EQ(describePages(GridPages::main(test::layout("A B C"), list.lookup(), LayoutOrder::mostUsed, 4, usage)),
              " B C A");
}

TEST(GridPages, FolderGridPagesFromItsMembers) {
    struct Case {
        const char* what;
        std::string folder;
        std::string list;
        std::string uninstallable;
        std::vector<std::pair<std::string, std::string>> names;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"page by page", "a b / c", "a b c", "", {}, " a b | c"},
        {"members without a record are left out, their page stays", "a / b", "a", "", {}, " a |"},
        {"custom names and uninstalling as in the main grid", "a b", "a b", "b", {{"a", "Alpha"}}, " Alpha b*"},
    };
    for (const auto& c : cases) {
        const List list(c.list, c.uninstallable);
        const auto folder = test::folder("Games", c.folder);
        // The document contributes the custom names here, while the members and their page breaks
        // come from the folder passed beside it.
        const auto document = withNames(test::layout("{Games: " + c.folder + "}"), c.names);
        EXPECT_EQ(describePages(GridPages::folder(folder, document, list.lookup())), c.expected) << c.what;
    }
}

TEST(GridPages, CustomNamesKeepTheFirstEntryOfAnApp) {
    // Three entries cover two apps; the second entry for A must neither replace "One" nor add to
    // the size.
    const auto document = withNames(LayoutDocument(), {{"A", "One"}, {"B", "Bee"}, {"A", "Two"}});
    const auto names = GridPages::customNames(document);
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names.at(app("A")), "One");
    EXPECT_EQ(names.at(app("B")), "Bee");
}
