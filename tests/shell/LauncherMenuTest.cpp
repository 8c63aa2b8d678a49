// The launcher menu in its two forms, and the tray icon that shows it; drawn into a PNG with
// KESTRANE_SNAPSHOTS set to a folder.
#include "Kestrane/menus/LauncherMenu.h"
#include "desktop/WidgetPalette.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "Kestrane/menus/MenuBarItem.h"
#include "MenuActions.h"
#include "ShellApplication.h"
#include "support/TemporaryDirectory.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// "Title", "-" for a separator, "#Header" for a section, "[x] Title" when checked, with its
// submenu's lines after " > ".
std::vector<std::string> describeMoreMenu(const QMenu& menu) {
    std::vector<std::string> lines;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            // A separator that carries text is a section heading, so the text alone tells the two
            // kinds apart.
            lines.push_back(action->text().isEmpty() ? "-" : "#" + action->text().toStdString());
            continue;
        }
        std::string text = (action->isChecked() ? "[x] " : "") + action->text().toStdString();
        if (!action->shortcut().isEmpty()) text += " (" + action->shortcut().toString().toStdString() + ")";
        if (QMenu* submenu = action->menu()) {
            // The submenu's rows are joined onto their parent's single line, as in "Name > A to Z
            // > Z to A"; a checked row in there keeps its own "[x] " after the " > ".
            for (const auto& line : describeMoreMenu(*submenu)) text += " > " + line;
        }
        lines.push_back(text);
    }
    return lines;
}

class LauncherMenuTest : public ::testing::Test {
protected:
    LauncherMenuTest() : preferences(UserDefaults(temp / "defaults", "Kestrane", {})) {
        test::ensureShellApplication();
    }

    // The tray form differs only in having open and quit set. Every callback just appends a word
    // to calls, so a test can check which ones ran and in what order. They capture the fixture, so
    // a menu built from them must not be triggered after the test ends.
    LauncherMenu::Actions actions(bool tray) {
        LauncherMenu::Actions a;
        if (tray) {
            a.open = [this] { calls.push_back("open"); };
            a.quit = [this] { calls.push_back("quit"); };
        }
        a.openSettings = [this] { calls.push_back("settings"); };
        a.checkForUpdates = [this] { calls.push_back("updates"); };
        return a;
    }

    // Has to stay above preferences: members are initialised in declaration order, and the
    // defaults are given a path inside this folder.
    test::TemporaryDirectory temp;
    Preferences preferences;
    std::vector<std::string> calls;
};

}  // namespace

// The expected marks on Custom and Paged are the settings of a fresh defaults folder, as nothing
// is set beforehand. The tray form is checked as the same body with two lines put before it and
// two after, so a change to the shared rows is made in one place.
TEST_F(LauncherMenuTest, TheTrayFormAddsOpenAndQuitAroundTheMoreButtonsForm) {
    const std::vector<std::string> body{"Settings… (Ctrl+,)",
                                        "-",
                                        "#Sort By",
                                        "[x] Custom",
                                        "Name > A to Z > Z to A",
                                        "Date Added > Newest First > Oldest First",
                                        "Date Last Opened > Most Recent First > Least Recent First",
                                        "Most Used",
                                        "-",
                                        "#Browsing Style",
                                        "[x] Paged",
                                        "Scroll",
                                        "-",
                                        "Check for Updates…"};
    EXPECT_EQ(describeMoreMenu(*LauncherMenu::make(preferences, actions(false))), body);
    std::vector<std::string> tray{"Open Kestrane", "-"};
    tray.insert(tray.end(), body.begin(), body.end());
    tray.insert(tray.end(), {"-", "Quit Kestrane (Ctrl+Q)"});
    EXPECT_EQ(describeMoreMenu(*LauncherMenu::make(preferences, actions(true))), tray);
}

TEST_F(LauncherMenuTest, MarksShowTheSettingsAndChoicesChangeThem) {
    preferences.setLayoutOrder(LayoutOrder::addedOldest);
    auto menu = LauncherMenu::make(preferences, actions(false));
    EXPECT_FALSE(test::findAction(*menu, "Custom")->isChecked());
    EXPECT_FALSE(test::findAction(*menu, "Name")->isChecked());
    // The chosen order marks two rows: the direction inside the submenu and the submenu's own row
    // in the main menu.
    EXPECT_TRUE(test::findAction(*menu, "Date Added")->isChecked());
    EXPECT_TRUE(test::findAction(*menu, "Oldest First")->isChecked());
    EXPECT_FALSE(test::findAction(*menu, "Newest First")->isChecked());
    EXPECT_FALSE(test::findAction(*menu, "Most Used")->isChecked());

    test::findAction(*menu, "Scroll")->trigger();
    EXPECT_TRUE(preferences.scrollsVertically());
    test::findAction(*menu, "Z to A")->trigger();
    EXPECT_EQ(preferences.layoutOrder(), LayoutOrder::nameDescending);
    // A second menu is built from the changed preferences to see the new marks; nameDescending now
    // marks Name as Date Added was marked before.
    auto next = LauncherMenu::make(preferences, actions(true));
    EXPECT_TRUE(test::findAction(*next, "Scroll")->isChecked());
    EXPECT_FALSE(test::findAction(*next, "Paged")->isChecked());
    EXPECT_TRUE(test::findAction(*next, "Name")->isChecked());

    // Titles are looked up without the shortcut, which only describeMoreMenu appends to the text.
    for (const char* title : {"Open Kestrane", "Settings…", "Check for Updates…", "Quit Kestrane"})
        test::findAction(*next, title)->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "settings", "updates", "quit"}));
}

