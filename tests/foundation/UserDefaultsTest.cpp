/*
 * Checks the settings store: launch arguments laid over a property list file on disk, with typed
 * reads, immediate writes and recovery from a file that cannot be read. Reads look at the
 * arguments first and then at the stored values, while a write goes to the file and leaves the
 * arguments out of it. Several objects may work on one file, so a write has to merge with what is
 * on disk at that moment. To see what was really stored, the tests read the file through
 * PreferenceDomain or build a second UserDefaults. Failures are reported through loadFailure() or
 * the returned error, which tests false on success.
 */
#include "foundation/PreferenceDomain.h"
#include "foundation/UserDefaults.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;

namespace {

using Array = PropertyList::Array;
using Dictionary = PropertyList::Dictionary;

// A preference folder with Kestrane's domain file in it.
struct DefaultsFolder {
    // Must stay the first member: the two paths below are initialised from it, in order of
    // declaration.
    TemporaryDirectory temp;
    std::filesystem::path directory = temp / "config" / "kestrane";
    std::filesystem::path file = directory / "Kestrane.plist";

    // Builds a new object with each call, so calling it again after a write shows what a later
    // launch would load.
    UserDefaults defaults(const std::vector<std::string>& arguments = {}) const {
        return UserDefaults(directory, "Kestrane", arguments);
    }
};

}  // namespace

TEST(UserDefaults, LaunchArgumentsFormADomainOfConvertedValues) {
    // A key is a word with one leading dash, and the word after it is its value.
    // "--gtest_filter=..." and "stray" therefore add nothing, a bare "-" names no key, and
    // "-dangling" has no value left to take.
    const auto values = UserDefaults::argumentDomain({
        "-KNStartHidden",
        "YES",
        "-KNRelaunchedFrom",
        "1234",
        "--gtest_filter=UserDefaults.*",
        "stray",
        "-hotCorners",
        "(topLeft, \"bottom Right\")",
        "-flag",
        "<true/>",
        "-count",
        "<integer>5</integer>",
        "-count",
        "7",  // the last one wins
        "-extraSources",
        "/home/me/My Apps",
        "-settings",
        "{columns = 8; names = (a);}",
        "-negative",
        "-3",
        "-",
        "lonely dash",
        "-dangling",
    });
    // XML values keep their type, so "<true/>" becomes a real true. The brace and parenthesis form
    // knows only strings, so columns is "8". "-3" follows a key and is taken as its value in spite
    // of its dash.
    const Dictionary expected{
        {"KNStartHidden", "YES"},
        {"KNRelaunchedFrom", "1234"},
        {"hotCorners", Array{"topLeft", "bottom Right"}},
        {"flag", true},
        {"count", "7"},
        {"extraSources", "/home/me/My Apps"},
        {"settings", Dictionary{{"columns", "8"}, {"names", Array{"a"}}}},
        {"negative", "-3"},
    };
    EXPECT_EQ(values, expected);
    EXPECT_EQ(UserDefaults::argumentValue("<integer>5</integer>"), PropertyList(std::int64_t{5}));
    // Text that looks like XML but does not parse is kept as the plain string it is.
    EXPECT_EQ(UserDefaults::argumentValue("<nonsense"), PropertyList("<nonsense"));
    EXPECT_EQ(UserDefaults::argumentValue(""), PropertyList(""));

    DefaultsFolder folder;
    // Arguments arrive as text, so these reads rely on the typed conversions: "1234" becomes 1234
    // and "0.5" becomes 0.5.
    const auto defaults = folder.defaults({"-KNStartHidden", "YES", "-KNRelaunchedFrom", "1234", "-ratio", "0.5",
                                           "-hotCorners", "(topLeft, bottomRight)"});
    EXPECT_TRUE(defaults.boolValue("KNStartHidden"));
    EXPECT_EQ(defaults.integerValue("KNRelaunchedFrom"), 1234);
    EXPECT_EQ(defaults.doubleValue("ratio"), 0.5);
    EXPECT_EQ(defaults.stringArrayValue("hotCorners"), (std::vector<std::string>{"topLeft", "bottomRight"}));
    EXPECT_FALSE(defaults.loadFailure());
}

