// The coordinator with its real services on a temporary home: a folder of app bundles, a folder
// of desktop entries, the layout and usage files, and the launcher drawn offscreen. Its work
// runs on real threads and inotify, so the tests wait (boundedly) for it while running Qt's
// events.
#include "Kestrane/shell/AppCoordinator.h"

#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/SystemErrorText.h"
#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "KestraneCore/layout/LayoutEngine.h"
#include "ShellApplication.h"
#include "TemporaryHome.h"
#include "foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <fstream>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Phase = LauncherController::Phase;

namespace {

// Reads the whole file; one that cannot be opened gives an empty string.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The alerts on screen: their titles and texts.
std::vector<std::pair<std::string, std::string>> alerts() {
    // Lists every visible message box, so a test can check how many there are as well as what they
    // say.
    std::vector<std::pair<std::string, std::string>> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible()) {
            shown.emplace_back(box->text().toStdString(), box->informativeText().toStdString());
        }
    }
    return shown;
}

// Closes all visible boxes in one pass, then runs the events so that work they put off is done
// before the next step.
void closeAlerts() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) box->done(0);
    QCoreApplication::processEvents();
}

// Builds the coordinator in two steps, make() and start(), so a test can set preferences and hooks
// in between. Much of what follows start() happens on other threads, so results are awaited with
// processEventsUntil() and not read at once.
class AppCoordinatorTest : public ::testing::Test {
protected:
    AppCoordinatorTest() : preferences(UserDefaults(temp / "defaults", "Kestrane", {})) {
        test::ensureShellApplication();
        // The bundles' programs write their markers here and do not create the folder themselves.
        fs::create_directories(temp / "markers");
    }

    ~AppCoordinatorTest() override {
        // Taken down before the alerts are closed and while the preferences and home still exist.
        // Members would be destroyed in reverse order anyway, but the alerts should be closed
        // after it has gone.
        coordinator.reset();
        closeAlerts();
    }

    void make() { coordinator = std::make_unique<AppCoordinator>(home.locations(), preferences); }

    // An app bundle whose program writes its folder to "markers/<name>".
    void bundle(const std::string& name) {
        // The shell script writes to a temporary name and then renames it. A rename puts the file
        // in place in one step, so a test that sees the marker can read it at once and finds it
        // complete.
        const fs::path contents = home.bundle(name);
        const fs::path program = contents / "MacOS" / name;
        const std::string marker = (temp / "markers" / name).string();
        test::writeFile(program,
                        "#!/bin/sh\necho \"$PWD\" > '" + marker + ".tmp'; mv '" + marker + ".tmp' '" + marker + "'\n");
        // Without the execute permission the system would refuse to start the script.
        fs::permissions(program, fs::perms::owner_all);
    }

    // The keys are raw lines of the entry, separated by line breaks, so a test can give any name
    // and command.
    void entry(const std::string& id, const std::string& keys) {
        test::writeFile(temp / "home/.local/share/applications" / (id + ".desktop"),
                        "[Desktop Entry]\nType=Application\n" + keys + "\n");
    }

