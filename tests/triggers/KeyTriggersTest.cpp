// The Launchpad key, the global shortcut and its recorder, offscreen: the X server's grabs are
// a fake that refuses what the test says another program holds, the key events are the ones X
// would send, and the main queue is drained by hand.
#include "Kestrane/triggers/KeyCodeTable.h"
#include "Kestrane/triggers/LauncherShortcut.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/ShortcutRecorder.h"
#include "support/Application.h"
#include "support/ManualMainQueue.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "triggers/FakeKeyGrabber.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace kestrane {
namespace {

using test::FakeKeyGrabber;
using Kind = LaunchpadKeyTrigger::Status::Kind;

// The number in the comment is the code the settings store and configure() takes; the constant is
// the X keycode the fake server works with. KeyCodeTable translates between them, so a test can
// configure 131 and then send 212.
constexpr std::uint8_t launchB = 212;  // X keycode of the Launchpad key (131)
constexpr std::uint8_t f4 = 70;        // 118
constexpr std::uint8_t keyL = 46;      // 37
constexpr std::uint8_t keyK = 45;      // 40

// KeyEvent takes state before time, the reverse of these parameters, so the two are swapped in the
// braces.
KeyEvent press(std::uint8_t keycode, std::uint32_t time = 1, std::uint16_t state = 0) {
    return {true, keycode, state, time};
}
// The default time is one later than that of press(). Equal times would matter: without detectable
// auto-repeat, a release and a press at the same time count as a repeat.
KeyEvent release(std::uint8_t keycode, std::uint32_t time = 2, std::uint16_t state = 0) {
    return {false, keycode, state, time};
}

TEST(KeyCodeTable, TranslatesTheStoredPositionsToXKeycodesAndBack) {
    struct Row {
        std::int64_t code;
        std::optional<std::uint8_t> keycode;
    };
    // Codes from 1008 to 1255 carry an X keycode plus 1000, so 1008 gives 8 and 1255 gives 255,
    // the bounds of X's keycodes; 1007 and 1256 fall just outside. Code 0 is a real key, so zero
    // cannot stand for "no key". 52 and 255 show that a small code can lack a key too.
    const Row rows[] = {{131, 212},
                        {37, 46},
                        {0, 38},
                        {36, 36},
                        {53, 9},
                        {49, 65},
                        {122, 67},
                        {118, 70},
                        {-1, std::nullopt},
                        {52, std::nullopt},
                        {255, std::nullopt},
                        {300, std::nullopt},
                        {1000000000, std::nullopt},
                        {1007, std::nullopt},
                        {1008, 8},
                        {1255, 255},
                        {1256, std::nullopt}};
    for (const Row& row : rows) {
        EXPECT_EQ(KeyCodeTable::xKeycode(row.code), row.keycode) << row.code;
        // The way back is checked just for rows that have a keycode; the others would dereference
        // an empty optional.
        if (row.keycode) {
            EXPECT_EQ(KeyCodeTable::code(*row.keycode), row.code) << row.code;
        }
    }
    // A key that has no position code is kept by its X keycode.
    EXPECT_EQ(KeyCodeTable::code(135), 1135);  // the Menu key of PC keyboards
    EXPECT_EQ(KeyCodeTable::xKeycode(1135), 135);
    EXPECT_EQ(KeyCodeTable::label(131), "Launchpad");
    // A code without a name of its own gets a label made from its number.
    EXPECT_EQ(KeyCodeTable::label(1135), "Key 1135");
    EXPECT_TRUE(KeyCodeTable::isModifier(56));
    EXPECT_FALSE(KeyCodeTable::isModifier(37));
}

// Runs the trigger against a fake X server. A test plants refusals in server, sends key events
// through fake, which returns whether the trigger swallowed them, and drains queue to let the
// toggles run.
class LaunchpadKeyTriggerTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureApplication<QApplication>(); }

    std::unique_ptr<LaunchpadKeyTrigger> make() {
        auto grabber = std::make_unique<FakeKeyGrabber>(server);
        // The pointer is taken before the grabber moves into the trigger, which then owns it. It
        // dangles once that trigger is destroyed, and a second make() points it at the new
        // grabber.
        fake = grabber.get();
        return std::make_unique<LaunchpadKeyTrigger>([this] { ++toggles; }, std::move(grabber), &queue);
    }

    // Keeps the tests independent of the desktop they run on: in a Wayland session the trigger
    // refuses to grab at all.
    test::ScopedEnvironment session{"XDG_SESSION_TYPE", "x11"};
    // Outlives the triggers, which are locals of the tests. Changes made here after make() still
    // reach the grabber, so a test can have a key taken while the trigger runs.
    FakeKeyGrabber::Shared server;
    FakeKeyGrabber* fake = nullptr;
    test::ManualMainQueue queue;
    int toggles = 0;
};