TEST(UserDefaults, TypedReadsConvertLikeThePlatform) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integers drop the fraction towards zero, so -2.75 gives -2 and not -3, and 1e300 is held at
    // the largest 64-bit value. Words such as "YES" count for the bool read alone. Blanks around a
    // number are ignored when converting, yet the string read returns " 42 " unchanged. Containers
    // and data give false, 0, 0.0 and no string.
    const struct {
        PropertyList value;
        bool asBool;
        std::int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    } cases[] = {
        {true, true, 1, 1.0, "1"},
        {false, false, 0, 0.0, "0"},
        {std::int64_t{-3}, true, -3, -3.0, "-3"},
        {std::int64_t{0}, false, 0, 0.0, "0"},
        {2.75, true, 2, 2.75, "2.75"},
        {-2.75, true, -2, -2.75, "-2.75"},
        {1e300, true, std::numeric_limits<std::int64_t>::max(), 1e300, "1e+300"},
        {"YES", true, 0, 0.0, "YES"},
        {" true ", true, 0, 0.0, " true "},
        {"No", false, 0, 0.0, "No"},
        {"1", true, 1, 1.0, "1"},
        {" 42 ", true, 42, 42.0, " 42 "},
        {"+5", true, 5, 5.0, "+5"},
        {"0.0", false, 0, 0.0, "0.0"},
        {"12.9", true, 12, 12.9, "12.9"},
        {"1e3", true, 1000, 1000.0, "1e3"},
        {"12abc", false, 0, 0.0, "12abc"},  // only text that is wholly a number converts
        {"", false, 0, 0.0, ""},
        {"\xFF", false, 0, 0.0, std::nullopt},  // not UTF-8
        {Array{"1"}, false, 0, 0.0, std::nullopt},
        {Dictionary{{"a", true}}, false, 0, 0.0, std::nullopt},
        {PropertyList::Data{1}, false, 0, 0.0, std::nullopt},
    };
    for (const auto& c : cases) {
        // A value without a string form still needs a label in the trace, hence the substitute
        // text.
        SCOPED_TRACE(UserDefaults::toString(c.value).value_or("(no string)"));
        EXPECT_EQ(UserDefaults::toBool(c.value), c.asBool);
        EXPECT_EQ(UserDefaults::toInteger(c.value), c.asInteger);
        EXPECT_EQ(UserDefaults::toDouble(c.value), c.asDouble);
        EXPECT_EQ(UserDefaults::toString(c.value), c.asString);
    }
    // Not finite: left for the reader to judge (a bound passes NaN unchanged), never a crash.
    EXPECT_TRUE(std::isnan(UserDefaults::toDouble(PropertyList("nan"))));
    EXPECT_TRUE(std::isinf(UserDefaults::toDouble(PropertyList("-inf"))));
    // NaN has no integer value and casting it would be undefined behaviour in C++, so it has to be
    // caught before the cast.
    EXPECT_EQ(UserDefaults::toInteger(PropertyList(nan)), 0);
    EXPECT_FALSE(UserDefaults::toBool(PropertyList(nan)));
    EXPECT_EQ(UserDefaults::toInteger(PropertyList("-1e300")), std::numeric_limits<std::int64_t>::min());
    // Twenty digits exceed the largest 64-bit value, 9223372036854775807, so the result stops
    // there instead of wrapping around.
    EXPECT_EQ(UserDefaults::toInteger(PropertyList("99999999999999999999")), std::numeric_limits<std::int64_t>::max());
}

