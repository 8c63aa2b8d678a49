// The icon's context menu on an offscreen launcher: the coordinator with its real services over
// a temporary home of app bundles, its layout arranged by the test. The menus are read item by
// item and their items chosen as a click would.
#include "Kestrane/menus/AppActions.h"

#include "Kestrane/launcher/RenameField.h"
#include "Kestrane/shell/AppCoordinator.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "MenuActions.h"
#include "ShellApplication.h"
#include "TemporaryHome.h"
#include "foundation/Process.h"
#include "support/PseudoTranslation.h"
#include "support/TemporaryDirectory.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A menu as text: "Open", "-" for a separator, "(Hide 0 Apps)" for a disabled item, a submenu
// as "Move to Folder > [...]".
std::vector<std::string> describe(const QMenu& menu) {
    // One string per action, in menu order. A submenu is described by the same function and folded
    // into its parent's line, so a whole menu compares as one flat list.
    std::vector<std::string> lines;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.push_back("-");
            continue;
        }
        // Qt writes a literal ampersand in an action's text as "&&", since a single one marks the
        // shortcut letter; it is folded back so the tests can spell names plainly.
        std::string text = action->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
        if (!action->isEnabled()) text = "(" + text + ")";
        if (QMenu* submenu = action->menu()) {
            text += " > [";
            bool first = true;
            for (const auto& line : describe(*submenu)) {
                text += (first ? "" : ", ") + line;
                first = false;
            }
            text += "]";
        }
        lines.push_back(text);
    }
    return lines;
}

// Returns the first visible message box, or null when there is none. Top-level widgets come in no
// promised order, so the tests keep at most one alert up when they call this.
QMessageBox* visibleAlert() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) return box;
    return nullptr;
}