    std::vector<std::string> shownNames() const {
        // Sorted, so the comparison does not depend on where the layout put the apps.
        std::vector<std::string> names;
        for (const auto& record : coordinator->layout().records()) names.push_back(record.displayName);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Searches the full catalog and not the layout, so an app the user hides is found too. Null
    // until the scan has seen the app. The pointer leads into the catalog's list, so copy the
    // record to keep it longer than that list.
    const AppRecord* recordNamed(const std::string& name) const {
        for (const auto& record : coordinator->catalogRecords())
            if (record.displayName == name) return &record;
        return nullptr;
    }

    // First, because the home and the preferences are built inside this directory; it is also the
    // last of these to be destroyed.
    test::TemporaryDirectory temp;
    test::TemporaryHome home{temp};
    Preferences preferences;
    std::unique_ptr<AppCoordinator> coordinator;
};

TEST_F(AppCoordinatorTest, PinchThresholdsFollowTheSensitivity) {
    struct Case {
        double sensitivity, start, pinch, spread;
    };
    // The rows fit 2/s for the start, 1 - 0.3/s for the pinch and 1 + 0.5/s for the spread, with s
    // held between 0.5 and 1.5. For 0.5 that is 4, 0.4 and 2. 0.25 gives the same as 0.5, and 2.0
    // the same as 1.5.
    const std::vector<Case> cases{
        {0.25, 4.0, 0.4, 2.0},        {0.5, 4.0, 0.4, 2.0},         {1.0, 2.0, 0.7, 1.5},
        {1.5, 4.0 / 3, 0.8, 4.0 / 3}, {2.0, 4.0 / 3, 0.8, 4.0 / 3},
    };
    for (const auto& c : cases) {
        const auto settings = AppCoordinator::pinchSettings(c.sensitivity);
        // The tolerance is for values such as 4/3, which a double cannot hold exactly.
        EXPECT_NEAR(settings.startDistance, c.start, 1e-12) << c.sensitivity;
        EXPECT_NEAR(settings.pinchCompletionRatio, c.pinch, 1e-12) << c.sensitivity;
        EXPECT_NEAR(settings.spreadCompletionRatio, c.spread, 1e-12) << c.sensitivity;
    }
}

TEST_F(AppCoordinatorTest, ThePinchSettingTurnsThePinchTriggerOnAndOff) {
    make();
    // Not listening to the trackpad: the setting never touches the trigger.
    coordinator->start(false);
    EXPECT_FALSE(coordinator->pinch().isEnabled());
    // The preference is written and stays true; with start(false) the coordinator just does not
    // pass it on. The second half of the test starts from this stored value.
    preferences.setPinchEnabled(true);
    EXPECT_FALSE(coordinator->pinch().isEnabled());
    EXPECT_EQ(coordinator->pinch().status(), PinchTrigger::Status::off());

    // Listening: on at start (this machine may or may not have a touchpad it may read, so
    // only "not off" is certain), off with the setting, and on again.
    coordinator.reset();
    // A new coordinator on the same preferences, where the pinch is still on, so start(true) has
    // to turn the trigger on without being told again.
    make();
    int changes = 0;
    // Set before start(), so the change that start() itself causes is counted. It must be a single
    // one.
    coordinator->pinch().onStatusChange = [&] { ++changes; };
    coordinator->start(true);
    EXPECT_TRUE(coordinator->pinch().isEnabled());
    EXPECT_NE(coordinator->pinch().status().kind, PinchTrigger::Status::Kind::off);
    EXPECT_EQ(changes, 1);
    preferences.setPinchEnabled(false);
    EXPECT_EQ(coordinator->pinch().status(), PinchTrigger::Status::off());
    preferences.setPinchEnabled(true);
    EXPECT_TRUE(coordinator->pinch().isEnabled());
}

// Writes one preference after another and looks at its target straight away. No events are run in
// between, so each setting has to take effect within the call that writes it.
TEST_F(AppCoordinatorTest, EverySettingReachesWhatUsesIt) {
    make();
    coordinator->start(false);
    LauncherController& launcher = coordinator->launcher();
    // Nothing has been set yet, so this is the default of seven columns and five rows.
    EXPECT_EQ(launcher.gridShape, (LauncherController::GridShape{7, 5}));
    EXPECT_FALSE(launcher.grid().iconVariant().empty());

    preferences.setColumns(5);
    preferences.setRows(4);
    EXPECT_EQ(launcher.grid().metrics().columns(), 5);
    EXPECT_EQ(launcher.grid().metrics().rows(), 4);
    // Speeds below 0.25 are raised to it: 0.1 arrives as 0.25. A value that is not a number, which
    // no ordinary comparison would catch, ends at 0.25 as well.
    preferences.setAnimationSpeed(0.1);
    EXPECT_EQ(launcher.animationSpeed(), 0.25);
    preferences.setAnimationSpeed(std::nan(""));
    EXPECT_EQ(launcher.animationSpeed(), 0.25);
    preferences.setAnimationSpeed(2);
    EXPECT_EQ(launcher.animationSpeed(), 2);
    // The release speed is held between 0.4 and 2.0, so 0.3 and 2.5 end at the two limits.
    preferences.setPinchReleaseSpeed(0.3);
    EXPECT_EQ(launcher.releaseVelocityThreshold, 0.4);
    preferences.setPinchReleaseSpeed(2.5);
    EXPECT_EQ(launcher.releaseVelocityThreshold, 2.0);
    // A sensitivity of 2.0 is above the range and gives the thresholds of 1.5.
    preferences.setPinchSensitivity(2.0);
    EXPECT_EQ(coordinator->currentPinchSettings(), AppCoordinator::pinchSettings(1.5));
    preferences.setShowsNames(false);
    EXPECT_FALSE(launcher.grid().showsTitles());
    preferences.setOpensAsWindow(true);
    EXPECT_TRUE(launcher.windowed());
    preferences.setBackdropDim(0.4);
    EXPECT_EQ(launcher.backdrop().dimOpacity(), 0.4);
    preferences.setBackgroundBlur(0.5);
    EXPECT_EQ(launcher.backgroundBlur(), 0.5);
    preferences.setLayoutOrder(LayoutOrder::nameDescending);
    EXPECT_EQ(coordinator->layout().order(), LayoutOrder::nameDescending);
    preferences.setScrollsVertically(true);
    EXPECT_TRUE(launcher.grid().scrollsVertically());
    preferences.setOpensOnFirstPage(true);
    EXPECT_TRUE(launcher.opensOnFirstPage);
    preferences.setLauncherDisplay(LauncherDisplay::main);
    EXPECT_EQ(launcher.display, LauncherDisplay::main);

    // Writing a value already held changes nothing: the metrics stay the very same.
    const GridMetrics before = launcher.grid().metrics();
    preferences.setColumns(5);
    EXPECT_EQ(launcher.grid().metrics(), before);
}

TEST_F(AppCoordinatorTest, TitlesAndTheIconVariantReachAnOpenFolder) {
    bundle("Alpha");
    bundle("Beta");
    make();
    coordinator->start(false);
    LayoutController& layout = coordinator->layout();
    // The records can be there before the first arrangement is. Both are awaited, because a folder
    // made in an empty document would have no apps to take from a page.
    ASSERT_TRUE(
        test::processEventsUntil([&] { return layout.records().size() == 2 && !layout.document().pages.empty(); }));
    std::vector<AppIdentity> apps;
    for (const auto& record : layout.records()) apps.push_back(record.identity);
    layout.makeFolder(apps);
    const auto made = LayoutEngine::folder(apps.front(), layout.document());
    ASSERT_TRUE(made);
    layout.open(made->id);
    QCoreApplication::processEvents();
    // The layout knows its open folder through an interface; the grid on screen is reached through
    // the adapter behind it. It may have no overlay, so both are checked.
    const auto* adapter = dynamic_cast<const LayoutFolderAdapter*>(layout.openFolder());
    ASSERT_TRUE(adapter && adapter->overlay());
    // The same grid is kept throughout, so the checks below show that an open folder follows a
    // change without being opened again.
    GridView& folder = adapter->overlay()->grid();

    EXPECT_TRUE(folder.showsTitles());
    preferences.setShowsNames(false);
    EXPECT_FALSE(folder.showsTitles());
    preferences.setShowsNames(true);
    EXPECT_TRUE(folder.showsTitles());

    // The desktop turns dark (here through Qt's palette, there being no portal).
    const std::string light = folder.iconVariant();
    EXPECT_EQ(light, coordinator->launcher().grid().iconVariant());
    // The palette belongs to the whole application and would reach later tests, so it is kept here
    // to be put back.
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    // The result is ignored on purpose: if the variant has not changed after five seconds, the
    // test ends in the skip below and not in a failure.
    test::processEventsUntil([&] { return coordinator->launcher().grid().iconVariant() != light; }, 5s);
    // Both variants are read while the palette is dark. It is restored before anything is
    // compared, so neither a skip nor a failure leaves the application dark.
    const std::string now = coordinator->launcher().grid().iconVariant();
    const std::string inFolder = folder.iconVariant();
    QGuiApplication::setPalette(before);
    QCoreApplication::processEvents();
    if (now == light) GTEST_SKIP() << "the desktop's appearance does not follow Qt's palette here";
    EXPECT_EQ(inFolder, now);
}

TEST_F(AppCoordinatorTest, AppsReachTheLayoutWithoutTheLaunchersTheUserHides) {
    bundle("Alpha");
    bundle("Beta");
    // An entry for the launcher itself. The catalog lists it as a third app, while the layout gets
    // two, because hiding it is the default.
    entry("kestrane", "Name=Kestrane\nExec=kestrane");
    make();
    coordinator->start(false);
    ASSERT_TRUE(test::processEventsUntil([&] { return coordinator->layout().records().size() == 2; }))
        << coordinator->catalogRecords().size();
    EXPECT_EQ(coordinator->catalogRecords().size(), 3u);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    // The verdicts came with the list: the user's own bundles may go, the layout has them.
    EXPECT_TRUE(coordinator->layout().isUninstallable(recordNamed("Alpha")->identity));
    // Saving runs in the background, so the file turns up some time after the records do.
    ASSERT_TRUE(test::processEventsUntil([&] { return fs::exists(home.locations().layoutDirectory / "layout.json"); }));

    // No file on disk changes here. The preference alone brings the third app into the layout, and
    // setting it back takes the app out again.
    preferences.setHidesKestrane(false);
    ASSERT_TRUE(test::processEventsUntil([&] { return coordinator->layout().records().size() == 3; }));
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Alpha", "Beta", "Kestrane"}));
    preferences.setHidesKestrane(true);
    ASSERT_TRUE(test::processEventsUntil([&] { return coordinator->layout().records().size() == 2; }));
}

TEST_F(AppCoordinatorTest, LaunchingAnAppStartsItRecordsTheUseAndClosesTheLauncher) {
    bundle("Alpha");
    make();
    coordinator->start(false);
    ASSERT_TRUE(test::processEventsUntil([&] { return recordNamed("Alpha") != nullptr; }));
    // A copy, since the pointer leads into a list that a new scan can replace.
    const AppRecord alpha = *recordNamed("Alpha");
    coordinator->launcher().show();
    EXPECT_EQ(coordinator->lastUsed(alpha.identity.path), std::nullopt);

    // A lower bound for the recorded time, which is taken somewhere inside launch().
    const auto before = std::chrono::system_clock::now();
    coordinator->launch(alpha);
    // The launcher starts to close within the call, without waiting for the program to run.
    EXPECT_EQ(coordinator->launcher().phase(), Phase::closing);
    ASSERT_TRUE(coordinator->lastUsed(alpha.identity.path));
    EXPECT_GE(*coordinator->lastUsed(alpha.identity.path), before);
    ASSERT_TRUE(test::processEventsUntil([&] { return fs::exists(temp / "markers/Alpha"); }));
    // The script printed its working folder, so this shows that an app is started inside its own
    // bundle. The path is made canonical because the temporary directory may be reached through a
    // symbolic link; the line break comes from echo.
    EXPECT_EQ(read(temp / "markers/Alpha"), fs::canonical(alpha.identity.path).string() + "\n");
    ASSERT_TRUE(test::processEventsUntil([&] { return fs::exists(home.locations().usageFile); }));
    // Uses are stored by the app's path. One launch must count once, though both the coordinator
    // and the search know of it.
    const auto usage = nlohmann::json::parse(read(home.locations().usageFile));
    EXPECT_EQ(usage["apps"][alpha.identity.path]["useCount"], 1);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(AppCoordinatorTest, TypingSearchesTheShownAppsByTheirLayoutNamesAndReturnOpensOne) {
    bundle("Alpha");
    bundle("Beta");
    bundle("Gamma");
    make();
    coordinator->start(false);
    InputController& input = coordinator->launcher().input();
    // The layout too must have its first arrangement, or the edits below would be edits of the
    // empty document it starts with.
    ASSERT_TRUE(test::processEventsUntil(
        [&] { return input.index().entries().size() == 3 && coordinator->layout().placedApps().size() == 3; }));
    const AppRecord alpha = *recordNamed("Alpha");
    const AppRecord beta = *recordNamed("Beta");
    // Named and hidden in the layout: the search follows.
    LayoutDocument document = coordinator->layout().document();
    // From here the app is called "Alpha" by itself and "Zulu" in the layout. The two searches
    // below use one name each.
    LayoutEngine::rename(alpha.identity, std::string("Zulu"), document);
    coordinator->layout().commit(document, false);
    coordinator->layout().hide({beta.identity});
    // Three apps less the hidden one. The rename alone would leave the count as it was, so the
    // wait depends on the hiding.
    ASSERT_TRUE(test::processEventsUntil([&] { return input.index().entries().size() == 2; }));

    coordinator->launcher().show();
    // Turned on so that the first search has an editing mode to end.
    coordinator->layout().setEditing(true);
    GridView& grid = coordinator->launcher().grid();
    // Puts the titles from all result pages into one list. The grid has no results at all while
    // nothing is searched, which looks the same here as a search that found nothing.
    const auto results = [&] {
        std::vector<std::string> titles;
        if (grid.results())
            for (const auto& page : *grid.results())
                for (const auto& item : page) titles.push_back(item.title.toStdString());
        return titles;
    };
    KeyInputView& keys = *coordinator->launcher().keyInput();
    keys.insertText(QStringLiteral("bet"));
    // Awaited through has_value(), because an empty list by itself would also pass before the
    // search had run. "bet" matches just the hidden Beta, so the results are there but empty.
    ASSERT_TRUE(test::processEventsUntil([&] { return grid.results().has_value(); }));
    EXPECT_EQ(results(), std::vector<std::string>());
    EXPECT_FALSE(coordinator->layout().isEditing());  // a search ends editing
    // Without this the next text would be added to the old one and the search would be for
    // "betalp".
    keys.clear();
    keys.insertText(QStringLiteral("alp"));
    ASSERT_TRUE(test::processEventsUntil([&] { return !input.searchPending(); }));
    // Found by its own name, shown under the layout's name.
    EXPECT_EQ(results(), std::vector<std::string>{"Zulu"});
    keys.clear();
    keys.insertText(QStringLiteral("zu"));
    // Return follows the typing at once, with no wait for the results of "zu". The key has to act
    // on what has been typed, not on the list last shown.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&keys, &enter);
    ASSERT_TRUE(test::processEventsUntil([&] { return fs::exists(temp / "markers/Alpha"); }));
    EXPECT_EQ(coordinator->launcher().phase(), Phase::closing);
    // The use is the search's too.
    EXPECT_TRUE(input.lastUsed(alpha.identity));
    // The search and the coordinator must give the same time, so an app opened from the results is
    // known to both.
    EXPECT_EQ(input.lastUsed(alpha.identity), coordinator->lastUsed(alpha.identity.path));
}

TEST_F(AppCoordinatorTest, AnAppOnADisconnectedVolumeGetsTheAlertInstead) {
    make();
    coordinator->start(false);
    // The record is made by hand and not scanned, so the catalog knows nothing of its volume.
    AppRecord away;
    away.identity = AppIdentity(std::string("org.example.away"), "/Volumes/Backup/Away.app");
    away.displayName = "Away";
    away.isAvailable = false;
    coordinator->launch(away);
    // Its volume is none the catalog saw, so it has no name.
    ASSERT_TRUE(test::processEventsUntil([] { return !alerts().empty(); }));
    EXPECT_EQ(
        alerts(),
        (std::vector<std::pair<std::string, std::string>>{{"“Away” is not available", "Connect “” to open it."}}));
    // An app that was not opened leaves no use behind.
    EXPECT_EQ(coordinator->lastUsed(away.identity.path), std::nullopt);

    // Given the path of the volume, the alert shows its last part: "/Volumes/Backup" becomes
    // "Backup". The box is returned without being shown, and the caller has to delete it.
    const QMessageBox* box = AppCoordinator::unavailableAlert(away, std::string("/Volumes/Backup"));
    EXPECT_EQ(box->informativeText().toStdString(), "Connect “Backup” to open it.");
    delete box;
}

TEST_F(AppCoordinatorTest, ADesktopEntryThatCannotStartSaysWhyInAnAlert) {
    entry("broken", "Name=Broken\nExec=/nonexistent/program --flag");
    make();
    coordinator->start(false);
    ASSERT_TRUE(test::processEventsUntil([&] { return recordNamed("Broken") != nullptr; }));
    coordinator->launch(*recordNamed("Broken"));
    ASSERT_TRUE(test::processEventsUntil([] { return !alerts().empty(); }));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().front().first, "“Broken” could not be opened");
    // The alert names the program alone, without the arguments from the entry.
    EXPECT_EQ(alerts().front().second, "The program “/nonexistent/program” was not found.");
}

// Qt words a refused start in the C library's English, or its own German for a few errors; the
// alert says it in the interface language either way.
TEST_F(AppCoordinatorTest, ARefusedStartSaysWhyInTheInterfaceLanguage) {
    // Each case holds the error the system gives for a refused start, and a piece of its English
    // wording that must not turn up in the alert.
    struct Case {
        std::string name, content;
        int error;
        std::string english;
    };
    // The script exists but its interpreter does not, which the system also reports as ENOENT. The
    // second file begins like an ELF program and has no valid header. Its string is in two parts
    // because "\x7fE" would be read as one longer hexadecimal escape.
    const Case cases[] = {{"Script", "#!/no/such/interpreter\n", ENOENT, "No such file"},
                          {"Garbled", std::string("\x7f") + "ELF garbled\n", ENOEXEC, "Exec format"}};
    for (const auto& c : cases) {
        const fs::path program = temp / c.name;
        test::writeFile(program, c.content);
        // Both files must be executable, or the start would be refused for lack of permission and
        // not for the reason under test.
        fs::permissions(program, fs::perms::owner_all);
        entry(c.name, "Name=" + c.name + "\nExec=" + program.string());
    }
    ASSERT_TRUE(InterfaceLanguage::install("de"));
    make();
    coordinator->start(false);
    for (const auto& c : cases) {
        ASSERT_TRUE(test::processEventsUntil([&] { return recordNamed(c.name) != nullptr; }));
        // Removes the alert of the case before, so that front() below belongs to this one.
        closeAlerts();
        coordinator->launch(*recordNamed(c.name));
        ASSERT_TRUE(test::processEventsUntil([] { return !alerts().empty(); })) << c.name;
        const std::string why = alerts().front().second;
        // The expected text is built with the same function and language, so the test does not
        // repeat the German wording.
        const std::string said =
            (temp / c.name).string() + ": " + SystemErrorText::describe(c.error, "de").toStdString();
        EXPECT_NE(why.find(said), std::string::npos) << why;
        EXPECT_EQ(why.find(c.english), std::string::npos) << why;
    }
}

TEST_F(AppCoordinatorTest, ALanguageChangeStartsOneNewCopyWithItsSixArguments) {
    make();
    std::vector<QStringList> started;
    int quits = 0;
    // The hook below refers to this variable, so flipping it later changes the outcome of the next
    // attempt.
    bool fails = true;
    // Takes the place of really starting a process. It reports through its result whether the copy
    // started and puts the reason for a failure in the error text.
    coordinator->startCopy = [&](const QString& program, const QStringList& arguments, QString& error) {
        EXPECT_EQ(program, QCoreApplication::applicationFilePath());
        started.push_back(arguments);
        if (fails) error = QStringLiteral("no such program");
        return !fails;
    };
    // Counted and not carried out, or the test runner itself would end.
    coordinator->quit = [&] { ++quits; };
    coordinator->start(false);

    // A copy that could not start leaves this one running, free to try again.
    preferences.setLanguage(std::string("de"));
    // The attempt was made and failed, so the coordinator does not count as restarted and the next
    // change may try again.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_FALSE(coordinator->hasRestarted());
    fails = false;
    preferences.setLanguage(std::string("fr"));
    ASSERT_EQ(started.size(), 2u);
    // This process's own arguments (the test runner's), then the six of the restart.
    QStringList expected;
    // The arguments this process was started with are passed on first, so the copy keeps any
    // defaults that were set on the command line.
    for (const auto& argument : UserDefaults::processArguments()) expected << QString::fromStdString(argument);
    expected << QStringList{"-KNStartHidden",      "YES",    "-KNRelaunchedFrom", QString::number(::getpid()),
                            "-KNShowSettingsPane", "general"};
    EXPECT_EQ(started.back(), expected);
    // Quitting comes after the language change has returned, so it has to be awaited.
    ASSERT_TRUE(test::processEventsUntil([&] { return quits == 1; }));

    // Another change before this copy has gone starts no second copy.
    preferences.setLanguage(std::string("it"));
    preferences.setLanguage(std::nullopt);
    // The condition is never met, so this just runs events for 50 ms and gives an unwanted second
    // start or quit the time to happen.
    test::processEventsUntil([] { return false; }, 50ms);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(quits, 1);
}

TEST_F(AppCoordinatorTest, EveryDiscreteTriggerTogglesByThePhase) {
    make();
    coordinator->start(false);
    LauncherController& launcher = coordinator->launcher();
    ASSERT_EQ(launcher.phase(), Phase::hidden);
    coordinator->toggle();
    EXPECT_EQ(launcher.phase(), Phase::opening);
    // The opening animation has not finished yet; a toggle turns it round and does not wait for
    // it.
    coordinator->toggle();
    EXPECT_EQ(launcher.phase(), Phase::closing);
    coordinator->toggle();
    EXPECT_EQ(launcher.phase(), Phase::opening);
    // Hidden at once, without the animation, so that the interactive phase begins from a closed
    // launcher.
    launcher.hide(false);
    launcher.beginInteractive(false);
    ASSERT_EQ(launcher.phase(), Phase::interactive);
    coordinator->toggle();
    // While a gesture is moving the launcher a toggle does nothing, so a key or click cannot take
    // it away from the hand.
    EXPECT_EQ(launcher.phase(), Phase::interactive);
}

TEST_F(AppCoordinatorTest, GoingAwayWhileItsWorkRunsStopsTheWorkFirst) {
    for (int i = 0; i < 20; ++i) bundle("App" + std::to_string(i));
    make();
    coordinator->start(false);
    // Lists, verdicts, icon prunings and saves in flight, then gone.
    for (int i = 0; i < 5; ++i) coordinator->apply(std::vector<AppRecord>(coordinator->catalogRecords()));
    coordinator.reset();
    // Runs events for 100 ms after the coordinator has gone. A result still on its way to it would
    // arrive in this time and touch a destroyed object.
    test::processEventsUntil([] { return false; }, 100ms);
    make();
    coordinator->start(false);
    // A second coordinator on the same files finds all twenty apps, so stopping in the middle of a
    // save left nothing it could not read.
    EXPECT_TRUE(test::processEventsUntil([&] { return coordinator->layout().records().size() == 20; }));
}

}  // namespace

