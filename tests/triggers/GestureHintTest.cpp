// The system gesture watch, the Trackpad settings' names, the gesture hint and its picture,
// offscreen: the gesture source, the clock, the main loop's timers and the names' loader are
// the test's. Pictures of the hint go into the build folder to be looked at.
#include "Kestrane/triggers/GestureHintController.h"
#include "Kestrane/triggers/GestureHintView.h"
#include "Kestrane/triggers/SystemGestures.h"
#include "Kestrane/triggers/TrackpadSettingsNames.h"
#include "Kestrane/triggers/TrackpadSettingsPicture.h"
#include "foundation/PropertyList.h"
#include "support/Application.h"
#include "support/ManualExecutor.h"
#include "support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Value = SystemGestures::Value;
using Daemon = SystemGestures::Daemon;

// The rules over the three domains

Value absent() { return {}; }
// The number is held as a double for each kind, so the kind alone tells an integer 0 from a
// boolean false or a string.
Value integer(double v) { return {Value::Kind::integer, v}; }
Value real(double v) { return {Value::Kind::real, v}; }
Value boolean(bool v) { return {Value::Kind::boolean, v ? 1.0 : 0.0}; }
// A string carries the payload 0. The rules must look at the kind first, because taking the
// payload alone would make a string read as "off".
Value string() { return {Value::Kind::string, 0}; }

constexpr const char* trackpad = "com.apple.AppleMultitouchTrackpad";
constexpr const char* bluetooth = "com.apple.driver.AppleBluetoothMultitouch.trackpad";
constexpr const char* dock = "com.apple.dock";
constexpr const char* four = "TrackpadFourFingerPinchGesture";
constexpr const char* five = "TrackpadFiveFingerPinchGesture";
// The two pinch keys are looked up in the trackpad domain and then in the Bluetooth one. This one
// belongs to the Dock's domain, and the rows give it no second domain to fall back to.
constexpr const char* spread = "showDesktopGestureEnabled";

using Domains = std::map<std::pair<std::string, std::string>, Value>;

// Runs the rules over a map instead of real preferences. A key that is not in the map comes back
// as a default Value, so a row lists only what is set and leaves the rest absent.
bool conflicting(const Domains& domains) {
    return SystemGestures::conflictingIn([&](const std::string& domain, const std::string& key) {
        const auto found = domains.find({domain, key});
        return found == domains.end() ? absent() : found->second;
    });
}