TEST_F(LaunchpadKeyTriggerTest, AHeldKeyTogglesOnceAndEverythingOfItIsSwallowed) {
    auto trigger = make();
    trigger->configure(true, 131);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(131));
    // One grab with anyModifier covers every modifier and lock state. The launcher shortcut
    // further down needs four grabs because it asks for exact modifiers.
    EXPECT_EQ(server.grabbed.count({launchB, KeyGrabber::anyModifier}), 1u);

    // Detectable auto-repeat: five repeats are presses without releases.
    for (std::uint32_t t = 10; t < 16; ++t) EXPECT_TRUE(fake->send(press(launchB, t)));
    // The toggle is queued, never run inside the filter.
    EXPECT_EQ(toggles, 0);
    // The release is swallowed like the presses and ends the hold, so that the next press can
    // toggle again.
    EXPECT_TRUE(fake->send(release(launchB, 20)));
    queue.drain();
    EXPECT_EQ(toggles, 1);

    // Without detectable auto-repeat a repeat is a release and a press at the same time.
    fake->detectableAutoRepeat = false;
    // The release and press at 40 form one repeat, so the hold lasts from 30 to 50 and adds a
    // single toggle: the count goes from 1 to 2, not to 3.
    EXPECT_TRUE(fake->send(press(launchB, 30)));
    EXPECT_TRUE(fake->send(release(launchB, 40)));
    EXPECT_TRUE(fake->send(press(launchB, 40)));
    EXPECT_TRUE(fake->send(release(launchB, 50)));
    queue.drain();
    EXPECT_EQ(toggles, 2);

    // Other keys pass, release included.
    EXPECT_FALSE(fake->send(press(keyL, 60)));
    EXPECT_FALSE(fake->send(release(keyL, 61)));
    queue.drain();
    EXPECT_EQ(toggles, 2);
}

TEST_F(LaunchpadKeyTriggerTest, AKeyAnotherProgramHoldsFailsWithTheText) {
    server.takenByOthers.insert({launchB, KeyGrabber::anyModifier});
    auto trigger = make();
    trigger->configure(true, 131);
    EXPECT_EQ(trigger->status().kind, Kind::failed);
    EXPECT_EQ(trigger->status().reason, "The key could not be caught.");
    // A failed trigger takes no events, even for the key it was configured with.
    EXPECT_FALSE(fake->send(press(launchB)));
}

TEST_F(LaunchpadKeyTriggerTest, AChangeOfKeyWhileRunningGrabsAnewAndARefusalIsFailed) {
    auto trigger = make();
    trigger->configure(true, 131);
    // The grab of the old key has to go before the new one counts as running; otherwise 131 would
    // stay blocked for other programs. The set below therefore holds F4 alone.
    trigger->configure(true, 118);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(118));
    EXPECT_EQ(server.grabbed, (std::set<std::pair<std::uint8_t, std::uint16_t>>{{f4, KeyGrabber::anyModifier}}));
    EXPECT_FALSE(fake->send(press(launchB, 1)));
    EXPECT_TRUE(fake->send(press(f4, 2)));
    EXPECT_TRUE(fake->send(release(f4, 3)));
    queue.drain();
    EXPECT_EQ(toggles, 1);

    server.takenByOthers.insert({launchB, KeyGrabber::anyModifier});
    // When the new key is refused, the trigger does not fall back to the old one: F4 is released
    // as well, and its presses pass.
    trigger->configure(true, 131);
    EXPECT_EQ(trigger->status().kind, Kind::failed);
    EXPECT_TRUE(server.grabbed.empty());
    EXPECT_FALSE(fake->send(press(f4, 4)));

    // The same call again and again: one grab attempt each, the status the same.
    server.takenByOthers.clear();
    for (int i = 0; i < 100; ++i) trigger->configure(true, 131);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(131));
    EXPECT_EQ(server.grabbed.size(), 1u);

    // Switching off releases the grab although a valid code is still passed.
    trigger->configure(false, 131);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::off());
    EXPECT_TRUE(server.grabbed.empty());
}

