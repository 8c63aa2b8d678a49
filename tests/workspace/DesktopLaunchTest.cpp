/*
 * Turns desktop entries into launches and checks both halves: what would be started, and that it
 * really starts. A test writes a .desktop file into a temporary folder and gives it, with a
 * hand-made Context, to plan(), which answers with a Command, an Activation or a Failure. launch()
 * takes the same input, carries it out and reports through a callback: during the call for a
 * command, later from the event loop for an activation over D-Bus. The programs named by the
 * entries are small scripts in the temporary folder, found through the Context's search path. One
 * of them, the recorder, writes down how it was started so that the result can be compared with
 * the entry.
 */
#include "workspace/DesktopLaunch_p.h"

#include "PrivateBus.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

using namespace kestrane;
using namespace kestrane::DesktopLaunch;
namespace fs = std::filesystem;
using Reason = Failure::Reason;

namespace {

// Writes its working folder, startup ID and arguments to the file named by its first argument.
const std::string recorderScript =
    "#!/bin/sh\n"
    "out=\"$1\"; shift\n"
    "{ printf 'pwd=%s\\n' \"$PWD\"; printf 'startup=%s\\n' \"${DESKTOP_STARTUP_ID-unset}\";\n"
    "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";

// The order of the members matters: bin is built from temp, and the constructor writes into bin,
// so temp has to be declared first.
struct DesktopLaunchTest : ::testing::Test {
    test::TemporaryDirectory temp;
    fs::path bin = temp / "bin";

    DesktopLaunchTest() { program("recorder", recorderScript); }

    // An empty folder means bin, the one folder of programs on the search path of context().
    void program(const std::string& name, const std::string& script = "#!/bin/sh\nexit 0\n",
                 const fs::path& folder = {}) {
        const fs::path path = (folder.empty() ? bin : folder) / name;
        test::writeFile(path, script);
        // Without the execute permission the lookup would pass the script over and the plan would
        // fail with programNotFound, as the "not-executable" case further down shows.
        fs::permissions(path, fs::perms::owner_all);
    }

    fs::path entry(const std::string& name, const std::string& keys) {
        const fs::path path = temp / "applications" / (name + ".desktop");
        // The keys go last so that they land in the [Desktop Entry] group. The German name holds
        // quotes, a space and $(x): if the command ever went through a shell or were split again,
        // the argument made from %c would come out changed.
        test::writeFile(path,
                        "[Desktop Entry]\nType=Application\nName=" + name + "\nName[de]=Der \"Name\" $(x)\n" + keys);
        return path;
    }

    // A launcher running in German that was itself started from a desktop entry. No bus and no
    // startup notification are set; tests that need them change their copy.
    Context context() const {
        Context result;
        result.languages = {"de-DE"};
        result.searchPath = "relative:" + bin.string();
        // The last three variables describe the launcher's own start. They must not reach the app
        // unchanged, or it would take the launcher's startup ID and entry for its own.
        result.environment = {{"HOME", "/home/u"},
                              {"DESKTOP_STARTUP_ID", "ours"},
                              {"GIO_LAUNCHED_DESKTOP_FILE", "/usr/share/applications/kestrane.desktop"},
                              {"GIO_LAUNCHED_DESKTOP_FILE_PID", "4242"}};
        return result;
    }

    // The file is App.desktop each time, so a second call in one test replaces the entry of the
    // first.
    Expected<Plan, Failure> planOf(const std::string& keys, const Context& with) {
        return plan(entry("App", keys), "App", with);
    }
    Expected<Plan, Failure> planOf(const std::string& keys) { return planOf(keys, context()); }

    // Gives an empty Command when there is none to return, since ASSERT macros cannot be used in a
    // function that returns a value. A failed plan is recorded here; an Activation is not, and
    // shows up only when the caller compares the fields.
    Command commandOf(const std::string& keys, const Context& with) {
        const auto planned = planOf(keys, with);
        EXPECT_TRUE(planned) << keys << (planned ? "" : planned.error().detail);
        if (!planned || !std::holds_alternative<Command>(*planned)) return {};
        return std::get<Command>(*planned);
    }
    Command commandOf(const std::string& keys) { return commandOf(keys, context()); }
};

}  // namespace

