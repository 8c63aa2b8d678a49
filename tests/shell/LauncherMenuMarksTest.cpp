// How the launcher menu marks what is chosen: one mark per chosen row, and the marks of a
// choice among several where one of several is chosen.
#include "Kestrane/menus/LauncherMenu.h"
#include "MenuActions.h"
#include "ShellApplication.h"
#include "support/TemporaryDirectory.h"

#include <QActionGroup>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

namespace kestrane {
namespace {

class LauncherMenuMarksTest : public ::testing::Test {
protected:
    LauncherMenuMarksTest() : preferences(UserDefaults(temp / "defaults", "Kestrane", {})) {
        test::ensureShellApplication();
    }
    LauncherMenu::Actions actions() {
        LauncherMenu::Actions a;
        a.openSettings = [] {};
        a.checkForUpdates = [] {};
        return a;
    }
    // The leading part of a row: where its icon is, and where a style marks a checked one.
    QImage leading(LayoutOrder order, const char* title) {
        preferences.setLayoutOrder(order);
        auto menu = LauncherMenu::make(preferences, actions());
        menu->ensurePolished();
        menu->adjustSize();
        const QImage image = menu->grab().toImage();
        const QRect row = menu->actionGeometry(test::findAction(*menu, title));
        return image.copy(QRect(row.left(), row.top(), row.height() + 8, row.height()));
    }

    test::TemporaryDirectory temp;
    Preferences preferences;
};

TEST_F(LauncherMenuMarksTest, AChosenRowShowsItsIconAsAnyRowDoesWithOneMarkAtItsEnd) {
    const QImage chosen = leading(LayoutOrder::custom, "Custom");
    const QImage other = leading(LayoutOrder::mostUsed, "Custom");
    ASSERT_FALSE(chosen.isNull());
    EXPECT_EQ(chosen, other) << "the chosen row's icon is drawn otherwise (sunken, or with a second mark)";
}

TEST_F(LauncherMenuMarksTest, SortDirectionsAreOneChoiceOfSeveral) {
    preferences.setLayoutOrder(LayoutOrder::nameAscending);
    auto menu = LauncherMenu::make(preferences, actions());
    for (const char* title :
         {"A to Z", "Z to A", "Newest First", "Oldest First", "Most Recent First", "Least Recent First"}) {
        QAction* choice = test::findAction(*menu, title);
        ASSERT_NE(choice, nullptr) << title;
        ASSERT_NE(choice->actionGroup(), nullptr) << title;
        EXPECT_TRUE(choice->actionGroup()->isExclusive()) << title;
    }
    EXPECT_TRUE(test::findAction(*menu, "A to Z")->isChecked());
}

}  // namespace
}  // namespace kestrane
