// The desktops' own services for the shortcut and the Launchpad key in Wayland sessions, without
// a compositor: GNOME's custom keybindings over the installed schema and a key file, and a fake
// kglobalaccel on a private bus that answers late, as the real one may.
#include "Kestrane/triggers/GnomeShortcutService.h"
#include "Kestrane/triggers/KGlobalAccelShortcutService.h"
#include "Kestrane/triggers/KeyCodeTable.h"
#include "Kestrane/triggers/KeySymbols.h"
#include "Kestrane/triggers/LauncherShortcut.h"
#include "Kestrane/triggers/LaunchpadKeyTrigger.h"
#include "Kestrane/triggers/ShortcutRecorder.h"
#include "Kestrane/triggers/ShortcutService.h"
#include "Kestrane/triggers/Triggers.h"
#include "desktop/GnomeKeybindings.h"
#include "support/Application.h"
#include "support/GnomeKeybindingSchemas.h"
#include "support/ManualMainQueue.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "triggers/FakeKeyGrabber.h"
#include "workspace/PrivateBus.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QLabel>
#include <QLibraryInfo>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <map>
#include <mutex>

namespace kestrane {
namespace {

using Role = ShortcutService::Role;
using Session = ShortcutService::Session;
using test::FakeKeyGrabber;

// The symbols of a US layout for the keys these tests press, so that no installed layout counts.
std::optional<std::uint32_t> usLayout(std::uint8_t keycode) {
    // The argument is an X keycode, while a KeyCombination holds a code of another numbering that
    // is translated first: code 37 arrives here as 46 and gives L, code 131 arrives as 212. Keys
    // not listed have no symbol, which the tests use for the cases without one.
    switch (keycode) {
    case 46:
        return XKB_KEY_L;  // upper case, as some keymaps list it first
    case 45:
        return XKB_KEY_k;
    case 44:
        return XKB_KEY_j;
    case 28:
        return XKB_KEY_t;
    case 212:
        return XKB_KEY_XF86LaunchB;
    case 70:
        return XKB_KEY_F4;
    case 36:
        return XKB_KEY_Return;
    case 10:
        return XKB_KEY_1;
    case 87:
        return XKB_KEY_KP_1;
    default:
        return std::nullopt;
    }
}

// Packs modifiers and key into the one integer that kglobalaccel's key lists carry. Control
// (0x04000000), Alt (0x08000000) and L (0x4C) become 0x0C00004C.
int qt(Qt::KeyboardModifiers modifiers, Qt::Key key) { return QKeyCombination(modifiers, key).toCombined(); }
constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;

// The modifier names do not match the keys they end up as: command becomes Control, option becomes
// Alt and control becomes Super, which Qt calls Meta.
const KeyCombination controlAltK{40, KeyCombination::command | KeyCombination::option};
const KeyCombination controlAltJ{38, KeyCombination::command | KeyCombination::option};
const KeyCombination superL{37, KeyCombination::control};

TEST(ShortcutServiceSession, IsChosenFromTheSessionTypeAndTheDesktop) {
    struct Row {
        const char* type;
        const char* waylandDisplay;
        const char* desktop;
        Session session;
    };
    // A session type that is set decides alone, so "x11" wins over a Wayland display, and an empty
    // type falls back to whether there is such a display. The desktop is a list separated by
    // colons whose elements must match whole: "ubuntu:GNOME" counts, "GNOMEISH" does not.
    const Row rows[] = {
        {"wayland", "", "GNOME", Session::gnomeWayland},
        {"wayland", "wayland-0", "ubuntu:GNOME", Session::gnomeWayland},
        {"wayland", "", "gnome-classic:gnome", Session::gnomeWayland},
        {"wayland", "", "KDE", Session::plasmaWayland},
        {"", "wayland-0", "KDE", Session::plasmaWayland},
        {"wayland", "", "sway", Session::otherWayland},
        {"wayland", "", "", Session::otherWayland},
        {"wayland", "", "GNOMEISH", Session::otherWayland},
        {"x11", "wayland-0", "GNOME", Session::x11},
        {"x11", "", "KDE", Session::x11},
        {"", "", "GNOME", Session::x11},
        {"tty", "", "", Session::x11},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ShortcutService::session(row.type, row.waylandDisplay, row.desktop), row.session)
            << row.type << " / " << row.waylandDisplay << " / " << row.desktop;
    }
    // Sessions without a desktop service of their own get null, so callers must be ready for it.
    EXPECT_EQ(ShortcutService::forSession(Session::x11), nullptr);
    EXPECT_EQ(ShortcutService::forSession(Session::otherWayland), nullptr);
}

TEST(KeySymbols, CombinationsBecomeGnomeBindingsAndQtKeys) {
    struct Row {
        KeyCombination combination;
        std::optional<QString> gnome;
        std::optional<int> qt;
    };
    constexpr std::uint64_t shift = KeyCombination::shift;
    // Each row goes from the key code through usLayout to both spellings. The digit 1 and the
    // keypad's 1 stay apart: GNOME has another symbol name for the latter, and Qt the same key
    // with KeypadModifier. Qt's name for XF86LaunchB is Key_LaunchD, so the differing letters are
    // right.
    const Row rows[] = {
        {LauncherShortcut::initialCombination(), QStringLiteral("<Control><Alt>l"), qt(controlAlt, Qt::Key_L)},
        {superL, QStringLiteral("<Super>l"), qt(Qt::MetaModifier, Qt::Key_L)},
        {{131, 0}, QStringLiteral("XF86LaunchB"), qt({}, Qt::Key_LaunchD)},
        {{118, 0}, QStringLiteral("F4"), qt({}, Qt::Key_F4)},
        {{36, shift | KeyCombination::control},
         QStringLiteral("<Shift><Super>Return"),
         qt(Qt::ShiftModifier | Qt::MetaModifier, Qt::Key_Return)},
        {{18, KeyCombination::command}, QStringLiteral("<Control>1"), qt(Qt::ControlModifier, Qt::Key_1)},
        {{83, 0}, QStringLiteral("KP_1"), qt(Qt::KeypadModifier, Qt::Key_1)},
        // No symbol in the layout, or no key at all.
        {{0, KeyCombination::command}, std::nullopt, std::nullopt},
        {{52, KeyCombination::command}, std::nullopt, std::nullopt},
    };
    // Both spellings must agree on whether there is a binding: without a symbol both are empty,
    // even when modifiers are given.
    for (const Row& row : rows) {
        EXPECT_EQ(KeySymbols::gnomeBinding(row.combination, usLayout), row.gnome) << row.combination.keyCode;
        EXPECT_EQ(KeySymbols::qtKey(row.combination, usLayout), row.qt) << row.combination.keyCode;
    }
    // A layout that has another letter at the position binds that letter.
    const auto german = [](std::uint8_t keycode) -> std::optional<std::uint32_t> {
        if (keycode == 29) return XKB_KEY_z;  // where US has Y
        return std::nullopt;
    };
    // Code 16 arrives as keycode 29, where this layout has z. The binding follows the letter on
    // the key, not the one a US keyboard has there.
    EXPECT_EQ(KeySymbols::gnomeBinding({16, KeyCombination::command}, german), QStringLiteral("<Control>z"));
}

TEST(KeySymbols, WithoutAnXServerTheDefaultLayoutGivesTheSymbols) {
    test::ensureApplication<QApplication>();
    // Without the layout data the lookup gives nothing, which says something about the machine and
    // not about the code, hence a skip.
    if (!KeySymbols::keysym(37)) GTEST_SKIP() << "needs xkbcommon's layouts (xkb-data)";
    // xkbcommon takes its default layout from this variable. Without it the expected "l" would
    // depend on the machine's settings.
    test::ScopedEnvironment layout{"XKB_DEFAULT_LAYOUT", "us"};
    EXPECT_EQ(KeySymbols::gnomeBinding(LauncherShortcut::initialCombination()), QStringLiteral("<Control><Alt>l"));
    EXPECT_EQ(KeySymbols::gnomeBinding({131, 0}), QStringLiteral("XF86LaunchB"));
}

// A combination as the interface language writes it: Qt's own names of keys and modifiers, which
// its translations give ("Strg" in German), around the key the layout has at that position.
TEST(KeySymbols, CombinationsAreWrittenAsTheInterfaceLanguageWritesThem) {
    test::ensureApplication<QApplication>();
    struct Row {
        KeyCombination combination;
        const char* english;
        const char* german;
    };
    // Adds two keys to the US layout: the space bar, and one whose symbol has no Qt name, which is
    // needed to reach the fallback to the symbol's own name.
    const auto withoutName = [](std::uint8_t keycode) -> std::optional<std::uint32_t> {
        if (keycode == 148) return XKB_KEY_XF86Calculator;  // a symbol Qt has no name for here
        if (keycode == 65) return XKB_KEY_space;
        return usLayout(keycode);
    };
    // Keys outside the translation table are stored as xKeycodeBase plus their X keycode, and the
    // base is taken off again for display: base + 150 reads "Key 150". Code 52, which is below the
    // base, shows its own number. Code 0 has no symbol in this layout either but is known as A, so
    // it reads "Ctrl+A".
    const Row rows[] = {
        {LauncherShortcut::initialCombination(), "Ctrl+Alt+L", "Strg+Alt+L"},
        {superL, "Meta+L", "Meta+L"},
        {{49, KeyCombination::command | KeyCombination::shift}, "Ctrl+Shift+Space", "Strg+Umschalt+Leertaste"},
        {{131, 0}, "Launch (D)", "(D) starten"},
        {{36, KeyCombination::option}, "Alt+Return", "Alt+Return"},
        // No name: the symbol's own; no symbol: what an English keyboard prints on it, else the
        // key's number.
        {{KeyCodeTable::xKeycodeBase + 148, KeyCombination::command}, "Ctrl+XF86Calculator", "Strg+XF86Calculator"},
        {{0, KeyCombination::command}, "Ctrl+A", "Strg+A"},
        {{KeyCodeTable::xKeycodeBase + 150, 0}, "Key 150", "Key 150"},
        {{52, KeyCombination::command}, "Ctrl+Key 52", "Strg+Key 52"},
    };
    // The English texts are checked before the translator is installed, because from then on the
    // same calls answer in German.
    for (const Row& row : rows) {
        EXPECT_EQ(KeySymbols::text(row.combination, withoutName).toStdString(), row.english) << row.combination.keyCode;
    }
    // Writes the key alone, without modifiers.
    EXPECT_EQ(KeySymbols::keyText(118, usLayout).toStdString(), "F4");

    QTranslator qt;
    // The English half has already been checked by now, so a failure there is still reported when
    // this half is skipped.
    if (!qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "needs Qt's German translations (qt6-translations-l10n)";
    QCoreApplication::installTranslator(&qt);
    for (const Row& row : rows) {
        EXPECT_EQ(KeySymbols::text(row.combination, withoutName).toStdString(), row.german) << row.combination.keyCode;
    }
    // A translator acts on the whole application, and later tests in this process compare English
    // texts.
    QCoreApplication::removeTranslator(&qt);
}

TEST(GnomeShortcutService, TheCommandIsTheProgramQuotedForTheDesktopsCommandLine) {
    struct Row {
        const char* program;
        const char* command;
    };
    // A path of plain characters stays as it is; others go into single quotes, inside which a
    // shell expands nothing, so the "$(" stays text. A single quote cannot stand inside such
    // quotes: they are closed, an escaped quote is written and they are opened again, which turns
    // it's into 'it'\''s'.
    const Row rows[] = {
        {"/usr/bin/kestrane", "/usr/bin/kestrane"},
        {"/opt/Kestrane apps/kestrane", "'/opt/Kestrane apps/kestrane'"},
        {"/tmp/it's/kestrane", "'/tmp/it'\\''s/kestrane'"},
        {"/tmp/$(rm -rf ~)/kestrane", "'/tmp/$(rm -rf ~)/kestrane'"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GnomeShortcutService::command(QString::fromUtf8(row.program)), row.command) << row.program;
}

// Runs the service on a key file and compiled schemas in a temporary folder, so the user's real
// GNOME settings are not touched. The key file starts with one entry of the user's, which the
// tests expect to find unchanged after each operation.
class GnomeShortcutServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureApplication<QApplication>();
        std::string why;
        const auto compiled = test::compileGnomeKeybindingSchemas(folder / "schemas", why);
        // A skip in SetUp also keeps the test's body from running, so the tests can rely on the
        // service being there.
        if (!compiled) GTEST_SKIP() << why;
        schemas = *compiled;
        test::writeUserKeybinding(keyfile);
        service = std::make_unique<GnomeShortcutService>(GnomeKeybindings::open(schemas, keyfile),
                                                         QStringLiteral("/opt/Kestrane apps/kestrane"), usLayout);
    }

    std::optional<GnomeKeybindings::Entry> stored(Role role) const {
        // Opens the key file anew for each look, so the tests see what was really written and not
        // what the service under test remembers. The result is empty when the role has no entry.
        return GnomeKeybindings::open(schemas, keyfile)->entry(GnomeShortcutService::entryId(role));
    }
    UserDefaults defaults() const { return UserDefaults(folder / "defaults", "Kestrane", {}); }
    std::unique_ptr<LauncherShortcut> makeShortcut() {
        auto shortcut = std::make_unique<LauncherShortcut>(defaults(), std::make_unique<FakeKeyGrabber>(server));
        // The shortcut gets a plain pointer; the fixture keeps owning the service. The shortcut is
        // not started here, so a test can choose when the first binding happens.
        shortcut->setService(service.get());
        return shortcut;
    }

    // The tests count as a Wayland session whatever the machine runs, since the shortcut and the
    // key trigger work differently under X11.
    test::ScopedEnvironment session{"XDG_SESSION_TYPE", "wayland"};
    test::TemporaryDirectory folder;
    std::filesystem::path schemas;
    // Initialised from the folder, which must therefore be declared earlier.
    std::filesystem::path keyfile = folder / "keyfile";
    FakeKeyGrabber::Shared server;
    std::unique_ptr<GnomeShortcutService> service;
    // Must equal what writeUserKeybinding stores as "custom0".
    const GnomeKeybindings::Entry user{"Terminal", "gnome-terminal", "<Control><Alt>t"};
};

TEST_F(GnomeShortcutServiceTest, TheShortcutIsAnEntryOfKestranesThatFollowsTheRecordedCombination) {
    auto shortcut = makeShortcut();
    // Nothing has been recorded yet, so the start binds the initial combination.
    shortcut->start();
    const GnomeKeybindings::Entry initial{"Kestrane: Show or Hide the Launcher", "'/opt/Kestrane apps/kestrane'",
                                          "<Control><Alt>l"};
    EXPECT_EQ(stored(Role::shortcut), initial);
    EXPECT_TRUE(shortcut->problem().isEmpty()) << shortcut->problem().toStdString();
    // With a desktop service set, no key may be grabbed through the X grabber as well.
    EXPECT_TRUE(server.grabbed.empty());

    shortcut->setCombination(controlAltK);
    // GNOME's service answers within the call, so the new combination holds at once. With
    // kglobalaccel it changes when the answer arrives.
    EXPECT_EQ(shortcut->combination(), controlAltK);
    EXPECT_EQ(stored(Role::shortcut)->binding, "<Control><Alt>k");
    EXPECT_EQ(LauncherShortcut::read(defaults()), controlAltK);
    EXPECT_EQ(GnomeKeybindings::open(schemas, keyfile)->entry("custom0"), user);

    // After a restart the stored combination is bound again, still once.
    shortcut.reset();
    auto again = makeShortcut();
    again->start();
    EXPECT_EQ(again->combination(), controlAltK);
    EXPECT_EQ(stored(Role::shortcut)->binding, "<Control><Alt>k");
    const std::string text = test::readFile(keyfile);
    // The first and the last match are at the same place exactly when there is one. The closing
    // quote limits the search to the list of entries, since the entry's own group header ends in a
    // bracket instead.
    EXPECT_EQ(text.find("kestrane-toggle-launcher/'"), text.rfind("kestrane-toggle-launcher/'")) << text;
}

TEST_F(GnomeShortcutServiceTest, ACombinationTheDesktopHoldsIsRefusedWithTheTakenText) {
    auto shortcut = makeShortcut();
    shortcut->start();
    struct Row {
        KeyCombination combination;
        const char* problem;
    };
    // The two rows cover two kinds of holder: Super+L belongs to the desktop's own schema, and
    // code 17 with Control and Alt is the binding of the user's Terminal entry.
    const Row rows[] = {
        {superL, "Meta+L is taken by another program."},  // the screen lock
        {{17, KeyCombination::command | KeyCombination::option}, "Ctrl+Alt+T is taken by another program."},
    };
    // A refusal must change nothing but the problem text: the binding, the stored setting and the
    // user's entry stay. The second row therefore starts from the initial combination again.
    for (const Row& row : rows) {
        shortcut->setCombination(row.combination);
        EXPECT_EQ(shortcut->problem().toStdString(), row.problem);
        EXPECT_EQ(shortcut->combination(), LauncherShortcut::initialCombination());
        EXPECT_EQ(stored(Role::shortcut)->binding, "<Control><Alt>l");
        EXPECT_EQ(LauncherShortcut::read(defaults()), LauncherShortcut::initialCombination());
        EXPECT_EQ(GnomeKeybindings::open(schemas, keyfile)->entry("custom0"), user);
    }
    // The refusal stays shown until the next recording begins.
    shortcut->setSuspended(true);
    // Suspending is how a recording begins, and that alone clears the old refusal, before a new
    // combination is set.
    EXPECT_TRUE(shortcut->problem().isEmpty());
    shortcut->setCombination(controlAltK);
    // The new combination was set while suspended. The binding is looked up after the suspension
    // has ended, when it must be in place.
    shortcut->setSuspended(false);
    EXPECT_EQ(stored(Role::shortcut)->binding, "<Control><Alt>k");
    EXPECT_TRUE(shortcut->problem().isEmpty());
}

TEST_F(GnomeShortcutServiceTest, TheLaunchpadKeyIsAnEntryAddedChangedAndRemovedWithTheSettings) {
    test::ManualMainQueue queue;
    LaunchpadKeyTrigger trigger([] {}, std::make_unique<FakeKeyGrabber>(server), &queue);
    trigger.setService(service.get());
    trigger.configure(true, 131);
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::running(131));
    EXPECT_EQ(stored(Role::launchpadKey),
              (GnomeKeybindings::Entry{"Kestrane: Launcher Key", "'/opt/Kestrane apps/kestrane'", "XF86LaunchB"}));
    // The same entry gets the new key: the identifier comes from the role, so a change of key does
    // not leave a second entry behind.
    trigger.configure(true, 118);
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::running(118));
    EXPECT_EQ(stored(Role::launchpadKey)->binding, "F4");
    trigger.configure(false, 118);
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::off());
    // Switching off removes the whole entry and not just its binding.
    EXPECT_FALSE(stored(Role::launchpadKey));
    EXPECT_EQ(GnomeKeybindings::open(schemas, keyfile)->entry("custom0"), user);
    EXPECT_TRUE(server.grabbed.empty());

    // A key the user gave to something else fails with the text for a key that cannot be caught.
    ASSERT_FALSE(GnomeKeybindings::open(schemas, keyfile)->set("custom1", {"Calculator", "gnome-calculator", "F4"}));
    // (A key file is read again only when GLib's loop hears of the change: a service of its own.)
    auto reading = std::make_unique<GnomeShortcutService>(GnomeKeybindings::open(schemas, keyfile),
                                                          QStringLiteral("kestrane"), usLayout);
    trigger.setService(reading.get());
    trigger.configure(true, 118);
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::failed(LaunchpadKeyTrigger::failureText()));
    // A refused key leaves no entry, not even one without a binding.
    EXPECT_FALSE(stored(Role::launchpadKey));
}