TEST_F(LaunchpadKeyTriggerTest, AGrabLostToAnotherProgramIsFailedAndTold) {
    auto trigger = make();
    int changes = 0;
    // Reports changes that come from the server, not those configure() makes: the count is still 0
    // after the trigger went from off to running, and the successful retry at the end leaves it at
    // 1.
    trigger->onStatusChange = [&] { ++changes; };
    trigger->configure(true, 37);
    ASSERT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(37));
    // Another key's loss is not this trigger's.
    fake->lose(keyK, KeyGrabber::anyModifier);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(37));
    EXPECT_EQ(changes, 0);

    fake->lose(keyL, KeyGrabber::anyModifier);
    EXPECT_EQ(trigger->status().kind, Kind::failed);
    EXPECT_EQ(trigger->status().reason, LaunchpadKeyTrigger::failureText());
    EXPECT_EQ(changes, 1);
    // Once the grab is lost, the key passes and queues no toggle.
    EXPECT_FALSE(fake->send(press(keyL, 1)));
    queue.drain();
    EXPECT_EQ(toggles, 0);
    // The next settings change tries again.
    server.takenByOthers.clear();
    trigger->configure(true, 37);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(37));
    EXPECT_EQ(changes, 1);
}

TEST_F(LaunchpadKeyTriggerTest, CodesThatNameNoKeyFail) {
    auto trigger = make();
    // These codes have no X keycode in KeyCodeTable, so the failure comes before anything is
    // grabbed.
    for (const std::int64_t code : {std::int64_t{-1}, std::int64_t{300}, std::int64_t{1000000000}}) {
        trigger->configure(true, code);
        EXPECT_EQ(trigger->status().kind, Kind::failed) << code;
        EXPECT_TRUE(server.grabbed.empty());
    }
    // Zero is a valid code, X keycode 38, and must not be mistaken for an unset one. It also shows
    // that a trigger recovers from earlier failures.
    trigger->configure(true, 0);
    EXPECT_EQ(trigger->status(), LaunchpadKeyTrigger::Status::running(0));
}

TEST_F(LaunchpadKeyTriggerTest, AWaylandSessionOrNoServerFailsWithItsReason) {
    {
        // Hides the fixture's x11 value until the block ends. The second half needs x11 back, or
        // it would fail with the Wayland text before the absent server came into play.
        test::ScopedEnvironment wayland("XDG_SESSION_TYPE", "wayland");
        auto trigger = make();
        trigger->configure(true, 131);
        EXPECT_EQ(trigger->status().kind, Kind::failed);
        EXPECT_EQ(trigger->status().reason, LaunchpadKeyTrigger::waylandText());
        EXPECT_TRUE(trigger->status().reason.contains("Wayland"));
        EXPECT_TRUE(server.grabbed.empty());
    }
    server.noServer = true;
    auto trigger = make();
    trigger->configure(true, 131);
    EXPECT_EQ(trigger->status().kind, Kind::failed);
    EXPECT_EQ(trigger->status().reason, LaunchpadKeyTrigger::noDisplayText());
}

TEST_F(LaunchpadKeyTriggerTest, RecordingTakesTheNextKeyInAnyStatusAndTheSecondRequestWins) {
    // The configured key is refused on purpose: recording takes the whole keyboard and does not
    // depend on the trigger's own grab.
    server.takenByOthers.insert({launchB, KeyGrabber::anyModifier});
    auto trigger = make();
    trigger->configure(true, 131);
    ASSERT_EQ(trigger->status().kind, Kind::failed);

    std::vector<std::pair<int, std::int64_t>> delivered;
    trigger->recordNextKey([&](std::int64_t code) { delivered.push_back({1, code}); });
    // The second request replaces the first callback but keeps the keyboard grab already held,
    // hence one grab in the count and one delivery, marked 2.
    trigger->recordNextKey([&](std::int64_t code) { delivered.push_back({2, code}); });
    EXPECT_TRUE(server.keyboardGrabbed);
    EXPECT_EQ(server.keyboardGrabs, 1);
    EXPECT_TRUE(trigger->isRecording());

    // The callback gets the stored form of the key: X keycode 70 arrives as code 118.
    EXPECT_TRUE(fake->send(press(f4, 5)));
    EXPECT_TRUE(delivered.empty());  // delivered on the main queue
    queue.drain();
    EXPECT_EQ(delivered, (std::vector<std::pair<int, std::int64_t>>{{2, 118}}));
    EXPECT_FALSE(trigger->isRecording());
    // The keyboard goes back when the recorded key is let go.
    EXPECT_TRUE(server.keyboardGrabbed);
    // The release belongs to the recorded key press and is swallowed too. Giving the keyboard back
    // at the press would let another program see a release without its press.
    EXPECT_TRUE(fake->send(release(f4, 6)));
    queue.drain();
    EXPECT_FALSE(server.keyboardGrabbed);
    EXPECT_EQ(toggles, 0);
}

