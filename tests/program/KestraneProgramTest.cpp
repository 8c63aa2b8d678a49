// The built program from outside, as a user meets it: Xvfb with openbox and a session bus of its
// own, a temporary home with a few Mac-style app bundles and a folder of desktop entries, the
// clicks of xdotool and the files Kestrane writes. It needs a real X server and a bus, so it
// says why and skips where they cannot start.
#include "KestraneCore/catalog/AppUsage.h"
#include "foundation/UserDefaults.h"
#include "support/Application.h"
#include "support/ProgramSession.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QXmlStreamReader>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Writes a file and makes it executable.
void script(const fs::path& path, const std::string& text) {
    test::writeFile(path, text);
    fs::permissions(path, fs::perms::owner_all);
}

// A file manager on the bus that only notes what it was asked to show.
class FakeFileManager final : public QDBusVirtualObject {
public:
    std::vector<std::pair<QString, QStringList>> requests;

    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.FileManager1\">"
            "<method name=\"ShowItems\"><arg type=\"as\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/></method>"
            "<method name=\"ShowItemProperties\"><arg type=\"as\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
            "</method></interface>");
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QStringLiteral("org.freedesktop.FileManager1") || message.arguments().isEmpty()) {
            return false;
        }
        requests.emplace_back(message.member(), message.arguments().first().toStringList());
        connection.send(message.createReply());
        return true;
    }
};

// The labels of a menu layout read with GetLayout, depth first; a separator is "-".
void labels(const QDBusArgument& layout, std::vector<std::string>& out, bool root) {
    layout.beginStructure();
    int id = 0;
    QVariantMap properties;
    layout >> id >> properties;
    if (!root) {
        out.push_back(properties.value(QStringLiteral("type")).toString() == QStringLiteral("separator")
                          ? "-"
                          : properties.value(QStringLiteral("label")).toString().toStdString());
    }
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        labels(child.variant().value<QDBusArgument>(), out, false);
    }
    layout.endArray();
    layout.endStructure();
}

class KestraneProgramTest : public ::testing::Test, protected test::ProgramSession {
protected:
    static constexpr int screenWidth = test::programScreenWidth;
    static constexpr int screenHeight = test::programScreenHeight;

    // The desktop the tests below run on; skips, saying why, when it cannot start.
    void startSession() {
        const std::string problem = start();
        if (!problem.empty()) GTEST_SKIP() << problem;
        fs::create_directories(home / "Applications");
        fs::create_directories(entries);
    }

    // An app bundle whose program writes "<marker folder>/<name>" when it runs.
    void bundle(const std::string& name, const std::string& identifier) {
        const std::string marker = (markers / name).string();
        test::writeAppBundle(
            home / "Applications" / (name + ".app"), name, identifier,
            "#!/bin/sh\necho \"$PWD\" > '" + marker + ".tmp'\nmv '" + marker + ".tmp' '" + marker + "'\n");
    }

    // A desktop entry whose command writes its arguments, one a line, to "<marker folder>/<id>".
    void entry(const std::string& id, const std::string& keys) {
        fs::create_directories(markers);
        const fs::path recorder = temp / "bin" / "recorder";
        if (!fs::exists(recorder)) {
            script(recorder,
                   "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                   "mv \"$out.tmp\" \"$out\"\n");
        }
        test::writeFile(entries / "applications" / (id + ".desktop"), "[Desktop Entry]\nType=Application\n" + keys +
                                                                          "\nExec=" + recorder.string() + " " +
                                                                          (markers / id).string() + " %k %c\n");
    }

    std::vector<std::string> environment() const { return ProgramSession::environment(entries, "de", "de_DE.UTF-8"); }

    // Starts a copy with the debug log on; its output is appended to `log`.
    // `variables` go after (and over) the usual environment.
    void launch(test::ChildProcess& copy, std::vector<std::string> arguments = {},
                std::vector<std::string> variables = {}) {
        std::vector<std::string> command{KESTRANE_PROGRAM, "-KNDebugLog", "YES"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> all = environment();
        all.insert(all.end(), variables.begin(), variables.end());
        ASSERT_TRUE(copy.start(command, all, log.string()));
    }

    std::size_t count(const std::string& text) const {
        const std::string all = logText();
        std::size_t n = 0;
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }

    fs::path usageFile() const { return home / ".local/share/Kestrane/usage.json"; }
    static std::pair<int, int> iconCentre(int index) { return test::iconCentre(index); }

    // A right click at `point`, then the menu's `item`-th entry (separators aside) by the keyboard.
    void chooseFromMenu(std::pair<int, int> point, int item) {
        std::vector<std::string> command{*test::findProgram("xdotool"),
                                         "mousemove",
                                         std::to_string(point.first),
                                         std::to_string(point.second),
                                         "sleep",
                                         "0.3",
                                         "click",
                                         "3",
                                         "sleep",
                                         "0.8",
                                         "key",
                                         "--delay",
                                         "60"};
        for (int i = 0; i < item; ++i) command.emplace_back("Down");
        command.emplace_back("Return");
        test::ChildProcess tool;
        ASSERT_TRUE(tool.start(command, {"DISPLAY=" + session.display()}));
        EXPECT_EQ(tool.waitForExit(10s), 0);
    }

    // Clicks once the opening animation has ended (the grid takes no clicks while it runs).
    void click(std::pair<int, int> point) {
        std::this_thread::sleep_for(1s);
        test::ChildProcess tool;
        ASSERT_TRUE(tool.start({*test::findProgram("xdotool"), "mousemove", std::to_string(point.first),
                                std::to_string(point.second), "sleep", "0.2", "click", "1"},
                               {"DISPLAY=" + session.display()}));
        EXPECT_EQ(tool.waitForExit(10s), 0);
    }

    // The quick list's labels as a dock reads them from the bus; empty while nobody serves it.
    static std::vector<std::string> quicklistOn(QDBusConnection& bus) {
        const QString path = QStringLiteral("/org/kestrane/Kestrane/quicklist");
        for (const QString& name : bus.interface()->registeredServiceNames().value()) {
            if (!name.startsWith(QLatin1Char(':'))) continue;
            QDBusMessage call = QDBusMessage::createMethodCall(name, path, QStringLiteral("com.canonical.dbusmenu"),
                                                               QStringLiteral("GetLayout"));
            call << 0 << -1 << QStringList();
            const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) continue;
            std::vector<std::string> out;
            labels(reply.arguments().at(1).value<QDBusArgument>(), out, true);
            return out;
        }
        return {};
    }

    fs::path entries = temp / "share";
    fs::path markers = temp / "markers";
};