// Presses the button whose text matches exactly, then runs the events so that work the click put
// off is done before the caller looks at the result. Callers do not touch the box again
// afterwards. A missing button fails the test without ending it.
void answer(QMessageBox* box, const QString& button) {
    for (QAbstractButton* candidate : box->buttons())
        if (candidate->text() == button) {
            candidate->click();
            QCoreApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no button " << button.toStdString();
}

// Holds a temporary home, preferences stored beside it and the coordinator over both. Tests first
// make their apps, then call start(), which waits for the layout and swaps the actions' outward
// effects for lists the test can read.
class AppActionsTest : public ::testing::Test {
protected:
    // The application object has to exist before any widget is made; the coordinator, which makes
    // them, comes later in start().
    AppActionsTest() : preferences(UserDefaults(temp / "defaults", "Kestrane", {})) { test::ensureShellApplication(); }

    // The coordinator goes first, while the preferences and home it was built from still exist.
    // Alerts are top-level windows that can still be up then; done() hides each one, so the loop
    // moves on to the next and ends when none is visible.
    ~AppActionsTest() override {
        coordinator.reset();
        while (QMessageBox* box = visibleAlert()) box->done(0);
        QCoreApplication::processEvents();
    }

    // Writes a desktop entry into the temporary home. The id becomes the file name, which is how
    // the favourites refer to an app: "org.example.Editor" is listed there as
    // "org.example.Editor.desktop".
    void entry(const std::string& id, const std::string& name) {
        test::writeFile(temp / "home/.local/share/applications" / (id + ".desktop"),
                        "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n");
    }

    // Starts the coordinator over the apps made so far; the actions report to the test.
    void start(std::size_t apps) {
        // The apps must be on disk before this call, and the count must match exactly: the wait
        // ends when the layout has placed that many, so menus and folder edits have an arrangement
        // to work on.
        coordinator = std::make_unique<AppCoordinator>(home.locations(), preferences);
        coordinator->start(false);
        ASSERT_TRUE(test::processEventsUntil([&] { return coordinator->layout().placedApps().size() == apps; }));
        AppActions& actions = coordinator->actions();
        // A single launch is stored as a list of one name and a joint launch as one list of
        // several, so the outer size counts calls and the inner lists show what each call was
        // given.
        actions.launch = [this](const AppRecord& record) { launched.push_back({record.displayName}); };
        actions.launchSeveral = [this](const std::vector<AppRecord>& records) {
            std::vector<std::string> names;
            for (const auto& record : records) names.push_back(record.displayName);
            launched.push_back(names);
        };
        actions.desktop().showInFileManager = [this](const fs::path& file) {
            shown.push_back("show " + file.string());
        };
        actions.desktop().showInfo = [this](const fs::path& file) { shown.push_back("info " + file.string()); };
        actions.desktop().log = [this](bool, const std::string& line) { logged.push_back(line); };
        // Without a favourites store the menus do not depend on the desktop the tests run under.
        // Tests about favourites set a store of their own after start().
        actions.desktop().favorites = nullptr;
    }

    // Looks up by the app's own name, which stays the same when the layout gives it another:
    // "Beta" is still found after it was renamed "Bravo". The reference points into the layout's
    // list, so copy the record before anything replaces that list.
    const AppRecord& record(const std::string& name) const {
        for (const auto& r : coordinator->layout().records())
            if (r.displayName == name) return r;
        throw std::runtime_error("no app " + name);
    }

    // The title is the app's own name even when the layout has a custom one; the menu takes the
    // custom name from the layout, not from this title.
    GridView::Item item(const std::string& name) const {
        return GridView::Item::app(record(name), QString::fromStdString(name));
    }

    // A folder of the apps, named as given; its id.
    Uuid folder(const std::vector<std::string>& names, const std::string& title) {
        // Needs at least one name, because the new folder is found again through the first app in
        // it. The title is then set on a copy of the document, which takes effect with the commit.
        std::vector<AppIdentity> apps;
        for (const auto& name : names) apps.push_back(record(name).identity);
        coordinator->layout().makeFolder(apps);
        const auto made = LayoutEngine::folder(apps.front(), coordinator->layout().document());
        EXPECT_TRUE(made);
        LayoutDocument document = coordinator->layout().document();
        LayoutEngine::renameFolder(made->id, title, document);
        coordinator->layout().commit(document, false);
        return made->id;
    }

    GridView::Item folderItem(const Uuid& id) const {
        // A snapshot: the folder must exist now, and each of its apps must have a record. The item
        // keeps the id, so a menu built from it can outlast the folder itself.
        const auto stored = LayoutEngine::folder(id, coordinator->layout().document());
        std::vector<AppRecord> apps;
        for (const auto& app : stored->apps()) apps.push_back(*coordinator->layout().record(app));
        return GridView::Item::folder(id, apps, QString::fromStdString(stored->name));
    }

    // Builds a new menu from the present layout on each call, and the caller owns it. In a chain
    // such as findAction(*menu(...))->trigger() the temporary menu lives until the whole statement
    // ends, so the action is still there when triggered.
    std::unique_ptr<QMenu> menu(const std::vector<GridView::Item>& items) { return coordinator->actions().menu(items); }

    // Compares identities, not names. A hidden app still has to be among the layout's records,
    // since record() throws for an unknown one.
    bool isHidden(const std::string& name) const {
        const auto& hidden = coordinator->layout().document().hiddenPlaces;
        return std::any_of(hidden.begin(), hidden.end(),
                           [&](const auto& place) { return place.app == record(name).identity; });
    }

    // The order matters: the home and the preferences are built from this directory, and members
    // are destroyed in reverse, so it is the last of them to go.
    test::TemporaryDirectory temp;
    test::TemporaryHome home{temp};
    Preferences preferences;
    std::unique_ptr<AppCoordinator> coordinator;
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> shown;
    std::vector<std::string> logged;
};

}  // namespace

