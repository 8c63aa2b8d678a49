// The settings model: statuses, hidden apps, the login item, the layout tools and the folders.

#include "SettingsFixture.h"

#include "KestraneCore/layout/LayoutEngine.h"
#include "support/PseudoTranslation.h"

#include <QSignalSpy>

#include <unicode/locid.h>

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::FakeCoordinator;
using test::record;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SettingsModelTest : public test::SettingsTest {};

// Takes the statuses in once, then changes them in the coordinator and lets it go before the next
// refresh. The old values must stay, which shows that a refresh without a coordinator neither
// reads nor empties anything.
TEST_F(SettingsModelTest, RefreshCopiesTheStatusesAndChangesNothingOnceTheCoordinatorIsGone) {
    coordinator->pinch = {PinchTriggerState::Kind::running, 2, {}, {}};
    coordinator->key = {LaunchpadKeyState::Kind::failed, 0};
    coordinator->hidden = {record("Zed")};
    auto model = makeModel();
    EXPECT_EQ(model->pinchStatus(), "Listening to 2 touchpad(s).");
    EXPECT_EQ(model->launchpadKeyStatus().kind, LaunchpadKeyState::Kind::failed);
    ASSERT_EQ(model->hiddenApps().size(), 1u);

    QSignalSpy pinch(model.get(), &SettingsModel::pinchStatusChanged);
    model->refresh();
    EXPECT_EQ(pinch.count(), 0);  // the same value notifies nobody

    coordinator->pinch = {PinchTriggerState::Kind::unavailable, 0, PinchTriggerState::Reason::noPermission,
                          "/dev/input/event3"};
    coordinator->hidden.clear();
    // The fixture held the one owning pointer that counts here: if the model kept a shared one
    // too, the coordinator would live on and `expired()` would be false.
    std::weak_ptr<FakeCoordinator> gone = coordinator;
    coordinator.reset();
    ASSERT_TRUE(gone.expired());
    model->refresh();
    EXPECT_EQ(model->pinchStatus(), "Listening to 2 touchpad(s).");
    EXPECT_EQ(model->hiddenApps().size(), 1u);
    // Every action that needs the coordinator does nothing; the others run.
    model->showGestureHint();
    model->recordKey();
    EXPECT_FALSE(model->recordingKey());
    model->exportLayout();
    model->importLayoutFile();
    // Export and import look for the coordinator before they open a panel, so the user is not
    // asked for a file that nobody could write or read.
    EXPECT_EQ(panels.opened, 0);
    model->resetLayout();  // the confirmation is asked all the same
    EXPECT_EQ(panels.opened, 1);
    model->unhide(record("Zed"));
    model->importLaunchpad();
    // The message is set although nobody was there to import. Its wording leaves open whether an
    // arrangement was found, so it holds in this case as well.
    EXPECT_EQ(model->layoutMessage(), "Imported the arrangement from a Mac, if there was one.");
}

TEST_F(SettingsModelTest, PinchStatusLines) {
    EXPECT_EQ(SettingsModel::pinchStatusText({PinchTriggerState::Kind::running, 1, {}, {}}),
              "Listening to 1 touchpad(s).");
    using Reason = PinchTriggerState::Reason;
    // Builds the state with the reason and detail under test and a device count of 0, so the
    // expected lines differ by those two alone.
    const auto unavailable = [](Reason reason, const char* detail) {
        return SettingsModel::pinchStatusText({PinchTriggerState::Kind::unavailable, 0, reason, detail});
    };
    EXPECT_EQ(unavailable(Reason::noTrackpad, ""), "Unavailable: no touchpad found");
    EXPECT_EQ(unavailable(Reason::unexpectedData, ""),
              "Unavailable: the touchpad’s data no longer has the expected layout");
    // A detail goes in as it is, once, even when it looks like a placeholder.
    EXPECT_EQ(unavailable(Reason::driverMissing, "libevdev.so: %1"),
              "Unavailable: the touchpad could not be read (libevdev.so: %1)");
    // Only the beginning is compared, up to the semicolon; the text goes on after it, and that
    // part may be reworded without touching this test.
    EXPECT_TRUE(unavailable(Reason::noPermission, "/dev/input/event3")
                    .startsWith("Unavailable: no permission to read the touchpad (/dev/input/event3); "));
    // A state made with no values reads as switched off, which is also what the fake coordinator
    // reports until a test sets `pinch`.
    EXPECT_EQ(SettingsModel::pinchStatusText({}), "Off.");
}