TEST_F(KestraneProgramTest, StartsShowsOpensAppsAndKeepsTheArrangement) {
    startSession();
    if (IsSkipped()) return;
    fs::create_directories(markers);
    bundle("Zebra", "org.example.zebra");
    bundle("Mango", "org.example.mango");
    bundle("Alpha", "org.example.alpha");
    // Sorted under its German name: after Mango, not after Alpha as "Calculator" would be.
    entry("rechner", "Name=Calculator\nName[de]=Taschenrechner");
    const std::string alpha = (home / "Applications/Alpha.app").string();
    const std::string mango = (home / "Applications/Mango.app").string();
    const std::string zebra = (home / "Applications/Zebra.app").string();
    const std::string rechner = (entries / "applications/rechner.desktop").string();

    // First run: hidden, the layout laid out alphabetically and written.
    test::ChildProcess first;
    launch(first, {"-KNStartHidden", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("layout: none saved yet"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == 4; }, 20s)) << logText();
    EXPECT_EQ(arrangement(), (std::vector<std::string>{alpha, mango, rechner, zebra})) << logText();
    EXPECT_TRUE(logHas("catalog: 4 apps, 4 shown")) << logText();
    EXPECT_EQ(count("present: first frame committed in"), 0u);

    // A second copy hands over to the first, which shows the launcher, and quits with 0.
    test::ChildProcess second;
    launch(second);
    EXPECT_EQ(second.waitForExit(20s), 0) << logText();
    EXPECT_TRUE(logHas("launch: another Kestrane is running (pid " + std::to_string(first.pid()) +
                       "); handing over and quitting"))
        << logText();
    ASSERT_TRUE(test::waitUntil([&] { return count("present: first frame committed in") == 1; }, 20s)) << logText();
    EXPECT_TRUE(first.running());

    // A click on Mango's icon opens it, in its bundle, and the use is recorded.
    click(iconCentre(1));
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(markers / "Mango"); }, 10s))
        << "clicked at " << iconCentre(1).first << ", " << iconCentre(1).second << "\n"
        << logText();
    EXPECT_EQ(test::readFile(markers / "Mango"), fs::canonical(mango).string() + "\n");
    ASSERT_TRUE(test::waitUntil([&] { return test::readFile(usageFile()).find(mango) != std::string::npos; }, 10s));
    const auto usage = nlohmann::json::parse(test::readFile(usageFile()));
    EXPECT_EQ(usage["apps"][mango]["useCount"], 1);

    // The launcher closed on the launch; once it has hidden, a third start opens it again, and a
    // click on the desktop entry runs its command with its arguments, the name in German.
    std::this_thread::sleep_for(1500ms);
    test::ChildProcess third;
    launch(third);
    EXPECT_EQ(third.waitForExit(20s), 0);
    ASSERT_TRUE(test::waitUntil([&] { return count("present: first frame committed in") == 2; }, 20s)) << logText();
    click(iconCentre(2));
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(markers / "rechner"); }, 10s)) << logText();
    EXPECT_EQ(test::readFile(markers / "rechner"), rechner + "\nTaschenrechner\n");

    // SIGTERM ends it the normal way; the next start finds the same arrangement.
    const auto before = arrangement();
    first.signal(SIGTERM);
    EXPECT_EQ(first.waitForExit(20s), 0) << logText();
    EXPECT_TRUE(logHas("launch: SIGTERM, quitting"));
    test::ChildProcess again;
    launch(again, {"-KNStartHidden", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("layout: loaded 1 pages from " + layoutFile().string()); }, 20s))
        << logText();
    ASSERT_TRUE(test::waitUntil([&] { return count("catalog: 4 apps, 4 shown") == 2; }, 20s)) << logText();
    EXPECT_EQ(arrangement(), before);

    // New apps appear in the layout within 2 s: a bundle and a desktop entry.
    bundle("Kiwi", "org.example.kiwi");
    auto added = std::chrono::steady_clock::now();
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const auto now = arrangement();
            return std::find(now.begin(), now.end(), (home / "Applications/Kiwi.app").string()) != now.end();
        },
        2s))
        << logText();
    const auto bundleTook = std::chrono::steady_clock::now() - added;
    entry("notizen", "Name=Notes\nName[de]=Notizen");
    added = std::chrono::steady_clock::now();
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const auto now = arrangement();
            return std::find(now.begin(), now.end(), (entries / "applications/notizen.desktop").string()) != now.end();
        },
        2s))
        << logText();
    const auto entryTook = std::chrono::steady_clock::now() - added;
    RecordProperty("bundle_appears_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(bundleTook).count()));
    RecordProperty("entry_appears_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(entryTook).count()));
    again.signal(SIGINT);
    EXPECT_EQ(again.waitForExit(20s), 0) << logText();
    EXPECT_TRUE(logHas("launch: SIGINT, quitting"));
}

TEST_F(KestraneProgramTest, TypingFindsAnAppAndReturnOpensIt) {
    startSession();
    if (IsSkipped()) return;
    fs::create_directories(markers);
    bundle("Alpha", "org.example.alpha");
    bundle("Mango", "org.example.mango");
    bundle("Marmot", "org.example.marmot");
    const std::string mango = (home / "Applications/Mango.app").string();

    test::ChildProcess copy;
    launch(copy);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return logHas("search: indexed 3 apps in"); }, 20s)) << logText();
    // Typed at once, Return right after the last letter: it opens what those letters find.
    std::this_thread::sleep_for(1s);
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{"type", "--delay", "30", "mang"}, std::vector<std::string>{"key", "Return"}}) {
        std::vector<std::string> command{*test::findProgram("xdotool")};
        command.insert(command.end(), keys.begin(), keys.end());
        test::ChildProcess tool;
        ASSERT_TRUE(tool.start(command, {"DISPLAY=" + session.display()}));
        EXPECT_EQ(tool.waitForExit(10s), 0);
    }
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(markers / "Mango"); }, 10s)) << logText();
    EXPECT_EQ(test::readFile(markers / "Mango"), fs::canonical(mango).string() + "\n");
    EXPECT_FALSE(fs::exists(markers / "Marmot"));
    ASSERT_TRUE(test::waitUntil([&] { return test::readFile(usageFile()).find(mango) != std::string::npos; }, 10s));
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// Started twice, 0.2 to 0.6 s apart, ten times over the open launcher: the first start closes
// it, the second opens it again (halfway through the closing, or after it), and every time it
// ends open with the keyboard: typing reaches it.
TEST_F(KestraneProgramTest, StartedTwiceInQuickSuccessionItEndsOpenWithTheKeyboard) {
    startSession();
    if (IsSkipped()) return;
    fs::create_directories(markers);
    bundle("Alpha", "org.example.alpha");
    bundle("Mango", "org.example.mango");
    test::ChildProcess running;
    launch(running);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("search: indexed 2 apps in"); }, 20s)) << logText();
    const auto xdotool = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> command{*test::findProgram("xdotool")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        test::ChildProcess tool;
        ASSERT_TRUE(tool.start(command, {"DISPLAY=" + session.display()}));
        EXPECT_EQ(tool.waitForExit(10s), 0);
    };
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        std::this_thread::sleep_for(700ms);
        test::ChildProcess closing, opening;
        launch(closing);
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + 40 * round));
        launch(opening);
        EXPECT_EQ(closing.waitForExit(20s), 0);
        EXPECT_EQ(opening.waitForExit(20s), 0);
        std::this_thread::sleep_for(1s);
        xdotool({"type", "--delay", "30", "mang"});
        xdotool({"key", "Return"});
        ASSERT_TRUE(test::waitUntil([&] { return fs::exists(markers / "Mango"); }, 5s)) << logText();
        fs::remove(markers / "Mango");
        // The launch closed it: open it for the next round.
        std::this_thread::sleep_for(700ms);
        test::ChildProcess again;
        launch(again);
        EXPECT_EQ(again.waitForExit(20s), 0);
    }
    EXPECT_TRUE(running.running());
}