TEST_F(AppActionsTest, EachKindOfMenuListsItsItemsInOrderWithTheirStates) {
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) home.bundle(name);
    start(4);
    // One folder gives the submenu its second part. "New Folder" needs at least two apps, so it is
    // off for Alpha alone and on for Alpha with Gamma. A folder's entry is off when the chosen
    // apps all lie in it already.
    const Uuid tools = folder({"Gamma", "Delta"}, "Tools");

    // An empty selection gives no menu at all, not an empty one.
    EXPECT_EQ(menu({}), nullptr);
    // An app on a page: no "Use Original Name", no "Move Out of Folder"; a bundle has no
    // desktop-file ID, so no "Add to Favorites" either.
    EXPECT_EQ(describe(*menu({item("Alpha")})),
              (std::vector<std::string>{"Open", "-", "Show in File Manager", "Properties", "Rename…", "-", "Hide",
                                        "Move to Folder > [(New Folder), -, Tools]", "-", "Move to Trash…"}));
    // An app in a folder: its own folder's entry is off, and it can move out.
    EXPECT_EQ(describe(*menu({item("Gamma")})),
              (std::vector<std::string>{"Open", "-", "Show in File Manager", "Properties", "Rename…", "-", "Hide",
                                        "Move to Folder > [(New Folder), -, (Tools)]", "Move Out of Folder", "-",
                                        "Move to Trash…"}));
    // A folder's own menu has neither hiding nor trashing. "Rename" is written without the dots an
    // app's entry has, and the comparison depends on that.
    EXPECT_EQ(describe(*menu({folderItem(tools)})),
              (std::vector<std::string>{"Open", "Rename", "-", "Dissolve Folder"}));
    // Marked apps, one of them in the folder: not all lie in folders, so no moving out.
    EXPECT_EQ(describe(*menu({item("Alpha"), item("Gamma")})),
              (std::vector<std::string>{"Open 2 Apps", "-", "Hide 2 Apps", "Move to Folder > [New Folder, -, Tools]"}));
    // Both apps lie in Tools, so moving there would change nothing and its entry is off, while
    // "Move Out of Folder" now applies to the whole selection.
    EXPECT_EQ(describe(*menu({item("Gamma"), item("Delta")})),
              (std::vector<std::string>{"Open 2 Apps", "-", "Hide 2 Apps", "Move to Folder > [New Folder, -, (Tools)]",
                                        "Move Out of Folder"}));
    // Only folders marked: nothing to act on.
    EXPECT_EQ(describe(*menu({folderItem(tools), folderItem(tools)})),
              (std::vector<std::string>{"(Open 0 Apps)", "-", "(Hide 0 Apps)",
                                        "Move to Folder > [(New Folder), -, (Tools)]"}));

    // A name of the launcher's own: dropping it comes right after "Rename…".
    LayoutDocument named = coordinator->layout().document();
    // LayoutEngine edits the copy; the layout and its menus know nothing of the new name until the
    // commit on the next line.
    LayoutEngine::rename(record("Beta").identity, std::string("Bravo"), named);
    coordinator->layout().commit(named, false);
    const auto beta = describe(*menu({item("Beta")}));
    // Stops the test before the fixed positions below are read from a list that is too short.
    ASSERT_GE(beta.size(), 6u);
    EXPECT_EQ(beta[4], "Rename…");
    EXPECT_EQ(beta[5], "Use Original Name");
}

// Compares the same entry's menu without and with a favourites store, then a bundle's menu with
// the store in place. The one difference allowed is the extra item.
TEST_F(AppActionsTest, AHiddenAppCandidateOffersKeepInDockOnlyWhereTheDesktopKeepsFavourites) {
    home.bundle("Alpha");
    entry("org.example.Editor", "Editor");
    start(2);
    const std::vector<std::string> withoutDock{"Open",
                                               "-",
                                               "Show in File Manager",
                                               "Properties",
                                               "Rename…",
                                               "-",
                                               "Hide",
                                               "Move to Folder > [(New Folder)]",
                                               "-",
                                               "Move to Trash…"};
    EXPECT_EQ(describe(*menu({item("Editor")})), withoutDock);
    // The shell's "command -v" fails when the tool is not installed, and output() then gives no
    // value. The menu without a store has been checked by this point, so that part runs on every
    // machine.
    if (!Process::output({"sh", "-c", "command -v glib-compile-schemas"}, 5s, 4096)) {
        GTEST_SKIP() << "needs glib-compile-schemas (libglib2.0-bin) for the favourites";
    }
    // GSettings reads compiled schemas, not the XML. The schema is copied to a folder of its own
    // because the compiler writes its result next to the source, and the fixtures should stay as
    // they are.
    const fs::path schemas = temp / "schemas";
    fs::create_directories(schemas);
    fs::copy_file(fs::path(KESTRANE_TEST_FIXTURES) / "gsettings/org.gnome.shell.gschema.xml",
                  schemas / "org.gnome.shell.gschema.xml");
    ASSERT_TRUE(Process::output({"glib-compile-schemas", schemas.string()}, 30s, 65536));
    // The keyfile lies in the temporary directory, so the favourites of whoever runs the tests are
    // not touched.
    coordinator->actions().desktop().favorites = DockFavorites::gnome(schemas, temp / "keyfile");
    std::vector<std::string> withDock = withoutDock;
    // Two places before the end is just ahead of the last separator and "Move to Trash…", so the
    // new item follows the "Move to Folder" submenu.
    withDock.insert(withDock.end() - 2, "Add to Favorites");
    EXPECT_EQ(describe(*menu({item("Editor")})), withDock);
    // A bundle cannot be named in the favourites.
    EXPECT_EQ(describe(*menu({item("Alpha")})), withoutDock);
}

