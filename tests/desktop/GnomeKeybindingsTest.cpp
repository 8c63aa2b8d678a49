// GNOME's custom keybindings through GSettings, over our own compiled copy of the installed
// media-keys schema and a key file in place of dconf: what is written, changed and removed, and
// that the user's own bindings stay as they were.
#include "desktop/GnomeKeybindings.h"

#include "support/GnomeKeybindingSchemas.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// Where the user's own entry, custom0, lives. It has to match what writeUserKeybinding() stores,
// as the tests look for it in the list.
constexpr const char* userPath = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";

// Each test starts with a key file that already holds one binding of the user's, so every change
// can be checked for leaving it alone.
class GnomeKeybindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        const auto compiled = test::compileGnomeKeybindingSchemas(temp / "schemas", why);
        // A skip in SetUp keeps the test body from running, so the tests can rely on schemas being
        // set.
        if (!compiled) GTEST_SKIP() << why;
        schemas = *compiled;
        test::writeUserKeybinding(keyfile);
    }

    // A reader of its own over the same file: what was stored, not what one object holds.
    std::unique_ptr<GnomeKeybindings> fresh() const { return GnomeKeybindings::open(schemas, keyfile); }

    test::TemporaryDirectory temp;
    fs::path schemas;
    // Built from temp, which therefore has to be declared before it.
    fs::path keyfile = temp / "keyfile";
};

}  // namespace

TEST(GnomeKeybindingsParse, ReadsBindingsAsGtkDoes) {
    using A = GnomeKeybindings::Accelerator;
    const auto controlAltL = GnomeKeybindings::parse("<Control><Alt>l");
    ASSERT_TRUE(controlAltL);
    // 4 is GDK's bit for Control and 8 the one for Alt (Mod1), so the modifiers are 12, with the
    // key in lower case.
    EXPECT_EQ(*controlAltL, (A{4 | 8, 'l'}));
    struct Row {
        const char* binding;
        bool sameAsControlAltL;
    };
    // Order, case and the aliases of a modifier make no difference, and "L" counts as "l". One
    // modifier more or another key does.
    for (const Row& row : {Row{"<Primary><Alt>L", true}, Row{"<ctrl><alt>l", true}, Row{"<Alt><Control>l", true},
                           Row{"<Ctl><Mod1>l", true}, Row{"<Super>l", false}, Row{"<Control><Alt><Shift>l", false},
                           Row{"<Control><Alt>k", false}}) {
        EXPECT_EQ(GnomeKeybindings::parse(row.binding) == controlAltL, row.sameAsControlAltL) << row.binding;
    }
    // Two names of the same key, so the comparison has to be by key and not by text.
    EXPECT_EQ(GnomeKeybindings::parse("Page_Up"), GnomeKeybindings::parse("Prior"));
    EXPECT_TRUE(GnomeKeybindings::parse("XF86LaunchB"));
    // An empty text, modifiers without a key, an unknown modifier, an unclosed bracket, a plain
    // word and an unknown key all give no accelerator.
    for (const char* unreadable : {"", "<Control>", "<Bogus>l", "<Control", "disabled", "<Control><Alt>nosuchkey"})
        EXPECT_FALSE(GnomeKeybindings::parse(unreadable)) << unreadable;
}

TEST_F(GnomeKeybindingsTest, AnEntryIsWrittenChangedAndRemovedAndTheUsersStays) {
    const auto keybindings = GnomeKeybindings::open(schemas, keyfile);
    ASSERT_TRUE(keybindings);
    const GnomeKeybindings::Entry user{"Terminal", "gnome-terminal", "<Control><Alt>t"};
    EXPECT_EQ(keybindings->entry("custom0"), user);
    EXPECT_FALSE(keybindings->entry("kestrane"));

    const GnomeKeybindings::Entry ours{"Kestrane", "/usr/bin/kestrane", "<Control><Alt>l"};
    // set() and remove() return a failure if there is one, so false means that it worked. For
    // entry(), false means there is no such entry.
    EXPECT_FALSE(keybindings->set("kestrane", ours));
    EXPECT_EQ(fresh()->entry("kestrane"), ours);
    EXPECT_EQ(fresh()->entry("custom0"), user);
    const std::string text = test::readFile(keyfile);
    // The raw list is checked too, because GNOME only looks at entries whose path is in it. Ours
    // is added behind the user's.
    EXPECT_NE(
        text.find(std::string("custom-keybindings=['") + userPath + "', '" + GnomeKeybindings::path("kestrane") + "']"),
        std::string::npos)
        << text;

    // A change keeps one entry in the list.
    GnomeKeybindings::Entry changed = ours;
    changed.binding = "<Super>k";
    EXPECT_FALSE(keybindings->set("kestrane", changed));
    EXPECT_EQ(fresh()->entry("kestrane"), changed);
    const std::string again = test::readFile(keyfile);
    // First and last place are the same only if the path is listed once. The slash and quote at
    // the end match the list's item and not the entry's group header.
    EXPECT_EQ(again.find("kestrane/'"), again.rfind("kestrane/'")) << again;

    EXPECT_FALSE(keybindings->remove("kestrane"));
    EXPECT_FALSE(fresh()->entry("kestrane"));
    EXPECT_EQ(fresh()->entry("custom0"), user);
    const std::string after = test::readFile(keyfile);
    EXPECT_NE(after.find(std::string("custom-keybindings=['") + userPath + "']"), std::string::npos) << after;
    // The entry's own values have to be gone as well, not only its path in the list.
    EXPECT_EQ(after.find("<Super>k"), std::string::npos) << after;
    // Removing what is not there changes nothing.
    EXPECT_FALSE(keybindings->remove("kestrane"));
    EXPECT_EQ(fresh()->entry("custom0"), user);
}

// The user's bindings are reported by their name, the desktop's by schema and key.
TEST_F(GnomeKeybindingsTest, TheHolderOfABindingIsFoundAmongTheDesktopsAndTheUsersButNotOurOwn) {
    const auto keybindings = GnomeKeybindings::open(schemas, keyfile);
    ASSERT_TRUE(keybindings);
    ASSERT_FALSE(keybindings->set("kestrane", {"Kestrane", "kestrane", "<Control><Alt>l"}));
    struct Row {
        const char* binding;
        std::optional<std::string> holder;
    };
    const Row rows[] = {
        {"<Primary><Alt>T", "Terminal"},
        {"<Super>l", "org.gnome.settings-daemon.plugins.media-keys screensaver"},
        {"<Alt>F4", "org.gnome.desktop.wm.keybindings close"},
        {"<Control><Alt>l", std::nullopt},
        {"<Control><Alt>k", std::nullopt},
        {"not a binding", std::nullopt},
    };
    // Bindings are compared parsed: "<Primary><Alt>T" finds the user's "<Control><Alt>t". The ids
    // passed along are left out, so our own binding counts as free.
    for (const Row& row : rows) EXPECT_EQ(keybindings->holder(row.binding, {"kestrane"}), row.holder) << row.binding;
    // Without naming it as ours, our own entry holds its binding.
    EXPECT_EQ(keybindings->holder("<Control><Alt>l", {}), "Kestrane");
}

// GLib ends the process when settings are created for a schema that is not installed, so open()
// has to look first and return nothing, for an empty folder as for a missing one.
TEST_F(GnomeKeybindingsTest, WithoutTheSchemaThereAreNoKeybindings) {
    const fs::path empty = temp / "empty";
    fs::create_directories(empty);
    EXPECT_FALSE(GnomeKeybindings::open(empty, keyfile));
    EXPECT_FALSE(GnomeKeybindings::open(temp / "missing", keyfile));
}