TEST_F(DesktopLaunchTest, TheCommandIsAnArgumentListWithItsFieldsExpanded) {
    const std::string recorder = (bin / "recorder").string();
    const std::string location = (temp / "applications" / "App.desktop").string();
    // Four fields give three arguments: the quoted words stay together, %c becomes the German name
    // as one argument, %k the entry's path, and %U vanishes because no files are handed over.
    const Command command = commandOf("Exec=recorder \"two words\" %c %k %U\nIcon=app-icon\n");
    EXPECT_EQ(command.program, recorder);  // found on the search path, its relative folder skipped
    EXPECT_EQ(command.arguments, (std::vector<std::string>{"two words", "Der \"Name\" $(x)", location}));
    EXPECT_EQ(command.workingDirectory, "");
    // Ours is not passed on; the app names its own entry, as GIO's launches do.
    EXPECT_EQ(command.environment,
              (std::map<std::string, std::string>{{"HOME", "/home/u"}, {"GIO_LAUNCHED_DESKTOP_FILE", location}}));

    // %i is the field that grows into two arguments, the option and the icon's name. The program
    // is given by its absolute path here, which needs no search.
    EXPECT_EQ(commandOf("Exec=" + recorder + " %i\nIcon=app-icon\n").arguments,
              (std::vector<std::string>{"--icon", "app-icon"}));
    EXPECT_EQ(commandOf("Exec=recorder\nPath=" + temp.path().string() + "\n").workingDirectory, temp.path().string());
}

TEST_F(DesktopLaunchTest, AnEmptyTranslationOfTheNameGivesWayInTheCommand) {
    // For de-DE the lookup goes from Name[de_DE] to Name[de] to Name, and an empty value counts as
    // absent. The first case therefore stops at "Dateien", while the second runs through to
    // "Files".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Name=Files\nName[de_DE]=\nName[de]=Dateien\n", "Dateien"},
        {"Name=Files\nName[de]=\n", "Files"},
    };
    for (const auto& [names, expected] : cases) {
        const fs::path path = temp / "applications" / "Empty.desktop";
        // Written by hand because entry() puts in a Name and a Name[de] of its own, which would
        // clash with the ones under test.
        test::writeFile(path, "[Desktop Entry]\nType=Application\n" + names + "Exec=recorder %c\n");
        const auto planned = plan(path, "Empty", context());
        ASSERT_TRUE(planned && std::holds_alternative<Command>(*planned)) << names;
        EXPECT_EQ(std::get<Command>(*planned).arguments, std::vector<std::string>{expected}) << names;
    }
}

TEST_F(DesktopLaunchTest, RunsInATerminalWhenAsked) {
    const fs::path terminals = temp / "terminals";
    // Only plans are made here, so the scripts never run; a file with the right name and the
    // execute permission is enough.
    program("xterm", "#!/bin/sh\n", terminals);
    Context with = context();
    with.searchPath = bin.string() + ":" + terminals.string();
    const std::string recorder = (bin / "recorder").string();
    const std::string keys = "Exec=recorder a\nTerminal=true\n";

    // Of the terminals present, the earliest in the list, each with its way of taking a command.
    EXPECT_EQ(commandOf(keys, with).program, (terminals / "xterm").string());
    EXPECT_EQ(commandOf(keys, with).arguments, (std::vector<std::string>{"-e", recorder, "a"}));
    // The terminals are added from the least preferred to the most preferred, so each new one has
    // to win over those already present. Adding them the other way round would leave the choice
    // unchanged and prove nothing.
    program("kitty", "#!/bin/sh\n", terminals);
    EXPECT_EQ(commandOf(keys, with).program, (terminals / "kitty").string());
    EXPECT_EQ(commandOf(keys, with).arguments, (std::vector<std::string>{recorder, "a"}));
    program("gnome-terminal", "#!/bin/sh\n", terminals);
    EXPECT_EQ(commandOf(keys, with).arguments, (std::vector<std::string>{"--", recorder, "a"}));
    program("x-terminal-emulator", "#!/bin/sh\n", terminals);
    EXPECT_EQ(commandOf(keys, with).program, (terminals / "x-terminal-emulator").string());
    EXPECT_EQ(commandOf(keys, with).arguments, (std::vector<std::string>{"-e", recorder, "a"}));
}