// What an earlier run (or an older Kestrane) left in GNOME's list: both of Kestrane's entries,
// with another program's command and other keys, beside the user's own two.
void writeStaleEntries(const std::filesystem::path& keyfile) {
    // Written as text and not through the service, because the file must hold what the running
    // code would not write: an old command and an old entry name. Kestrane's entries stand between
    // the user's in the list, so removing them must not disturb their neighbours.
    const std::string list = "[org/gnome/settings-daemon/plugins/media-keys]\n";
    const std::string entry = "[org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";
    const std::string folder = GnomeKeybindings::entryFolder;
    std::string text = list + "custom-keybindings=['" + folder + "custom0/', '" + folder +
                       "kestrane-launchpad-key/', '" + folder + "custom1/', '" + folder +
                       "kestrane-toggle-launcher/']\n\n";
    text += entry + "custom0]\nname='Terminal'\ncommand='gnome-terminal'\nbinding='<Control><Alt>t'\n\n";
    // F4 is what makes key code 118 unavailable in the test that reads this file.
    text += entry + "custom1]\nname='Calculator'\ncommand='gnome-calculator'\nbinding='F4'\n\n";
    text += entry + "kestrane-launchpad-key]\nname='Kestrane: Launchpad Key'\ncommand='/old/kestrane'\n";
    text += "binding='XF86LaunchB'\n\n";
    text += entry + "kestrane-toggle-launcher]\nname='Kestrane: Show or Hide the Launcher'\n";
    text += "command='/old/kestrane'\nbinding='<Control><Alt>k'\n";
    test::writeFile(keyfile, text);
}