TEST_F(AppActionsTest, MoveToTrashFollowsTheVerdictAndStartsAnUninstall) {
    home.bundle("Alpha");
    start(1);
    AppActions& actions = coordinator->actions();
    std::vector<std::string> started;
    // The handler only notes the name, so nothing is removed from disk and the same app can serve
    // every case below.
    actions.uninstall = [&](const AppRecord& record) { started.push_back(record.displayName); };
    struct Case {
        UninstallPlanner::Verdict verdict;
        bool enabled;
        QString tooltip;
    };
    // Needing an administrator does not turn the item off; just the two forbidden verdicts do. Of
    // those, a system app explains itself in a tooltip and a missing app does not.
    const std::vector<Case> cases = {
        {UninstallPlanner::Verdict::allowed(), true, {}},
        {UninstallPlanner::Verdict::needsAdministrator(), true, {}},
        {UninstallPlanner::Verdict::forbidden(UninstallPlanner::Reason::systemApp), false,
         "Apps installed for the whole system cannot be removed here."},
        {UninstallPlanner::Verdict::forbidden(UninstallPlanner::Reason::missing), false, {}},
    };
    for (const auto& c : cases) {
        // Set before the menu is built, because the item's state and tooltip are checked on the
        // finished menu. The lambda refers to this round's case and is replaced in the next round.
        actions.uninstallVerdict = [&](const AppRecord&) { return c.verdict; };
        const auto built = menu({item("Alpha")});
        QAction* trash = test::findAction(*built, QStringLiteral("Move to Trash…"));
        ASSERT_NE(trash, nullptr);
        EXPECT_EQ(trash->isEnabled(), c.enabled);
        // Qt answers toolTip() with the action's text when no tooltip was set, so an empty
        // expectation accepts that too.
        EXPECT_EQ(trash->toolTip() == c.tooltip || (c.tooltip.isEmpty() && trash->toolTip() == trash->text()), true)
            << trash->toolTip().toStdString();
        if (c.enabled) trash->trigger();
    }
    // Two of the four cases are enabled and each was triggered once, hence the name twice.
    EXPECT_EQ(started, (std::vector<std::string>{"Alpha", "Alpha"}));
    // The main grid offers delete badges once the uninstaller is wired.
    EXPECT_TRUE(static_cast<bool>(coordinator->launcher().grid().onUninstall));
}