TEST_F(DesktopLaunchTest, FailuresSayWhatIsWrong) {
    // Each row is added to an entry that is otherwise complete, so the keys shown are what makes
    // it fail. The Context has neither a terminal on its search path nor a bus, which the
    // noTerminal row and the DBusActivatable row depend on.
    const std::vector<std::pair<std::string, Failure>> cases{
        {"Exec=nope --x\n", {Reason::programNotFound, "nope"}},
        {"Exec=bin/recorder\n", {Reason::programNotFound, "bin/recorder"}},
        {"Exec=recorder \"open\n", {Reason::malformedCommand, "a double quote that is not closed"}},
        {"Exec=recorder %z\n", {Reason::malformedCommand, "an unknown field code %z"}},
        {"Exec=recorder\nTerminal=true\n", {Reason::noTerminal, ""}},
        {"Exec=recorder\nPath=/no/such/folder\n", {Reason::missingWorkingDirectory, "/no/such/folder"}},
        {"Exec=recorder\nPath=relative\n", {Reason::missingWorkingDirectory, "relative"}},
        {"", {Reason::nothingToStart, ""}},
        {"DBusActivatable=true\n", {Reason::nothingToStart, ""}},  // and no bus to ask
        {"Exec=recorder\nHidden=true\n", {Reason::nothingToStart, ""}},
    };
    for (const auto& [keys, failure] : cases) {
        const auto planned = planOf(keys);
        // Stops the test here, because error() may only be asked of a plan that failed.
        ASSERT_FALSE(planned) << keys;
        EXPECT_EQ(planned.error(), failure) << keys;
        EXPECT_FALSE(planned.error().localizedDescription().isEmpty());
    }
    // A link is a valid entry, but it has no program, so it is told apart from a file that cannot
    // be read.
    test::writeFile(temp / "link.desktop", "[Desktop Entry]\nType=Link\nName=L\nURL=https://example.org\n");
    EXPECT_EQ(plan(temp / "link.desktop", "link", context()).error().reason, Reason::nothingToStart);
    EXPECT_EQ(plan(temp / "absent.desktop", "absent", context()).error(),
              (Failure{Reason::unreadableEntry, "unreadable: No such file or directory"}));
    EXPECT_EQ((Failure{Reason::programNotFound, "nope"}).localizedDescription(),
              QStringLiteral("The program “nope” was not found."));
}

TEST_F(DesktopLaunchTest, AStartupIDGoesToAppsThatSupportOne) {
    Context with = context();
    with.startupNotification = true;
    with.timestamp = 4242;
    // The ID starts with the launcher's name and process number and ends with _TIME and the
    // timestamp, the form in which window managers look for the time of the user's action. If the
    // variable were missing, at() would throw and fail the test.
    const auto id = commandOf("Exec=recorder\nStartupNotify=true\n", with).environment.at("DESKTOP_STARTUP_ID");
    EXPECT_TRUE(id.starts_with("kestrane-" + std::to_string(::getpid()) + "-")) << id;
    EXPECT_TRUE(id.ends_with("_TIME4242")) << id;
    // Same entry, process and timestamp as before, so the part in the middle has to differ.
    EXPECT_NE(commandOf("Exec=recorder\nStartupNotify=true\n", with).environment.at("DESKTOP_STARTUP_ID"),
              id);  // unique
    EXPECT_EQ(commandOf("Exec=recorder\nStartupNotify=false\n", with).environment.count("DESKTOP_STARTUP_ID"), 0u);
    with.startupNotification = false;  // no X display
    EXPECT_EQ(commandOf("Exec=recorder\nStartupNotify=true\n", with).environment.count("DESKTOP_STARTUP_ID"), 0u);
}

TEST_F(DesktopLaunchTest, StartsTheProgramWithItsArgumentsFolderAndEnvironment) {
    const fs::path marker = temp / "marker";
    const fs::path folder = temp / "work folder";
    fs::create_directories(folder);
    const fs::path app =
        entry("Recorded", "Exec=recorder " + marker.string() + " \"two words\" %c %k %U\nPath=" + folder.string() +
                              "\nStartupNotify=true\n");
    Context with = context();
    with.startupNotification = true;
    with.timestamp = 7;
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // failure. With a single optional, success and "not called yet" would look the same.
    std::optional<std::optional<Failure>> result;
    launch(app, "Recorded", with, [&](std::optional<Failure> failure) { result = failure; });
    ASSERT_TRUE(result);  // answered at once for a command
    EXPECT_EQ(*result, std::nullopt);

    // A real process: wait for what it wrote.
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(marker); }));
    // The recorder writes to a .tmp file and renames it at the end, so once the marker exists its
    // text is complete.
    const std::string written = test::readFile(marker);
    EXPECT_NE(written.find("pwd=" + folder.string() + "\n"), std::string::npos) << written;
    EXPECT_NE(written.find("_TIME7\n"), std::string::npos) << written;
    EXPECT_NE(written.find("arg=two words\narg=Der \"Name\" $(x)\narg=" + app.string() + "\n"), std::string::npos)
        << written;
}