// A second start must hand over before a typist's second key: it cannot wait for Qt to load
// (which alone takes longer). Here Qt cannot be loaded at all, and the hand-over works.
TEST_F(KestraneProgramTest, ASecondStartHandsOverWithoutLoadingQt) {
    startSession();
    if (IsSkipped()) return;
    bundle("Alpha", "org.example.alpha");
    test::ChildProcess running;
    launch(running, {"-KNStartHidden", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("search: indexed 1 apps in"); }, 20s)) << logText();
    const fs::path broken = temp / "broken-qt";
    fs::create_directories(broken);
    for (const char* library : {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6"})
        test::writeFile(broken / library, "not a library\n");
    test::ChildProcess second;
    launch(second, {}, {"LD_LIBRARY_PATH=" + broken.string()});
    EXPECT_EQ(second.waitForExit(20s), 0) << logText();
    EXPECT_EQ(count("launch: another Kestrane is running (pid " + std::to_string(running.pid()) +
                    "); handing over and quitting"),
              1u)
        << logText();
    EXPECT_TRUE(test::waitUntil([&] { return count("present: first frame committed in") == 1; }, 20s)) << logText();
    EXPECT_TRUE(running.running());
}

TEST_F(KestraneProgramTest, ASecondStartsStartupIdGoesOnTheLauncherWindowOfTheRunningCopy) {
    startSession();
    if (IsSkipped()) return;
    bundle("Alpha", "org.example.alpha");
    test::ChildProcess running;
    launch(running, {"-KNStartHidden", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("search: indexed 1 apps in"); }, 20s)) << logText();
    const std::string id = "kestrane-test-1-host-kestrane-0_TIME4242";
    test::ChildProcess second;
    launch(second, {}, {"DESKTOP_STARTUP_ID=" + id});
    EXPECT_EQ(second.waitForExit(20s), 0);
    const auto xprop = [&](const std::vector<std::string>& arguments) {
        const fs::path out = temp / "xprop.txt";
        fs::remove(out);
        std::vector<std::string> command{*test::findProgram("xprop")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        test::ChildProcess tool;
        if (!tool.start(command, {"DISPLAY=" + session.display()}, out.string())) return std::string();
        tool.waitForExit(10s);
        return test::readFile(out);
    };
    // The launcher shows and takes the keyboard; its window names the launch it answers.
    std::string active;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const std::string root = xprop({"-root", "_NET_ACTIVE_WINDOW"});
            const auto at = root.find("# 0x");
            if (at == std::string::npos) return false;
            active = root.substr(at + 2, root.find_first_of(",\n", at + 2) - at - 2);
            return xprop({"-id", active, "_NET_STARTUP_ID"}).find(id) != std::string::npos;
        },
        10s))
        << active << "\n"
        << logText();
    EXPECT_TRUE(running.running());
}

TEST_F(KestraneProgramTest, ARelaunchedCopyWaitsForTheOldOneThenHandsOverToTheCopyHoldingTheLock) {
    startSession();
    if (IsSkipped()) return;
    bundle("Alpha", "org.example.alpha");
    test::ChildProcess running;
    launch(running, {"-KNStartHidden", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("catalog: 1 apps, 1 shown"); }, 20s)) << logText();

    // The copy it was relaunched from is a process that lives one more second.
    test::ChildProcess old;
    ASSERT_TRUE(old.start({"/bin/sleep", "1"}, {}));
    test::ChildProcess relaunched;
    const auto started = std::chrono::steady_clock::now();
    launch(relaunched,
           {"-KNStartHidden", "YES", "-KNRelaunchedFrom", std::to_string(old.pid()), "-KNShowSettingsPane", "general"});
    // The old copy is collected as soon as it ends; the new one must not wait out its 5 s.
    test::waitUntil(
        [&] {
            old.exitStatus();
            return relaunched.exitStatus().has_value();
        },
        20s);
    EXPECT_EQ(relaunched.exitStatus(), 0) << logText();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 4500ms);
    EXPECT_EQ(count("launch: another Kestrane is running (pid " + std::to_string(running.pid()) + ")"), 1u)
        << logText();
    EXPECT_EQ(count("launch: localization"), 1u) << logText();
    EXPECT_TRUE(running.running());
}

TEST_F(KestraneProgramTest, TheLockOfACopyThatDiedIsTakenOver) {
    startSession();
    if (IsSkipped()) return;
    bundle("Alpha", "org.example.alpha");
    test::ChildProcess dead;
    ASSERT_TRUE(dead.start({"/bin/true"}, {}));
    const pid_t deadPid = dead.pid();
    ASSERT_TRUE(dead.waitForExit(10s));
    // As Qt's lock file writes it: pid, application, host.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    test::writeFile(runtime / ("kestrane-" + std::to_string(::getuid()) + ".lock"),
                    std::to_string(deadPid) + "\nkestrane\n" + host + "\n");
    test::ChildProcess copy;
    launch(copy, {"-KNStartHidden", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("catalog: 1 apps, 1 shown"); }, 20s)) << logText();
    EXPECT_FALSE(logHas("another Kestrane is running"));
    EXPECT_TRUE(copy.running());
}

TEST_F(KestraneProgramTest, AppsStartedFromItGetTheEnvironmentItWasStartedWith) {
    startSession();
    if (IsSkipped()) return;
    fs::create_directories(markers);
    const fs::path contents = home / "Applications/Envoy.app/Contents";
    test::writeFile(contents / "Info.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>CFBundleIdentifier</key><string>org.example.envoy</string>"
                    "<key>CFBundleExecutable</key><string>Envoy</string></dict></plist>\n");
    const std::string marker = (markers / "Envoy").string();
    script(contents / "MacOS/Envoy", "#!/bin/sh\nprintf '%s\\n' \"${QT_QPA_PLATFORM-unset}\" > '" + marker +
                                         ".tmp'\nmv '" + marker + ".tmp' '" + marker + "'\n");

    // Started without a platform named: Kestrane picks X11 for itself alone.
    test::ChildProcess copy;
    launch(copy, {}, {"QT_QPA_PLATFORM="});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return logHas("search: indexed 1 apps in"); }, 20s)) << logText();
    std::this_thread::sleep_for(1s);
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{"type", "--delay", "30", "envoy"}, std::vector<std::string>{"key", "Return"}}) {
        std::vector<std::string> command{*test::findProgram("xdotool")};
        command.insert(command.end(), keys.begin(), keys.end());
        test::ChildProcess tool;
        ASSERT_TRUE(tool.start(command, {"DISPLAY=" + session.display()}));
        EXPECT_EQ(tool.waitForExit(10s), 0);
    }
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(markers / "Envoy"); }, 10s)) << logText();
    EXPECT_EQ(test::readFile(markers / "Envoy"), "\n") << "the app inherited the platform Kestrane chose for itself";
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

TEST_F(KestraneProgramTest, AStartThatReachesNoRunningCopySaysSoAndFails) {
    startSession();
    if (IsSkipped()) return;
    // A live process (this test) holds the lock as a copy would, but nothing listens.
    const fs::path lock = runtime / ("kestrane-" + std::to_string(::getuid()) + ".lock");
    test::writeFile(lock, std::to_string(::getpid()) + "\nkestrane\nhost\n");
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    test::ChildProcess copy;
    launch(copy, {"-KNStartHidden", "YES"});
    EXPECT_EQ(copy.waitForExit(20s), 1) << logText();
    EXPECT_TRUE(logHas("kestrane: launch: the running Kestrane (pid " + std::to_string(::getpid()) +
                       ") did not answer the reopen request"))
        << logText();
    EXPECT_FALSE(logHas("launch: localization"));
    ::close(fd);
}