TEST(UserDefaults, ArgumentsStandInFrontOfTheStoredDomain) {
    DefaultsFolder folder;
    // The result tests true on failure, so ASSERT_FALSE stops the test when its starting file
    // could not be written.
    ASSERT_FALSE(PreferenceDomain::write(folder.directory, "Kestrane",
                                         {{"columns", 8},
                                          {"rows", 4},
                                          {"names", Array{"a", 1}},
                                          {"corners", Array{"topLeft"}},
                                          {"nested", Dictionary{{"k", "v"}}}}));
    const auto defaults = folder.defaults({"-rows", "6"});
    EXPECT_EQ(defaults.file(), folder.file);
    EXPECT_FALSE(defaults.loadFailure());
    EXPECT_EQ(defaults.integerValue("columns"), 8);
    // The file says 4 and the argument says "6": the argument wins, and its text is converted as a
    // stored string would be.
    EXPECT_EQ(defaults.integerValue("rows"), 6);
    EXPECT_EQ(defaults.storedValues().at("rows"), PropertyList(4));  // the arguments are never stored
    // A key found nowhere gives a null pointer from object(), and the typed reads give 0 or no
    // value, so contains() is what tells an absent number from a stored 0.
    EXPECT_EQ(defaults.object("missing"), nullptr);
    EXPECT_FALSE(defaults.contains("missing"));
    EXPECT_EQ(defaults.integerValue("missing"), 0);
    EXPECT_FALSE(defaults.stringValue("missing"));

    // Reads of the wrong kind give nothing, not a guess.
    EXPECT_EQ(defaults.stringArrayValue("names"), std::nullopt);
    EXPECT_EQ(defaults.arrayValue("names")->size(), 2u);
    EXPECT_EQ(defaults.stringArrayValue("corners"), std::vector<std::string>{"topLeft"});
    EXPECT_EQ(defaults.arrayValue("columns"), nullptr);
    EXPECT_EQ(defaults.dictionaryValue("names"), nullptr);
    EXPECT_EQ(defaults.dictionaryValue("nested")->at("k"), PropertyList("v"));
    EXPECT_FALSE(defaults.boolValue("nested"));
}