TEST_F(SettingsModelTest, HiddenAppsAreSortedAsAFileBrowserSortsNamesKeepingTheOrderOfEqualOnes) {
    // Must be in force before the model is made, because the list is already sorted when the
    // constructor returns. By code points `App 10` would come before `app 9`, since capital
    // letters precede small ones.
    const test::EnglishCollation english;
    EXPECT_EQ(SettingsModel::accessibilityPaneName(), "Accessibility");
    AppRecord first = record("Notes");
    AppRecord second = record("Notes");
    second.identity = AppIdentity("org.other.Notes", "/opt/Notes.app");
    // Given out of order on purpose. Case is ignored and digits count as numbers, so `app 9`
    // precedes `App 10` (9 is less than 10), and both precede `atlas` because the space after
    // `app` sorts before letters.
    coordinator->hidden = {record("App 10"), record("Books"), record("app 9"), first,
                           second,           record("atlas"), record("Zed")};
    auto model = makeModel();
    std::vector<std::string> names;
    for (const auto& r : model->hiddenApps()) names.push_back(r.displayName);
    EXPECT_EQ(names, (std::vector<std::string>{"app 9", "App 10", "atlas", "Books", "Notes", "Notes", "Zed"}));
    // The two apps named Notes can be told apart by identity alone. They were given as first, then
    // second, and a sort that is not stable could swap them.
    EXPECT_EQ(model->hiddenApps()[4].identity, first.identity);
    EXPECT_EQ(model->hiddenApps()[5].identity, second.identity);

    // Showing one again hands it to the layout and reads the list anew.
    QSignalSpy changed(model.get(), &SettingsModel::hiddenAppsChanged);
    model->unhide(model->hiddenApps()[0]);
    ASSERT_EQ(coordinator->unhidden.size(), 1u);
    EXPECT_EQ(coordinator->unhidden[0], std::vector<AppIdentity>{record("app 9").identity});
    // Seven apps were hidden and the fake removed one by its identity, so six are left. The single
    // signal that follows shows that the list was replaced in one step.
    EXPECT_EQ(model->hiddenApps().size(), 6u);
    EXPECT_EQ(changed.count(), 1);
}

// With room for 35 apps on a page, 80 apps fill two pages and leave 10 for a third: 35 + 35 + 10.
TEST_F(SettingsModelTest, SortingByNameLaysEveryAppOutAlphabetically) {
    for (int i = 0; i < 80; ++i) coordinator->shown.push_back(record("App " + std::to_string(i)));
    // This app is hidden in the old document and also among the 80 records. The new document hides
    // nothing, so sorting brings hidden apps back into the grid.
    coordinator->document.hidden = {record("App 3").identity};
    auto model = makeModel();
    model->resetLayout();
    ASSERT_EQ(coordinator->commits.size(), 1u);
    const LayoutDocument& sorted = coordinator->commits[0];
    ASSERT_EQ(sorted.pages.size(), 3u);
    EXPECT_EQ(sorted.pages[0].items.size(), 35u);
    EXPECT_EQ(sorted.pages[1].items.size(), 35u);
    EXPECT_EQ(sorted.pages[2].items.size(), 10u);
    for (const auto& page : sorted.pages) {
        for (const auto& item : page.items) EXPECT_FALSE(item.isFolder());
    }
    EXPECT_TRUE(sorted.hidden.empty());
    // Success is not announced: the new arrangement is committed and no message is set.
    EXPECT_FALSE(model->layoutMessage().has_value());
}

// With no records a sort would give an empty document, and committing it would lose the hidden
// list. The model must therefore leave without a commit, even though the confirmation was given.
TEST_F(SettingsModelTest, SortingByNameWithNoAppsKeepsTheArrangement) {
    coordinator->document.hidden = {record("Kept").identity};
    auto model = makeModel();
    model->resetLayout();
    EXPECT_TRUE(coordinator->commits.empty());
    EXPECT_EQ(coordinator->document.hidden.size(), 1u);
}