// A hostile client on the session bus, against the running program: floods of ids are answered
// at once and in proportion to the menu, and Kestrane stays on the bus.
TEST_F(KestraneProgramTest, TheQuickListAnswersFloodsAtOnceAndStaysOnTheBus) {
    startSession();
    if (IsSkipped()) return;
    test::ensureApplication<QCoreApplication>();
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session.busAddress()),
                                                        QStringLiteral("kestrane-test-flood"));
    ASSERT_TRUE(bus.isConnected());
    for (int i = 0; i < 40; ++i) bundle("App" + std::to_string(i), "org.example.app" + std::to_string(i));
    test::ChildProcess copy;
    launch(copy, {"-KNStartHidden", "YES", "-dockMenuApps", "all"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("catalog: 40 apps, 40 shown"); }, 20s)) << logText();

    const QString path = QStringLiteral("/org/kestrane/Kestrane/quicklist");
    const QString interface = QStringLiteral("com.canonical.dbusmenu");
    const auto ask = [&](const QString& service, const QString& member, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, member);
        call.setArguments(arguments);
        return bus.call(call, QDBus::Block, 10000);
    };
    QString service;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (const QString& name : bus.interface()->registeredServiceNames().value()) {
                if (name.startsWith(QLatin1Char(':')) &&
                    ask(name, QStringLiteral("GetLayout"), {0, 1, QStringList()}).type() ==
                        QDBusMessage::ReplyMessage) {
                    service = name;
                    return true;
                }
            }
            return false;
        },
        20s))
        << logText();
    const auto timed = [&](const char* figure, const QString& member, const QVariantList& arguments) {
        const auto start = std::chrono::steady_clock::now();
        QDBusMessage reply = ask(service, member, arguments);
        RecordProperty(figure, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - start)
                                                    .count()));
        return reply;
    };

    const QDBusMessage group = timed("about_to_show_group_1000_ms", QStringLiteral("AboutToShowGroup"),
                                     {QVariant::fromValue(QList<int>(1000, 0))});
    EXPECT_EQ(group.type(), QDBusMessage::ReplyMessage) << group.errorMessage().toStdString();
    QList<int> many;
    many.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i) many.append(i % 60);
    const QDBusMessage properties = timed("get_group_properties_1000000_ms", QStringLiteral("GetGroupProperties"),
                                          {QVariant::fromValue(many), QStringList()});
    EXPECT_EQ(properties.type(), QDBusMessage::ReplyMessage) << properties.errorMessage().toStdString();
    const QDBusMessage missing =
        timed("get_property_missing_ms", QStringLiteral("GetProperty"), {1, QStringLiteral("icon-name")});
    EXPECT_EQ(missing.type(), QDBusMessage::ReplyMessage) << missing.errorMessage().toStdString();
    const QDBusMessage unknown = ask(service, QStringLiteral("GetProperty"), {1, QStringLiteral("no-such-property")});
    EXPECT_EQ(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));

    // Still there, under the same name, and nothing was lost.
    EXPECT_EQ(ask(service, QStringLiteral("GetLayout"), {0, -1, QStringList()}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(logHas("lost the session bus")) << logText();
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
    QDBusConnection::disconnectFromBus(QStringLiteral("kestrane-test-flood"));
}

TEST_F(KestraneProgramTest, WithoutADisplayItSaysSoInOneLine) {
    const fs::path output = temp / "output";
    test::ChildProcess copy;
    ASSERT_TRUE(copy.start({KESTRANE_PROGRAM}, {"DISPLAY=", "QT_QPA_PLATFORM=", "HOME=" + temp.path().string()},
                           output.string()));
    EXPECT_EQ(copy.waitForExit(20s), 1);
    EXPECT_EQ(test::readFile(output),
              "kestrane: no X display; set DISPLAY to the X server to show the launcher on (for example DISPLAY=:0)\n");
}

}  // namespace

TEST_F(KestraneProgramTest, TheQuickListIsOnTheBusAndShowInFinderAsksTheFileManager) {
    startSession();
    if (IsSkipped()) return;
    test::ensureApplication<QCoreApplication>();
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session.busAddress()),
                                                        QStringLiteral("kestrane-test-file-manager"));
    ASSERT_TRUE(bus.isConnected());
    FakeFileManager fileManager;
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    const auto pumpUntil = [](const std::function<bool()>& condition, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(20ms);
        }
        return true;
    };

    fs::create_directories(markers);
    bundle("Alpha", "org.example.alpha");
    bundle("Beta", "org.example.beta");
    bundle("Gamma", "org.example.gamma");
    // Used earlier: Beta last, then Alpha; Gamma never.
    const auto now = std::chrono::system_clock::now();
    ASSERT_FALSE(AppUsage::recordUse(usageFile(), (home / "Applications/Alpha.app").string(), now - 2h));
    ASSERT_FALSE(AppUsage::recordUse(usageFile(), (home / "Applications/Beta.app").string(), now - 1h));

    test::ChildProcess copy;
    launch(copy, {"-AppleLanguages", "(en)"});
    ASSERT_TRUE(pumpUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();

    // The quick list, read from the bus as a dock reads it.
    const auto quicklist = [&] { return quicklistOn(bus); };
    const std::vector<std::string> expected{"Recently Opened", "Beta", "Alpha", "-", "Settings…"};
    std::vector<std::string> labels;
    EXPECT_TRUE(pumpUntil([&] { return (labels = quicklist()) == expected; }, 20s)) << [&] {
        std::string all;
        for (const auto& label : labels) all += "[" + label + "]";
        return all + "\n" + logText();
    }();

    // A right click on Alpha, the menu's second item ("Show in File Manager") by the keyboard.
    std::this_thread::sleep_for(1s);
    chooseFromMenu(iconCentre(0), 2);
    ASSERT_TRUE(pumpUntil([&] { return !fileManager.requests.empty(); }, 10s)) << logText();
    EXPECT_EQ(fileManager.requests.front().first, QStringLiteral("ShowItems"));
    const QString uri = QStringLiteral("file://") + QString::fromStdString((home / "Applications/Alpha.app").string());
    EXPECT_EQ(fileManager.requests.front().second, QStringList{uri});
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
    bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kestrane-test-file-manager"));
}