// At start Kestrane's own entries are brought to what the settings say, whoever wrote them: a
// Launchpad key switched off loses its entry, one that cannot have its key keeps no other, and
// a stored shortcut that GNOME holds leaves no other key toggling either.
TEST_F(GnomeShortcutServiceTest, AtStartKestranesEntriesFollowTheSettingsWhoeverWroteThem) {
    // Empty bindings mean that the entry must be gone, which is not the same as an entry with an
    // empty binding.
    struct Row {
        const char* what;
        bool keyEnabled;
        std::int64_t keyCode;
        std::optional<KeyCombination> storedShortcut;
        std::optional<std::string> keyBinding;       // none: no entry
        std::optional<std::string> shortcutBinding;  // none: no entry
        LaunchpadKeyTrigger::Status::Kind keyStatus;
        bool shortcutProblem;
    };
    const KeyCombination controlAltT{17, KeyCombination::command | KeyCombination::option};
    // In the last row both wishes collide with the user's entries: code 118 is F4, held by
    // Calculator, and Control+Alt+T is held by Terminal. The old entries had other, working keys,
    // and those must go too, or a key the settings no longer name would still start the launcher.
    const Row rows[] = {
        {"key off", false, 131, std::nullopt, std::nullopt, "<Control><Alt>l", LaunchpadKeyTrigger::Status::Kind::off,
         false},
        {"key on", true, 131, std::nullopt, "XF86LaunchB", "<Control><Alt>l",
         LaunchpadKeyTrigger::Status::Kind::running, false},
        {"key and shortcut taken", true, 118, controlAltT, std::nullopt, std::nullopt,
         LaunchpadKeyTrigger::Status::Kind::failed, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeStaleEntries(keyfile);
        // Otherwise the combination stored for one row would still be there for the next.
        std::filesystem::remove_all(folder / "defaults");
        if (row.storedShortcut) {
            // This shortcut is not given the GNOME service, so a combination GNOME holds can reach
            // the settings. With the service it would be refused and not stored.
            LauncherShortcut writer(defaults(), std::make_unique<FakeKeyGrabber>(server));
            writer.setCombination(*row.storedShortcut);
        }
        // A new start: a new service over the key file as the earlier run left it.
        GnomeShortcutService started(GnomeKeybindings::open(schemas, keyfile), QStringLiteral("/opt/kestrane"),
                                     usLayout);
        test::ManualMainQueue queue;
        LaunchpadKeyTrigger trigger([] {}, std::make_unique<FakeKeyGrabber>(server), &queue);
        trigger.setService(&started);
        LauncherShortcut shortcut(defaults(), std::make_unique<FakeKeyGrabber>(server));
        shortcut.setService(&started);
        // Settles the shortcut's entry; the key's entry follows with configure. Each has to clean
        // up its own even when it ends up without a key.
        shortcut.start();
        trigger.configure(row.keyEnabled, row.keyCode);

        EXPECT_EQ(trigger.status().kind, row.keyStatus);
        EXPECT_EQ(shortcut.problem().isEmpty(), !row.shortcutProblem) << shortcut.problem().toStdString();
        const auto key = stored(Role::launchpadKey);
        EXPECT_EQ(key ? std::optional<std::string>(key->binding) : std::nullopt, row.keyBinding);
        if (key) {
            // The old entry named /old/kestrane. In the "key on" row the binding was right
            // already, so this shows that a matching binding is no reason to leave the entry
            // alone.
            EXPECT_EQ(key->command, "/opt/kestrane");
        }
        const auto toggle = stored(Role::shortcut);
        EXPECT_EQ(toggle ? std::optional<std::string>(toggle->binding) : std::nullopt, row.shortcutBinding);
        if (toggle) {
            // The shortcut's entry must point at the program that is running now as well, or the
            // key would start the old one.
            EXPECT_EQ(toggle->command, "/opt/kestrane");
        }
        EXPECT_EQ(GnomeKeybindings::open(schemas, keyfile)->entry("custom0"), user);
    }
}

// In a Wayland session a combination the desktop uses never reaches the recorder: while it
// waits, it says so; once it stops waiting, the note goes.
TEST_F(GnomeShortcutServiceTest, WhileRecordingTheRecorderSaysTheDesktopsCombinationsDoNothing) {
    auto shortcut = makeShortcut();
    shortcut->start();
    ShortcutRecorder recorder(*shortcut);
    // Found by its object name. The recorder uses this label for the note as well as for refusals,
    // as the name suggests.
    auto* note = recorder.findChild<QLabel*>("shortcutProblem");
    ASSERT_NE(note, nullptr);
    // The recorder itself is not shown in this test, so isVisible would be false throughout.
    // isHidden tells whether the label was hidden explicitly.
    EXPECT_TRUE(note->isHidden());
    recorder.startRecording();
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text().toStdString(), "A combination the desktop already uses does nothing here");
    EXPECT_EQ(ShortcutRecorder::desktopKeysText(), note->text());
    recorder.cancelRecording();
    EXPECT_TRUE(note->isHidden());
}