// Runs through the operations on one layout, each step starting from what the one before left. The
// order of the blocks therefore matters: dissolving Tools, for example, has to come after Alpha
// has been in and out of it.
TEST_F(AppActionsTest, ChoosingAnItemRunsItsOperationOnce) {
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Echo"}) home.bundle(name);
    start(5);
    const Uuid tools = folder({"Gamma", "Delta"}, "Tools");
    // Copied at the start, so the later comparisons do not depend on where the layout keeps its
    // records.
    const std::string alphaPath = record("Alpha").identity.path;

    test::findAction(*menu({item("Alpha")}), "Open")->trigger();
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"Alpha"}}));
    test::findAction(*menu({item("Alpha"), item("Beta")}), "Open 2 Apps")->trigger();
    // Both apps arrive in one call. With the single launch before it that makes two calls, not
    // three.
    EXPECT_EQ(launched.back(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(launched.size(), 2u);

    test::findAction(*menu({item("Alpha")}), "Show in File Manager")->trigger();
    test::findAction(*menu({item("Alpha")}), "Properties")->trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"show " + alphaPath, "info " + alphaPath}));

    // Into the folder, out again, a new folder, hidden, the folder dissolved.
    test::findAction(*menu({item("Alpha")}), "Tools")->trigger();
    // Gamma and Delta were there already; Alpha makes three.
    EXPECT_EQ(LayoutEngine::folder(tools, coordinator->layout().document())->apps().size(), 3u);
    test::findAction(*menu({item("Alpha")}), "Move Out of Folder")->trigger();
    // Looking a folder up by app finds the one that holds it, so no result means Alpha is back on
    // a page.
    EXPECT_FALSE(LayoutEngine::folder(record("Alpha").identity, coordinator->layout().document()));
    test::findAction(*menu({item("Alpha"), item("Beta")}), "New Folder")->trigger();
    const auto made = LayoutEngine::folder(record("Alpha").identity, coordinator->layout().document());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->apps().size(), 2u);
    test::findAction(*menu({item("Echo")}), "Hide")->trigger();
    EXPECT_TRUE(isHidden("Echo"));
    // Tools holds Gamma and Delta again by now. Dissolving it is checked by its id, which must no
    // longer lead to a folder.
    test::findAction(*menu({folderItem(tools)}), "Dissolve Folder")->trigger();
    EXPECT_FALSE(LayoutEngine::folder(tools, coordinator->layout().document()));

    LayoutDocument named = coordinator->layout().document();
    LayoutEngine::rename(record("Beta").identity, std::string("Bravo"), named);
    coordinator->layout().commit(named, false);
    // Beta lies in the folder made above by now, so this also shows that a custom name can be
    // dropped for an app inside a folder.
    test::findAction(*menu({item("Beta")}), "Use Original Name")->trigger();
    EXPECT_FALSE(coordinator->layout().document().customName(record("Beta").identity));
    // An operation that finds its app gone writes a line, so an empty log means each one found its
    // target. front() is evaluated just when the check fails, and then there is a line to print.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(AppActionsTest, AMenuOfAnAppThatWentAwayDoesNothingAndSaysSo) {
    for (const char* name : {"Alpha", "Beta", "Gamma"}) home.bundle(name);
    start(3);
    // A copy, because the list that record() refers into is replaced below.
    const AppRecord alpha = record("Alpha");
    // Both menus have to be built while Alpha still exists; their items are chosen after it has
    // gone.
    auto single = menu({item("Alpha")});
    auto several = menu({item("Alpha"), item("Beta")});
    // The app is uninstalled while its menu is open.
    std::vector<AppRecord> rest;
    // apply() takes the complete list of apps, so leaving one out is what makes it disappear.
    for (const auto& r : coordinator->layout().records())
        if (!(r.identity == alpha.identity)) rest.push_back(r);
    coordinator->layout().apply(rest);
    // Taken after apply(), so changes made by the removal itself do not count; what is compared
    // below is just what the menu items do.
    const LayoutDocument before = coordinator->layout().document();

    for (const char* title : {"Open", "Show in File Manager", "Properties", "Rename…", "Hide"})
        test::findAction(*single, title)->trigger();
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(coordinator->actions().isRenaming());
    EXPECT_EQ(coordinator->layout().document(), before);
    // Five items, five lines, in the order chosen: the first is for "Open" and the last for
    // "Hide".
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "layout: " + alpha.identity.path + " is gone; not opening it");
    EXPECT_EQ(logged[4], "layout: " + alpha.identity.path + " is gone; not hiding it");

    // With several, the ones still there are acted on.
    test::findAction(*several, "Open 2 Apps")->trigger();
    // Nothing had been launched before, so this is the whole list: the title still says two apps,
    // but Alpha is left out and Beta opens.
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"Beta"}}));

    // A folder dissolved before its menu's item is chosen.
    const Uuid id = folder({"Beta", "Gamma"}, "Pair");
    auto folderMenu = menu({folderItem(id)});
    coordinator->layout().dissolve(id);
    // Drops the lines from the apps above, so the count that follows is for the folder alone.
    logged.clear();
    test::findAction(*folderMenu, "Dissolve Folder")->trigger();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "layout: the folder " + id.string() + " is gone; not dissolving it");
}