TEST_F(LaunchpadKeyTriggerTest, RecordingTheConfiguredKeyDoesNotToggleAndCancellingGivesTheKeyboardBack) {
    auto trigger = make();
    trigger->configure(true, 131);
    std::vector<std::int64_t> delivered;
    trigger->recordNextKey([&](std::int64_t code) { delivered.push_back(code); });
    // A recording comes before the toggle: the press of the configured key goes to the callback,
    // and neither it nor its release toggles.
    EXPECT_TRUE(fake->send(press(launchB, 1)));
    EXPECT_TRUE(fake->send(release(launchB, 2)));
    queue.drain();
    EXPECT_EQ(delivered, std::vector<std::int64_t>{131});
    EXPECT_EQ(toggles, 0);

    trigger->recordNextKey([&](std::int64_t code) { delivered.push_back(code); });
    EXPECT_TRUE(server.keyboardGrabbed);
    // Cancelling frees the keyboard at once, without a drain. The key sent afterwards passes and
    // the callback stays unused, so one delivery remains.
    trigger->cancelRecording();
    EXPECT_FALSE(server.keyboardGrabbed);
    EXPECT_FALSE(trigger->isRecording());
    EXPECT_FALSE(fake->send(press(keyL, 3)));
    queue.drain();
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(LaunchpadKeyTriggerTest, ATriggerThatIsGoneRunsNothingThatWasQueued) {
    auto trigger = make();
    trigger->configure(true, 131);
    fake->send(press(launchB));
    // The press has queued a toggle that is still waiting when the trigger is destroyed. The
    // queued job has to notice this when it is drained, instead of calling into a dead object.
    // From here on fake dangles.
    trigger.reset();
    queue.drain();
    EXPECT_EQ(toggles, 0);
}

// The settings model asks for a recording holding no lock of its own; the filter may run on
// another thread meanwhile (it only takes one lock at a time).
TEST_F(LaunchpadKeyTriggerTest, RecordingWhileTheFilterRunsElsewhereNeverDeadlocks) {
    auto trigger = make();
    trigger->configure(true, 131);
    // Calls handle() directly on a second thread, as an event filter would, while the main thread
    // keeps asking for recordings. Locks taken in opposite orders on the two sides would block
    // both.
    std::thread filter([&] {
        for (std::uint32_t i = 0; i < 2000; ++i) trigger->handle(press(keyL, i));
    });
    for (int i = 0; i < 200; ++i) {
        trigger->recordNextKey([](std::int64_t) {});
    }
    // The thread uses the trigger by reference, so it must end before the trigger goes out of
    // scope.
    filter.join();
    queue.drain();
    // Reaching this point is the result: a deadlock would show as a test that hangs in a call
    // above, not as a failed expectation.
    SUCCEED();
}

// Runs the shortcut on the same kind of fake server, with its settings in a temporary folder. Its
// key events arrive as queued Qt signals, so the tests call processEvents() where the Launchpad
// key tests drain a queue.
class LauncherShortcutTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureApplication<QApplication>(); }

    // Gives a new object on the same folder at each call, so a value written through one is read
    // back through another, as after a restart.
    UserDefaults defaults() const { return UserDefaults(folder.path(), "Kestrane", {}); }
    std::unique_ptr<LauncherShortcut> make() {
        auto grabber = std::make_unique<FakeKeyGrabber>(server);
        fake = grabber.get();
        return std::make_unique<LauncherShortcut>(defaults(), std::move(grabber));
    }

    test::ScopedEnvironment session{"XDG_SESSION_TYPE", "x11"};
    test::TemporaryDirectory folder;
    FakeKeyGrabber::Shared server;
    FakeKeyGrabber* fake = nullptr;
};