TEST(UserDefaults, AFileThatCannotBeReadIsEmptyAndReported) {
    // Each maker puts something unusable at the path of the domain file, and the error tells the
    // kinds apart: bad content, wrong type of file, too large, or a folder.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::errc error;
    } cases[] = {
        {"damaged", [](const auto& file) { test::writeFile(file, "<?xml version=\"1.0\"?><plist><dict><key>a"); },
         std::errc::illegal_byte_sequence},
        {"not a property list", [](const auto& file) { test::writeFile(file, "columns = 8"); },
         std::errc::illegal_byte_sequence},
        {"not a dictionary", [](const auto& file) { test::writeFile(file, PropertyList(Array{"columns"}).xml()); },
         std::errc::illegal_byte_sequence},
        {"empty", [](const auto& file) { test::writeFile(file, ""); }, std::errc::illegal_byte_sequence},
        {"FIFO",
         [](const auto& file) {
             // mkfifo does not create parent folders, so they have to exist first.
             std::filesystem::create_directories(file.parent_path());
             // Opening a FIFO to read normally blocks until a writer appears. None ever does here,
             // so a reader that did not guard against that would hang the test.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         std::errc::invalid_argument},
        {"huge",  // sparse: no real disk space
         [](const auto& file) {
             test::writeFile(file, "");
             // One byte over the limit, the smallest size that must be refused.
             std::filesystem::resize_file(file, PreferenceDomain::maximumFileSize + 1);
         },
         std::errc::file_too_large},
        {"folder", [](const auto& file) { std::filesystem::create_directories(file); }, std::errc::is_a_directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that what one maker leaves behind cannot affect the next.
        DefaultsFolder folder;
        c.make(folder.file);
        const auto defaults = folder.defaults({"-KNDebugLog", "YES"});
        // An ASSERT, because the next lines dereference the failure.
        ASSERT_TRUE(defaults.loadFailure());
        EXPECT_EQ(defaults.loadFailure()->file, folder.file);
        EXPECT_EQ(defaults.loadFailure()->error, c.error);
        EXPECT_TRUE(defaults.storedValues().empty());
        EXPECT_TRUE(defaults.boolValue("KNDebugLog"));  // the arguments still count
    }

    DefaultsFolder missing;
    // A file that does not exist is the normal state of a first launch and is not reported as a
    // failure.
    EXPECT_FALSE(missing.defaults().loadFailure());
    EXPECT_FALSE(std::filesystem::exists(missing.directory));  // reading creates nothing

    // Joined to the directory, this name would lead out of it, so it is refused as a name and not
    // looked up.
    const UserDefaults unnamed(missing.directory, "../escape", {});
    ASSERT_TRUE(unnamed.loadFailure());
    EXPECT_EQ(unnamed.loadFailure()->error, std::errc::invalid_argument);
}

TEST(UserDefaults, StandardReadsKestranesDomainUnderTheConfigurationHome) {
    DefaultsFolder folder;
    ASSERT_FALSE(PreferenceDomain::write(folder.directory, "Kestrane", {{"KNDebugLog", true}}));
    {
        // The domain lies in a kestrane folder below the configuration home, so pointing the
        // variable at temp/config leads to exactly folder.file.
        test::ScopedEnvironment config("XDG_CONFIG_HOME", (folder.temp / "config").string());
        const auto defaults = UserDefaults::standard();
        EXPECT_EQ(defaults.file(), folder.file);
        EXPECT_TRUE(defaults.boolValue("KNDebugLog"));
    }
    {
        // Without the variable the path goes through HOME and .config. Only the path is compared,
        // so no file needs to exist there.
        test::ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
        test::ScopedEnvironment home("HOME", folder.temp.path().string());
        EXPECT_EQ(UserDefaults::standard().file(), folder.temp / ".config" / "kestrane" / "Kestrane.plist");
    }
}

// The settings file linked in from elsewhere (a folder of dotfiles) stays a link when a
// setting changes.
TEST(UserDefaults, AChangeKeepsALinkedDomainFileALink) {
    DefaultsFolder folder;
    std::filesystem::create_directories(folder.directory);
    test::writeFile(folder.temp / "dotfiles" / "Kestrane.plist", PropertyList(Dictionary{{"a", 1}}).xml());
    // A relative link target is resolved from the folder that holds the link: two levels up from
    // config/kestrane is temp, and dotfiles lies below it.
    std::filesystem::create_symlink("../../dotfiles/Kestrane.plist", folder.file);
    auto defaults = folder.defaults();
    EXPECT_EQ(defaults.integerValue("a"), 1);
    ASSERT_FALSE(defaults.set("b", 2));
    // Renaming a new file over the link's own path would put a regular file in its place and leave
    // the linked one out of date. The write has to land on the target, as the last check confirms.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file));
    EXPECT_EQ(folder.defaults().integerValue("b"), 2);
    EXPECT_EQ(PreferenceDomain::read(folder.temp / "dotfiles", "Kestrane").value(), (Dictionary{{"a", 1}, {"b", 2}}));
}

// Kestrane's own domain is asked for by several owners as it starts; the file is opened (and
// parsed) once while it stays the same.
TEST(UserDefaults, StandardParsesAnUnchangedFileOnce) {
    DefaultsFolder folder;
    ASSERT_FALSE(PreferenceDomain::write(folder.directory, "Kestrane", {{"KNDebugLog", true}}));
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", (folder.temp / "config").string());
    // Non-blocking, so that reading an empty queue fails at once and ends the loop in opens()
    // instead of waiting for an event.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.file.c_str(), IN_OPEN), 0);
    // Counts the opens since the previous call and empties the queue as it goes. A call whose
    // result is ignored therefore resets the count.
    const auto opens = [watch] {
        // Events are read in place through a cast pointer, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[4096];
        int count = 0;
        for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_OPEN) != 0) ++count;
                // Records vary in length: the header is followed by len bytes of name, and the
                // next record starts after both.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    };
    EXPECT_TRUE(UserDefaults::standard().boolValue("KNDebugLog"));
    opens();  // the first one reads it (unless an earlier test here did)
    EXPECT_TRUE(UserDefaults::standard().boolValue("KNDebugLog"));
    EXPECT_TRUE(UserDefaults::standard().boolValue("KNDebugLog"));
    // The two calls since the reset must have been answered from what was parsed before.
    EXPECT_EQ(opens(), 0);

    // A changed file is read again.
    ASSERT_FALSE(UserDefaults::standard().set("KNDebugLog", false));
    // The change was made through another, temporary object, so this read shows that the
    // remembered content is not used once the file differs.
    EXPECT_FALSE(UserDefaults::standard().boolValue("KNDebugLog"));
    ::close(watch);
}

TEST(UserDefaults, CheckedConversionsRefuseWhatIsNoValueOfTheirKind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::nullopt_t none = std::nullopt;
    // Some values suit one kind alone: "YES" is a bool but no number. Numbers in text suit all
    // three, so " 12.5 " gives true, 12 and 12.5. NaN and the infinities are refused for every
    // kind, as numbers and as text, although toInteger would turn them into something.
    const struct {
        PropertyList value;
        std::optional<bool> asBool;
        std::optional<std::int64_t> asInteger;
        std::optional<double> asDouble;
    } cases[] = {
        {true, true, 1, 1.0},
        {std::int64_t{0}, false, 0, 0.0},
        {-2.75, true, -2, -2.75},
        {"YES", true, none, none},
        {" no ", false, none, none},
        {"False", false, none, none},
        {"0", false, 0, 0.0},
        {" 12.5 ", true, 12, 12.5},
        {"maybe", none, none, none},
        {"", none, none, none},
        {nan, none, none, none},
        {inf, none, none, none},
        {-inf, none, none, none},
        {"nan", none, none, none},
        {"-inf", none, none, none},
        {"infinity", none, none, none},
        {Array{"1"}, none, none, none},
        {Dictionary{}, none, none, none},
        {PropertyList::Data{1}, none, none, none},
        {PropertyList::Date{}, none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UserDefaults::toString(c.value).value_or("(no string)"));
        EXPECT_EQ(UserDefaults::convertedBool(c.value), c.asBool);
        EXPECT_EQ(UserDefaults::convertedInteger(c.value), c.asInteger);
        EXPECT_EQ(UserDefaults::convertedDouble(c.value), c.asDouble);
    }
}

TEST(UserDefaults, AWriteIsOnDiskAtOnceAndNeverStoresTheArguments) {
    DefaultsFolder folder;
    // Puts an argument in front of a key that is also written below, so the stored 4 and the
    // effective 6 can be told apart.
    auto defaults = folder.defaults({"-rows", "6"});
    ASSERT_FALSE(defaults.set("columns", 9));
    ASSERT_FALSE(defaults.set("rows", 4));
    ASSERT_FALSE(defaults.set("corners", Array{"bottomRight", "topLeft"}));
    // Read back through PreferenceDomain while the object is still alive: nothing waits for a
    // destructor or a later flush.
    EXPECT_EQ(PreferenceDomain::read(folder.directory, "Kestrane").value(),
              (Dictionary{{"columns", 9}, {"rows", 4}, {"corners", Array{"bottomRight", "topLeft"}}}));
    EXPECT_EQ(defaults.integerValue("rows"), 6);  // the launch argument still wins for this run
    EXPECT_EQ(defaults.storedValues().at("rows"), PropertyList(4));

    ASSERT_FALSE(defaults.remove("corners"));
    // Removing a key that was never there leaves the wanted state, so it counts as success.
    ASSERT_FALSE(defaults.remove("never stored"));
    EXPECT_EQ(PreferenceDomain::read(folder.directory, "Kestrane").value(), (Dictionary{{"columns", 9}, {"rows", 4}}));
    // A new object without arguments sees the stored 4, as the next launch would.
    EXPECT_EQ(folder.defaults().integerValue("rows"), 4);
    // The full listing also shows that writing left no helper file next to the domain.
    EXPECT_EQ(test::fileNames(folder.directory), std::vector<std::string>{"Kestrane.plist"});

    // Removing from a domain that has no file makes none.
    DefaultsFolder empty;
    auto fresh = empty.defaults();
    ASSERT_FALSE(fresh.remove("columns"));
    EXPECT_FALSE(std::filesystem::exists(empty.file));
}

TEST(UserDefaults, KeysThatOthersStoredMeanwhileAreKept) {
    DefaultsFolder folder;
    // Both objects are made before any file exists, so each starts out with an empty set of stored
    // values.
    auto first = folder.defaults();
    auto second = folder.defaults();
    ASSERT_FALSE(first.set("columns", 8));
    ASSERT_FALSE(second.set("rows", 4));  // second never read "columns", yet keeps it
    // By now the first object's own view is out of date: it has not seen "rows". Writing back just
    // that view would drop the key.
    ASSERT_FALSE(first.set("iconScale", 1.5));
    EXPECT_EQ(PreferenceDomain::read(folder.directory, "Kestrane").value(),
              (Dictionary{{"columns", 8}, {"rows", 4}, {"iconScale", 1.5}}));
    // The second object took in "columns" when it wrote "rows". It has not picked up "iconScale",
    // which was stored afterwards: its view is renewed by its own writes, not by those of others.
    EXPECT_EQ(second.storedValues().size(), 2u);
}

TEST(UserDefaults, ConcurrentWritersNeitherMixAFileNorLoseAKey) {
    DefaultsFolder folder;
    constexpr int keysEach = 40;
    // Each thread has an object of its own, so the file is the only thing they compete for. The
    // prefixes keep the keys apart, which means that a lower count can only come from a lost
    // update.
    auto writer = [&](const std::string& prefix) {
        auto defaults = folder.defaults();
        // set() reads, merges and writes. If two writers could interleave in that sequence, the
        // later one would overwrite the key the earlier one had just added.
        for (int i = 0; i < keysEach; ++i) ASSERT_FALSE(defaults.set(prefix + std::to_string(i), i));
    };
    std::thread a(writer, "a"), b(writer, "b"), c(writer, "c");
    // The joins must come before the read below, or it could see a file that is still being
    // filled.
    a.join();
    b.join();
    c.join();
    const auto stored = PreferenceDomain::read(folder.directory, "Kestrane");
    ASSERT_TRUE(stored);
    // Three writers with 40 keys each make 120, and b39 is the last key of its thread.
    EXPECT_EQ(stored->size(), 3u * keysEach);
    EXPECT_EQ(stored->at("b39"), PropertyList(39));
    EXPECT_EQ(test::fileNames(folder.directory), std::vector<std::string>{"Kestrane.plist"});  // no temporary left
}

// Loading alone must not touch a file it cannot read, because a user may still want to repair it.
// The first write needs the name for itself, so it moves the old content to a ".damaged"
// neighbour.
TEST(UserDefaults, AnUnreadableFileIsKeptUntilAWriteThenMovedAside) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::function<void(const std::filesystem::path&)> check;
    } cases[] = {
        {"damaged", [](const auto& file) { test::writeFile(file, "<?xml version=\"1.0\"?><plist><dict><key>a"); },
         [](const auto& kept) { EXPECT_EQ(test::readFile(kept), "<?xml version=\"1.0\"?><plist><dict><key>a"); }},
        {"FIFO",
         [](const auto& file) {
             std::filesystem::create_directories(file.parent_path());
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         [](const auto& kept) { EXPECT_TRUE(std::filesystem::is_fifo(kept)); }},
        {"huge",
         [](const auto& file) {
             test::writeFile(file, "");
             std::filesystem::resize_file(file, PreferenceDomain::maximumFileSize + 1);
         },
         [](const auto& kept) { EXPECT_EQ(std::filesystem::file_size(kept), PreferenceDomain::maximumFileSize + 1); }},
        {"folder", [](const auto& file) { std::filesystem::create_directories(file / "inside"); },
         [](const auto& kept) { EXPECT_TRUE(std::filesystem::is_directory(kept / "inside")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultsFolder folder;
        c.make(folder.file);
        auto defaults = folder.defaults();
        ASSERT_TRUE(defaults.loadFailure());
        // The path is known before anything has been moved there, and the listing on the next line
        // shows that the file is still under its old name.
        EXPECT_EQ(defaults.damagedFile(), folder.directory / "Kestrane.plist.damaged");
        EXPECT_EQ(test::fileNames(folder.directory), std::vector<std::string>{"Kestrane.plist"});

        ASSERT_FALSE(defaults.set("columns", 8));
        EXPECT_EQ(test::fileNames(folder.directory),
                  (std::vector<std::string>{"Kestrane.plist", "Kestrane.plist.damaged"}));
        c.check(defaults.damagedFile());
        // The new file starts from nothing, since no value could be taken over from the old one.
        EXPECT_EQ(PreferenceDomain::read(folder.directory, "Kestrane").value(), (Dictionary{{"columns", 8}}));

        // From now on the file is sound and is updated in place.
        ASSERT_FALSE(defaults.set("rows", 4));
        EXPECT_EQ(PreferenceDomain::read(folder.directory, "Kestrane").value(),
                  (Dictionary{{"columns", 8}, {"rows", 4}}));
        c.check(defaults.damagedFile());
    }
}

TEST(UserDefaults, AFailedWriteReportsAndChangesNothing) {
    DefaultsFolder folder;
    // A regular file named "config" makes it impossible to create config/kestrane below it, and
    // this works whatever rights the test runs with, root included.
    test::writeFile(folder.temp / "config", "a file where the folder should be");
    auto defaults = folder.defaults();
    // Here a true result is what is wanted: it is the error.
    EXPECT_TRUE(defaults.set("columns", 8));
    // The value must not stay in memory either, or this object would report a setting that no
    // later launch could find.
    EXPECT_TRUE(defaults.storedValues().empty());

    const UserDefaults unnamed(folder.directory, "../escape", {});
    // set() changes the object it is called on and unnamed is const, so the call goes to a
    // temporary copy, which refuses the name in the same way.
    EXPECT_EQ(UserDefaults(unnamed).set("columns", 8), std::errc::invalid_argument);
}