// kglobalaccel as KWin offers it, reduced to what Kestrane calls: it registers actions, gives
// each key to the first action that asks for it (a key held elsewhere comes back as 0), marks
// an action present with setShortcut's flag and inactive with setInactive (its keys let go), and
// answers every call `delay` late.
class FakeKGlobalAccel final : public QDBusVirtualObject {
public:
    FakeKGlobalAccel(QDBusConnection bus, std::chrono::milliseconds delay) : bus_(std::move(bus)), delay_(delay) {
        // The object is registered before the name is taken, so whoever sees the name can already
        // call it. If the first step fails, the name is not claimed and the flag stays false.
        registered = bus_.registerVirtualObject(QStringLiteral("/kglobalaccel"), this) &&
                     bus_.registerService(QString::fromLatin1(KGlobalAccelShortcutService::service));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& /*connection*/) override {
        // Returning false leaves the message to QtDBus, which answers the caller with an error.
        if (message.interface() != QLatin1String(KGlobalAccelShortcutService::interface)) return false;
        const std::lock_guard guard(lock);
        const QVariantList arguments = message.arguments();
        QDBusMessage reply;
        if (message.member() == QLatin1String("doRegister") && arguments.size() == 1) {
            const QStringList id = arguments[0].toStringList();
            // The subscript creates the action with no keys if it is new and leaves the keys alone
            // if it is known, so registering twice is harmless. The four parts are component,
            // action and the readable name of each.
            if (id.size() == 4) actions[id[0] + "/" + id[1]];
            names.append(id);
            reply = message.createReply();
        } else if (message.member() == QLatin1String("setShortcut") && arguments.size() == 3) {
            const QStringList id = arguments[0].toStringList();
            const QString action = id.value(0) + "/" + id.value(1);
            // An action must be registered before it can get keys; otherwise the answer is an
            // empty list.
            if (!actions.count(action)) {
                reply = message.createReply(QVariant::fromValue(QList<int>()));
            } else {
                QList<int> given;
                for (const int key : qdbus_cast<QList<int>>(arguments[1])) {
                    bool taken = false;
                    // An action's own keys do not count as taken, so asking again for a key it
                    // already holds succeeds.
                    for (const auto& [other, keys] : actions) taken |= other != action && keys.contains(key);
                    given.append(taken ? 0 : key);
                }
                // The answer replaces the old keys even when it is a refusal. An action holding
                // Ctrl+Alt+J that asks for a taken Ctrl+Alt+K is left with {0}, so the caller has
                // to ask for Ctrl+Alt+J again to get it back.
                actions[action] = given;
                // Without the flag the earlier state stays; it is not set to false.
                if ((arguments[2].toUInt() & KGlobalAccelShortcutService::setPresent) != 0) present[action] = true;
                reply = message.createReply(QVariant::fromValue(given));
            }
            ++setShortcutCalls;
        } else if (message.member() == QLatin1String("setInactive") && arguments.size() == 1) {
            const QStringList id = arguments[0].toStringList();
            const QString action = id.value(0) + "/" + id.value(1);
            // The key list is kept and just the mark changes, so the tests for inactive actions
            // look at this map and not at the keys.
            if (actions.count(action)) present[action] = false;
            reply = message.createReply();
        } else {
            reply = message.createErrorReply(QDBusError::UnknownMethod, message.member());
        }
        QDBusConnection bus = bus_;
        // The state has changed already and only the answer is late, so a test can see new keys
        // before the client knows of them. The connection and the reply are captured by value
        // because they are needed after this function has returned. The timer needs a running
        // event loop on this thread.
        QTimer::singleShot(delay_, [bus, reply]() mutable { bus.send(reply); });
        // Tells QtDBus that the message is dealt with, so it sends no answer of its own.
        return true;
    }
    QString introspect(const QString& /*path*/) const override { return {}; }