TEST_F(AppCoordinatorTest, TheDockMenuListsRecentOrAllAppsUnderTheirHeader) {
    const std::vector<std::string> names{"App 10", "App 2", "App 1",   "Beta", "Alpha", "Gamma",
                                         "Delta",  "Echo",  "Foxtrot", "Golf", "Hotel", "India"};
    for (const auto& name : names) bundle(name);
    make();
    coordinator->start(false);
    ASSERT_TRUE(test::processEventsUntil([&] { return coordinator->layout().placedApps().size() == names.size(); }));
    // Parent of the actions that dockMenuItems() makes. Each call makes new ones, and they are
    // deleted with this object at the end of the test.
    QObject owner;
    const auto titles = [&] {
        std::vector<std::string> shown;
        // The header is a separator with a text; the "#" tells it from an app of the same name.
        for (QAction* item : coordinator->dockMenuItems(&owner))
            shown.push_back((item->isSeparator() ? "#" : "") + item->text().toStdString());
        return shown;
    };
    // Recent, with no uses yet: nothing, not even the header.
    preferences.setDockMenuApps(DockMenuApps::recent);
    EXPECT_TRUE(titles().empty());

    // Twelve used apps: the ten latest, newest first; two used at the same moment keep the
    // layout's order.
    const auto start = std::chrono::system_clock::now() - std::chrono::hours(100);
    InputController& input = coordinator->launcher().input();
    // App 10 is used at hour 0 and India at hour 11. Hotel was at hour 10 and is moved to 11
    // below, which makes the tie with India. App 2 and App 10 are then the two oldest and fall out
    // of the ten.
    for (std::size_t i = 0; i < names.size(); ++i)
        input.noteLaunch(recordNamed(names[i])->identity.path, start + std::chrono::hours(i));
    input.noteLaunch(recordNamed("Hotel")->identity.path, start + std::chrono::hours(11));
    std::vector<std::string> expected{"#Recently Opened"};
    std::vector<std::string> tied{"Hotel", "India"};
    // The order of the pair is taken from the layout and not written down, because the test does
    // not fix where the apps are placed. Both positions are looked up in the same copy of the
    // list, so they can be compared.
    std::sort(tied.begin(), tied.end(), [&](const std::string& a, const std::string& b) {
        const auto placed = coordinator->layout().placedApps();
        const auto at = [&](const std::string& n) {
            return std::find_if(placed.begin(), placed.end(), [&](const auto& p) { return p.record.displayName == n; });
        };
        return at(a) < at(b);
    });
    expected.insert(expected.end(), tied.begin(), tied.end());
    for (const char* name : {"Golf", "Foxtrot", "Echo", "Delta", "Gamma", "Alpha", "Beta", "App 1"})
        expected.push_back(name);
    EXPECT_EQ(titles(), expected);

    // All apps by name as a file browser sorts them, under the names the grid shows.
    LayoutDocument document = coordinator->layout().document();
    // Alpha would come first after the numbered apps; as "Zulu" it has to move to the end. "App 2"
    // before "App 10" shows that digits are compared as numbers.
    LayoutEngine::rename(recordNamed("Alpha")->identity, std::string("Zulu"), document);
    coordinator->layout().commit(document, false);
    preferences.setDockMenuApps(DockMenuApps::all);
    EXPECT_EQ(titles(), (std::vector<std::string>{"#Apps", "App 1", "App 2", "App 10", "Beta", "Delta", "Echo",
                                                  "Foxtrot", "Gamma", "Golf", "Hotel", "India", "Zulu"}));
    // Choosing one opens it.
    const auto items = coordinator->dockMenuItems(&owner);
    // The header is at index 0, so index 1 is the first app, "App 1".
    items[1]->trigger();
    ASSERT_TRUE(test::processEventsUntil([&] { return fs::exists(temp / "markers/App 1"); }));

    preferences.setDockMenuApps(DockMenuApps::none);
    EXPECT_TRUE(titles().empty());
}
