/*
 * Checks the order in which apps are shown. A locale-aware comparator ranks the names, and the
 * path decides only between names it calls equal. The comparator also yields sort keys, which must
 * rank texts exactly as direct comparison does, or a list sorted by key would differ from one
 * sorted by comparing.
 */
#include "KestraneCore/layout/DisplayOrder.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

AppRecord record(std::string name, std::string path) {
    AppRecord r;
    r.displayName = std::move(name);
    r.fileName = r.displayName;
    r.identity = AppIdentity(std::nullopt, std::move(path));
    return r;
}

std::vector<std::string> paths(const std::vector<AppRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.identity.path);
    return out;
}

}  // namespace

TEST(DisplayOrder, NumbersByValueCaseByNameAndTiesByPath) {
    const LocalizedComparator names("en_US");
    // Digit runs count as numbers, so 2 comes before 10 although the character 1 sorts before 2.
    EXPECT_LT(names.compare("App 2", "App 10"), 0);
    EXPECT_NE(names.compare("calendar", "Calendar"), 0);
    EXPECT_EQ(names.compare("Caf\xC3\xA9", "Cafe\xCC\x81"), 0);

    const auto sorted = DisplayOrder::sorted(
        {record("Safari", "/System/Applications/Safari.app"), record("App 10", "/x/10"), record("App 2", "/x/2"),
         record("Safari", "/Applications/Safari.app"), record("calendar", "/z/c"), record("Calendar", "/a/C")},
        names);
    // calendar/Calendar are ordered by name alone, never by path.
    const bool lowerFirst = names.compare("calendar", "Calendar") < 0;
    EXPECT_EQ(paths(sorted),
              (std::vector<std::string>{"/x/2", "/x/10", lowerFirst ? "/z/c" : "/a/C", lowerFirst ? "/a/C" : "/z/c",
                                        "/Applications/Safari.app", "/System/Applications/Safari.app"}));
}

TEST(DisplayOrder, SortKeysAgreeWithTheComparison) {
    const LocalizedComparator names("en_US");
    // The samples mix case, accents, fullwidth letters, two spellings of one accent, empty text
    // and a zero-width space. That last literal is split because the hex escape would otherwise
    // take in the following b.
    const std::vector<std::string> texts = {"App 2",
                                            "App 10",
                                            "app 2",
                                            "Ａｐｐ 2",
                                            "Äpfel",
                                            "Apfel",
                                            "calendar",
                                            "Calendar",
                                            "Caf\xC3\xA9",
                                            "Cafe\xCC\x81",
                                            "",
                                            "Zoo",
                                            "\xE4\xB8\xAD\xE6\x96\x87",
                                            "a\xE2\x80\x8B"
                                            "b",
                                            "ab"};
    for (const auto& a : texts) {
        // Both orders of each pair and each text against itself are tried, which also covers
        // symmetry and equality.
        for (const auto& b : texts) {
            // The key result is exactly -1, 0 or 1 and is compared for equality, so compare must
            // return those values too, not just the right sign.
            const int byKey = names.key(a) < names.key(b) ? -1 : (names.key(a) == names.key(b) ? 0 : 1);
            EXPECT_EQ(byKey, names.compare(a, b)) << a << " vs " << b;
        }
    }
}