    void press(const QString& action) const {
        // Sent from the component's path and interface, over the connection that owns the
        // service's name. It returns at once; the client hears of it when its event loop runs, so
        // the tests wait after each press.
        QDBusMessage signal =
            QDBusMessage::createSignal(QString::fromLatin1(KGlobalAccelShortcutService::componentPath),
                                       QString::fromLatin1(KGlobalAccelShortcutService::componentInterface),
                                       QStringLiteral("globalShortcutPressed"));
        // The last argument must be a 64-bit integer, since the D-Bus signature is part of what a
        // receiver matches.
        signal << QStringLiteral("kestrane") << action << qlonglong(1234);
        bus_.send(signal);
    }

    bool registered = false;
    // Held while a call is handled: a fake moved to a thread of its own (as KWin answers a
    // program that waits for it) is read under it.
    std::mutex lock;
    // Every action's keys, by "component/action".
    std::map<QString, QList<int>> actions;
    // Whether an action is present (its keys grabbed), by "component/action".
    std::map<QString, bool> present;
    // One entry for each registration in order of arrival, repeated ones included.
    QList<QStringList> names;
    // Counts refused calls and calls for unknown actions too, so it shows how often the client
    // asked and not how often it succeeded.
    int setShortcutCalls = 0;

private:
    QDBusConnection bus_;
    std::chrono::milliseconds delay_;
};

