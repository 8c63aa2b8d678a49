/*
 * Runs a separate probe program and checks exactly what it echoes to standard error under
 * different preferences and launch arguments. Each test builds a LogProbe, which may first store a
 * preference dictionary in its own temporary directory, then feeds the child process command lines
 * and compares the text and exit code it returns. The stored flag, the launch arguments and the
 * commands are the inputs that vary. Expected text is compared byte for byte, so prefixes, spaces
 * and newlines all count.
 */
#include "foundation/PreferenceDomain.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <set>
#include <string>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;

namespace {

// An exitCode of -1 means that the probe did not start, ran out of time or crashed. Tests that
// expect empty output check for 0 where they need to tell silence from a probe that never ran.
struct Run {
    std::string standardError;
    int exitCode = -1;
};

// Runs the probe with a home of its own: `commands` on its standard input, `arguments` as
// its launch arguments, Kestrane's domain holding `stored` when given.
class LogProbe {
public:
    explicit LogProbe(std::optional<PropertyList::Dictionary> stored = std::nullopt) {
        if (stored) {
            // The result converts to true on failure, hence EXPECT_FALSE. A failure here marks the
            // test as failed but lets it go on.
            EXPECT_FALSE(PreferenceDomain::write(configHome() / "kestrane", "Kestrane", *stored));
        }
    }

    std::filesystem::path configHome() const { return temp_ / "config"; }

    Run run(const std::string& commands, const QStringList& arguments = {}) const {
        QProcess process;
        // Starting from the system environment keeps the other variables the child may need; only
        // the two that lead to the user's own files are replaced. XDG_CONFIG_HOME must name the
        // same directory the constructor writes to, or the stored flag would not be found.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(temp_.path().string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome().string()));
        process.setProcessEnvironment(environment);
        process.start(KESTRANE_LOG_PROBE, arguments);
        if (!process.waitForStarted(10000)) return {};
        process.write(QByteArray::fromStdString(commands));
        // Closing the channel gives the probe end of input once the pending commands are written;
        // a probe reading until then would otherwise wait out the 30 seconds.
        process.closeWriteChannel();
        if (!process.waitForFinished(30000)) return {};
        Run result;
        result.standardError = process.readAllStandardError().toStdString();
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to
        // -1.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

private:
    TemporaryDirectory temp_;
};

constexpr const char* message = "launch: opened at log-in, staying hidden";

}  // namespace

TEST(Log, EchoesNothingWithoutTheFlag) {
    // Three ways to have no flag: no stored domain, an explicit false, and a string that is not a
    // boolean.
    for (const auto& stored :
         {std::optional<PropertyList::Dictionary>{}, std::optional<PropertyList::Dictionary>{{{"KNDebugLog", false}}},
          std::optional<PropertyList::Dictionary>{{{"KNDebugLog", "maybe"}}}}) {
        // The temporary LogProbe lives until the end of this statement, so its directory is still
        // there while the child runs.
        const auto run = LogProbe(stored).run(std::string("info a\nnotice b\nerror c\n"));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.standardError, "");
    }
}

TEST(Log, EchoesEachLevelExactlyWithTheStoredFlag) {
    const auto run =
        LogProbe(PropertyList::Dictionary{{"KNDebugLog", true}})
            .run(std::string("info ") + message + "\nnotice " + message + "\nerror " + message + "\nnotice \nerror \n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, std::string("[Kestrane] ") + message + "\n" +  //
                                     "[Kestrane] " + message + "\n" +           //
                                     "[Kestrane] ERROR " + message + "\n" +     //
                                     "[Kestrane] \n" +                          // an empty message still counts
                                     "[Kestrane] ERROR \n");
}

TEST(Log, TheLaunchArgumentsStandInFrontOfTheStoredFlag) {
    EXPECT_EQ(LogProbe().run("notice a\n", {"-KNDebugLog", "YES"}).standardError, "[Kestrane] a\n");
    EXPECT_EQ(LogProbe(PropertyList::Dictionary{{"KNDebugLog", false}})
                  .run("notice a\n", {"-KNDebugLog", "YES"})
                  .standardError,
              "[Kestrane] a\n");
    EXPECT_EQ(
        LogProbe(PropertyList::Dictionary{{"KNDebugLog", true}}).run("notice a\n", {"-KNDebugLog", "NO"}).standardError,
        "");
}

