/*
 * Checks when two item ids count as the same item.
 */
#include "KestraneCore/layout/ItemID.h"

#include "foundation/Uuid.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kestrane;

TEST(ItemID, AppAndFolderNeverEqualAndCanonicalPathsHashAlike) {
    const Uuid id = Uuid::random();
    // The app's path is the folder id's own text, so only the kind of item can tell the two apart.
    EXPECT_NE(ItemID::app(AppIdentity(std::nullopt, id.string())), ItemID::folder(id));
    const ItemID precomposed = ItemID::app(AppIdentity(std::nullopt, "/Caf\xC3\xA9.app"));
    const ItemID decomposed = ItemID::app(AppIdentity(std::nullopt, "/Cafe\xCC\x81.app"));
    EXPECT_EQ(precomposed, decomposed);
    EXPECT_EQ(std::hash<ItemID>{}(precomposed), std::hash<ItemID>{}(decomposed));
}