// Puts the fake and the service under test on a private bus, each with a connection of its own, so
// messages really travel between two bus names. Unless a test moves the fake, both live on the
// main thread, and nothing arrives until the event loop runs.
class KGlobalAccelTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureApplication<QApplication>();
        bus = std::make_unique<test::PrivateBus>();
        if (bus->address().isEmpty()) GTEST_SKIP() << "needs dbus-daemon for a private session bus";
        fake = std::make_unique<FakeKGlobalAccel>(bus->connect(QStringLiteral("fake-kglobalaccel")), delay);
        ASSERT_TRUE(fake->registered);
        client = bus->connect(QStringLiteral("kestrane"));
        ASSERT_TRUE(client.isConnected());
    }

    UserDefaults defaults() const { return UserDefaults(folder / "defaults", "Kestrane", {}); }
    QList<int> keysOf(const char* action) const {
        const auto found = fake->actions.find(QStringLiteral("kestrane/") + action);
        // An action that was not registered gives {-1}, which differs from the empty list of one
        // that is registered without keys. No lock is taken here: once the fake has a thread of
        // its own, the caller must hold it.
        return found != fake->actions.end() ? found->second : QList<int>{-1};
    }

    // Long enough for a test to act before an answer arrives. Waiting twice as long, 300 ms, gives
    // a further late answer time to show itself.
    static constexpr std::chrono::milliseconds delay{150};
    const int controlAltL = qt(controlAlt, Qt::Key_L);
    test::ScopedEnvironment session{"XDG_SESSION_TYPE", "wayland"};
    test::TemporaryDirectory folder;
    // Declared before the fake and the client, so the bus outlives both of their connections.
    std::unique_ptr<test::PrivateBus> bus;
    std::unique_ptr<FakeKGlobalAccel> fake;
    // A connection has no default constructor; this unconnected one stands in until SetUp replaces
    // it.
    QDBusConnection client{QString()};
    FakeKeyGrabber::Shared server;
};