TEST(Log, WritesQtTextAsUtf8) {
    // The escapes spell UTF-8 bytes, so the result does not depend on the encoding of the source.
    EXPECT_EQ(LogProbe().run("qt-error layout: \xC3\xA9t\xC3\xA9 \xE6\x97\xA5\n", {"-KNDebugLog", "YES"}).standardError,
              "[Kestrane] ERROR layout: \xC3\xA9t\xC3\xA9 \xE6\x97\xA5\n");
}

TEST(Log, QtsOwnMessagesGoThroughTheLogWithTheirLevel) {
    const auto run = LogProbe().run(
        "qt-debug a debug line\nqt-warning Unable to detect a launcher for 'file:///x'\nqt-critical broken\n",
        {"-KNDebugLog", "YES"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError,
              "[Kestrane] qt: a debug line\n"
              "[Kestrane] qt: Unable to detect a launcher for 'file:///x'\n"
              "[Kestrane] ERROR qt: broken\n");
    // Without the flag they go to the system log only, like every other line.
    EXPECT_EQ(LogProbe().run("qt-warning quiet\n").standardError, "");
}

TEST(Log, ReadsTheFlagOnceAtTheFirstMessage) {
    // Changing the stored flag after the first message changes nothing in that run...
    EXPECT_EQ(LogProbe().run("notice first\nflag YES\nnotice second\n").standardError, "");
    EXPECT_EQ(LogProbe(PropertyList::Dictionary{{"KNDebugLog", true}})
                  .run("notice first\nflag NO\nerror second\n")
                  .standardError,
              "[Kestrane] first\n[Kestrane] ERROR second\n");
    // ...but counts before it.
    EXPECT_EQ(LogProbe().run("flag YES\nnotice first\n").standardError, "[Kestrane] first\n");
}

TEST(Log, LogsPercentSignsLiterally) {
    const std::string text = "search: 100% of \"%s\" %n%n%n %d %x %%";
    const auto run =
        LogProbe().run("info " + text + "\nnotice " + text + "\nerror " + text + "\n", {"-KNDebugLog", "YES"});
    EXPECT_EQ(run.exitCode, 0);  // "%n" used as a format would have crashed or aborted it
    EXPECT_EQ(run.standardError, "[Kestrane] " + text + "\n[Kestrane] " + text + "\n[Kestrane] ERROR " + text + "\n");
}

TEST(Log, ADamagedPreferenceFileLeavesTheFlagOffAndLogsNothingOfItsOwn) {
    LogProbe probe;
    // The key and its true value are complete but the dict and plist are left open, so a reader
    // that kept partial content would turn the flag on.
    test::writeFile(probe.configHome() / "kestrane" / "Kestrane.plist", "<plist><dict><key>KNDebugLog</key><true/>");
    const auto run = probe.run("notice a\nerror b\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");
}

TEST(Log, ConcurrentLinesNeverMix) {
    const int threads = 8;
    const int lines = 300;
    // The two numbers must match threads and lines above.
    const auto run = LogProbe().run("threads 8 300\n", {"-KNDebugLog", "YES"});
    EXPECT_EQ(run.exitCode, 0);
    // A set ignores order, since lines of different threads may come in any sequence.
    std::set<std::string> seen;
    std::size_t start = 0;
    while (start < run.standardError.size()) {
        const auto end = run.standardError.find('\n', start);
        // This must stop the test: npos + 1 wraps to 0, and the loop would start over without end.
        ASSERT_NE(end, std::string::npos);
        seen.insert(run.standardError.substr(start, end - start));
        start = end + 1;
    }
    std::set<std::string> expected;
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < lines; ++i) {
            // 8 threads of 300 lines give 2400 distinct entries. The 200 trailing characters make
            // each line long, so that interleaved writes would show up as unexpected entries.
            expected.insert("[Kestrane] thread " + std::to_string(t) + " line " + std::to_string(i) +
                            std::string(200, 'x'));
        }
    }
    EXPECT_EQ(seen, expected);
}