// The state bits of the default shortcut as X reports them; by convention Mod1 is Alt.
constexpr std::uint16_t ctrlAlt = KeyGrabber::controlMask | KeyGrabber::mod1Mask;

TEST_F(LauncherShortcutTest, ControlAltLIsGrabbedInTheFourLockStates) {
    auto shortcut = make();
    shortcut->start();
    EXPECT_EQ(shortcut->combination(), LauncherShortcut::initialCombination());
    // label() spells out Control, whereas the problem text and the recorder's button use Qt's
    // shorter Ctrl.
    EXPECT_EQ(shortcut->combination().label(), "Control+Alt+L");
    // X compares the modifiers of a grab exactly, and a lock counts as a modifier: 2 is CapsLock,
    // 16 is Mod2, usually NumLock, and 18 is both. With the plain grab alone the shortcut would be
    // dead while a lock is on.
    const std::set<std::pair<std::uint8_t, std::uint16_t>> expected{
        {keyL, ctrlAlt}, {keyL, ctrlAlt | 2}, {keyL, ctrlAlt | 16}, {keyL, ctrlAlt | 18}};
    EXPECT_EQ(server.grabbed, expected);
    EXPECT_TRUE(shortcut->problem().isEmpty());
}

TEST_F(LauncherShortcutTest, KeyDownsAreDeliveredOnceAHoldAndKeyUpsAsSuch) {
    auto shortcut = make();
    shortcut->start();
    QSignalSpy events(shortcut.get(), &LauncherShortcut::keyEvent);
    // NumLock on (Mod2) counts as nothing.
    EXPECT_TRUE(fake->send(press(keyL, 1, ctrlAlt | KeyGrabber::mod2Mask)));
    // These presses lack the NumLock bit of the first one but still belong to the same hold, so
    // they are swallowed without another event.
    for (std::uint32_t t = 2; t < 7; ++t) EXPECT_TRUE(fake->send(press(keyL, t, ctrlAlt)));
    EXPECT_EQ(events.count(), 0);  // queued, not run inside the filter
    // Alt has been let go before L, so the state no longer matches the combination. The release
    // must be recognised by its key, or the listener would never learn that the hold ended.
    EXPECT_TRUE(fake->send(release(keyL, 8, KeyGrabber::controlMask)));
    QCoreApplication::processEvents();
    // Six presses and one release come down to two events: true for the key down, then false for
    // the key up.
    ASSERT_EQ(events.count(), 2);
    EXPECT_TRUE(events.at(0).at(0).toBool());
    EXPECT_FALSE(events.at(1).at(0).toBool());
    // Other combinations of the key pass.
    EXPECT_FALSE(fake->send(press(keyL, 9, KeyGrabber::controlMask)));
    EXPECT_FALSE(fake->send(release(keyL, 10, KeyGrabber::controlMask)));
}