TEST_F(KGlobalAccelTest, TheShortcutIsRegisteredAndItsPressesToggleTheLauncher) {
    int toggles = 0;
    Triggers triggers([&toggles] { ++toggles; }, defaults(),
                      std::make_unique<KGlobalAccelShortcutService>(client, usLayout));
    triggers.start();
    // qWaitFor runs the event loop until the condition holds, so the 5000 ms are a limit that is
    // used up just when the test fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOf("toggleLauncher") == QList<int>{controlAltL}; }, 5000));
    EXPECT_EQ(fake->names.value(0),
              (QStringList{"kestrane", "toggleLauncher", "Kestrane", "Show or Hide the Launcher"}));
    EXPECT_TRUE(triggers.shortcut().problem().isEmpty());

    fake->press(QStringLiteral("toggleLauncher"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toggles == 1; }, 5000));
    fake->press(QStringLiteral("toggleLauncher"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toggles == 2; }, 5000));

    // The same signal from anyone but kglobalaccel toggles nothing.
    QDBusConnection impostor = bus->connect(QStringLiteral("impostor"));
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(KGlobalAccelShortcutService::componentPath),
        QString::fromLatin1(KGlobalAccelShortcutService::componentInterface), QStringLiteral("globalShortcutPressed"));
    signal << QStringLiteral("kestrane") << QStringLiteral("toggleLauncher") << qlonglong(1);
    // Path, interface, member and arguments all match a real press, so the sender is the one thing
    // by which the client can tell it apart.
    impostor.send(signal);
    // A real sender with an action that is not Kestrane's must be ignored as well.
    fake->press(QStringLiteral("somethingElse"));
    // There is no event to wait for when nothing should happen, so the loop runs for a fixed time
    // in which either signal would have arrived.
    QTest::qWait(500);
    EXPECT_EQ(toggles, 2);
}

TEST_F(KGlobalAccelTest, LateAnswersLeaveTheLastRecordedCombinationAndATakenOneIsRefused) {
    KGlobalAccelShortcutService service(client, usLayout);
    LauncherShortcut shortcut(defaults(), std::make_unique<FakeKeyGrabber>(server));
    shortcut.setService(&service);
    shortcut.start();
    // Two recordings before any answer: the second is what stays.
    shortcut.setCombination(controlAltK);
    // No event loop has run since the first recording, so its answer cannot have been handled yet.
    // When it does come, it must not replace this newer wish.
    shortcut.setCombination(controlAltJ);
    // A combination holds from the moment it is granted, so until then the old one is reported.
    EXPECT_EQ(shortcut.combination(), LauncherShortcut::initialCombination());
    const int controlAltJKey = qt(controlAlt, Qt::Key_J);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shortcut.combination() == controlAltJ; }, 5000));
    EXPECT_EQ(keysOf("toggleLauncher"), QList<int>{controlAltJKey});
    EXPECT_EQ(LauncherShortcut::read(defaults()), controlAltJ);
    // One call for the start and one for each of the two recordings.
    EXPECT_EQ(fake->setShortcutCalls, 3);

    // Another action holds Ctrl+Alt+K: refused, and Ctrl+Alt+J is given back.
    fake->actions[QStringLiteral("org.kde.konsole/open")] = {qt(controlAlt, Qt::Key_K)};
    shortcut.setCombination(controlAltK);
    // The refusal is recognised by the 0 in the answer, which comes late like the others.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shortcut.problem().isEmpty(); }, 5000));
    EXPECT_EQ(shortcut.problem().toStdString(), "Ctrl+Alt+K is taken by another program.");
    // The refused call left the action with {0}, so the old key comes back through a further call,
    // which can be later than the problem text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOf("toggleLauncher") == QList<int>{controlAltJKey}; }, 5000));
    // Gives the answer to that further call time to arrive. It must neither clear the problem text
    // nor change the combination.
    QTest::qWait(2 * static_cast<int>(delay.count()));
    EXPECT_EQ(shortcut.combination(), controlAltJ);
    EXPECT_EQ(LauncherShortcut::read(defaults()), controlAltJ);
    EXPECT_EQ(shortcut.problem().toStdString(), "Ctrl+Alt+K is taken by another program.");
}