TEST_F(AppActionsTest, KeepInDockAddsTheAppToTheFavouritesReadAfterTheConfirmation) {
    if (!Process::output({"sh", "-c", "command -v glib-compile-schemas"}, 5s, 4096)) {
        GTEST_SKIP() << "needs glib-compile-schemas (libglib2.0-bin) for the favourites";
    }
    entry("org.example.Editor", "Editor");
    entry("org.example.Viewer", "Viewer");
    start(2);
    const fs::path schemas = temp / "schemas";
    fs::create_directories(schemas);
    fs::copy_file(fs::path(KESTRANE_TEST_FIXTURES) / "gsettings/org.gnome.shell.gschema.xml",
                  schemas / "org.gnome.shell.gschema.xml");
    ASSERT_TRUE(Process::output({"glib-compile-schemas", schemas.string()}, 30s, 65536));
    // The test keeps this handle and gives the same store to the actions, so it can read what they
    // wrote and also change the list behind their back.
    const auto favorites = DockFavorites::gnome(schemas, temp / "keyfile");
    coordinator->actions().desktop().favorites = favorites;
    // The keyfile is new, so this is the default from the schema.
    const std::vector<std::string> initial = *favorites->read();

    // Cancel writes nothing.
    test::findAction(*menu({item("Editor")}), "Add to Favorites")->trigger();
    QMessageBox* confirmation = visibleAlert();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->text().toStdString(), "Add “Editor” to the favorites?");
    answer(confirmation, QStringLiteral("Cancel"));
    EXPECT_EQ(*favorites->read(), initial);

    // The list changes while the confirmation is up: both stay.
    test::findAction(*menu({item("Editor")}), "Add to Favorites")->trigger();
    confirmation = visibleAlert();
    ASSERT_NE(confirmation, nullptr);
    std::vector<std::string> meanwhile = initial;
    meanwhile.push_back("org.example.Viewer.desktop");
    // write() returns a failure, if there is one, so a false result means the list was stored.
    ASSERT_FALSE(favorites->write(meanwhile));
    // The list is read again after this click. Were the one from before the question used, the
    // result would be the initial list plus Editor, and Viewer would be lost.
    answer(confirmation, QStringLiteral("Add to Favorites"));
    std::vector<std::string> expected = meanwhile;
    expected.push_back("org.example.Editor.desktop");
    EXPECT_EQ(*favorites->read(), expected);
    EXPECT_EQ(logged.back(), "dock: added Editor to GNOME Shell's favourites");

    // Already there: said so, nothing written.
    test::findAction(*menu({item("Viewer")}), "Add to Favorites")->trigger();
    QMessageBox* already = visibleAlert();
    ASSERT_NE(already, nullptr);
    EXPECT_EQ(already->text().toStdString(), "“Viewer” is already in the favorites");
    already->done(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(*favorites->read(), expected);
}

TEST_F(AppActionsTest, AFavouritesListThatCannotBeReadIsReportedAndNothingIsWritten) {
    if (!Process::output({"sh", "-c", "command -v glib-compile-schemas"}, 5s, 4096)) {
        GTEST_SKIP() << "needs glib-compile-schemas (libglib2.0-bin) for the favourites";
    }
    entry("org.example.Editor", "Editor");
    start(1);
    // The key holds another type than a list of strings.
    const fs::path schemas = temp / "schemas";
    fs::create_directories(schemas);
    // The schema is valid and compiles; just the type of the key differs, a single string "s"
    // where a list of strings is expected.
    test::writeFile(schemas / "org.gnome.shell.gschema.xml",
                    "<schemalist><schema id=\"org.gnome.shell\" path=\"/org/gnome/shell/\">"
                    "<key name=\"favorite-apps\" type=\"s\"><default>'x'</default></key></schema></schemalist>\n");
    ASSERT_TRUE(Process::output({"glib-compile-schemas", schemas.string()}, 30s, 65536));
    const fs::path keyfile = temp / "keyfile";
    coordinator->actions().desktop().favorites = DockFavorites::gnome(schemas, keyfile);
    // The store can be opened in spite of the wrong type. The trouble shows when the list is read,
    // which is the case wanted here.
    ASSERT_TRUE(coordinator->actions().desktop().favorites);

    test::findAction(*menu({item("Editor")}), "Add to Favorites")->trigger();
    QMessageBox* alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text().toStdString(), "“Editor” could not be added to the favorites");
    EXPECT_EQ(alert->informativeText().toStdString(),
              "This desktop keeps its favorites in a form Kestrane cannot use.");
    alert->done(0);
    QCoreApplication::processEvents();
    // A keyfile may be missing or may exist without the key; either way no favourites were
    // written.
    EXPECT_FALSE(fs::exists(keyfile) && test::readFile(keyfile).find("favorite-apps") != std::string::npos);
    ASSERT_FALSE(logged.empty());
    // rfind() from position 0 tests how the line begins. What follows the bracket is the reason,
    // whose wording is left open.
    EXPECT_EQ(logged.back().rfind("dock: GNOME Shell's favourites could not be read (", 0), 0u) << logged.back();
}