TEST_F(LauncherMenuTest, TheTrayIconFollowsItsFlag) {
    MenuBarItem item([this] { return LauncherMenu::make(preferences, actions(true)); });
    EXPECT_FALSE(item.isShown());
    item.setShown(true);
    QSystemTrayIcon* first = item.item();
    ASSERT_NE(first, nullptr);
    // Showing an icon that is already shown must keep the same object, not replace it.
    item.setShown(true);
    EXPECT_EQ(item.item(), first);
    EXPECT_EQ(item.item()->contextMenu(), &item.menu());
    item.setShown(false);
    EXPECT_EQ(item.item(), nullptr);
    item.setShown(true);
    // Checked only for being there: comparing it with first would prove nothing, since a new
    // object may get the address of the deleted one.
    EXPECT_NE(item.item(), nullptr);
}

TEST_F(LauncherMenuTest, TheTrayMenusItemsOutliveTheMenuTheyWereBuiltIn) {
    MenuBarItem item([this] { return LauncherMenu::make(preferences, actions(true)); });
    for (int opening = 0; opening < 3; ++opening) {
        // Each opening: the settings of that moment, items (and submenus) that still work after
        // the fresh menu they came from is gone.
        item.menuNeedsUpdate();
        // No event loop runs here, so objects handed to deleteLater would stay alive and hide a
        // dangling item; this deletes them now, before the items are used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(describeMoreMenu(item.menu()), describeMoreMenu(*LauncherMenu::make(preferences, actions(true))));
        test::findAction(item.menu(), "Settings…")->trigger();
        // Alternates Scroll, Paged, Scroll, so the style differs at each opening and a menu that
        // kept its old marks would fail the comparison above on the next round.
        test::findAction(item.menu(), opening % 2 == 0 ? "Scroll" : "Paged")->trigger();
        test::findAction(item.menu(), "Most Recent First")->trigger();
        EXPECT_EQ(preferences.layoutOrder(), LayoutOrder::openedNewest);
        // Puts the order back, so that choosing Most Recent First is a real change in the next
        // round too.
        test::findAction(item.menu(), "Custom")->trigger();
    }
    // One entry per opening: the sort and style rows change preferences and add nothing to calls.
    EXPECT_EQ(calls, (std::vector<std::string>(3, "settings")));
    // The earlier openings' items and submenus are gone, not piled up.
    EXPECT_EQ(item.menu().findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 3);
}

TEST_F(LauncherMenuTest, Snapshot) {
    // An unset variable and an empty one both read as empty, and either skips the test. The folder
    // has to exist already, because QImage::save does not create it and the expectations below
    // would fail.
    const QByteArray folder = qgetenv("KESTRANE_SNAPSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set KESTRANE_SNAPSHOTS to a folder to draw the menu into PNG files";
    // Puts a mark on Date Added and on a row inside it, the one submenu that is drawn below.
    preferences.setLayoutOrder(LayoutOrder::addedNewest);
    // The palette belongs to the whole application, so it is kept for the light pass and put back
    // at the end; the checks in between are EXPECTs, which do not leave the test early.
    const QPalette light = QGuiApplication::palette();
    for (const bool dark : {false, true}) {
        // Set before the menu is made, so that whatever is built or polished in this pass already
        // sees the right colours.
        QGuiApplication::setPalette(dark ? WidgetPalette::dark() : light);
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        auto menu = LauncherMenu::make(preferences, actions(true));
        // The menu is never shown, so the styling and sizing that showing would bring are asked
        // for before it is grabbed.
        menu->ensurePolished();
        menu->adjustSize();
        EXPECT_TRUE(menu->grab().toImage().save(QString::fromUtf8(folder) + QStringLiteral("/launcher-menu") + suffix));
        for (QMenu* submenu : menu->findChildren<QMenu*>()) {
            if (submenu->title() != QStringLiteral("Date Added")) continue;
            submenu->ensurePolished();
            submenu->adjustSize();
            EXPECT_TRUE(submenu->grab().toImage().save(QString::fromUtf8(folder) + QStringLiteral("/launcher-submenu") +
                                                       suffix));
        }
        // Grabbed without being opened, so nothing waits for a click on OK.
        QMessageBox alert(QMessageBox::Information, QString(), QStringLiteral("Kestrane 0.1.0 (812)"), QMessageBox::Ok);
        alert.setInformativeText(
            QStringLiteral("This copy was built from source, so there is nowhere to check for updates. "
                           "Updates come with your system's packages."));
        alert.ensurePolished();
        alert.adjustSize();
        EXPECT_TRUE(alert.grab().toImage().save(QString::fromUtf8(folder) + QStringLiteral("/alert") + suffix));
    }
    QGuiApplication::setPalette(light);
}
