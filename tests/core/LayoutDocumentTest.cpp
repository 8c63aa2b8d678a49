/*
 * Checks looking up custom names and collecting the placed apps of a document.
 */
#include "KestraneCore/layout/LayoutDocument.h"

#include "KestraneCore/layout/LayoutFolder.h"
#include "KestraneCore/layout/LayoutItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kestrane;

TEST(LayoutDocument, CustomNameAndAllApps) {
    const AppIdentity a(std::nullopt, "/A.app");
    const AppIdentity aWithID("com.a", "/A.app");
    LayoutDocument document;
    // The first of two entries for one app wins. The same path with an id is another identity, and
    // its empty name is returned as such, not as "no name".
    document.renamed = {{a, "First"}, {a, "Second"}, {aWithID, ""}};
    EXPECT_EQ(document.customName(a), "First");
    EXPECT_EQ(document.customName(aWithID), "");
    EXPECT_EQ(document.customName(AppIdentity("com.b", "/A.app")), std::nullopt);

    document.hidden = {a};
    EXPECT_TRUE(document.allApps().empty());
    const AppIdentity b(std::nullopt, "/B.app"), c(std::nullopt, "/C.app");
    document.pages = {
        LayoutPage{Uuid::random(), {LayoutItem::folder(LayoutFolder{Uuid::random(), "F", false, {{a, b}, {}, {c}}})}}};
    // Apps come in layout order, straight across the folder's empty middle page; being hidden does
    // not leave a out once it is placed.
    EXPECT_EQ(document.allApps(), (std::vector<AppIdentity>{a, b, c}));
    EXPECT_TRUE(LayoutFolder{}.apps().empty());
}