TEST_F(SettingsModelTest, SortingByNameBeforeTheGridWasLaidOutUsesTheSettingsShape) {
    for (int i = 0; i < 13; ++i) coordinator->shown.push_back(record("App " + std::to_string(i)));
    // A capacity of 0 gives no page size to divide by, so the model falls back on the columns and
    // rows of the preferences: 4 × 3 = 12 places. Of 13 apps, 12 go on the first page and one on a
    // second.
    coordinator->capacity = 0;
    preferences->setColumns(4);
    preferences->setRows(3);
    auto model = makeModel();
    model->resetLayout();
    ASSERT_EQ(coordinator->commits.size(), 1u);
    ASSERT_EQ(coordinator->commits[0].pages.size(), 2u);
    EXPECT_EQ(coordinator->commits[0].pages[0].items.size(), 12u);
}

TEST_F(SettingsModelTest, ACancelledConfirmationOrACoordinatorGoneMeanwhileChangesNothing) {
    coordinator->shown = {record("A"), record("B")};
    auto model = makeModel();
    panels.confirm = false;
    model->resetLayout();
    EXPECT_TRUE(coordinator->commits.empty());

    // The panel's own event loop runs other work: here the coordinator goes meanwhile.
    panels.confirm = true;
    // Once the coordinator has gone, its `commits` cannot be read any more. The test checks
    // instead that the call returns and that no owning pointer is left behind.
    std::weak_ptr<FakeCoordinator> watched = coordinator;
    panels.during = [this] { coordinator.reset(); };
    model->resetLayout();
    EXPECT_TRUE(watched.expired());

    // And here the model itself goes: nothing of it is touched afterwards.
    coordinator = std::make_shared<FakeCoordinator>();
    coordinator->shown = {record("A")};
    auto second = makeModel();
    panels.answer = temp / "out.json";
    // The model is destroyed inside its own `exportLayout()`, while the panel is open. After a
    // panel returns, the method must find out whether the model still exists before it touches a
    // member.
    panels.during = [&second] { second.reset(); };
    // The call goes through a plain pointer, because `second` is emptied while the call is still
    // running.
    SettingsModel* raw = second.get();
    raw->exportLayout();
    // The panel did give a path, so an empty list shows that the export was dropped because the
    // model had gone, not because the user cancelled.
    EXPECT_TRUE(coordinator->exports.empty());
}

// Each round goes through the same three steps: the panel's answer is set, the model asks the
// coordinator, and `finish()` delivers the result that becomes the message.
TEST_F(SettingsModelTest, ExportAndImportSayWhatHappenedByTheFileName) {
    auto model = makeModel();
    QSignalSpy messages(model.get(), &SettingsModel::layoutMessageChanged);
    // Cancelled: the message stays as it was.
    model->exportLayout();
    EXPECT_EQ(panels.opened, 1);
    EXPECT_TRUE(coordinator->exports.empty());
    EXPECT_EQ(messages.count(), 0);

    panels.answer = temp / "Layout copy.json";
    model->exportLayout();
    ASSERT_EQ(coordinator->exports, std::vector<fs::path>{temp / "Layout copy.json"});
    // The request is with the coordinator but its answer still waits, so there is no message yet.
    // Saying "Exported" at this point would be too early, as the export may still fail.
    EXPECT_FALSE(model->layoutMessage().has_value());
    coordinator->finish();
    EXPECT_EQ(model->layoutMessage(), "Exported to Layout copy.json.");

    // A name that holds a placeholder is shown as it is.
    panels.answer = temp / "a%1%2.json";
    model->exportLayout();
    coordinator->finish();
    EXPECT_EQ(model->layoutMessage(), "Exported to a%1%2.json.");

    // The coordinator's reason is shown whole, with no words of the model around it. It replaces
    // the success message of the round before.
    coordinator->exportFailure = QStringLiteral("out.json: Permission denied");
    model->exportLayout();
    coordinator->finish();
    EXPECT_EQ(model->layoutMessage(), "out.json: Permission denied");

    panels.answer = temp / "Mine.json";
    model->importLayoutFile();
    coordinator->finish();
    EXPECT_EQ(coordinator->imports, std::vector<fs::path>{temp / "Mine.json"});
    EXPECT_EQ(model->layoutMessage(), "Imported Mine.json.");
    coordinator->importFailure = QStringLiteral("That file is from a newer version of Kestrane.");
    model->importLayoutFile();
    coordinator->finish();
    EXPECT_EQ(model->layoutMessage(), "That file is from a newer version of Kestrane.");

    model->importLaunchpad();
    EXPECT_EQ(coordinator->launchpadImports, 1);
    EXPECT_EQ(model->layoutMessage(), "Imported the arrangement from a Mac, if there was one.");

    // An answer that arrives after the model has gone reaches nothing.
    model->exportLayout();
    model.reset();
    coordinator->finish();
}