// Each pinch key takes the first domain that holds a usable number, and counts as 2, which is on,
// when neither does. The spread key is on unless it holds a number that comes to 0. One gesture
// that is on is enough for a conflict, so "no conflict" needs all three to be off.
TEST(SystemGestures, TheRulesOverThePreferenceDomains) {
    const double nan = std::nan("");
    struct Row {
        const char* what;
        Domains domains;
        bool conflicting;
    };
    // Reals are cut towards zero: 0.4 and -0.9 both become 0 and are off, while 1.5 becomes 1 and
    // is on. 1e300 fits no integer type, and converting it directly would be undefined behaviour
    // in C++, so the row holds the rule to a result without that conversion. In "string falls to
    // bluetooth" the string is passed over, the Bluetooth 0 is used, and with the other two at 0
    // nothing conflicts.
    const Row rows[] = {
        {"nothing anywhere", {}, true},
        {"all off",
         {{{trackpad, four}, integer(0)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         false},
        {"spread absent", {{{trackpad, four}, integer(0)}, {{trackpad, five}, integer(0)}}, true},
        {"bluetooth's 0 used",
         {{{bluetooth, four}, integer(0)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         false},
        {"string falls to bluetooth",
         {{{trackpad, four}, string()},
          {{bluetooth, four}, integer(0)},
          {{trackpad, five}, integer(0)},
          {{dock, spread}, integer(0)}},
         false},
        {"string and nothing: 2",
         {{{trackpad, four}, string()}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         true},
        {"one is on",
         {{{trackpad, four}, integer(1)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         true},
        {"any non-zero",
         {{{trackpad, four}, integer(-7)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         true},
        {"real 0.4 is 0",
         {{{trackpad, four}, real(0.4)}, {{trackpad, five}, real(-0.9)}, {{dock, spread}, real(0.0)}},
         false},
        {"real 1.5 is on",
         {{{trackpad, four}, real(1.5)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         true},
        {"huge real is on, no overflow",
         {{{trackpad, four}, real(1e300)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         true},
        {"NaN is no number: next domain",
         {{{trackpad, four}, real(nan)},
          {{bluetooth, four}, integer(0)},
          {{trackpad, five}, integer(0)},
          {{dock, spread}, integer(0)}},
         false},
        {"NaN and nothing: 2",
         {{{trackpad, four}, real(nan)}, {{trackpad, five}, integer(0)}, {{dock, spread}, integer(0)}},
         true},
        {"NaN spread: on",
         {{{trackpad, four}, integer(0)}, {{trackpad, five}, integer(0)}, {{dock, spread}, real(nan)}},
         true},
        {"booleans count as 0 and 1",
         {{{trackpad, four}, boolean(false)}, {{trackpad, five}, boolean(false)}, {{dock, spread}, boolean(false)}},
         false},
        {"a true boolean is on",
         {{{trackpad, four}, boolean(false)}, {{trackpad, five}, boolean(false)}, {{dock, spread}, boolean(true)}},
         true},
    };
    // The row's text is printed with a failure, since the loop gives every row the same source
    // line.
    for (const Row& row : rows) EXPECT_EQ(conflicting(row.domains), row.conflicting) << row.what;
}

// The gesture daemons of this desktop

TEST(SystemGestures, WhichConfigurationsBindAPinchOfFourOrFiveFingers) {
    // Each row is the text of one configuration and whether it binds a pinch of four or five
    // fingers. No process or file is involved here; bindsPinch judges the text alone.
    struct Row {
        Daemon::Kind kind;
        const char* text;
        bool binds;
    };
    // In touchégg's XML either quote style and either letter case of the type count, but a
    // commented-out or unclosed tag does not. In libinput-gestures the finger count after the
    // direction is optional, and leaving it out binds four and five too. In fusuma the count must
    // stand directly under "pinch:", so the "4:" nested below "2:" and "in:" is no finger count.
    // Bytes that are not valid text must give false rather than an error.
    const Row rows[] = {
        {Daemon::Kind::touchegg,
         R"(<touchégg><application name="All"><gesture type="PINCH" fingers="4" direction="IN"><action type="X"/></gesture></application></touchégg>)",
         true},
        {Daemon::Kind::touchegg, R"(<gesture fingers='5' type='pinch' direction="OUT">)", true},
        {Daemon::Kind::touchegg, R"(<gesture type="PINCH" fingers="3" direction="IN">)", false},
        {Daemon::Kind::touchegg, R"(<gesture type="SWIPE" fingers="4" direction="UP">)", false},
        {Daemon::Kind::touchegg, R"(<!-- <gesture type="PINCH" fingers="4"> -->)", false},
        {Daemon::Kind::touchegg, "<gesture type=\"PINCH\" fingers=\"4\"", false},  // malformed: no end
        {Daemon::Kind::libinputGestures, "gesture pinch in 4 xdotool key super", true},
        {Daemon::Kind::libinputGestures, "gesture pinch out xdotool key super", true},  // every count
        {Daemon::Kind::libinputGestures, "gesture pinch in 3 xdotool key super", false},
        {Daemon::Kind::libinputGestures, "# gesture pinch in 4 x\ngesture swipe up 4 x", false},
        {Daemon::Kind::libinputGestures, "  gesture   pinch   clockwise 5 x", true},
        {Daemon::Kind::fusuma, "swipe:\n  4:\n    up: {command: x}\npinch:\n  4:\n    in:\n      command: x\n", true},
        {Daemon::Kind::fusuma, "pinch:\n  2:\n    in:\n      command: x\n", false},
        {Daemon::Kind::fusuma, "swipe:\n  4:\n    up:\n      command: x\n", false},
        {Daemon::Kind::fusuma, "pinch:\n  2:\n    in:\n      4: x\n", false},
        {Daemon::Kind::fusuma, "\xff\xfe garbage: [", false},
    };
    for (const Row& row : rows) EXPECT_EQ(SystemGestures::bindsPinch(row.kind, row.text), row.binds) << row.text;
}

// Builds a small file tree in place of the real system: a configuration home, a system root, a
// process list and a program path, all inside one temporary folder. A test changes what the search
// finds by writing or removing files there.
class GestureDaemonTest : public ::testing::Test {
protected:
    GestureDaemonTest() {
        environment.configHome = folder / "config";
        environment.systemRoot = folder / "root";
        environment.proc = folder / "proc";
        environment.path = {folder / "bin"};
        // The process list and the program folder exist from the start, so a test that adds
        // nothing to them sees an empty list rather than a missing one. The missing list is a case
        // of its own, made by pointing proc elsewhere.
        fs::create_directories(environment.proc);
        fs::create_directories(folder / "bin");
    }
    // A process as /proc shows it: the kernel's short name (15 characters at most; a script's
    // own name when started as a program) and the command line.
    void run(int pid, const std::string& comm, const std::string& cmdline) {
        // The kernel ends comm with a newline, so the reader has to strip it before comparing
        // names. In cmdline the arguments are separated by NUL bytes, which is why callers build
        // that string with an explicit length: from the literal alone it would stop at the first
        // NUL.
        test::writeFile(environment.proc / std::to_string(pid) / "comm", comm + "\n");
        test::writeFile(environment.proc / std::to_string(pid) / "cmdline", cmdline);
    }

    test::TemporaryDirectory folder;
    SystemGestures::Environment environment;
};

// Steps through the conditions one at a time in the same tree, so each expectation depends on the
// files left by the steps before it. A daemon competes only when it is running and the
// configuration it reads binds the pinch.
TEST_F(GestureDaemonTest, ARunningDaemonThatBindsAPinchCompetesAndNothingElseDoes) {
    const std::string pinch4 = R"(<gesture type="PINCH" fingers="4" direction="IN"></gesture>)";
    // A plain desktop: no daemon running, none configured.
    run(1, "systemd", std::string("/sbin/init\0splash\0", 18));
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    // Configured but not running.
    test::writeFile(environment.configHome / "touchegg/touchegg.conf", pinch4);
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    // Running.
    run(200, "touchegg", std::string("/usr/bin/touchegg\0--daemon\0", 27));
    // Compares the whole value: the kind, the path of the file that was read, and no settings
    // program, since the bin folder is still empty at this point.
    EXPECT_EQ(SystemGestures::competingDaemon(environment),
              (Daemon{Daemon::Kind::touchegg, environment.configHome / "touchegg/touchegg.conf", std::nullopt}));
    // Its settings program, when installed, is what opens.
    test::writeFile(folder / "bin/touche", "#!/bin/sh\n");
    ::chmod((folder / "bin/touche").c_str(), 0755);
    // The search goes through environment.path, which holds only the test's bin folder, so a copy
    // installed on the machine running the test cannot change the result.
    EXPECT_EQ(SystemGestures::competingDaemon(environment)->settingsProgram, folder / "bin/touche");
    // The user's file is the one read: a pinch only in the system's does not count.
    test::writeFile(environment.configHome / "touchegg/touchegg.conf", "<touchégg/>");
    // The two files now disagree: the user's has no pinch and the system's has one. If both were
    // read and combined, a daemon would be reported here.
    test::writeFile(environment.systemRoot / "usr/share/touchegg/touchegg.conf", pinch4);
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    // Once the user's file is gone, the system's file is read and its pinch counts. The reported
    // path must follow, because it is the file the hint tells the user to edit.
    fs::remove(environment.configHome / "touchegg/touchegg.conf");
    EXPECT_EQ(SystemGestures::competingDaemon(environment)->config,
              environment.systemRoot / "usr/share/touchegg/touchegg.conf");
}

// For a script the first argument is the interpreter, so python3 or ruby says nothing by itself.
// The daemon is recognised by the file name of the script in the second argument.
TEST_F(GestureDaemonTest, ScriptDaemonsAreFoundByTheirScriptsName) {
    run(300, "python3", std::string("python3\0/usr/bin/libinput-gestures\0", 35));
    test::writeFile(environment.systemRoot / "etc/libinput-gestures.conf", "gesture pinch in 4 xdotool key super\n");
    EXPECT_EQ(SystemGestures::competingDaemon(environment)->kind, Daemon::Kind::libinputGestures);
    // The libinput-gestures configuration stays in place with its pinch, but its process is gone,
    // so it must no longer count. The fusuma process then runs without a configuration, which
    // binds nothing either.
    fs::remove_all(environment.proc / "300");
    run(301, "ruby", std::string("ruby\0/usr/local/bin/fusuma\0-d\0", 30));
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    test::writeFile(environment.configHome / "fusuma/config.yml", "pinch:\n  4:\n    in:\n      command: x\n");
    EXPECT_EQ(SystemGestures::competingDaemon(environment)->kind, Daemon::Kind::fusuma);
    // Started as a program, a script has its own name, cut to 15 characters.
    fs::remove_all(environment.proc);
    // "libinput-gestur" is the first 15 characters of the script's name. An exact comparison of
    // comm with the full name would miss it, so either the cut name or the script path in the
    // command line has to identify the daemon.
    run(302, "libinput-gestur", std::string("/usr/bin/python3\0/usr/bin/libinput-gestures\0", 44));
    EXPECT_EQ(SystemGestures::competingDaemon(environment)->kind, Daemon::Kind::libinputGestures);
}

// The same cache is passed to each walk, so an entry written by one call is what the next call
// works from. An entry must last exactly as long as its process directory: kept longer, it would
// report a daemon that has ended.
TEST_F(GestureDaemonTest, AWalkWithTheCacheReadsNewProcessesAndForgetsEndedOnes) {
    test::writeFile(environment.configHome / "touchegg/touchegg.conf", R"(<gesture type="PINCH" fingers="4">)");
    SystemGestures::ProcessCache cache;
    run(10, "bash", std::string("bash\0", 5));
    EXPECT_EQ(SystemGestures::competingDaemon(environment, &cache), std::nullopt);
    run(11, "touchegg", std::string("touchegg\0", 9));
    EXPECT_TRUE(SystemGestures::competingDaemon(environment, &cache).has_value());
    // Known processes are not read again.
    test::writeFile(environment.proc / "11" / "comm", "renamed\n");
    EXPECT_TRUE(SystemGestures::competingDaemon(environment, &cache).has_value());
    fs::remove_all(environment.proc / "11");
    EXPECT_EQ(SystemGestures::competingDaemon(environment, &cache), std::nullopt);
    // Only process 10 is left. The entry of 11 was removed rather than just skipped, so the cache
    // does not grow with each process that ends, and a reused process number is read afresh.
    EXPECT_EQ(cache.programs.size(), 1u);
}

TEST_F(GestureDaemonTest, BadFilesAndAnUnreadableProcessListAreNoConflict) {
    // The daemon runs throughout, so until the last step only the state of the configuration file
    // decides the result.
    run(200, "touchegg", std::string("touchegg\0", 9));
    const fs::path config = environment.configHome / "touchegg/touchegg.conf";
    // Neither mkfifo nor create_symlink makes parent folders, so the folder has to exist before
    // them.
    fs::create_directories(config.parent_path());
    // A FIFO must not hang the read.
    ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A plain open would therefore hang the test instead of failing it.
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    fs::remove(config);
    // A symbolic link loop.
    fs::create_symlink(config, config);
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    // The link has to go before the next step writes to this path, because opening it for writing
    // would run into the same loop.
    fs::remove(config);
    // Too large to be a configuration.
    test::writeFile(config, std::string(std::size_t{2} * 1024 * 1024, ' ') + R"(<gesture type="PINCH" fingers="4">)");
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
    // No process list.
    test::writeFile(config, R"(<gesture type="PINCH" fingers="4">)");
    // The configuration binds a pinch again, so the missing process list is the only reason left
    // for finding no daemon.
    environment.proc = folder / "nowhere";
    EXPECT_EQ(SystemGestures::competingDaemon(environment), std::nullopt);
}

// Watching

class SystemGesturesWatchTest : public ::testing::Test {
protected:
    SystemGesturesWatchTest() { test::ensureApplication<QApplication>(); }

    // The order of these members matters. The gestures object holds a pointer to the timers and a
    // function that uses daemon and reads, and the timers use the clock. Members are built from
    // top to bottom and destroyed in reverse, so whatever is used outlives its user.
    ManualClock clock;
    test::ManualExecutor timers{clock};
    std::optional<Daemon> daemon = Daemon{Daemon::Kind::touchegg, "/t.conf", std::nullopt};
    int reads = 0;
    // The source gives whatever daemon holds at the moment of the call, so a test changes the
    // system's state by assigning to it. The counter shows how often the watch really asked.
    SystemGestures gestures{[this] {
                                ++reads;
                                return daemon;
                            },
                            &timers};
};

// Several windows can watch at once and share one poll each second. The poll runs while the count
// is above zero, and each watch takes itself off the count once at most.
TEST_F(SystemGesturesWatchTest, WatchesAreCountedAndEachEndsOnce) {
    EXPECT_TRUE(gestures.conflicting());
    EXPECT_FALSE(gestures.isWatching());
    auto first = gestures.beginWatching();
    auto second = gestures.beginWatching();
    EXPECT_EQ(gestures.watchers(), 2);
    EXPECT_TRUE(gestures.isWatching());
    first.end();
    first.end();  // a stray end does not stop the other window's watch
    EXPECT_EQ(gestures.watchers(), 1);
    EXPECT_TRUE(gestures.isWatching());
    // Counted from here, so that reads made while the watches began are left out. Three seconds
    // then give three more reads, one per second.
    const int before = reads;
    timers.advance(3s);
    EXPECT_EQ(reads, before + 3);
    second.end();
    EXPECT_EQ(gestures.watchers(), 0);
    EXPECT_FALSE(gestures.isWatching());
    timers.advance(3s);
    // With no watcher left, three more seconds add no read: the timer has stopped, not merely lost
    // its effect.
    EXPECT_EQ(reads, before + 3);
    // Dropping a watch ends it; a moved-from one ends nothing.
    {
        auto third = gestures.beginWatching();
        SystemGestures::Watch moved = std::move(third);
        // The move handed the count over to the other object. If this call still took one off, the
        // count would be 0 here and the later destruction would take it below zero.
        third.end();  // NOLINT(bugprone-use-after-move): ending a moved-from watch is what is tested
        EXPECT_EQ(gestures.watchers(), 1);
    }
    EXPECT_EQ(gestures.watchers(), 0);
    std::vector<SystemGestures::Watch> many;
    many.reserve(1000);
    // A thousand watches raise the count but must not leave a thousand timers: once they are
    // dropped, no delayed job may remain.
    for (int i = 0; i < 1000; ++i) many.push_back(gestures.beginWatching());
    EXPECT_EQ(gestures.watchers(), 1000);
    many.clear();
    EXPECT_EQ(gestures.watchers(), 0);
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
}

TEST_F(SystemGesturesWatchTest, AChangeIsPublishedOnce) {
    QSignalSpy changes(&gestures, &SystemGestures::conflictingChanged);
    auto watch = gestures.beginWatching();
    // The change is not announced by anyone. It becomes visible only when the next poll, one
    // second later, asks the source again.
    daemon.reset();
    timers.advance(1s);
    EXPECT_FALSE(gestures.conflicting());
    // Five more polls give the same answer as the first. Only a result that differs from the last
    // one may send the signal, so the count stays at one, and its argument is the new value.
    timers.advance(5s);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.at(0).at(0).toBool());
}

// The Trackpad settings' names

std::string table(const std::map<std::string, std::map<std::string, std::string>>& localizations,
                  bool provenance = true) {
    // Builds a table as property list XML: at the top the languages, below each its keys and
    // texts. Besides the languages it can hold the "LocProvenance" entry, which has the same shape
    // but whose "de" is a text and not a name of the settings.
    PropertyList::Dictionary top;
    for (const auto& [language, strings] : localizations) {
        PropertyList::Dictionary entries;
        for (const auto& [key, text] : strings) entries[key] = PropertyList{text};
        top[language] = PropertyList{entries};
    }
    if (provenance)
        top["LocProvenance"] = PropertyList{PropertyList::Dictionary{{"de", PropertyList{std::string("x")}}}};
    return PropertyList{top}.xml();
}

// The keys ending in _LABEL hold the description of a gesture and those without it the gesture's
// title. For example, GNAME_SHOWDESKTOP_LABEL ends up in showDesktopGesture and GNAME_SHOWDESKTOP
// in showDesktop.
const std::map<std::string, std::string> germanStrings{
    {"Point & Click", "Zeigen und klicken"},
    {"Scroll & Zoom", "Scrollen und zoomen"},
    {"More Gestures", "Weitere Gesten"},
    {"GNAME_LAUNCHPAD", "Apps"},
    {"GNAME_LAUNCHPAD_LABEL", "Mit Daumen und drei Fingern zusammenziehen"},
    {"GNAME_SHOWDESKTOP", "Schreibtisch anzeigen"},
    {"GNAME_SHOWDESKTOP_LABEL", "Mit Daumen und drei Fingern spreizen"}};

TEST(TrackpadSettingsNames, TheTablesGiveTheNamesOfTheLanguage) {
    test::TemporaryDirectory folder;
    // A missing folder is no error: a default-constructed set of names, the English ones, comes
    // back. The later failure cases compare with the same value.
    EXPECT_EQ(TrackpadSettingsNames::load("de", folder / "missing"), TrackpadSettingsNames{});
    test::writeFile(folder / "Localizable.loctable",
                    table({{"en", {{"More Gestures", "More Gestures"}}}, {"de", germanStrings}}));
    test::writeFile(folder / "InfoPlist.loctable", table({{"en", {{"CFBundleDisplayName", "Trackpad"}}},
                                                          {"de", {{"CFBundleDisplayName", "Trackpad (de)"}}}}));
    // One result is put together from two files: the name of the pane comes from InfoPlist and the
    // rest from Localizable.
    const TrackpadSettingsNames german = TrackpadSettingsNames::load("de", folder.path());
    EXPECT_EQ(german.trackpad, "Trackpad (de)");
    EXPECT_EQ(german.moreGestures, "Weitere Gesten");
    EXPECT_EQ(german.showDesktopGesture, "Mit Daumen und drei Fingern spreizen");
    // There is no table for "de-AT", so the region is dropped and "de" is used. A language without
    // such a match, like "xx" or the empty one, gets the "en" table.
    EXPECT_EQ(TrackpadSettingsNames::load("de-AT", folder.path()).moreGestures, "Weitere Gesten");
    // "LocProvenance" is never a language, even when asked for by that name; English serves.
    EXPECT_EQ(TrackpadSettingsNames::load("LocProvenance", folder.path()).trackpad, "Trackpad");
    EXPECT_EQ(TrackpadSettingsNames::load("xx", folder.path()).trackpad, "Trackpad");
    EXPECT_EQ(TrackpadSettingsNames::load("", folder.path()).trackpad, "Trackpad");
}

// A failure stays as small as it can. A missing key costs only its own name, an unreadable file
// only the names it holds, and a table with a wrong type in it is dropped as a whole.
TEST(TrackpadSettingsNames, EachTableFailsAlone) {
    test::TemporaryDirectory folder;
    auto partial = germanStrings;
    partial.erase("GNAME_SHOWDESKTOP_LABEL");
    test::writeFile(folder / "Localizable.loctable", table({{"de", partial}}));
    // InfoPlist unreadable (a folder of that name).
    fs::create_directories(folder / "InfoPlist.loctable");
    // The three outcomes are seen side by side: the pane's name is English because its file is a
    // folder, two names come from the German table, and the gesture whose key was erased keeps its
    // English text.
    TrackpadSettingsNames names = TrackpadSettingsNames::load("de", folder.path());
    EXPECT_EQ(names.trackpad, "Trackpad");
    EXPECT_EQ(names.apps, "Apps");
    EXPECT_EQ(names.showDesktop, "Schreibtisch anzeigen");
    EXPECT_EQ(names.showDesktopGesture, "Spread with thumb and three fingers");

    // A number among the strings: the whole table counts as absent.
    PropertyList::Dictionary strings{{"More Gestures", PropertyList{std::string("Weitere Gesten")}},
                                     {"GNAME_LAUNCHPAD", PropertyList{std::int64_t{3}}}};
    // "Weitere Gesten" is a valid text here, yet it must not appear, because the number beside it
    // discards the table. InfoPlist.loctable is still a folder, so nothing else adds a name and
    // the result equals the defaults.
    test::writeFile(folder / "Localizable.loctable",
                    PropertyList{PropertyList::Dictionary{{"de", PropertyList{strings}}}}.xml());
    EXPECT_EQ(TrackpadSettingsNames::load("de", folder.path()), TrackpadSettingsNames{});
    // Another top level, a localization that is no dictionary, no property list at all.
    for (const std::string& bytes :
         {PropertyList{PropertyList::Array{}}.xml(),
          PropertyList{PropertyList::Dictionary{{"de", PropertyList{std::string("x")}}}}.xml(),
          std::string("\x00\x01", 2)}) {
        test::writeFile(folder / "Localizable.loctable", bytes);
        EXPECT_EQ(TrackpadSettingsNames::load("de", folder.path()), TrackpadSettingsNames{});
    }
    // Too large, and a FIFO: refused before reading.
    test::writeFile(folder / "Localizable.loctable", std::string(TrackpadSettingsNames::maximumTableSize + 1, ' '));
    EXPECT_EQ(TrackpadSettingsNames::load("de", folder.path()), TrackpadSettingsNames{});
    // mkfifo fails when the name already exists, so the regular file is removed first.
    fs::remove(folder / "Localizable.loctable");
    ASSERT_EQ(::mkfifo((folder / "Localizable.loctable").c_str(), 0600), 0);
    EXPECT_EQ(TrackpadSettingsNames::load("de", folder.path()), TrackpadSettingsNames{});
}

// The picture

class PictureTest : public ::testing::Test {
protected:
    // Qt requires the application object to exist before the first widget is made.
    PictureTest() { test::ensureApplication<QApplication>(); }
    // Shown, as in the hint's window: the loop runs only while the picture is.
    std::unique_ptr<TrackpadSettingsPicture> make() {
        // The picture gets pointers to the fixture's clock and timers and a function that reads
        // reduceMotion from it. It must be destroyed before the fixture, which holds when a test
        // keeps it in a local variable. A test that wants reduced motion sets the flag before
        // calling this.
        auto picture = std::make_unique<TrackpadSettingsPicture>(
            TrackpadSettingsPicture::Environment{&timers, &clock, [this] { return reduceMotion; }});
        picture->show();
        return picture;
    }
    ManualClock clock;
    test::ManualExecutor timers{clock};
    bool reduceMotion = false;
};

// One cycle, counted from showing the picture: on until 1.2 s, sliding off until 1.5 s, off until
// 3.4 s, then on again. Each border is checked one millisecond before and exactly on it, so a step
// that comes early or late is caught.
TEST_F(PictureTest, TheSwitchesLoopOnOffOn) {
    auto picture = make();
    EXPECT_TRUE(picture->switchesOn());
    timers.advance(1199ms);
    EXPECT_TRUE(picture->switchesOn());
    timers.advance(1ms);  // 1.2 s: sliding off
    // The target state changes when the slide begins, not when it ends. switchesOn is already
    // false here, while slide still stands near 0 and shows how far the movement has come.
    EXPECT_FALSE(picture->switchesOn());
    EXPECT_TRUE(picture->isSliding());
    EXPECT_LT(picture->slide(), 0.01);
    timers.advance(150ms);
    // 150 ms of the 300 ms slide have passed, so it is halfway.
    EXPECT_NEAR(picture->slide(), 0.5, 1e-9);
    timers.advance(150ms);  // 1.5 s: off
    EXPECT_FALSE(picture->isSliding());
    EXPECT_EQ(picture->slide(), 1.0);
    timers.advance(1899ms);
    EXPECT_FALSE(picture->switchesOn());
    timers.advance(1ms);  // 3.4 s: on again
    EXPECT_TRUE(picture->switchesOn());
    // The new cycle is measured from 3.4 s, the moment the switches went on, so they go off again
    // at 4.6 s.
    timers.advance(1200ms);
    EXPECT_FALSE(picture->switchesOn());
}

TEST_F(PictureTest, DoneStopsTheLoopAndAStaleStepNeverWrites) {
    auto picture = make();
    // A step is now waiting for 1.2 s. Setting done has to cancel it, or it would start a slide in
    // a picture that should stand still.
    timers.advance(500ms);
    picture->setDone(true);
    EXPECT_FALSE(picture->switchesOn());
    timers.advance(10s);
    EXPECT_FALSE(picture->switchesOn());
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    // Back to not done: on, and a full cycle of 1.2 s on.
    picture->setDone(false);
    EXPECT_TRUE(picture->switchesOn());
    // Toggled ten times in 100 ms: one loop only, from the last change.
    for (int i = 0; i < 10; ++i) {
        timers.advance(10ms);
        // Even rounds set done and odd rounds clear it, so the tenth round leaves the loop running
        // from 100 ms. Had the loop started in the second round, at 20 ms, survived, it would
        // switch off at 1220 ms, which is 1120 ms after the last change and within the 1199 ms
        // checked below.
        picture->setDone(i % 2 == 0);
    }
    EXPECT_TRUE(picture->switchesOn());  // the last write was done = false
    timers.advance(1199ms);
    EXPECT_TRUE(picture->switchesOn());
    timers.advance(1ms);
    EXPECT_FALSE(picture->switchesOn());
}

TEST_F(PictureTest, TheLoopRunsOnlyWhileThePictureIsShown) {
    auto picture = make();
    // 100 ms into the slide, so hiding has to stop a movement under way and not just a waiting
    // step.
    timers.advance(1300ms);  // sliding off
    picture->hide();
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    timers.advance(60s);
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    // Shown again: the switches jump on and a full cycle starts.
    picture->show();
    EXPECT_TRUE(picture->switchesOn());
    timers.advance(1199ms);
    EXPECT_TRUE(picture->switchesOn());
    timers.advance(1ms);
    EXPECT_FALSE(picture->switchesOn());
    // A change of done while hidden starts nothing; showing it again does.
    picture->hide();
    picture->setDone(true);
    // Clearing done normally starts the loop. While the picture is hidden it may only record the
    // state, and showing the picture starts the loop later.
    picture->setDone(false);
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    picture->show();
    EXPECT_GT(timers.pendingDelayedJobs(), 0u);
    // Never shown: nothing is scheduled at all.
    TrackpadSettingsPicture unseen(TrackpadSettingsPicture::Environment{&timers, &clock, [] { return false; }});
    // The first picture is running again and has a job waiting. Hiding it leaves the count of jobs
    // to the picture that was never shown.
    picture->hide();
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
    EXPECT_TRUE(unseen.switchesOn());
}

TEST_F(PictureTest, ReducedMotionKeepsItStillAndItReadsAsOneSentence) {
    reduceMotion = true;
    auto picture = make();
    // Without movement the picture shows the switches off, which is the state the user is asked to
    // reach, so it still explains what to do.
    EXPECT_FALSE(picture->switchesOn());
    timers.advance(10s);
    EXPECT_FALSE(picture->switchesOn());
    EXPECT_EQ(picture->accessibleName(),
              "Picture: in Trackpad › More Gestures, “Apps” and “Show Desktop” are turned off.");
    TrackpadSettingsNames names;
    // The name contains the markers that QString::arg replaces. Inserting the names one after
    // another would let a later name land inside this one, so they have to go in together or
    // without such markers.
    names.apps = "%2 and %1";
    EXPECT_EQ(TrackpadSettingsPicture::sentence(names),
              "Picture: in Trackpad › More Gestures, “%2 and %1” and “Show Desktop” are turned off.");
}

// The hint

class GestureHintTest : public ::testing::Test {
protected:
    GestureHintTest() { test::ensureApplication<QApplication>(); }

    // Builds a controller whose surroundings all belong to the fixture. It keeps pointers to the
    // fixture's members, so it must be destroyed first. Each call gives a new controller, while
    // gestures, timers and counters carry over within a test.
    std::unique_ptr<GestureHintController> make() {
        GestureHintController::Environment environment;
        environment.gestures = &gestures;
        environment.timers = &timers;
        environment.clock = &clock;
        environment.loader = &loader;
        environment.loadNames = [this](const std::string& language) {
            // Counted before the possible throw, so a load that fails still shows up in loads and
            // languages.
            ++loads;
            languages.push_back(language);
            if (throwing) throw std::runtime_error("unreadable");
            return names;
        };
        environment.openSettings = [this](const Daemon& d) {
            opened.push_back(d);
            return true;
        };
        environment.reduceMotion = [] { return false; };
        return std::make_unique<GestureHintController>(environment);
    }
    // The names are read: back on the main loop.
    void finishLoading() {
        // The order matters. The loader's job runs first and hands its result to the main loop's
        // executor, which delivers it in the second call. The other way round, the result would
        // still be waiting and the hint would not be shown.
        loader.runUntilIdle();
        timers.runUntilIdle();
    }

    ManualClock clock;
    test::ManualExecutor timers{clock};
    // Separate from the timers, although both use the same clock. This lets a test stop between
    // asking for the names and receiving them, as with a background thread.
    test::ManualExecutor loader{clock};
    std::optional<Daemon> daemon =
        Daemon{Daemon::Kind::touchegg, "/home/u/.config/touchegg/touchegg.conf", std::nullopt};
    SystemGestures gestures{[this] { return daemon; }, &timers};
    TrackpadSettingsNames names;
    bool throwing = false;
    int loads = 0;
    std::vector<std::string> languages;
    std::vector<Daemon> opened;
};

// The second and third requests arrive while the names are loading. They must join the
// presentation under way: a second one would read the names again and begin a watch that closing
// the window once would leave running.
TEST_F(GestureHintTest, ShownOnceWithOneWatchHoweverOftenItIsAskedWhileLoading) {
    auto hint = make();
    hint->show();
    hint->show();
    hint->show();
    EXPECT_TRUE(hint->isLoading());
    EXPECT_FALSE(hint->isShown());
    finishLoading();
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(hint->isShown());
    EXPECT_EQ(gestures.watchers(), 1);
    hint->show();  // while shown: to the front only
    EXPECT_EQ(gestures.watchers(), 1);
    EXPECT_EQ(loads, 1);
    hint->view()->close();
    EXPECT_EQ(gestures.watchers(), 0);
    EXPECT_FALSE(gestures.isWatching());
}

// The timeline: the gestures go off, the poll at 1 s notices, and the hint closes 2.5 s later, at
// 3.5 s. Once reached, done is final for this presentation.
TEST_F(GestureHintTest, WhenTheGesturesGoOffItSaysAllSetAndClosesAfterTwoAndAHalfSeconds) {
    auto hint = make();
    hint->show();
    finishLoading();
    ASSERT_TRUE(hint->isShown());
    EXPECT_FALSE(hint->model().done());
    daemon.reset();
    timers.advance(1s);
    EXPECT_TRUE(hint->model().done());
    // isVisibleTo asks whether the part would be visible if the view were, so the answer does not
    // depend on the state of the window on the screen.
    EXPECT_TRUE(hint->view()->confirmation().isVisibleTo(hint->view()));
    EXPECT_FALSE(hint->view()->request().isVisibleTo(hint->view()));
    // Back on meanwhile: it stays done and still closes.
    daemon = Daemon{Daemon::Kind::fusuma, "/c.yml", std::nullopt};
    timers.advance(1s);
    EXPECT_TRUE(hint->model().done());
    // 1 s has passed since done was set. With these 1499 ms it is 2.499 s, and the next
    // millisecond completes the 2.5 s.
    timers.advance(1499ms);
    EXPECT_TRUE(hint->isShown());
    timers.advance(1ms);
    EXPECT_FALSE(hint->isShown());
    EXPECT_EQ(gestures.watchers(), 0);
}

// Done is set at 1 s, so the first presentation would close at 3.5 s. The hint is shown again at
// 1.5 s and observed until 6.5 s, past that moment. A close that was not tied to its own
// presentation would shut the second window.
TEST_F(GestureHintTest, AnEarlierPresentationsCloseNeverClosesALaterOne) {
    auto hint = make();
    hint->show();
    finishLoading();
    daemon.reset();
    timers.advance(1s);
    ASSERT_TRUE(hint->model().done());
    // The user closes "All Set" and shows the hint again (from the settings) within 2.5 s.
    hint->view()->close();
    // The gestures must conflict again before the hint is shown, otherwise the new presentation
    // would reach done by itself and close for a proper reason.
    daemon = Daemon{Daemon::Kind::touchegg, "/t.conf", std::nullopt};
    timers.advance(500ms);
    hint->show();
    finishLoading();
    ASSERT_TRUE(hint->isShown());
    EXPECT_FALSE(hint->model().done());
    timers.advance(5s);
    EXPECT_TRUE(hint->isShown());
    EXPECT_EQ(gestures.watchers(), 1);
}

TEST_F(GestureHintTest, EscapeIsLaterReturnOpensTheDaemonsSettingsAndNamesGoInAsTheyAre) {
    // Both names contain argument markers. They must come out in the button and the steps exactly
    // as they went in, whatever the order of insertion.
    names.trackpad = "%2 Pad";
    names.apps = "A %1";
    auto hint = make();
    hint->show();
    finishLoading();
    GestureHintView& view = *hint->view();
    EXPECT_EQ(view.windowTitle(), "Touchpad Gestures");
    // Without a program found the steps quote the names, unchanged.
    view.setDaemon(std::nullopt);
    EXPECT_EQ(view.openButton().text(), "Open %2 Pad Settings");
    EXPECT_EQ(view.findChild<QLabel*>("step3")->text(), "Turn off “A %1” and “Show Desktop”.");
    // Puts the daemon back, since the Return key below needs something to open.
    view.setDaemon(daemon);
    EXPECT_FALSE(view.openButton().isHidden());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the effects can be checked at once and
    // the event may live on the stack.
    QCoreApplication::sendEvent(&view, &enter);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, Daemon::Kind::touchegg);
    // Opening the settings leaves the hint up, because the user still needs its steps while
    // working there. Escape, like the Later button, closes it and ends the watch.
    EXPECT_TRUE(hint->isShown());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &escape);
    EXPECT_FALSE(hint->isShown());
    EXPECT_EQ(gestures.watchers(), 0);
}

// The steps name the gesture program found, the file it reads and what to take out of it;
// nothing of another desktop's settings is left in them.
TEST_F(GestureHintTest, TheStepsNameTheProgramFoundAndWhatToTurnOffInIt) {
    struct Case {
        Daemon daemon;
        std::vector<QString> steps;
        QString button;
    };
    // The paths are built from the real home folder because the steps shorten exactly that part to
    // "~".
    const QString home = QDir::homePath();
    // The second case is the one with a settings program. The steps then speak of that program and
    // no longer of the file, and the button opens it. Without a program the file is named, and the
    // last step says how to make the daemon read it again.
    const std::vector<Case> cases{
        {Daemon{Daemon::Kind::touchegg, (home + "/.config/touchegg/touchegg.conf").toStdString(), std::nullopt},
         {"Open ~/.config/touchegg/touchegg.conf, the configuration file of touchégg.",
          "Remove its pinch gestures for four and five fingers (type “PINCH”).",
          "Save the file, then restart touchégg."},
         "Open Configuration File"},
        {Daemon{Daemon::Kind::touchegg, "/usr/share/touchegg/touchegg.conf", fs::path("/usr/bin/touche")},
         {"Open Touché, the settings of touchégg.",
          "Remove its pinch gestures for four and five fingers (type “PINCH”).",
          "Close Touché, then restart touchégg."},
         "Open Touché"},
        {Daemon{Daemon::Kind::libinputGestures, (home + "/.config/libinput-gestures.conf").toStdString(), std::nullopt},
         {"Open ~/.config/libinput-gestures.conf, the configuration file of libinput-gestures.",
          "Put a “#” before each “gesture pinch” line with 4, 5 or no finger count.",
          "Save the file, then run “libinput-gestures-setup restart”."},
         "Open Configuration File"},
        {Daemon{Daemon::Kind::fusuma, (home + "/.config/fusuma/config.yml").toStdString(), std::nullopt},
         {"Open ~/.config/fusuma/config.yml, the configuration file of fusuma.",
          "Under “pinch:”, delete the entries “4:” and “5:” with what they hold.",
          "Save the file, then restart fusuma."},
         "Open Configuration File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps[0].toStdString());
        // Set before the controller is made and shown, so the steps must come from the daemon of
        // this round. The gestures object is shared by all rounds and must not hold on to the
        // previous one.
        daemon = c.daemon;
        auto hint = make();
        hint->show();
        finishLoading();
        ASSERT_TRUE(hint->isShown());
        GestureHintView& view = *hint->view();
        // The labels are found by their object names, step1 to step3. Renaming one in the view
        // makes findChild return null, and the test would crash here rather than report a wrong
        // text.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("step%1").arg(i + 1))->text(), c.steps[i]);
        EXPECT_EQ(view.openButton().text(), c.button);
        const QString program = c.daemon.kind == Daemon::Kind::touchegg           ? "touchégg"
                                : c.daemon.kind == Daemon::Kind::libinputGestures ? "libinput-gestures"
                                                                                  : "fusuma";
        EXPECT_TRUE(view.findChild<QLabel*>("explanation")->text().contains(program));
        // Goes over all labels, including those the checks above do not name, so a leftover
        // sentence elsewhere in the window is found too.
        for (QLabel* label : view.findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains("System Settings")) << label->text().toStdString();
            EXPECT_FALSE(label->text().contains("Show Desktop")) << label->text().toStdString();
        }
        hint->view()->close();
    }
}

TEST_F(GestureHintTest, WithNothingToOpenTheButtonIsHiddenAndAFailingLoaderLeavesEnglish) {
    daemon.reset();
    throwing = true;
    auto hint = make();
    hint->show();
    finishLoading();
    // Neither the missing daemon nor the exception from the loader may keep the hint from
    // appearing. An exception that got out of the loader's job would end the test in
    // finishLoading.
    ASSERT_TRUE(hint->isShown());
    EXPECT_TRUE(hint->view()->openButton().isHidden());
    EXPECT_EQ(hint->model().names(), TrackpadSettingsNames{});
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return must respect the hidden button: with nothing to open, the opening function is not
    // called.
    QCoreApplication::sendEvent(hint->view(), &enter);
    EXPECT_TRUE(opened.empty());
    // No translation loaded: the names are asked for in English.
    EXPECT_EQ(languages, std::vector<std::string>{"en"});
}

// Closed, the hint costs nothing: neither the picture's switches nor the watch wake the
// program up, however it was closed; shown again, the switches move again.
TEST_F(GestureHintTest, ClosedItSchedulesNothingAndShownAgainItAnimates) {
    // Each way of closing is a function on the view, so the same checks run for all three. Any of
    // them that skipped the common clean-up would leave a timer behind.
    const std::vector<std::pair<const char*, std::function<void(GestureHintView&)>>> closings{
        {"Later", [](GestureHintView& view) { view.laterButton().click(); }},
        {"Escape",
         [](GestureHintView& view) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&view, &escape);
         }},
        {"the close button", [](GestureHintView& view) { view.close(); }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        auto hint = make();
        hint->show();
        finishLoading();
        ASSERT_TRUE(hint->isShown());
        // Long enough for the picture to pass a full cycle of 3.4 s and for the watch to poll
        // several times, so both have jobs waiting when the window closes.
        timers.advance(5s);
        close(*hint->view());
        ASSERT_FALSE(hint->isShown());
        EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
        timers.advance(60s);
        EXPECT_EQ(timers.pendingDelayedJobs(), 0u);

        // The same controller is used again, which shows that closing put it back into a state
        // from which it can load and show once more.
        hint->show();
        finishLoading();
        ASSERT_TRUE(hint->isShown());
        // Taken from the view only after the hint is shown again, so the reference does not depend
        // on whether the earlier view was kept.
        const TrackpadSettingsPicture& picture = hint->view()->picture();
        EXPECT_TRUE(picture.switchesOn());
        timers.advance(1200ms);
        EXPECT_FALSE(picture.switchesOn());
        hint->view()->close();
    }
}

TEST_F(GestureHintTest, ShowingWhileShownKeepsDoneAndTheNames) {
    names.moreGestures = "Weitere Gesten";
    auto hint = make();
    hint->show();
    finishLoading();
    daemon.reset();
    timers.advance(1s);
    ASSERT_TRUE(hint->model().done());
    // A different name from now on: if the second request loaded again, this text would replace
    // the first. The clock is not moved afterwards, so the hint is still within its 2.5 s.
    names.moreGestures = "Other";
    hint->show();
    finishLoading();
    EXPECT_TRUE(hint->model().done());
    EXPECT_EQ(hint->model().names().moreGestures, "Weitere Gesten");
}

// Pictures to look at

QImage render(QWidget& widget) {
    // The widget has never been shown, so nothing has given it its proper size yet. This has to
    // come before the image is made from that size.
    widget.adjustSize();
    // Twice as many pixels in each direction, with a device pixel ratio of 2. The widget still
    // paints in its own units, and the result is as sharp as on a high-density screen.
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so places the widget does not paint would otherwise
    // show garbage.
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

TEST_F(GestureHintTest, PicturesOfTheHintAskingAndDone) {
    const fs::path output = fs::path(KESTRANE_TRIGGERS_OUTPUT);
    fs::create_directories(output);
    TrackpadSettingsNames german;
    german.trackpad = "Trackpad";
    german.pointAndClick = "Zeigen und klicken";
    german.scrollAndZoom = "Scrollen und zoomen";
    // This text and the description of the second gesture are much longer than the English ones.
    // They must wrap inside the fixed width, which the check of the image's width confirms.
    german.moreGestures = "Weitere Gesten und Bedienungshilfen für das Trackpad";
    german.apps = "Apps";
    german.appsGesture = "Mit Daumen und drei Fingern zusammenziehen";
    german.showDesktop = "Schreibtisch anzeigen";
    german.showDesktopGesture = "Mit Daumen und drei Fingern auseinanderziehen, um den Schreibtisch zu zeigen";
    // Two appearances, two languages and two states give eight pictures, each from its own model
    // and view, so nothing carries over from one to the next.
    for (const bool dark : {false, true}) {
        for (const bool isGerman : {false, true}) {
            for (const bool done : {false, true}) {
                GestureHintModel model;
                model.setNames(isGerman ? german : TrackpadSettingsNames{});
                model.setDone(done);
                // The view is declared after the model and so is destroyed before it.
                GestureHintView view(model,
                                     TrackpadSettingsPicture::Environment{&timers, &clock, [] { return false; }});
                view.setOpenSettings([] {});
                view.setDaemon(Daemon{Daemon::Kind::libinputGestures,
                                      (QDir::homePath() + "/.config/libinput-gestures.conf").toStdString(),
                                      std::nullopt});
                const auto appearance = dark ? DesktopSettings::Appearance::dark : DesktopSettings::Appearance::light;
                // Starts from the view's own palette and changes only the colours listed, so roles
                // not named here keep their usual values. In the light case the palette goes back
                // unchanged.
                QPalette palette = view.palette();
                if (dark) {
                    palette.setColor(QPalette::Window, QColor(40, 40, 40));
                    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
                    palette.setColor(QPalette::Text, QColor(235, 235, 235));
                    palette.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
                    palette.setColor(QPalette::Button, QColor(70, 70, 70));
                    palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
                }
                view.setPalette(palette);
                view.setAppearance(appearance);
                const QImage image = render(view);
                // image.width() counts device pixels, hence the factor of 2. A text that forced
                // the window wider would show up here.
                EXPECT_EQ(image.width(), 2 * GestureHintView::windowWidth);
                // The name holds all three choices, for example gesture-hint-done-de-dark.png, so
                // no picture overwrites another of the same run.
                const std::string name = std::string("gesture-hint-") + (done ? "done" : "asking") + "-" +
                                         (isGerman ? "de" : "en") + "-" + (dark ? "dark" : "light") + ".png";
                EXPECT_TRUE(image.save(QString::fromStdString((output / name).string())));
            }
        }
    }
}

}  // namespace
}  // namespace kestrane

namespace kestrane {
namespace {

// The whole road a screen reader takes: the hint in a real X window, Qt's bridge on the AT-SPI
// bus of a session bus, and an AT-SPI client reading it from another process.
TEST(GestureHintAccessibility, AScreenReaderReadsTheTitleAndThePicturesSentence) {
    // The output path handed to the script lies in this folder, which is declared before the
    // process and therefore outlives it.
    test::TemporaryDirectory temporary;
    const QString out = QString::fromStdString((temporary / "probe.out").string());
    QProcess check;
    // The arguments are the script, the program that shows the hint, the program that reads it,
    // and the output path. They are passed as a list, so spaces in the paths need no quoting.
    check.start(QStringLiteral("bash"),
                {QStringLiteral(KESTRANE_ACCESSIBILITY_CHECK), QStringLiteral(KESTRANE_GESTURE_HINT_PROBE),
                 QStringLiteral(KESTRANE_GESTURE_HINT_READER), out});
    ASSERT_TRUE(check.waitForStarted(10000)) << "bash did not start";
    // A real X server and two buses: bounded waits, not a clock.
    ASSERT_TRUE(check.waitForFinished(120000)) << "the check did not finish in 2 minutes";
    // Read before the exit code is looked at, because both the skip and the failure message quote
    // it.
    const QString errors = QString::fromLocal8Bit(check.readAllStandardError());
    // Exit code 77 is the usual sign for "skipped". It must be handled before the check for 0
    // below, or a machine without an X server would count as a failure. GTEST_SKIP also leaves the
    // test here.
    if (check.exitCode() == 77)
        GTEST_SKIP() << "needs an X server and the AT-SPI bus: " << errors.trimmed().toStdString();
    // Only the last line is taken as the result, so other output of the script before it does no
    // harm. Splitting gives at least one element even for empty output, so last() has something to
    // return.
    const QByteArray json = check.readAllStandardOutput().trimmed().split('\n').last();
    ASSERT_EQ(check.exitCode(), 0) << json.toStdString() << "\n" << errors.toStdString();
    // Text that is no valid JSON gives an empty object here instead of an error. The title then
    // reads as an empty string, and the comparison below fails.
    const QJsonObject tree = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(tree["window"].toString(), "Touchpad Gestures");
    EXPECT_EQ(tree["name"].toString(),
              "Picture: in Trackpad › More Gestures, “Apps” and “Show Desktop” are turned off.");
    // The role and the child count belong together: the picture is read as a single image with one
    // sentence, and its drawn switches and labels do not appear as elements of their own.
    EXPECT_EQ(tree["role"].toString(), "image");
    EXPECT_EQ(tree["children"].toInt(), 0);
}

}  // namespace
}  // namespace kestrane