TEST_F(LauncherShortcutTest, ACombinationAnotherProgramHoldsIsAProblemNotSilence) {
    // Just the NumLock variant is taken. One refusal among the four is enough to fail the
    // shortcut; otherwise it would work or not depending on a lock key.
    server.takenByOthers.insert({keyL, ctrlAlt | KeyGrabber::mod2Mask});
    auto shortcut = make();
    shortcut->start();
    EXPECT_EQ(shortcut->problem(), "Ctrl+Alt+L is taken by another program.");
    // All or nothing: no half-grabbed shortcut stays behind.
    EXPECT_TRUE(server.grabbed.empty());

    // Created after start(), so it counts the clearing of the problem and not its first
    // appearance.
    QSignalSpy changed(shortcut.get(), &LauncherShortcut::problemChanged);
    // 40 is the stored code of K, and option with command becomes Control with Alt in X; the
    // restart test below finds it grabbed as ctrlAlt.
    shortcut->setCombination({40, KeyCombination::option | KeyCombination::command});
    EXPECT_TRUE(shortcut->problem().isEmpty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(server.grabbed.size(), 4u);
}

TEST_F(LauncherShortcutTest, ALockStateLostToAnotherProgramTakesTheWholeShortcutAndSaysSo) {
    auto shortcut = make();
    shortcut->start();
    QSignalSpy problems(shortcut.get(), &LauncherShortcut::problemChanged);
    // One of the four grabs is lost. The other three are given up as well, so the plain
    // combination passes afterwards, and the signal comes at once, without the event loop.
    fake->lose(keyL, ctrlAlt | KeyGrabber::mod2Mask);
    EXPECT_EQ(problems.count(), 1);
    EXPECT_EQ(shortcut->problem(), "Ctrl+Alt+L is taken by another program.");
    EXPECT_TRUE(server.grabbed.empty());
    EXPECT_FALSE(fake->send(press(keyL, 1, ctrlAlt)));
}

TEST_F(LauncherShortcutTest, ARecordedCombinationIsStoredAndReadAfterARestart) {
    {
        auto shortcut = make();
        shortcut->start();
        shortcut->setCombination({40, KeyCombination::option | KeyCombination::command});
        EXPECT_EQ(server.grabbed.count({keyK, ctrlAlt}), 1u);
        EXPECT_EQ(server.grabbed.count({keyL, ctrlAlt}), 0u);
    }
    // Destroying the shortcut releases its grabs, so what the next one holds comes from its own
    // start().
    EXPECT_TRUE(server.grabbed.empty());
    auto shortcut = make();
    shortcut->start();
    EXPECT_EQ(shortcut->combination(), (KeyCombination{40, KeyCombination::option | KeyCombination::command}));
    QSignalSpy events(shortcut.get(), &LauncherShortcut::keyEvent);
    EXPECT_TRUE(fake->send(press(keyK, 1, ctrlAlt)));
    // The initial combination passes: the stored one replaces it and is not added to it.
    EXPECT_FALSE(fake->send(press(keyL, 2, ctrlAlt)));
    QCoreApplication::processEvents();
    EXPECT_EQ(events.count(), 1);
}

TEST_F(LauncherShortcutTest, StoredValuesThatAreNoCombinationGiveTheInitialOne) {
    // The first three values have the wrong type or lack a field. From the fourth on both fields
    // are present and one of them is unusable, so read() has to check the key code and the
    // modifiers separately.
    const std::vector<PropertyList> bad{
        PropertyList{std::string("Control+Alt+L")},
        PropertyList{PropertyList::Dictionary{}},
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::int64_t{37}}}}},
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::int64_t{100000}}},
                                              {"modifiers", PropertyList{std::int64_t{0x180000}}}}},
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::int64_t{37}}},
                                              {"modifiers", PropertyList{std::int64_t{0x7fffffff}}}}},
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::int64_t{37}}},
                                              {"modifiers", PropertyList{std::int64_t{-1}}}}},
        // No Control, Alt or Super: a plain key for the whole desktop.
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::int64_t{37}}},
                                              {"modifiers", PropertyList{std::int64_t{0x20000}}}}},
        // A bare modifier.
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::int64_t{56}}},
                                              {"modifiers", PropertyList{std::int64_t{0x100000}}}}},
        PropertyList{PropertyList::Dictionary{{"keyCode", PropertyList{std::nan("")}},
                                              {"modifiers", PropertyList{std::int64_t{0x100000}}}}},
    };
    for (const PropertyList& value : bad) {
        UserDefaults stored = defaults();
        // set() gives something that tests true when the write fails. The test stops then, because
        // read() would be judging the value of an earlier round.
        ASSERT_FALSE(stored.set(LauncherShortcut::defaultsKey, value));
        // Reset in each round, so a true left by the previous value cannot hide a missed one.
        bool invalid = false;
        EXPECT_EQ(LauncherShortcut::read(defaults(), &invalid), LauncherShortcut::initialCombination());
        EXPECT_TRUE(invalid);
    }
    // Starts as true to prove that read() clears the flag. Nothing stored is the normal first
    // start: it gives the same combination as a bad value but is not reported as invalid.
    bool invalid = true;
    EXPECT_EQ(LauncherShortcut::read(UserDefaults(folder / "empty", "Kestrane", {}), &invalid),
              LauncherShortcut::initialCombination());
    EXPECT_FALSE(invalid);
}