TEST_F(SettingsModelTest, FoldersAreAddedOnceAndRemovedByTheirStoredPath) {
    auto model = makeModel();
    // Set after the model is made, so that changes the constructor might cause are not counted.
    countChanges();
    panels.answer = temp / "Tools";
    model->addSource();
    EXPECT_EQ(preferences->extraSources(), std::vector<std::string>{(temp / "Tools").string()});
    EXPECT_EQ(changes, 1);
    // Listed already: nothing written, no change callback.
    model->addSource();
    // The count is still 1 from the first call. Comparing the list alone would not show a needless
    // second write of the same value.
    EXPECT_EQ(changes, 1);
    // Cancelled: nothing.
    panels.answer.reset();
    model->addSource();
    EXPECT_EQ(changes, 1);
    // Not listed: stored all the same, and the callback runs.
    model->removeSource("/not/listed");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(preferences->extraSources().size(), 1u);
    // Removing takes the path as the store spells it, a string, and not the panel's path object.
    model->removeSource((temp / "Tools").string());
    EXPECT_TRUE(preferences->extraSources().empty());

    // A path that holds a newline survives the store; one that is not UTF-8 would be dropped
    // when next read, so it is refused rather than lost later.
    const std::string odd = "/opt/café/new\nline";
    panels.answer = fs::path(odd);
    model->addSource();
    EXPECT_EQ(preferences->extraSources(), std::vector<std::string>{odd});
    // A second store over the same folder reads what was written there, so this also proves the
    // round trip through the file, not just the value held in memory.
    const Preferences reread(UserDefaults(temp / "prefs", "Kestrane", {}));
    EXPECT_EQ(reread.extraSources(), std::vector<std::string>{odd});
    // The byte E9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, and here the text
    // ends after it, so the path is not valid UTF-8 although a Linux file name may hold it.
    panels.answer = fs::path("/opt/caf\xe9");
    model->addSource();
    EXPECT_EQ(preferences->extraSources(), std::vector<std::string>{odd});
}

// The test plays the keyboard: it takes the callback that the model handed to the coordinator and
// calls it with a key code.
TEST_F(SettingsModelTest, RecordingTakesTheLastRequestsKeyOnceAndEndsWhenCancelled) {
    auto model = makeModel();
    model->recordKey();
    auto first = coordinator->pendingKey;
    model->recordKey();
    EXPECT_EQ(coordinator->recordRequests, 2);
    EXPECT_TRUE(model->recordingKey());
    // Copied after the second request, so this is the callback of that request. Calling it stores
    // 67 and ends the recording without a cancel.
    auto second = coordinator->pendingKey;
    ASSERT_TRUE(second);
    second(67);
    EXPECT_EQ(preferences->launchpadKeyCode(), 67);
    EXPECT_FALSE(model->recordingKey());

    model->recordKey();
    model->cancelRecording();
    EXPECT_FALSE(model->recordingKey());
    EXPECT_EQ(coordinator->cancels, 1);
    // The fake empties this slot when it is told to cancel, so the model has passed the
    // cancellation on and not just reset its own flag.
    EXPECT_FALSE(coordinator->pendingKey);
    // A key for a model that has gone stores nothing of it, and does not crash.
    model->recordKey();
    // The copy keeps the callback callable after the model's end. The stored key must stay 67,
    // from the earlier recording, and not become 70.
    auto late = coordinator->pendingKey;
    model.reset();
    late(70);
    EXPECT_EQ(preferences->launchpadKeyCode(), 67);
}

// The fake counts the two calls apart, so this shows that one request from the user leads to
// exactly one of each.
TEST_F(SettingsModelTest, TheGestureHintClosesTheLauncherFirst) {
    auto model = makeModel();
    model->showGestureHint();
    EXPECT_EQ(coordinator->launcherCloses, 1);
    EXPECT_EQ(coordinator->hints, 1);
}