// Without a file manager on the bus and without xdg-open or gio, "Show in File Manager" says so
// in an alert, as a failed launch does; Qt prints nothing of its own.
TEST_F(KestraneProgramTest, ShowInFileManagerWithoutAFileManagerShowsAnAlert) {
    startSession();
    if (IsSkipped()) return;
    entry("alpha", "Name=Alpha");
    entry("beta", "Name=Beta");
    const fs::path nothing = temp / "empty-bin";
    fs::create_directories(nothing);
    test::ChildProcess copy;
    launch(copy, {"-AppleLanguages", "(en)"}, {"PATH=" + nothing.string()});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    std::this_thread::sleep_for(1s);
    chooseFromMenu(iconCentre(0), 2);
    ASSERT_TRUE(test::waitUntil([&] { return logHas("Show in File Manager: could not open the folder of"); }, 20s))
        << logText();
    // The alert is a dialog window of Kestrane's on the screen.
    const auto run = [&](const std::vector<std::string>& arguments) {
        const fs::path out = temp / "xtool-output";
        fs::remove(out);
        test::ChildProcess tool;
        tool.start(arguments, {"DISPLAY=" + session.display()}, out.string());
        tool.waitForExit(10s);
        return test::readFile(out);
    };
    EXPECT_TRUE(test::waitUntil(
        [&] {
            std::istringstream ids(
                run({*test::findProgram("xdotool"), "search", "--onlyvisible", "--classname", "kestrane"}));
            for (std::string id; std::getline(ids, id);) {
                if (run({*test::findProgram("xprop"), "-id", id, "_NET_WM_WINDOW_TYPE"})
                        .find("_NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos)
                    return true;
            }
            return false;
        },
        10s))
        << logText();
    EXPECT_FALSE(logHas("Unable to detect a launcher")) << logText();
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

// Renaming an app and a folder as a person types: Shift held for each capital, Control-A to
// start again. The names are stored exactly and nothing reaches the search.
TEST_F(KestraneProgramTest, RenamingTakesCapitalsAndControlAAsATextFieldDoes) {
    startSession();
    if (IsSkipped()) return;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) entry(name, std::string("Name=") + name);
    // First run: the arrangement laid out and saved; then Gamma and Delta go into a folder.
    {
        test::ChildProcess first;
        launch(first, {"-KNStartHidden", "YES"});
        ASSERT_TRUE(test::waitUntil([&] { return arrangement().size() == 4; }, 20s)) << logText();
        first.signal(SIGTERM);
        ASSERT_EQ(first.waitForExit(20s), 0) << logText();
    }
    auto layout = nlohmann::json::parse(test::readFile(layoutFile()));
    auto& items = layout["pages"][0]["items"];
    nlohmann::json folder = {
        {"type", "folder"},
        {"folder",
         {{"id", "9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5F"},
          {"name", "Utilities"},
          {"nameIsCustom", false},
          {"pages", nlohmann::json::array({nlohmann::json::array({items[2]["app"], items[3]["app"]})})}}}};
    items.erase(items.begin() + 2, items.end());
    items.push_back(folder);
    test::writeFile(layoutFile(), layout.dump(2));

    test::ChildProcess copy;
    launch(copy, {"-AppleLanguages", "(en)"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    const auto xdotool = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), *test::findProgram("xdotool"));
        test::ChildProcess tool;
        ASSERT_TRUE(tool.start(arguments, {"DISPLAY=" + session.display()}));
        EXPECT_EQ(tool.waitForExit(20s), 0);
    };
    const auto customNames = [&] {
        std::vector<std::string> names;
        const auto json = nlohmann::json::parse(test::readFile(layoutFile()), nullptr, false);
        if (json.is_discarded()) return names;
        for (const auto& renamed : json.value("renamed", nlohmann::json::array()))
            names.push_back(renamed["name"].get<std::string>());
        for (const auto& item : json["pages"][0]["items"])
            if (item.contains("folder")) names.push_back(item["folder"]["name"].get<std::string>());
        return names;
    };
    const auto named = [&](const std::string& name) {
        const auto names = customNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::this_thread::sleep_for(1s);

    // Alpha, by its menu's "Rename…" (Open, Show in File Manager, Properties, Rename…).
    chooseFromMenu(iconCentre(0), 4);
    std::this_thread::sleep_for(700ms);
    xdotool({"type", "--delay", "60", "Adress Bok"});
    xdotool({"key", "--delay", "60", "Control_L", "ctrl+a"});
    xdotool({"type", "--delay", "60", "Address Book"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(test::waitUntil([&] { return named("Address Book"); }, 10s)) << logText();

    // The folder, by its menu's "Rename" (Open, Rename), which opens it with its title editing.
    chooseFromMenu(iconCentre(2), 2);
    std::this_thread::sleep_for(1200ms);
    xdotool({"type", "--delay", "60", "My Tools"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(test::waitUntil([&] { return named("My Tools"); }, 10s)) << logText();
    EXPECT_EQ(customNames(), (std::vector<std::string>{"Address Book", "My Tools"}));
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

namespace {

// The id of the quick list's item with `label`, read with GetLayout; -1 when there is none.
int itemID(const QDBusArgument& layout, const std::string& label) {
    layout.beginStructure();
    int id = 0;
    QVariantMap properties;
    layout >> id >> properties;
    int found = properties.value(QStringLiteral("label")).toString().toStdString() == label ? id : -1;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const int inChild = itemID(child.variant().value<QDBusArgument>(), label);
        if (found < 0) found = inChild;
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

}  // namespace

TEST_F(KestraneProgramTest, ASecondStartOpensTheSettingsOnItsPaneAndSoDoesTheQuickList) {
    startSession();
    if (IsSkipped()) return;
    test::ChildProcess copy;
    launch(copy, {"-KNStartHidden", "YES", "-AppleLanguages", "(en)"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("launch: localization"); }, 20s)) << logText();

    // A second start hands its arguments over and ends.
    test::ChildProcess second;
    launch(second, {"-KNShowSettingsPane", "advanced"});
    EXPECT_EQ(second.waitForExit(20s), 0) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return logHas("settings: showing the advanced pane"); }, 20s)) << logText();
    EXPECT_TRUE(logHas("launch: another start asked for the settings (advanced)"));
    const auto window = [&] {
        test::ChildProcess search;
        const fs::path out = temp / "search.txt";
        fs::remove(out);
        if (!search.start({*test::findProgram("xdotool"), "search", "--onlyvisible", "--name", "Kestrane Settings"},
                          {"DISPLAY=" + session.display()}, out.string())) {
            return false;
        }
        return search.waitForExit(10s) == 0 && !test::readFile(out).empty();
    };
    EXPECT_TRUE(test::waitUntil(window, 10s));

    // A word that names no pane is an ordinary reopen: the launcher.
    test::ChildProcess third;
    launch(third, {"-KNShowSettingsPane", "Advanced"});
    EXPECT_EQ(third.waitForExit(20s), 0);
    EXPECT_EQ(count("settings: showing the"), 1u);

    // The dock's quick list: "Settings…" clicked over the bus.
    test::ensureApplication<QCoreApplication>();
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session.busAddress()),
                                                            QStringLiteral("kestrane-test-dock"));
        ASSERT_TRUE(bus.isConnected());
        const QString path = QStringLiteral("/org/kestrane/Kestrane/quicklist");
        QString owner;
        int id = -1;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                for (const QString& name : bus.interface()->registeredServiceNames().value()) {
                    if (!name.startsWith(QLatin1Char(':'))) continue;
                    QDBusMessage call = QDBusMessage::createMethodCall(
                        name, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
                    call << 0 << -1 << QStringList();
                    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
                    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) continue;
                    id = itemID(reply.arguments().at(1).value<QDBusArgument>(), "Settings…");
                    owner = name;
                    return id >= 0;
                }
                return false;
            },
            20s));
        QDBusMessage event = QDBusMessage::createMethodCall(owner, path, QStringLiteral("com.canonical.dbusmenu"),
                                                            QStringLiteral("Event"));
        event << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u;
        bus.call(event, QDBus::Block, 2000);
        EXPECT_TRUE(test::waitUntil([&] { return count("settings: showing the") == 2; }, 20s)) << logText();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("kestrane-test-dock"));
    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
}

