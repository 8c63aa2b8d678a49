/*
 * Pins which app category identifier a desktop category yields, first one name at a time from a
 * table, then for whole lists. Names that are not main categories, or that differ in case, yield
 * nothing.
 */
#include "KestraneCore/catalog/DesktopCategories.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kestrane;

TEST(DesktopCategories, MainCategoriesNameTheAppCategory) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> table{
        {"AudioVideo", "public.app-category.entertainment"},
        {"Audio", "public.app-category.music"},
        {"Video", "public.app-category.video"},
        {"Development", "public.app-category.developer-tools"},
        {"Education", "public.app-category.education"},
        {"Game", "public.app-category.games"},
        {"Graphics", "public.app-category.graphics-design"},
        {"Network", "public.app-category.social-networking"},
        {"Office", "public.app-category.productivity"},
        {"Science", "public.app-category.education"},
        {"Settings", "public.app-category.utilities"},
        {"System", "public.app-category.utilities"},
        {"Utility", "public.app-category.utilities"},
        {"TextEditor", std::nullopt},
        {"GNOME", std::nullopt},
        {"game", std::nullopt},
        {"X-Game", std::nullopt},
    };
    for (const auto& [category, identifier] : table) {
        // The name is passed as a list of one, and printed on failure because all rows fail at
        // this same line.
        EXPECT_EQ(DesktopCategories::categoryUTI({category}), identifier) << category;
    }
    // GTK and TextEditor yield nothing, so Office, the first that does, wins over Utility.
    EXPECT_EQ(DesktopCategories::categoryUTI({"GTK", "TextEditor", "Office", "Utility"}),
              "public.app-category.productivity");
    EXPECT_EQ(DesktopCategories::categoryUTI({}), std::nullopt);
}