// The settings store says why in English, for the log; the alert says it in the interface language.
TEST_F(AppActionsTest, WhyTheFavoritesWereNotChangedIsSaidInTheInterfaceLanguage) {
    // Stays in force to the end of the test. unmarked() picks out text that did not come through
    // the translation, so an empty answer below means that the whole sentence was translated.
    test::PseudoLanguage language;
    using Kind = DockFavorites::Failure::Kind;
    std::set<QString> texts;
    for (const Kind kind : {Kind::unusable, Kind::notStored, Kind::locked, Kind::notKept}) {
        // The alert is built but not shown, and the pointer deletes it at the end of each round.
        const std::unique_ptr<QMessageBox> alert(AppActions::notKeptInDockAlert(QStringLiteral("Editor"), kind));
        EXPECT_FALSE(alert->informativeText().isEmpty());
        EXPECT_EQ(test::PseudoLanguage::unmarked(alert->informativeText()), QString()) << static_cast<int>(kind);
        texts.insert(alert->informativeText());
    }
    // A set drops duplicates, so four entries prove that each kind of failure has a sentence of
    // its own.
    EXPECT_EQ(texts.size(), 4u);
}

TEST_F(AppActionsTest, RenameOpensAFieldOverTheTitleWhoseTextBecomesTheAppsName) {
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) home.bundle(name);
    start(4);
    const Uuid tools = folder({"Gamma", "Delta"}, "Tools");
    // The field lies over a title in the grid, so the launcher has to be on screen before a rename
    // begins.
    coordinator->launcher().show();
    QCoreApplication::processEvents();
    LauncherWindow& window = coordinator->launcher().window();
    // Finds the field still in use. A finished one can remain among the window's children for a
    // while, so it is passed over.
    auto openField = [&]() -> RenameField* {
        for (RenameField* field : window.findChildren<RenameField*>())
            if (!field->isFinished()) return field;
        return nullptr;
    };

    // In the main grid: Return commits once, the title is the new name.
    test::findAction(*menu({item("Alpha")}), "Rename…")->trigger();
    RenameField* field = openField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->field().text(), "Alpha");
    EXPECT_TRUE(coordinator->actions().isRenaming());
    field->field().setText(QStringLiteral("Aleph"));
    QTest::keyClick(&field->field(), Qt::Key_Return);
    EXPECT_EQ(coordinator->layout().document().customName(record("Alpha").identity),
              std::optional<std::string>("Aleph"));
    EXPECT_FALSE(coordinator->actions().isRenaming());
    EXPECT_EQ(openField(), nullptr);

    // In an open folder: over the folder's grid; Escape keeps the name.
    coordinator->layout().open(tools);
    QCoreApplication::processEvents();
    test::findAction(*menu({item("Gamma")}), "Rename…")->trigger();
    field = openField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->field().text(), "Gamma");
    field->field().setText(QStringLiteral("Gimel"));
    QTest::keyClick(&field->field(), Qt::Key_Escape);
    EXPECT_FALSE(coordinator->layout().document().customName(record("Gamma").identity));
    EXPECT_FALSE(coordinator->actions().isRenaming());

    // Closing the folder ends a rename in it by committing it.
    test::findAction(*menu({item("Delta")}), "Rename…")->trigger();
    field = openField();
    ASSERT_NE(field, nullptr);
    field->field().setText(QStringLiteral("Dalet"));
    // No key is pressed here: the text is kept because the folder closes around the field. Escape
    // is the one way tested here that discards what was typed.
    coordinator->layout().closeFolder(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(coordinator->layout().document().customName(record("Delta").identity),
              std::optional<std::string>("Dalet"));
    EXPECT_FALSE(coordinator->actions().isRenaming());
}