TEST_F(KestraneProgramTest, OnlyAnInstalledCopyRegistersAtLogInOnItsFirstLaunch) {
    startSession();
    if (IsSkipped()) return;
    const fs::path entry = home / ".config/autostart/kestrane.desktop";
    {
        // The copy in the build folder: nothing written.
        test::ChildProcess copy;
        launch(copy, {"-KNStartHidden", "YES"});
        ASSERT_TRUE(test::waitUntil([&] { return logHas("launch: localization"); }, 20s)) << logText();
        copy.signal(SIGTERM);
        EXPECT_EQ(copy.waitForExit(20s), 0);
        EXPECT_FALSE(fs::exists(entry));
        EXPECT_FALSE(
            UserDefaults(home / ".config/kestrane", "Kestrane", {}).boolValue("startsAtLoginByDefaultApplied"));
    }
    // Installed under a prefix of its own, as a package would.
    const fs::path prefix = temp / "prefix with space";
    test::ChildProcess install;
    ASSERT_TRUE(install.start({KESTRANE_CMAKE, "--install", KESTRANE_BUILD_DIR, "--prefix", prefix.string()}, {},
                              (temp / "install.txt").string()));
    ASSERT_EQ(install.waitForExit(120s), 0) << test::readFile(temp / "install.txt");
    const fs::path program = prefix / "bin/kestrane";
    ASSERT_TRUE(fs::exists(program));
    test::ChildProcess installed;
    ASSERT_TRUE(installed.start({program.string(), "-KNDebugLog", "YES", "-KNStartHidden", "YES"}, environment(),
                                log.string()));
    ASSERT_TRUE(test::waitUntil([&] { return logHas("login item: registered on first launch (status 1)"); }, 20s))
        << logText();
    EXPECT_TRUE(UserDefaults(home / ".config/kestrane", "Kestrane", {}).boolValue("startsAtLoginByDefaultApplied"));
    const std::string text = test::readFile(entry);
    EXPECT_NE(text.find("Exec=\"" + program.string() + "\" -KNLaunchedAsLoginItem YES\n"), std::string::npos) << text;
    installed.signal(SIGTERM);
    EXPECT_EQ(installed.waitForExit(20s), 0);
}

// A plain desktop: no gesture program runs, whatever touchpad there is, so Kestrane starts with
// the launcher, never the gesture hint in its place (the desktops here have no gestures of
// their own that would compete in an X11 session).
TEST_F(KestraneProgramTest, APlainDesktopStartsWithTheLauncherNotTheGestureHint) {
    startSession();
    if (IsSkipped()) return;
    bundle("Alpha", "org.example.alpha");
    test::ChildProcess copy;
    launch(copy, {"-pinchEnabled", "YES"});
    ASSERT_TRUE(test::waitUntil([&] { return logHas("present: first frame committed in"); }, 20s)) << logText();
    EXPECT_FALSE(logHas("gesture hint: shown")) << logText();
    EXPECT_FALSE(logHas("system gestures: on")) << logText();
}

// Interface languages

namespace {

// The translation of `source` in `context` in Kestrane's translation file for `locale`
// ("ja", "pt_BR": as the files are named); empty when there is none.
std::string translation(const std::string& locale, const std::string& context, const std::string& source) {
    QFile file(QStringLiteral(KESTRANE_TRANSLATIONS "/kestrane_") + QString::fromStdString(locale) +
               QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QString inContext, inSource;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            inContext = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            inSource = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && inContext.toStdString() == context &&
                   inSource.toStdString() == source) {
            return xml.readElementText().toStdString();
        }
    }
    return {};
}

// An event listener as the accessibility registry lists them: who listens, and to what.
struct AccessibilityListener {
    QString bus;
    QString event;
};

QDBusArgument& operator<<(QDBusArgument& out, const AccessibilityListener& listener) {
    out.beginStructure();
    out << listener.bus << listener.event;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, AccessibilityListener& listener) {
    in.beginStructure();
    in >> listener.bus >> listener.event;
    in.endStructure();
    return in;
}

}  // namespace

Q_DECLARE_METATYPE(AccessibilityListener)

namespace {

// The desktop's accessibility broker and registry, as a screen reader finds them, pointing Qt
// at the session bus: there Kestrane's windows and menus can be read, and a listener for object
// events hears when a menu shows.
class FakeAccessibilityBus final : public QDBusVirtualObject {
public:
    QString address;
    QStringList calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls << message.interface() + QLatin1Char('.') + message.member();
        if (message.member() == QStringLiteral("GetAddress")) {
            connection.send(message.createReply(address));
            return true;
        }
        if (message.member() == QStringLiteral("GetRegisteredEvents")) {
            const QList<AccessibilityListener> listeners{{connection.baseService(), QStringLiteral("object:")}};
            connection.send(message.createReply(QVariant::fromValue(listeners)));
            return true;
        }
        // org.a11y.Status: IsEnabled and ScreenReaderEnabled, both on.
        if (message.interface() == QStringLiteral("org.freedesktop.DBus.Properties") &&
            message.member() == QStringLiteral("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
            return true;
        }
        return false;
    }
};

// Notes the objects that announce a change of state on the accessibility bus.
class AccessibilityEvents : public QObject {
    Q_OBJECT
public:
    std::vector<std::pair<QString, QString>> objects;
public slots:
    void stateChanged(const QDBusMessage& message) { objects.emplace_back(message.service(), message.path()); }
};

// The names of the menu items in the accessibility tree under `root`, one of `service`'s objects.
std::vector<std::string> accessibleMenuItems(QDBusConnection& bus, const QString& service,
                                             const QString& root = QStringLiteral("/org/a11y/atspi/accessible/root")) {
    static constexpr unsigned menuItem = 35;  // ATSPI_ROLE_MENU_ITEM
    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    std::vector<std::string> names;
    std::vector<std::pair<QString, QString>> pending{{service, root}};
    for (std::size_t visited = 0; !pending.empty() && visited < 2000; ++visited) {
        const auto [owner, path] = pending.back();
        pending.pop_back();
        QDBusMessage role = QDBusMessage::createMethodCall(owner, path, accessible, QStringLiteral("GetRole"));
        const QDBusMessage roleReply = bus.call(role, QDBus::Block, 5000);
        if (roleReply.type() == QDBusMessage::ReplyMessage && !roleReply.arguments().isEmpty() &&
            roleReply.arguments().first().toUInt() == menuItem) {
            QDBusMessage name = QDBusMessage::createMethodCall(
                owner, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            name << accessible << QStringLiteral("Name");
            const QDBusMessage nameReply = bus.call(name, QDBus::Block, 5000);
            if (nameReply.type() == QDBusMessage::ReplyMessage && !nameReply.arguments().isEmpty()) {
                names.push_back(nameReply.arguments().first().value<QDBusVariant>().variant().toString().toStdString());
            }
        }
        QDBusMessage children = QDBusMessage::createMethodCall(owner, path, accessible, QStringLiteral("GetChildren"));
        const QDBusMessage reply = bus.call(children, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) continue;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        std::vector<std::pair<QString, QString>> found;
        list.beginArray();
        while (!list.atEnd()) {
            QString childOwner;
            QDBusObjectPath childPath;
            list.beginStructure();
            list >> childOwner >> childPath;
            list.endStructure();
            found.emplace_back(childOwner, childPath.path());
        }
        list.endArray();
        // Depth first, in the menu's order.
        pending.insert(pending.end(), found.rbegin(), found.rend());
    }
    return names;
}

class KestraneLanguageTest : public KestraneProgramTest {
protected:
    // The quick list's labels as a dock reads them from the bus; empty while nobody serves it.
    std::vector<std::string> quicklist() {
        test::ensureApplication<QCoreApplication>();
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session.busAddress()),
                                                            QStringLiteral("kestrane-test-language"));
        return quicklistOn(bus);
    }