// Why the login item could not change reaches the user in the interface language: the
// system's reason too, never the C library's English.
TEST_F(SettingsModelTest, WhyTheLoginItemFailedIsSaidInTheInterfaceLanguage) {
    const test::PseudoLanguage pseudo;
    auto model = makeModel();
    fs::create_directories(temp / "bin");
    test::writeFile(temp / "bin/kestrane", "#!/bin/sh\n");
    fs::permissions(temp / "bin/kestrane", fs::perms::owner_all);
    fs::remove_all(temp / "config/autostart");
    // A plain file stands where the folder should be, so the entry cannot be created below it.
    // Unlike a folder without write permission, this fails for the root user too.
    test::writeFile(temp / "config/autostart", "");
    model->setLogin(true);
    ASSERT_TRUE(model->loginMessage().has_value());
    EXPECT_TRUE(model->loginMessage()->contains(QString::fromStdString((temp / "config/autostart").string())));
    // The test takes an empty result to mean that the whole message came through translation. The
    // message is printed on failure, since the remainder alone would not show where it stood.
    EXPECT_EQ(test::PseudoLanguage::unmarked(*model->loginMessage()), QString())
        << model->loginMessage()->toStdString();
    // The other reasons, each its own text.
    for (const auto kind : {LoginItem::Problem::Kind::noHome, LoginItem::Problem::Kind::programPath}) {
        // The last value plays a reason worded in English. Text built for these two kinds must not
        // carry it along untranslated.
        const QString text = SettingsModel::loginProblemText({kind, "/x", 0, "in English"});
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(test::PseudoLanguage::unmarked(text), QString()) << text.toStdString();
    }
}

// Follows one switch through on, off, a failed change and a later success. After a failure the
// switch must show the state on disk, not the state that was asked for.
TEST_F(SettingsModelTest, TheLoginSwitchShowsWhatIsOnDiskAndWhyAChangeFailed) {
    auto model = makeModel();
    EXPECT_FALSE(model->loginEnabled());
    fs::create_directories(temp / "bin");
    test::writeFile(temp / "bin/kestrane", "#!/bin/sh\n");
    fs::permissions(temp / "bin/kestrane", fs::perms::owner_all);
    model->setLogin(true);
    EXPECT_TRUE(model->loginEnabled());
    EXPECT_FALSE(model->loginMessage().has_value());
    model->setLogin(false);
    EXPECT_FALSE(model->loginEnabled());

    // The autostart folder cannot be made: the switch stays off, and the message names it.
    fs::remove_all(temp / "config/autostart");
    test::writeFile(temp / "config/autostart", "");
    QSignalSpy enabled(model.get(), &SettingsModel::loginEnabledChanged);
    model->setLogin(true);
    EXPECT_FALSE(model->loginEnabled());
    // It was off before and is off after the failure, so there is no change to announce; a signal
    // here would mean that the switch had gone on for a moment.
    EXPECT_EQ(enabled.count(), 0);
    ASSERT_TRUE(model->loginMessage().has_value());
    EXPECT_TRUE(model->loginMessage()->contains(QString::fromStdString((temp / "config/autostart").string())));
    // A later success clears it.
    fs::remove(temp / "config/autostart");
    // Switching off succeeds even though nothing is registered, and that success is enough to
    // clear the old message.
    model->setLogin(false);
    EXPECT_FALSE(model->loginMessage().has_value());
}

