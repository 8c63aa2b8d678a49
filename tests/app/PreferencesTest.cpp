/*
 * Runs Preferences over a property list in a temporary folder and compares what its getters and Qt
 * properties give with what is in the file. Most tests build a DefaultsFolder, hand its
 * UserDefaults to a Preferences, and build a second Preferences over the same folder where they
 * need a restart. The file is read back through PreferenceDomain, so a check sees the disk and not
 * the object's memory. The last two tests start a probe program instead, because they examine a
 * process's log and two processes writing at the same time.
 */
#include "Kestrane/common/Preferences.h"
#include "foundation/PreferenceDomain.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QProcess>
#include <QProperty>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;

namespace {

using Array = PropertyList::Array;
using Dictionary = PropertyList::Dictionary;
using Corner = HotCornerDetector::Corner;
using Corners = HotCornerDetector::Corners;
using Strings = std::vector<std::string>;
using Language = std::optional<std::string>;

// Kestrane's preference folder in a temporary home.
struct DefaultsFolder {
    // The order of these members matters: directory is built from temp and file from directory,
    // and members are initialised in the order they are declared.
    TemporaryDirectory temp;
    std::filesystem::path directory = temp / "kestrane";
    std::filesystem::path file = directory / "Kestrane.plist";

    // Without a dictionary nothing is created, not even the folder, which the test of a fresh
    // domain relies on. An empty dictionary is different: it is written as a file.
    explicit DefaultsFolder(const std::optional<Dictionary>& stored = std::nullopt) {
        if (stored) {
            EXPECT_FALSE(PreferenceDomain::write(directory, "Kestrane", *stored));
        }
    }
    // Each call builds new UserDefaults over the same folder, so a second call stands for the next
    // start of the program. Arguments belong to that one object.
    UserDefaults defaults(const std::vector<std::string>& arguments = {}) const {
        return UserDefaults(directory, "Kestrane", arguments);
    }
    // Reads the file afresh on each call, so it shows what has reached the disk by then.
    Dictionary stored() const { return PreferenceDomain::read(directory, "Kestrane").value(); }
};

// T becomes the type held by the QVariant, so the tables name it where the argument would give
// another: value<std::int64_t>(10) holds a 64-bit integer, value(10) would hold an int.
template <typename T>
QVariant value(T v) {
    return QVariant::fromValue(v);
}

// Text for a failure message. The type is included because values of different types can print
// alike, and its name is null for an invalid variant, which is what reading an unknown property
// gives.
std::string describeValue(const QVariant& variant) {
    const char* type = variant.metaType().name();
    return std::string(type != nullptr ? type : "(invalid)") + " " + variant.toString().toStdString();
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace

// These defaults are also what later tests expect when a stored value cannot be used, for example
// 7 columns, 5 rows and a corner delay of 0.25.
TEST(Preferences, AFreshDomainHoldsTheDefaults) {
    DefaultsFolder folder;
    const Preferences preferences(folder.defaults());
    EXPECT_TRUE(preferences.pinchEnabled());
    EXPECT_EQ(preferences.pinchSensitivity(), 1.0);
    EXPECT_EQ(preferences.pinchReleaseSpeed(), 0.8);
    EXPECT_EQ(preferences.hotCorners(), Corners{});
    EXPECT_EQ(preferences.hotCornerDelay(), 0.25);
    EXPECT_FALSE(preferences.launchpadKeyEnabled());
    EXPECT_EQ(preferences.launchpadKeyCode(), 131);
    EXPECT_EQ(preferences.language(), std::nullopt);
    EXPECT_EQ(preferences.columns(), 7);
    EXPECT_EQ(preferences.rows(), 5);
    EXPECT_EQ(preferences.iconScale(), 1.0);
    EXPECT_FALSE(preferences.opensAsWindow());
    EXPECT_FALSE(preferences.scrollsVertically());
    EXPECT_EQ(preferences.layoutOrder(), LayoutOrder::custom);
    EXPECT_FALSE(preferences.showsMenuBarIcon());
    EXPECT_EQ(preferences.dockMenuApps(), DockMenuApps::recent);
    EXPECT_EQ(preferences.appIcon(), AppIconStyle::standard);
    EXPECT_EQ(preferences.backdropDim(), 0.15);
    EXPECT_EQ(preferences.animationSpeed(), 1.0);
    EXPECT_EQ(preferences.backgroundBlur(), 1.0);
    EXPECT_TRUE(preferences.showsNames());
    EXPECT_FALSE(preferences.opensOnFirstPage());
    EXPECT_EQ(preferences.launcherDisplay(), LauncherDisplay::pointer);
    EXPECT_TRUE(preferences.closesOnEmptyClick());
    EXPECT_EQ(preferences.extraSources(), Strings{});
    EXPECT_TRUE(preferences.hidesKestrane());
    EXPECT_TRUE(preferences.hidesSystemLauncher());
    EXPECT_FALSE(std::filesystem::exists(folder.directory));  // reading writes nothing
}

// Stores one key at a time and reads the matching property from a new object. Columns are held to
// 4 to 10, rows to 3 to 8 and the blur to 0 to 1, so 12 columns read as 10, while an icon scale of
// 3.0 has no bound and stays. Numbers in strings are converted, and fractions are cut for whole
// numbers: 7.9 columns read as 7.
TEST(Preferences, EachStoredValueReadsAsItsSetting) {
    const struct {
        const char* key;
        // Keeps the kind as well as the value, so 8, "8" and an array holding 8 are three
        // different cases for the same key.
        PropertyList stored;
        // Separate from the key because the names can differ: the language property is stored
        // under languageOverride.
        const char* property;
        // For arrays, an unknown name and a repeated one are dropped, so topRight, middle,
        // topRight gives just topRight. One element that is not a string spoils the whole array:
        // topLeft with the number 1 gives no corners at all.
        QVariant expected;
    } cases[] = {
        // Bounds, only where they are given.
        {"columns", 12, "columns", value<std::int64_t>(10)},
        {"columns", 2, "columns", value<std::int64_t>(4)},
        {"columns", -9000000000, "columns", value<std::int64_t>(4)},
        {"rows", 9, "rows", value<std::int64_t>(8)},
        {"rows", 1, "rows", value<std::int64_t>(3)},
        {"backgroundBlur", 1.5, "backgroundBlur", value(1.0)},
        {"backgroundBlur", -0.2, "backgroundBlur", value(0.0)},
        {"backgroundBlur", 0.25, "backgroundBlur", value(0.25)},
        {"iconScale", 3.0, "iconScale", value(3.0)},
        {"animationSpeed", -1.0, "animationSpeed", value(-1.0)},
        {"pinchSensitivity", 40.0, "pinchSensitivity", value(40.0)},
        // Converted the way the platform's typed reads convert.
        {"columns", "8", "columns", value<std::int64_t>(8)},
        {"columns", 7.9, "columns", value<std::int64_t>(7)},
        {"rows", " 6 ", "rows", value<std::int64_t>(6)},
        {"launchpadKeyCode", "-5", "launchpadKeyCode", value<std::int64_t>(-5)},
        {"hotCornerDelay", "0.5", "hotCornerDelay", value(0.5)},
        {"backdropDim", std::int64_t{1}, "backdropDim", value(1.0)},
        {"pinchEnabled", false, "pinchEnabled", value(false)},
        {"pinchEnabled", "NO", "pinchEnabled", value(false)},
        {"pinchEnabled", std::int64_t{0}, "pinchEnabled", value(false)},
        {"launchpadKeyEnabled", "yes", "launchpadKeyEnabled", value(true)},
        {"showsMenuBarIcon", 2.0, "showsMenuBarIcon", value(true)},
        // Of the wrong kind: the default of that key.
        {"columns", "eight", "columns", value<std::int64_t>(7)},
        {"columns", Array{8}, "columns", value<std::int64_t>(7)},
        {"iconScale", "huge", "iconScale", value(1.0)},
        {"iconScale", Dictionary{{"scale", 2.0}}, "iconScale", value(1.0)},
        {"hotCornerDelay", PropertyList::Data{1, 2}, "hotCornerDelay", value(0.25)},
        {"pinchEnabled", "maybe", "pinchEnabled", value(true)},
        {"closesOnEmptyClick", Array{}, "closesOnEmptyClick", value(true)},
        {"opensAsWindow", PropertyList::Date{}, "opensAsWindow", value(false)},
        // Not finite: the default, since NaN passes every bound unchanged.
        {"backgroundBlur", notANumber, "backgroundBlur", value(1.0)},
        {"backgroundBlur", "nan", "backgroundBlur", value(1.0)},
        {"iconScale", infinity, "iconScale", value(1.0)},
        {"animationSpeed", "-inf", "animationSpeed", value(1.0)},
        {"pinchReleaseSpeed", "infinity", "pinchReleaseSpeed", value(0.8)},
        {"columns", notANumber, "columns", value<std::int64_t>(7)},
        {"rows", "inf", "rows", value<std::int64_t>(5)},
        {"showsNames", notANumber, "showsNames", value(true)},
        // Enumerations: exactly a raw value, letter case included.
        {"layoutOrder", "mostUsed", "layoutOrder", value(LayoutOrder(LayoutOrder::mostUsed))},
        {"layoutOrder", "MostUsed", "layoutOrder", value(LayoutOrder(LayoutOrder::custom))},
        {"layoutOrder", "sideways", "layoutOrder", value(LayoutOrder(LayoutOrder::custom))},
        {"layoutOrder", 3, "layoutOrder", value(LayoutOrder(LayoutOrder::custom))},
        {"dockMenuApps", "all", "dockMenuApps", value(DockMenuApps(DockMenuApps::all))},
        {"dockMenuApps", "some", "dockMenuApps", value(DockMenuApps(DockMenuApps::recent))},
        {"dockMenuApps", "", "dockMenuApps", value(DockMenuApps(DockMenuApps::recent))},
        {"appIcon", "daylight", "appIcon", value(AppIconStyle(AppIconStyle::daylight))},
        {"appIcon", "Graphite", "appIcon", value(AppIconStyle(AppIconStyle::standard))},
        {"launcherDisplay", "main", "launcherDisplay", value(LauncherDisplay(LauncherDisplay::main))},
        {"launcherDisplay", "Main", "launcherDisplay", value(LauncherDisplay(LauncherDisplay::pointer))},
        {"launcherDisplay", true, "launcherDisplay", value(LauncherDisplay(LauncherDisplay::pointer))},
        // Arrays of strings.
        {"hotCorners", Array{"topRight", "middle", "topRight"}, "hotCorners", value(Corners{Corner::topRight})},
        {"hotCorners", Array{"bottomRight", "topLeft", "bottomLeft", "topRight"}, "hotCorners",
         value(Corners{Corner::topLeft, Corner::topRight, Corner::bottomLeft, Corner::bottomRight})},
        {"hotCorners", "topLeft", "hotCorners", value(Corners{})},
        {"hotCorners", Array{"topLeft", 1}, "hotCorners", value(Corners{})},
        {"extraSources", Array{"/opt/apps", "/home/me/My Apps"}, "extraSources",
         value(Strings{"/opt/apps", "/home/me/My Apps"})},
        {"extraSources", "/opt/apps", "extraSources", value(Strings{})},
        {"extraSources", Array{"/opt/apps", Array{}}, "extraSources", value(Strings{})},
        {"languageOverride", "de", "language", value(Language("de"))},
        {"languageOverride", 5, "language", value(Language())},
        {"languageOverride", "\xFF", "language", value(Language())},
    };
    for (const auto& c : cases) {
        // Kinds without a string form, such as an array, get the placeholder text in the trace.
        SCOPED_TRACE(std::string(c.key) + " = " + UserDefaults::toString(c.stored).value_or("(not a string)"));
        // A new folder for each row, so that no row sees a key stored by the one before.
        DefaultsFolder folder(Dictionary{{c.key, c.stored}});
        const Preferences preferences(folder.defaults());
        // Read by name so that one loop can serve settings of every type in the table. A mistyped
        // name gives an invalid variant, which does not match the expected value.
        const QVariant read = preferences.property(c.property);
        EXPECT_EQ(read, c.expected) << describeValue(read) << " instead of " << describeValue(c.expected);
    }
}

// Each hide setting takes its own key if that is usable, else the legacy key, else true. With the
// legacy key false and hidesKestrane true the result is true and false; with hidesKestrane set to
// "garbage" it falls through to the legacy false, not to true.
TEST(Preferences, TheLegacyHideKeyIsTheDefaultOfBothHideSettings) {
    const struct {
        Dictionary stored;
        bool hidesKestrane;
        bool hidesSystemLauncher;
    } cases[] = {
        {{}, true, true},
        {{{"hidesLauncherApps", false}}, false, false},
        {{{"hidesLauncherApps", false}, {"hidesKestrane", true}}, true, false},
        {{{"hidesLauncherApps", false}, {"hidesSystemLauncher", "YES"}}, false, true},
        {{{"hidesLauncherApps", true}, {"hidesKestrane", false}}, false, true},
        {{{"hidesLauncherApps", "garbage"}}, true, true},
        {{{"hidesLauncherApps", false}, {"hidesKestrane", "garbage"}}, false, false},
    };
    for (const auto& c : cases) {
        DefaultsFolder folder(c.stored);
        Preferences preferences(folder.defaults());
        EXPECT_EQ(preferences.hidesKestrane(), c.hidesKestrane);
        EXPECT_EQ(preferences.hidesSystemLauncher(), c.hidesSystemLauncher);
        // Assigning both settings gives each a key of its own, so a setter that also touched the
        // legacy key would show in the file below.
        preferences.setHidesKestrane(true);
        preferences.setHidesSystemLauncher(false);
        // The legacy key is never written, nor removed.
        const auto stored = folder.stored();
        const auto legacy = c.stored.find("hidesLauncherApps");
        if (legacy == c.stored.end()) {
            EXPECT_FALSE(stored.contains("hidesLauncherApps"));
        } else {
            // Holds for an unusable value too: the row that stores "garbage" must find it
            // unchanged after the two writes.
            EXPECT_EQ(stored.at("hidesLauncherApps"), legacy->second);
        }
    }
}

// Arguments lie over the stored values: columns read as 9 although the file says 6, while rows,
// which no argument names, still come from the file.
TEST(Preferences, LaunchArgumentsCountForThisRunButAreNeverWritten) {
    DefaultsFolder folder(Dictionary{{"columns", 6}, {"rows", 4}});
    Preferences preferences(
        folder.defaults({"-columns", "9", "-layoutOrder", "nameAscending", "-hotCorners", "(topLeft)"}));
    EXPECT_EQ(preferences.columns(), 9);
    EXPECT_EQ(preferences.rows(), 4);
    EXPECT_EQ(preferences.layoutOrder(), LayoutOrder::nameAscending);
    EXPECT_EQ(preferences.hotCorners(), Corners{Corner::topLeft});

    // Writing one setting must not carry the arguments along: columns stay 6 in the file, and
    // neither the layout order nor the hot corners appear there.
    preferences.setRows(5);
    EXPECT_EQ(folder.stored(), (Dictionary{{"columns", 6}, {"rows", 5}}));
    // An explicit assignment wins over the argument for the same key, both in this run and in the
    // file.
    preferences.setColumns(8);
    EXPECT_EQ(preferences.columns(), 8);
    EXPECT_EQ(folder.stored(), (Dictionary{{"columns", 8}, {"rows", 5}}));
}

// Every setting, with a value other than its default, its key and what is stored for it.
struct Setting {
    const char* property;
    QVariant value;
    const char* key;
    // The hot corners are expected as bottomRight, topLeft, although the value beside them names
    // topLeft first: the order in the file is not the order of the assignment.
    PropertyList stored;
};

const std::vector<Setting>& everySetting() {
    // Built on the first call and then shared by reference, so the loops that assign, compare and
    // reread all go over the same rows.
    static const std::vector<Setting> settings{
        {"pinchEnabled", value(false), "pinchEnabled", false},
        {"pinchSensitivity", value(1.3), "pinchSensitivity", 1.3},
        {"pinchReleaseSpeed", value(1.2), "pinchReleaseSpeed", 1.2},
        {"hotCorners", value(Corners{Corner::topLeft, Corner::bottomRight}), "hotCorners",
         Array{"bottomRight", "topLeft"}},
        {"hotCornerDelay", value(0.5), "hotCornerDelay", 0.5},
        {"launchpadKeyEnabled", value(true), "launchpadKeyEnabled", true},
        {"launchpadKeyCode", value<std::int64_t>(160), "launchpadKeyCode", 160},
        {"language", value(Language("fr")), "languageOverride", "fr"},
        {"columns", value<std::int64_t>(9), "columns", 9},
        {"rows", value<std::int64_t>(6), "rows", 6},
        {"iconScale", value(1.25), "iconScale", 1.25},
        {"opensAsWindow", value(true), "opensAsWindow", true},
        {"scrollsVertically", value(true), "scrollsVertically", true},
        {"layoutOrder", value(LayoutOrder(LayoutOrder::nameDescending)), "layoutOrder", "nameDescending"},
        {"showsMenuBarIcon", value(true), "showsMenuBarIcon", true},
        {"dockMenuApps", value(DockMenuApps(DockMenuApps::none)), "dockMenuApps", "none"},
        {"appIcon", value(AppIconStyle(AppIconStyle::graphite)), "appIcon", "graphite"},
        {"backdropDim", value(0.4), "backdropDim", 0.4},
        {"animationSpeed", value(2.0), "animationSpeed", 2.0},
        {"backgroundBlur", value(0.5), "backgroundBlur", 0.5},
        {"showsNames", value(false), "showsNames", false},
        {"opensOnFirstPage", value(true), "opensOnFirstPage", true},
        {"launcherDisplay", value(LauncherDisplay(LauncherDisplay::main)), "launcherDisplay", "main"},
        {"closesOnEmptyClick", value(false), "closesOnEmptyClick", false},
        {"extraSources", value(Strings{"/opt/apps", "/home/me/Programme"}), "extraSources",
         Array{"/opt/apps", "/home/me/Programme"}},
        {"hidesKestrane", value(false), "hidesKestrane", false},
        {"hidesSystemLauncher", value(false), "hidesSystemLauncher", false},
    };
    return settings;
}

// Goes through the whole table with one object, then reads everything again with a second one.
TEST(Preferences, EveryAssignmentIsOnDiskWhenTheSetterReturnsAndSurvivesARestart) {
    DefaultsFolder folder;
    Preferences preferences(folder.defaults());
    const QMetaObject& meta = *preferences.metaObject();
    // Subtracting the offset leaves out properties inherited from QObject, such as objectName. A
    // property added to Preferences without a row in the table makes the two counts differ and
    // stops the test here.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 27);
    ASSERT_EQ(everySetting().size(), 27u);

    int changes = 0;
    preferences.onChange = [&] { ++changes; };
    for (const auto& setting : everySetting()) {
        SCOPED_TRACE(setting.property);
        // A row that held the default would prove nothing, since the later comparisons would pass
        // even if the assignment were ignored.
        ASSERT_NE(preferences.property(setting.property), setting.value);  // not the default
        // Through the property's name, as a view binds to it: the same setter.
        ASSERT_TRUE(preferences.setProperty(setting.property, setting.value));
        EXPECT_EQ(preferences.property(setting.property), setting.value);
        // Read before the next assignment, so a write put off until later would be noticed.
        const auto stored = folder.stored();
        ASSERT_TRUE(stored.contains(setting.key));
        // Only this key is compared: the file grows with every row, and the language row also
        // writes AppleLanguages.
        EXPECT_EQ(stored.at(setting.key), setting.stored);
    }
    // One call per assignment, also for the language, which writes two keys.
    EXPECT_EQ(changes, 27);

    // The first object is still alive here, so the values cannot have been saved by its
    // destructor.
    const Preferences restarted(folder.defaults());
    for (const auto& setting : everySetting()) {
        SCOPED_TRACE(setting.property);
        EXPECT_EQ(restarted.property(setting.property), setting.value);
    }
}

// Separates three effects of a setter: the write and onChange follow every assignment, but the
// signal and bindings react only to a different value.
TEST(Preferences, EveryAssignmentWritesAndCallsOnChangeButObserversHearOnlyOfChanges) {
    DefaultsFolder folder;
    Preferences preferences(folder.defaults());
    int changes = 0;
    preferences.onChange = [&] {
        ++changes;
        // Called after the write.
        EXPECT_TRUE(PreferenceDomain::read(folder.directory, "Kestrane").value().contains("showsNames"));
    };
    std::vector<bool> shown;
    QObject::connect(&preferences, &Preferences::showsNamesChanged, [&](bool value) { shown.push_back(value); });
    QProperty<bool> titles;  // a binding that reads the setting
    // Reading the getter inside the binding makes titles depend on the setting, so it is worked
    // out again when the setting changes. It refers to preferences, and being declared later it is
    // destroyed first.
    titles.setBinding([&] { return preferences.showsNames(); });

    // The value equals the default, yet the key was not in the file before. The assignment stores
    // it explicitly, while no signal is sent.
    preferences.setShowsNames(true);  // already so
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(folder.stored(), (Dictionary{{"showsNames", true}}));

    preferences.setShowsNames(false);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_FALSE(titles.value());
    EXPECT_EQ(folder.stored(), (Dictionary{{"showsNames", false}}));

    // An empty set of corners is stored as an empty array, not removed.
    int cornerSignals = 0;
    QObject::connect(&preferences, &Preferences::hotCornersChanged, [&] { ++cornerSignals; });
    // Empty is already the default, so there is no signal, but the write must still happen.
    preferences.setHotCorners({});
    EXPECT_EQ(cornerSignals, 0);
    EXPECT_EQ(folder.stored().at("hotCorners"), PropertyList(Array{}));
}

// A setter keeps and stores what it is given, even outside the bounds; they are applied when a new
// object reads the file, so 12 columns become 10 and a blur of 1.5 becomes 1.0.
TEST(Preferences, BoundsApplyOnlyWhenReadAtTheStart) {
    DefaultsFolder folder;
    Preferences preferences(folder.defaults());
    preferences.setColumns(12);
    preferences.setBackgroundBlur(1.5);
    EXPECT_EQ(preferences.columns(), 12);
    EXPECT_EQ(preferences.backgroundBlur(), 1.5);
    EXPECT_EQ(folder.stored(), (Dictionary{{"columns", 12}, {"backgroundBlur", 1.5}}));

    const Preferences restarted(folder.defaults());
    EXPECT_EQ(restarted.columns(), 10);
    EXPECT_EQ(restarted.backgroundBlur(), 1.0);
}

TEST(Preferences, ALanguageAlsoSetsTheSystemsLanguageListAndReportsRealChanges) {
    DefaultsFolder folder;
    Preferences preferences(folder.defaults());
    // Both callbacks append to one list, so the comparisons check their order as well as their
    // number: onChange comes before onLanguageChange.
    std::vector<std::string> calls;
    preferences.onChange = [&] { calls.push_back("change"); };
    preferences.onLanguageChange = [&] { calls.push_back("language"); };

    preferences.setLanguage("de");
    EXPECT_EQ(calls, (Strings{"change", "language"}));
    // One assignment writes two keys: the override as a string, and AppleLanguages as an array
    // with that one language.
    EXPECT_EQ(folder.stored(), (Dictionary{{"AppleLanguages", Array{"de"}}, {"languageOverride", "de"}}));

    calls.clear();
    // The same language again counts as an assignment but not as a change, so only onChange is
    // called.
    preferences.setLanguage("de");
    EXPECT_EQ(calls, Strings{"change"});

    calls.clear();
    preferences.setLanguage("fr");
    EXPECT_EQ(calls, (Strings{"change", "language"}));
    EXPECT_EQ(folder.stored(), (Dictionary{{"AppleLanguages", Array{"fr"}}, {"languageOverride", "fr"}}));

    calls.clear();
    // No language means that both keys are removed, not stored as empty values.
    preferences.setLanguage(std::nullopt);
    EXPECT_EQ(calls, (Strings{"change", "language"}));
    EXPECT_EQ(folder.stored(), Dictionary{});
    EXPECT_EQ(preferences.language(), std::nullopt);
}

TEST(Preferences, ADamagedFileGivesTheDefaultsAndIsKeptWhenASettingChanges) {
    // Cut off inside the number of columns. The 9 must not be picked up from the readable part:
    // the whole file counts as damaged and columns read as 7.
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>columns</key><integer>9";
    DefaultsFolder folder;
    test::writeFile(folder.file, damaged);
    Preferences preferences(folder.defaults());
    EXPECT_EQ(preferences.columns(), 7);
    EXPECT_TRUE(preferences.hidesKestrane());
    EXPECT_EQ(test::readFile(folder.file), damaged);  // untouched until the user changes a setting
    // Reading alone makes no copy; that waits for the first write.
    EXPECT_EQ(test::fileNames(folder.directory), Strings{"Kestrane.plist"});

    // The first write sets the damaged content aside under a second name and starts a new file
    // with just the changed setting.
    preferences.setRows(6);
    EXPECT_EQ(test::fileNames(folder.directory), (Strings{"Kestrane.plist", "Kestrane.plist.damaged"}));
    EXPECT_EQ(test::readFile(folder.directory / "Kestrane.plist.damaged"), damaged);
    EXPECT_EQ(folder.stored(), (Dictionary{{"rows", 6}}));

    // By now the main file is whole, so this write adds to it and leaves the copy alone; replacing
    // the copy would lose the damaged original.
    preferences.setColumns(8);
    EXPECT_EQ(folder.stored(), (Dictionary{{"rows", 6}, {"columns", 8}}));
    EXPECT_EQ(test::readFile(folder.directory / "Kestrane.plist.damaged"), damaged);
}

TEST(Preferences, AFolderThatCannotBeWrittenStillTellsTheOwner) {
    DefaultsFolder folder;
    // A plain file at the folder's path makes every write fail, even for a user whom file
    // permissions would not stop.
    test::writeFile(folder.directory, "a file where the folder should be");
    Preferences preferences(folder.defaults());
    int changes = 0;
    preferences.onChange = [&] { ++changes; };
    preferences.setColumns(8);
    preferences.setColumns(9);
    // The owner hears of both assignments although neither could be saved.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(preferences.columns(), 9);  // the setting holds for this run
}

namespace {

// Runs the probe over the preference folder of its own home, `commands` on its standard input.
class PreferencesProbe {
public:
    explicit PreferencesProbe(const std::filesystem::path& home, const QStringList& arguments = {}) {
        // Starts from the current environment, so the probe keeps what it needs to run, and
        // replaces just the two variables that decide where its preferences lie.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(home.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
        process_.setProcessEnvironment(environment);
        // Returns without waiting for the probe, which lets a test have two of them running at
        // once.
        process_.start(KESTRANE_PREFERENCES_PROBE, arguments);
    }

    // May be called once per probe, since it closes the input. The channel closes after the
    // pending data has gone out, and the probe then sees the end of its commands. An empty string
    // still serves to send that end.
    void send(const std::string& commands) {
        process_.write(QByteArray::fromStdString(commands));
        process_.closeWriteChannel();
    }

    // These tests run no event loop, so state() alone would not notice the end. Waiting for 0
    // milliseconds lets QProcess catch up without blocking the caller.
    bool finished() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(0); }

    // Waits for the end; its standard error, or nothing when it failed.
    std::optional<std::string> finish() {
        // Skipped for a process that has already ended, as there is nothing left to wait for.
        // Otherwise the wait is limited to 30 seconds.
        if (process_.state() != QProcess::NotRunning) process_.waitForFinished(30000);
        // Still running, crashed and ended with a non-zero code all count as failure. The exit
        // code is asked last because it means something only after a normal exit.
        if (process_.state() != QProcess::NotRunning || process_.exitStatus() != QProcess::NormalExit ||
            process_.exitCode() != 0) {
            return std::nullopt;
        }
        // A successful run that logged nothing gives an empty string, which callers can tell from
        // the missing value of a failed run.
        return process_.readAllStandardError().toStdString();
    }

private:
    // Destroying a QProcess kills a process that is still running, so a test that stops early
    // leaves no probe behind.
    QProcess process_;
};

// Splits at newlines. A newline at the end adds no empty last line, so "a\nb\n" gives two entries,
// and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        // Without a further newline, end is npos and the length is far too large; substr then
        // stops at the end of the text.
        result.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

}  // namespace

TEST(Preferences, ADamagedFileIsReportedOnceInTheLog) {
    TemporaryDirectory home;
    const auto folder = home / "config" / "kestrane";
    test::writeFile(folder / "Kestrane.plist", "not a property list");

    PreferencesProbe probe(home.path(), {"-KNDebugLog", "YES"});
    // Three writes follow the failed read, and together they may log just one line. The second
    // columns command must win, so the file ends with 9.
    probe.send("columns 8\ncolumns 9\nrows 4\n");
    const auto log = probe.finish();
    ASSERT_TRUE(log);
    const auto logged = lines(*log);
    ASSERT_EQ(logged.size(), 1u) << *log;
    EXPECT_EQ(logged[0], "[Kestrane] ERROR preferences: cannot read " + (folder / "Kestrane.plist").string() +
                             " (damaged, or not a property list of settings); every setting takes its default, "
                             "and the file is kept");
    EXPECT_EQ(test::readFile(folder / "Kestrane.plist.damaged"), "not a property list");
    EXPECT_EQ(PreferenceDomain::read(folder, "Kestrane").value(), (Dictionary{{"columns", 9}, {"rows", 4}}));

    // Mended: the next start reads it and has nothing to report.
    PreferencesProbe next(home.path(), {"-KNDebugLog", "YES"});
    next.send("");
    // Comparing with an empty string also rejects a failed run, whose result holds no string.
    EXPECT_EQ(next.finish(), "");
}

// Two probes write different keys of one file. Both keys must be there at the end, so a process
// may not write back an old state of the file over the other's key.
TEST(Preferences, ProcessesWritingAtOnceLeaveAWholeFileWithTheLastValues) {
    TemporaryDirectory home;
    const auto folder = home / "config" / "kestrane";
    constexpr int count = 60;  // the last value set is 4 + 59 % 4 = 7
    PreferencesProbe columns(home.path());
    PreferencesProbe rows(home.path());
    columns.send("repeat columns " + std::to_string(count) + "\n");
    rows.send("repeat rows " + std::to_string(count) + "\n");

    // Whenever the file is there, it is whole.
    int reads = 0;
    // Each round also asks whether the probes have ended. The limit on reads keeps the loop
    // finite, and finish() below waits for any probe still at work.
    while (!(columns.finished() && rows.finished()) && reads < 100000) {
        const auto stored = PreferenceDomain::read(folder, "Kestrane");
        // Before the first write there is no file yet, and reading must succeed then too. A
        // half-written file would fail here.
        ASSERT_TRUE(stored) << stored.error().message();
        ++reads;
    }
    ASSERT_TRUE(columns.finish());
    ASSERT_TRUE(rows.finish());
    EXPECT_EQ(PreferenceDomain::read(folder, "Kestrane").value(), (Dictionary{{"columns", 7}, {"rows", 7}}));
    // No temporary file may remain, and no damaged copy, which would mean that a probe had met a
    // broken file.
    EXPECT_EQ(test::fileNames(folder), Strings{"Kestrane.plist"});
}