TEST_F(DesktopLaunchTest, AProgramThatCannotStartIsReported) {
    test::writeFile(bin / "not-executable", "#!/bin/sh\n");
    // The script may be executed, so the plan accepts it; the start then fails with ENOENT because
    // the interpreter on its first line does not exist, although the script itself does.
    program("broken", "#!/no/such/interpreter\n");
    std::optional<std::optional<Failure>> result;
    launch(entry("Broken", "Exec=broken\n"), "Broken", context(),
           [&](std::optional<Failure> failure) { result = failure; });
    ASSERT_TRUE(result && *result);
    // The system's reason is kept as its number, for the launcher to word in its language.
    EXPECT_EQ(**result, (Failure{Reason::startFailed, (bin / "broken").string(), ENOENT}));
    EXPECT_EQ((*result)->localizedDescription().toStdString(),
              "Its program could not be started (" + (bin / "broken").string() + ": No such file or directory).");

    // Cleared before each launch, or the answer to the previous one could pass for the new one.
    result.reset();
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and the
    // E of ELF is one. The file begins like an ELF program but has no usable header, so the system
    // refuses it with ENOEXEC.
    program("garbled", std::string("\x7f"
                                   "ELF garbled\n"));
    launch(entry("Garbled", "Exec=garbled\n"), "Garbled", context(),
           [&](std::optional<Failure> failure) { result = failure; });
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(**result, (Failure{Reason::startFailed, (bin / "garbled").string(), ENOEXEC}));

    result.reset();
    // This one fails in the lookup, before any attempt to start it, hence programNotFound with the
    // name as the entry gives it and no error number.
    launch(entry("Plain", "Exec=not-executable\n"), "Plain", context(),
           [&](std::optional<Failure> failure) { result = failure; });
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(**result, (Failure{Reason::programNotFound, "not-executable"}));
}

TEST_F(DesktopLaunchTest, ADBusActivatableAppIsAskedOnTheBus) {
    // Needs a session bus: a private dbus-daemon, so nothing reaches the user's own bus.
    test::coreApplication();
    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    EXPECT_TRUE(isBusName("org.example.Activated"));
    // Dots become slashes, and the hyphen becomes an underscore because D-Bus object paths do not
    // allow hyphens.
    EXPECT_EQ(objectPath("org.example.my-app"), "/org/example/my_app");

    test::FakeService service(bus.address(), QStringLiteral("org.example.Activated"),
                              QStringLiteral("/org/example/Activated"),
                              [](const QDBusMessage& call) { return call.createReply(); });
    ASSERT_TRUE(service.isRegistered());
    Context with = context();
    with.bus = bus.connect(QStringLiteral("launcher"));
    with.startupNotification = true;
    with.timestamp = 99;

    // The entry has an Exec line as well; with a bus at hand and an ID that is a bus name,
    // activation comes first.
    const fs::path app = entry("org.example.Activated", "DBusActivatable=true\nExec=recorder\n");
    const auto planned = plan(app, "org.example.Activated", with);
    ASSERT_TRUE(planned && std::holds_alternative<Activation>(*planned));
    EXPECT_EQ(std::get<Activation>(*planned).objectPath, "/org/example/Activated");

    std::optional<std::optional<Failure>> result;
    launch(app, "org.example.Activated", with, [&](std::optional<Failure> failure) { result = failure; });
    // The reply arrives through Qt's event loop, so the waiting condition has to run the loop
    // itself; otherwise the callback would never be called.
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return result.has_value();
    }));
    EXPECT_EQ(*result, std::nullopt);
    const auto calls = service.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].interface, QStringLiteral("org.freedesktop.Application"));
    EXPECT_EQ(calls[0].member, QStringLiteral("Activate"));
    ASSERT_EQ(calls[0].arguments.size(), 1);
    // The map arrives still packed as a D-Bus argument, and qdbus_cast unpacks it. An activated
    // app is not started by us and gets no environment from us, so the startup ID travels in this
    // map.
    const auto platformData = qdbus_cast<QVariantMap>(calls[0].arguments[0]);
    EXPECT_TRUE(
        platformData.value(QStringLiteral("desktop-startup-id")).toString().endsWith(QStringLiteral("_TIME99")));

    // An ID that is no bus name is started by its command instead.
    EXPECT_TRUE(std::holds_alternative<Command>(
        *plan(entry("9lives", "DBusActivatable=true\nExec=recorder\n"), "9lives", with)));

    // Nobody answers to that name: the failure comes from the bus.
    result.reset();
    // Without an Exec line there is no command to turn to. The plan itself succeeds, and the
    // failure comes later through the callback.
    launch(entry("org.example.Missing", "DBusActivatable=true\n"), "org.example.Missing", with,
           [&](std::optional<Failure> failure) { result = failure; });
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return result.has_value();
    }));
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->reason, Reason::activationFailed);
}