TEST_F(LauncherShortcutTest, TheRecorderSuspendsTheGrabAndStoresWhatIsPressed) {
    auto shortcut = make();
    shortcut->start();
    ShortcutRecorder recorder(*shortcut);
    auto* button = recorder.findChild<QPushButton*>("shortcutButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Ctrl+Alt+L");
    QSignalSpy recording(&recorder, &ShortcutRecorder::recordingChanged);
    // The click suspends the shortcut for the length of the recording. With its grabs in place, X
    // would hand the current combination to the grab and the recorder could not see it pressed
    // again.
    button->click();
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(shortcut->isSuspended());
    EXPECT_TRUE(server.grabbed.empty());
    // On X11 every combination reaches the recorder: nothing to warn of.
    EXPECT_TRUE(recorder.findChild<QLabel*>("shortcutProblem")->isHidden());

    // Fills in the native keycode and state as X would, next to Qt's own key and modifiers.
    // sendEvent() delivers at once, so the expectations can follow directly.
    auto key = [&](Qt::Key qtKey, quint32 keycode, quint32 state, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, keycode, 0, state);
        QCoreApplication::sendEvent(button, &event);
    };
    // A bare modifier, and a key with Shift only, are not taken.
    key(Qt::Key_Control, 37, 0, Qt::NoModifier);
    key(Qt::Key_K, keyK, KeyGrabber::shiftMask, Qt::ShiftModifier);
    EXPECT_TRUE(recorder.isRecording());
    // NumLock is on in this press but is not part of what gets stored, which is K with option and
    // command alone.
    key(Qt::Key_K, keyK, ctrlAlt | KeyGrabber::mod2Mask, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(recorder.isRecording());
    // Ending the recording lifts the suspension, and the new combination is grabbed without
    // another start().
    EXPECT_FALSE(shortcut->isSuspended());
    EXPECT_EQ(shortcut->combination(), (KeyCombination{40, KeyCombination::option | KeyCombination::command}));
    EXPECT_EQ(button->text(), "Ctrl+Alt+K");
    EXPECT_EQ(server.grabbed.count({keyK, ctrlAlt}), 1u);
    // One signal for the start and one for the end; the two keys that were turned down caused
    // none.
    EXPECT_EQ(recording.count(), 2);

    // Escape ends a recording without a change.
    button->click();
    // Escape has no modifier here and is taken as the end of the recording, not as a key to store.
    key(Qt::Key_Escape, 9, 0, Qt::NoModifier);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(shortcut->combination().keyCode, 40);
}

TEST_F(LauncherShortcutTest, TheRecorderShowsTheProblem) {
    server.takenByOthers.insert({keyL, ctrlAlt});
    auto shortcut = make();
    // The problem exists before the recorder is built, so the recorder has to read it when
    // constructed; no later problemChanged would bring it.
    shortcut->start();
    ShortcutRecorder recorder(*shortcut);
    auto* problem = recorder.findChild<QLabel*>("shortcutProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->text(), "Ctrl+Alt+L is taken by another program.");
    // isHidden() is used because the recorder is not shown in this test: isVisible() would be
    // false for the label in any case, while isHidden() tells whether the label itself was hidden.
    EXPECT_FALSE(problem->isHidden());
}

// The recorder writes the combination as the menus of the same language do.
TEST_F(LauncherShortcutTest, TheRecorderWritesTheCombinationInTheInterfaceLanguage) {
    QTranslator qt;
    // Without the German file Qt would keep the English key names, so the test is skipped rather
    // than failed.
    if (!qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "needs Qt's German translations (qt6-translations-l10n)";
    // Installed before the recorder is built, so that its texts are made in German. The translator
    // acts on the whole application and is removed at the end so that later tests see Ctrl again;
    // its destructor does the same if an assertion returns early.
    QCoreApplication::installTranslator(&qt);
    server.takenByOthers.insert({keyL, ctrlAlt});
    auto shortcut = make();
    shortcut->start();
    ShortcutRecorder recorder(*shortcut);
    auto* button = recorder.findChild<QPushButton*>("shortcutButton");
    auto* problem = recorder.findChild<QLabel*>("shortcutProblem");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(problem, nullptr);
    // Qt's own text for the same keys, as a menu would show it.
    const QString menu = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L).toString(QKeySequence::NativeText);
    // The literal is needed beside the comparison with the menu, which would also hold if both
    // texts had stayed English.
    EXPECT_EQ(button->text(), QStringLiteral("Strg+Alt+L"));
    EXPECT_EQ(button->text(), menu);
    // Checks just the start of the sentence, the key names that Qt translates; the words after
    // them are the program's own.
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("Strg+Alt+L "))) << problem->text().toStdString();
    QCoreApplication::removeTranslator(&qt);
}

}  // namespace
}  // namespace kestrane