    // The quick list a user with Beta and then Alpha used lately sees in `locale`.
    static std::vector<std::string> recentQuicklist(const std::string& locale) {
        return {translation(locale, "DockMenu", "Recently Opened"), "Beta", "Alpha", "-",
                translation(locale, "AppDelegate", "Settings…")};
    }

    static std::string show(const std::vector<std::string>& labels) {
        std::string all;
        for (const auto& label : labels) all += "[" + label + "]";
        return all;
    }

    // Two apps, Beta used last, then Alpha, so that the quick list names them.
    void usedApps() {
        fs::create_directories(markers);
        bundle("Alpha", "org.example.alpha");
        bundle("Beta", "org.example.beta");
        const auto now = std::chrono::system_clock::now();
        ASSERT_FALSE(AppUsage::recordUse(usageFile(), (home / "Applications/Alpha.app").string(), now - 2h));
        ASSERT_FALSE(AppUsage::recordUse(usageFile(), (home / "Applications/Beta.app").string(), now - 1h));
    }

    // Runs xdotool with `arguments`; its standard output, or nothing when it failed.
    std::optional<std::string> xdotool(const std::vector<std::string>& arguments) {
        std::string output;
        if (ProgramSession::xdotool(arguments, &output) != 0) return std::nullopt;
        return output;
    }

    struct Window {
        std::string id;
        std::string name;
        std::string geometry;
    };

    // Kestrane's mapped windows: the settings window, the launcher, an open list or menu.
    std::vector<Window> windows() {
        std::vector<Window> found;
        const auto ids = xdotool({"search", "--onlyvisible", "--class", "kestrane"});
        if (!ids) return found;
        std::istringstream lines(*ids);
        for (std::string id; std::getline(lines, id);) {
            if (id.empty()) continue;
            const auto name = xdotool({"getwindowname", id});
            const auto geometry = xdotool({"getwindowgeometry", id});
            if (!name || !geometry) continue;
            const auto size = geometry->find("Geometry: ");
            found.push_back({id, name->substr(0, name->find('\n')),
                             size == std::string::npos
                                 ? std::string()
                                 : geometry->substr(size + 10, geometry->find('\n', size) - size - 10)});
        }
        return found;
    }

    // The settings window's id when it is mapped with its title in `locale`.
    std::optional<std::string> settingsWindow(const std::string& locale) {
        const std::string title = translation(locale, "kestrane::SettingsWindow", "Kestrane Settings");
        for (const auto& window : windows())
            if (!title.empty() && window.name.rfind(title, 0) == 0) return window.id;
        return std::nullopt;
    }

    bool launcherShowing() {
        const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
        for (const auto& window : windows())
            if (window.geometry == screen) return true;
        return false;
    }

    // Picks a language in the General pane's language list as a user does with the keyboard:
    // the list is the pane's last control, one Shift+Tab away in the window; Space opens it,
    // `keys` go to the open list.
    void chooseLanguage(const std::string& window, const std::vector<std::string>& keys) {
        ASSERT_TRUE(xdotool({"windowactivate", "--sync", window}));
        ASSERT_TRUE(xdotool({"key", "--clearmodifiers", "shift+Tab"}));
        std::set<std::string> before;
        for (const auto& shown : windows()) before.insert(shown.id);
        ASSERT_TRUE(xdotool({"key", "--clearmodifiers", "space"}));
        // The list opens as a window of its own.
        ASSERT_TRUE(test::waitUntil(
            [&] {
                for (const auto& shown : windows())
                    if (!before.contains(shown.id)) return true;
                return false;
            },
            10s))
            << logText();
        std::vector<std::string> command{"key", "--clearmodifiers", "--delay", "100"};
        command.insert(command.end(), keys.begin(), keys.end());
        ASSERT_TRUE(xdotool(command));
    }

    // The process ids of the copies of Kestrane running with this test's home, whoever started
    // them (a language change starts one by itself).
    std::vector<pid_t> copies() const {
        std::vector<pid_t> found;
        std::error_code error;
        // The starter gives way to the full program, in the same process.
        const fs::path program = fs::canonical(KESTRANE_FULL_PROGRAM, error);
        const std::string variable = "HOME=" + home.string();
        for (const auto& process : fs::directory_iterator("/proc", error)) {
            const std::string name = process.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::error_code unreadable;
            if (fs::read_symlink(process.path() / "exe", unreadable) != program) continue;
            std::istringstream environ(test::readFile(process.path() / "environ"));
            for (std::string entry; std::getline(environ, entry, '\0');) {
                if (entry == variable) {
                    found.push_back(static_cast<pid_t>(std::stol(name)));
                    break;
                }
            }
        }
        return found;
    }

    // Ends the copies that Kestrane started itself, which no ChildProcess ends.
    void endCopies() {
        for (const pid_t pid : copies()) ::kill(pid, SIGTERM);
        test::waitUntil([&] { return copies().empty(); }, 20s);
        for (const pid_t pid : copies()) ::kill(pid, SIGKILL);
    }

    void TearDown() override {
        endCopies();
        QDBusConnection::disconnectFromBus(QStringLiteral("kestrane-test-language"));
        QDBusConnection::disconnectFromBus(QStringLiteral("kestrane-test-accessibility"));
    }
};

}  // namespace