TEST_F(KGlobalAccelTest, TheLaunchpadKeyIsGivenTakenAwayAndARefusalIsReported) {
    KGlobalAccelShortcutService service(client, usLayout);
    int toggles = 0;
    QObject::connect(&service, &ShortcutService::pressed, [&toggles](Role role) {
        // The service has one signal for all roles, so a receiver has to pick out its own.
        if (role == Role::launchpadKey) ++toggles;
    });
    test::ManualMainQueue queue;
    LaunchpadKeyTrigger trigger([] {}, std::make_unique<FakeKeyGrabber>(server), &queue);
    trigger.setService(&service);
    int statusChanges = 0;
    trigger.onStatusChange = [&statusChanges] { ++statusChanges; };

    trigger.configure(true, 131);
    // Reported before kglobalaccel has answered: the trigger counts as running until a refusal
    // says otherwise. The shortcut, in contrast, waits for its grant.
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::running(131));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOf("launchpadKey") == QList<int>{qt({}, Qt::Key_LaunchD)}; }, 5000));
    fake->press(QStringLiteral("launchpadKey"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toggles == 1; }, 5000));

    trigger.configure(false, 131);
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::off());
    // The action stays registered with no keys. Had it not been registered, keysOf would give {-1}
    // and this would not hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOf("launchpadKey").isEmpty(); }, 5000));

    fake->actions[QStringLiteral("kwin/Show Desktop")] = {qt({}, Qt::Key_F4)};
    trigger.configure(true, 118);
    // Expecting exactly 1 also shows that the earlier calls of configure, whose status the caller
    // can read right away, did not report a change. The refusal arrives later and has to be
    // announced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusChanges == 1; }, 5000));
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::failed(LaunchpadKeyTrigger::failureText()));
    // The next configuration asks again; refused again, nothing changed and nobody is told.
    const int calls = fake->setShortcutCalls;
    trigger.configure(true, 118);
    // A repeated request keeps the failed status while the answer is pending. Going back to
    // running here would make the settings flicker and the second refusal look like a change.
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::failed(LaunchpadKeyTrigger::failureText()));
    // Shows that the key was really asked for again, and not just assumed to be still taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->setShortcutCalls == calls + 1; }, 5000));
    // The call has been counted but its answer is still on the way, so the count of changes is
    // checked after it must have arrived.
    QTest::qWait(2 * static_cast<int>(delay.count()));
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(trigger.status(), LaunchpadKeyTrigger::Status::failed(LaunchpadKeyTrigger::failureText()));
    EXPECT_TRUE(server.grabbed.empty());
}

// kglobalaccel keeps a key grabbed for a program that is gone: at quit Kestrane marks its actions
// inactive, and the next start makes them present again, as the settings then say. Quitting
// waits for the answers, so here kglobalaccel answers from a thread of its own, as KWin would.
TEST_F(KGlobalAccelTest, AtQuitTheActionsGoInactiveAndTheNextStartMakesThemActiveAgain) {
    QThread kwin;
    kwin.start();
    // From here on the fake's calls and its delayed answers are handled on that thread. With the
    // fake on the main thread, quitting would block the very loop that has to send the answers.
    fake->moveToThread(&kwin);
    // Also stops the thread when an ASSERT leaves the test early, since destroying a QThread that
    // is still running ends the program. It is declared after the thread and so runs before the
    // thread's destruction.
    const std::unique_ptr<QThread, void (*)(QThread*)> stop(&kwin, [](QThread* thread) {
        thread->quit();
        thread->wait();
    });
    auto presentWith = [&](const char* action, const QList<int>& keys) {
        // Covers the read of the keys as well: keysOf takes no lock itself, and this mutex must
        // not be locked twice by one thread.
        const std::lock_guard guard(fake->lock);
        const QString name = QStringLiteral("kestrane/") + action;
        return fake->present.count(name) && fake->present.at(name) && keysOf(action) == keys;
    };
    auto inactive = [&](const char* action) {
        const std::lock_guard guard(fake->lock);
        const auto found = fake->present.find(QStringLiteral("kestrane/") + action);
        // An action without an entry does not count as inactive, so the test cannot pass because
        // the call was never made.
        return found != fake->present.end() && !found->second;
    };
    {
        // The block ends the first run completely, with its service, before the second one begins
        // on the same client connection.
        Triggers triggers([] {}, defaults(), std::make_unique<KGlobalAccelShortcutService>(client, usLayout));
        triggers.start();
        triggers.launchpadKey().configure(true, 131);
        // Both actions must be active first, or finding them inactive after quitting would prove
        // little.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return presentWith("toggleLauncher", {controlAltL}) &&
                       presentWith("launchpadKey", {qt({}, Qt::Key_LaunchD)});
            },
            5000));
        triggers.quit();
        // Already answered when quitting is over.
        EXPECT_TRUE(inactive("toggleLauncher"));
        // Checked without running the event loop, so quit must have waited for the calls to be
        // carried out.
        EXPECT_TRUE(inactive("launchpadKey"));
    }
    // The next start, with the Launchpad key switched off meanwhile.
    Triggers again([] {}, defaults(), std::make_unique<KGlobalAccelShortcutService>(client, usLayout));
    again.start();
    again.launchpadKey().configure(false, 131);
    // The key that is switched off is made present too, but with an empty list, so nothing stays
    // grabbed for it. The shortcut gets back its key from before the quit.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return presentWith("toggleLauncher", {controlAltL}) && presentWith("launchpadKey", {}); }, 5000));
}

}  // namespace
}  // namespace kestrane
