/*
 * Checks that app category identifiers resolve to types with a readable name. Letter case is
 * ignored, but apart from that an identifier has to match in full. The last test joins the two
 * tables: what DesktopCategories returns for a main category must be known to UniformType.
 */
#include "KestraneCore/catalog/DesktopCategories.h"
#include "workspace/UniformType.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(UniformType, AppCategoriesHaveTheirNames) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"public.app-category.games", "Games"},
        {"public.app-category.graphics-design", "Graphics & Design"},
        {"public.app-category.developer-tools", "Developer Tools"},
        {"Public.App-Category.Productivity", "Productivity"},  // identifiers ignore letter case
    };
    for (const auto& [identifier, name] : cases) {
        SCOPED_TRACE(identifier);
        const auto type = UniformType::fromIdentifier(identifier);
        ASSERT_TRUE(type.has_value());
        EXPECT_EQ(type->localizedDescription(), QString(name));
    }
    // The type returns the lower-case form whatever spelling was looked up, so identifiers taken
    // from types compare equal.
    EXPECT_EQ(UniformType::fromIdentifier("Public.App-Category.Games")->identifier(), "public.app-category.games");
}

// Near misses matter here: the bare prefix, one letter too many and a trailing space must not
// match.
TEST(UniformType, UnknownIdentifiersNameNoType) {
    for (const char* identifier :
         {"", "public.app-category", "public.app-category.gamesx", "com.example.kind", "public.app-category.games "}) {
        EXPECT_FALSE(UniformType::fromIdentifier(identifier).has_value()) << identifier;
    }
}

TEST(UniformType, EveryDesktopMainCategoryHasAName) {
    for (const char* category : {"AudioVideo", "Audio", "Video", "Development", "Education", "Game", "Graphics",
                                 "Network", "Office", "Science", "Settings", "System", "Utility"}) {
        SCOPED_TRACE(category);
        const auto identifier = DesktopCategories::categoryUTI({category});
        // Checked separately so that a failure shows which of the two lookups lacks the category.
        ASSERT_TRUE(identifier.has_value());
        const auto type = UniformType::fromIdentifier(*identifier);
        ASSERT_TRUE(type.has_value());
        EXPECT_FALSE(type->localizedDescription().isEmpty());
    }
}