TEST_F(KestraneLanguageTest, AJapaneseSessionGetsJapaneseMenus) {
    startSession();
    if (IsSkipped()) return;
    usedApps();
    test::ensureApplication<QCoreApplication>();
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(session.busAddress()),
                                                        QStringLiteral("kestrane-test-accessibility"));
    ASSERT_TRUE(bus.isConnected());
    qDBusRegisterMetaType<AccessibilityListener>();
    qDBusRegisterMetaType<QList<AccessibilityListener>>();
    FakeAccessibilityBus broker;
    broker.address = QString::fromStdString(session.busAddress());
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &broker));
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/a11y/atspi/registry"), &broker));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.a11y.Bus")));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.a11y.atspi.Registry")));
    AccessibilityEvents events;
    ASSERT_TRUE(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                            QStringLiteral("StateChanged"), &events, SLOT(stateChanged(QDBusMessage))));

    test::ChildProcess copy;
    launch(copy, {}, {"LANGUAGE=ja", "LANG=ja_JP.UTF-8", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    ASSERT_TRUE(test::processEventsUntil([&] { return logHas("present: first frame committed in"); }, 20s))
        << logText();
    EXPECT_TRUE(logHas("launch: localization ja\n")) << logText();

    const auto expected = recentQuicklist("ja");
    ASSERT_NE(expected.front(), "Recently Opened");
    ASSERT_NE(expected.back(), "Settings…");
    std::vector<std::string> labels;
    EXPECT_TRUE(test::processEventsUntil([&] { return (labels = quicklist()) == expected; }, 20s))
        << show(labels) << "\n"
        << logText();

    // The connection Kestrane's accessibility tree is on.
    QString service;
    ASSERT_TRUE(test::processEventsUntil(
        [&] {
            for (const QString& name : bus.interface()->registeredServiceNames().value()) {
                if (!name.startsWith(QLatin1Char(':'))) continue;
                QDBusMessage call = QDBusMessage::createMethodCall(
                    name, QStringLiteral("/org/a11y/atspi/accessible/root"),
                    QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildCount"));
                if (bus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage) {
                    service = name;
                    return true;
                }
            }
            return false;
        },
        20s))
        << logText();
    EXPECT_EQ(accessibleMenuItems(bus, service), std::vector<std::string>{});

    // A right click on Alpha: its menu's items in Japanese.
    const auto [x, y] = iconCentre(0);
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.3", "click", "3"}));
    std::vector<std::string> items;
    const auto has = [&](const std::string& name) {
        return std::find(items.begin(), items.end(), name) != items.end();
    };
    const std::vector<std::string> english{"Open", "Show in File Manager", "Rename…", "Hide"};
    EXPECT_TRUE(test::processEventsUntil(
        [&] {
            items.clear();
            const auto announced = events.objects;
            for (const auto& [owner, path] : announced) {
                for (auto& item : accessibleMenuItems(bus, owner, path)) items.push_back(std::move(item));
            }
            return std::all_of(english.begin(), english.end(),
                               [&](const std::string& text) { return has(translation("ja", "AppActions", text)); });
        },
        20s))
        << show(items) << "\n"
        << broker.calls.join(QLatin1Char(' ')).toStdString() << "\n"
        << logText();
    for (const auto& text : english) EXPECT_FALSE(has(text)) << show(items);
    EXPECT_TRUE(xdotool({"key", "Escape"}));

    copy.signal(SIGTERM);
    EXPECT_EQ(copy.waitForExit(20s), 0) << logText();
    bus.unregisterService(QStringLiteral("org.a11y.Bus"));
    QDBusConnection::disconnectFromBus(QStringLiteral("kestrane-test-accessibility"));
}

// French by the environment; German chosen in the settings; then the system's language again.
TEST_F(KestraneLanguageTest, ChoosingALanguageRestartsOnceInItAndTheSystemsLanguageFollowsTheEnvironment) {
    startSession();
    if (IsSkipped()) return;
    usedApps();
    // Nothing is stored: the copies Kestrane starts itself keep "-KNDebugLog YES" from the first
    // one's launch arguments, and write their log to the standard error they inherit.
    const std::vector<std::string> french{"LANGUAGE=fr", "LANG=fr_FR.UTF-8"};
    test::ChildProcess first;
    launch(first, {"-KNStartHidden", "YES"}, french);
    const pid_t firstCopy = first.pid();
    ASSERT_TRUE(test::waitUntil([&] { return logHas("launch: localization fr\n"); }, 20s)) << logText();
    std::vector<std::string> labels;
    EXPECT_TRUE(test::waitUntil([&] { return (labels = quicklist()) == recentQuicklist("fr"); }, 20s))
        << show(labels) << "\n"
        << logText();

    // The settings, opened by a second start, in French.
    test::ChildProcess opener;
    launch(opener, {"-KNShowSettingsPane", "general"}, french);
    EXPECT_EQ(opener.waitForExit(20s), 0) << logText();
    std::optional<std::string> window;
    ASSERT_TRUE(test::waitUntil([&] { return (window = settingsWindow("fr")).has_value(); }, 20s)) << logText();

    // "Deutsch", typed into the open list.
    chooseLanguage(*window, {"D", "e", "u", "t", "s", "c", "h", "Return"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(test::waitUntil([&] { return logHas("launch: localization de\n"); }, 20s)) << logText();
    EXPECT_EQ(first.waitForExit(20s), 0) << logText();
    EXPECT_EQ(count("language: restarting in de\n"), 1u) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return logHas("launch: restarted in de, showing settings"); }, 20s)) << logText();
    EXPECT_TRUE(test::waitUntil([&] { return settingsWindow("de").has_value(); }, 20s)) << logText();
    EXPECT_TRUE(test::waitUntil([&] { return (labels = quicklist()) == recentQuicklist("de"); }, 20s))
        << show(labels) << "\n"
        << logText();
    const auto german = copies();
    ASSERT_EQ(german.size(), 1u) << logText();
    // Started with the first copy's arguments, less those of one start, then its own.
    const std::string command = test::readFile(fs::path("/proc") / std::to_string(german.front()) / "cmdline");
    using namespace std::string_literals;
    EXPECT_EQ(command.substr(command.find('\0') + 1), "-KNDebugLog\0YES\0-KNStartHidden\0YES\0-KNRelaunchedFrom\0"s +
                                                          std::to_string(firstCopy) +
                                                          "\0-KNShowSettingsPane\0general\0"s);
    EXPECT_EQ(UserDefaults(home / ".config/kestrane", "Kestrane", {}).stringArrayValue("AppleLanguages"),
              std::optional<std::vector<std::string>>(std::vector<std::string>{"de"}));

    // A start as from the desktop shows the launcher, in German, from the one copy.
    EXPECT_FALSE(launcherShowing());
    test::ChildProcess reopen;
    launch(reopen, {}, french);
    EXPECT_EQ(reopen.waitForExit(20s), 0) << logText();
    EXPECT_TRUE(test::waitUntil([&] { return launcherShowing(); }, 20s)) << logText();
    EXPECT_TRUE(logHas("present: first frame committed in")) << logText();
    EXPECT_EQ(copies(), german);
    EXPECT_EQ(count("launch: localization "), 2u) << logText();
    EXPECT_EQ(count("language: restarting in "), 1u) << logText();

    // The settings again, and the first entry of the list, "Same as the System".
    test::ChildProcess settings;
    launch(settings, {"-KNShowSettingsPane", "general"}, french);
    EXPECT_EQ(settings.waitForExit(20s), 0) << logText();
    ASSERT_TRUE(test::waitUntil([&] { return (window = settingsWindow("de")).has_value(); }, 20s)) << logText();
    chooseLanguage(*window, {"Home", "Return"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(test::waitUntil([&] { return count("launch: localization fr\n") == 2; }, 20s)) << logText();
    EXPECT_EQ(count("language: restarting in the system's language\n"), 1u) << logText();
    EXPECT_TRUE(test::waitUntil([&] { return (labels = quicklist()) == recentQuicklist("fr"); }, 20s))
        << show(labels) << "\n"
        << logText();
    EXPECT_TRUE(test::waitUntil([&] { return settingsWindow("fr").has_value(); }, 20s)) << logText();
    std::vector<pid_t> now;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            now = copies();
            return now.size() == 1 && now != german;
        },
        20s))
        << now.size() << " copies\n"
        << logText();
    EXPECT_EQ(UserDefaults(home / ".config/kestrane", "Kestrane", {}).stringArrayValue("AppleLanguages"), std::nullopt);
    EXPECT_EQ(count("launch: localization "), 3u) << logText();
    EXPECT_EQ(count("language: restarting in "), 2u) << logText();
}

#include "KestraneProgramTest.moc"