TEST_F(SettingsModelTest, TheFirstLaunchOfAnInstalledCopyRegistersOnceAndLogsIt) {
    // The first four flags describe the state before the launch: whether the first launch was
    // already dealt with, and whether the copy is installed, registered, and able to write its
    // entry. `lines` and `flagAfter` are the expected log and flag afterwards.
    struct Case {
        const char* name;
        bool flag;
        bool installed;
        bool enabled;
        bool writable;
        std::vector<std::string> lines;
        bool flagAfter;
    };
    // A copy that is not installed leaves the flag unset, so an installed one started later still
    // gets its turn. A failed registration sets it all the same, so the attempt is not repeated at
    // every launch.
    const std::vector<Case> cases{
        {"flag set", true, true, false, true, {}, true},
        {"not installed", false, false, false, true, {}, false},
        {"already enabled", false, true, true, true, {}, true},
        {"registers", false, true, false, true, {"notice: login item: registered on first launch (status 1)"}, true},
        {"fails", false, true, false, false, {"error: login item: could not register on first launch: "}, true},
    };
    for (const auto& c : cases) {
        // Each case has its own folder, so no flag or entry is carried over from the case before.
        const test::TemporaryDirectory folder;
        const fs::path prefix = folder / "prefix";
        fs::create_directories(prefix / "bin");
        test::writeFile(prefix / "bin/kestrane", "#!/bin/sh\n");
        fs::permissions(prefix / "bin/kestrane", fs::perms::owner_all);
        // What marks a copy as installed is the desktop entry under `share/applications`, next to
        // the `bin` folder of the program. The program file alone, as in a build folder, is not
        // enough.
        if (c.installed) {
            fs::create_directories(prefix / "share/applications");
            test::writeFile(prefix / "share/applications/kestrane.desktop", "[Desktop Entry]\n");
        }
        const LoginItem item(prefix / "bin/kestrane", {folder / "config/autostart/kestrane.desktop", {}});
        if (c.enabled) {
            ASSERT_EQ(item.registerItem(), std::nullopt);
        }
        // Blocks the autostart path with a plain file. This must come after the registration
        // above, which needs that path as a folder.
        if (!c.writable) {
            fs::create_directories(folder / "config");
            test::writeFile(folder / "config/autostart", "");
        }
        UserDefaults defaults(folder / "prefs", "Kestrane", {});
        if (c.flag) {
            defaults.set(SettingsModel::firstLaunchFlag, PropertyList(true));
        }
        std::vector<std::string> lines;
        // Both levels write into one list with the level in front, so a single comparison checks
        // the level, the wording, the order and that nothing else was logged.
        SettingsModel::Logger logger{[&](const std::string& l) { lines.push_back("notice: " + l); },
                                     [&](const std::string& l) { lines.push_back("error: " + l); }};
        SettingsModel::startAtLoginOnFirstLaunch(defaults, item, logger);
        // The error line ends with a reason that depends on the system and the temporary path, so
        // only its beginning is compared, and then that it names the folder.
        if (c.lines.size() == 1 && c.lines[0].starts_with("error: ")) {
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_TRUE(lines[0].starts_with(c.lines[0])) << c.name << ": " << lines[0];
            EXPECT_NE(lines[0].find("autostart"), std::string::npos) << lines[0];
        } else {
            EXPECT_EQ(lines, c.lines) << c.name;
        }
        // Read through a new store over the same folder, so the flag must have reached the disk,
        // where the next launch will look for it.
        EXPECT_EQ(UserDefaults(folder / "prefs", "Kestrane", {}).boolValue(SettingsModel::firstLaunchFlag), c.flagAfter)
            << c.name;
        // The entry exists in two cases: `registers`, where the call made it, and `already
        // enabled`, where it was there before. Where a plain file blocks the folder, `fs::exists`
        // answers false and does not throw.
        EXPECT_EQ(fs::exists(folder / "config/autostart/kestrane.desktop"), c.installed && !c.flag && c.writable)
            << c.name;
        // Never again, even after the user turned it off.
        if (c.name == std::string("registers")) {
            ASSERT_EQ(item.unregisterItem(), std::nullopt);
            lines.clear();
            // The first run set the flag, and that alone stops this one: the copy is still
            // installed, the entry is gone and the folder can be written.
            SettingsModel::startAtLoginOnFirstLaunch(defaults, item, logger);
            EXPECT_TRUE(lines.empty());
            EXPECT_FALSE(fs::exists(folder / "config/autostart/kestrane.desktop"));
        }
    }
}

TEST_F(SettingsModelTest, ChoosingThePaneShownAgainChangesNothing) {
    auto model = makeModel();
    QSignalSpy spy(model.get(), &SettingsModel::selectedPaneChanged);
    // A new model starts on the general pane, so choosing it is no change and sends no signal,
    // while the move to another pane below sends one.
    model->setSelectedPane(SettingsPane::general);
    EXPECT_EQ(spy.count(), 0);
    model->setSelectedPane(SettingsPane::about);
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
}  // namespace kestrane
