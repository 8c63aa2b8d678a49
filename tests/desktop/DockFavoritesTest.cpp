// GNOME Shell's favourites through GSettings, over our own compiled copy of the schema and a key
// file in place of dconf: the machine's own schemas and settings stay out of sight.
#include "desktop/DockFavorites.h"

#include "foundation/Process.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "workspace/PrivateBus.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace kestrane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class DockFavoritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Process::output({"sh", "-c", "command -v glib-compile-schemas"}, 5s, 4096)) {
            GTEST_SKIP() << "needs glib-compile-schemas (libglib2.0-bin) to compile the schema";
        }
    }

    // A folder with the schema compiled; `xml` in place of the fixture's when given.
    fs::path schemas(const std::string& name, const std::optional<std::string>& xml = std::nullopt) {
        const fs::path folder = temp / name;
        fs::create_directories(folder);
        if (xml) {
            test::writeFile(folder / "org.gnome.shell.gschema.xml", *xml);
        } else {
            fs::copy_file(fs::path(KESTRANE_TEST_FIXTURES) / "gsettings/org.gnome.shell.gschema.xml",
                          folder / "org.gnome.shell.gschema.xml");
        }
        EXPECT_TRUE(Process::output({"glib-compile-schemas", folder.string()}, 30s, 65536));
        return folder;
    }

    test::TemporaryDirectory temp;
};

}  // namespace

TEST_F(DockFavoritesTest, ReadsTheDefaultAndWritesTheListToTheStore) {
    const fs::path keyfile = temp / "keyfile";
    const auto favorites = DockFavorites::gnome(schemas("schemas"), keyfile);
    ASSERT_TRUE(favorites);
    EXPECT_EQ(favorites->name(), "GNOME Shell's favourites");
    const auto initial = favorites->read();
    ASSERT_TRUE(initial);
    EXPECT_EQ(*initial, (std::vector<std::string>{"org.gnome.Epiphany.desktop", "org.gnome.Nautilus.desktop"}));

    const std::vector<std::string> list{"org.gnome.Nautilus.desktop", "it's \"odd\".desktop", "kestrane.desktop"};
    EXPECT_FALSE(favorites->write(list));
    EXPECT_EQ(*favorites->read(), list);
    // Another reader of the same store sees it: it was stored, not kept in this object.
    const auto again = DockFavorites::gnome(schemas("again"), keyfile);
    EXPECT_EQ(*again->read(), list);
    const std::string stored = test::readFile(keyfile);
    EXPECT_NE(stored.find("[org/gnome/shell]"), std::string::npos) << stored;
    EXPECT_NE(stored.find("favorite-apps="), std::string::npos) << stored;
}

TEST_F(DockFavoritesTest, AListTheStoreDidNotKeepIsAFailure) {
    // dconf stores through its service on the session bus. On a bus of the test's own there is
    // none: GSettings takes the list all the same and loses it without a word.
    test::coreApplication();
    // GLib ends a process whose session bus goes away (it raises SIGTERM); this one's goes
    // with the test.
    std::signal(SIGTERM, SIG_IGN);
    test::PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    const fs::path compiled = schemas("schemas");
    const test::ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", bus.address().toStdString());
    const test::ScopedEnvironment schemaDir("GSETTINGS_SCHEMA_DIR", compiled.string());
    const test::ScopedEnvironment backend("GSETTINGS_BACKEND", "dconf");
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", (temp / "config").string());
    const test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", (temp / "run").string());
    fs::create_directories(temp / "run");
    const auto favorites = DockFavorites::gnome();
    ASSERT_TRUE(favorites);
    if (!favorites->read()) GTEST_SKIP() << "needs dconf's GSettings backend (dconf-gsettings-backend)";

    const auto failure = favorites->write({"kestrane.desktop"});
    ASSERT_TRUE(failure) << "reported as stored";
    EXPECT_NE(failure->reason.find("did not keep the list"), std::string::npos) << failure->reason;
}

TEST_F(DockFavoritesTest, WithoutTheSchemaThereIsNoList) {
    const fs::path empty = temp / "empty";
    fs::create_directories(empty);
    EXPECT_FALSE(DockFavorites::gnome(empty, temp / "keyfile"));
    EXPECT_FALSE(DockFavorites::gnome(temp / "missing", temp / "keyfile"));
}

TEST_F(DockFavoritesTest, AListThatCannotBeReadIsNeitherReadNorWritten) {
    // A key of another type, a schema without the key, values kept only in memory.
    const std::string otherType =
        "<schemalist><schema id=\"org.gnome.shell\" path=\"/org/gnome/shell/\">"
        "<key name=\"favorite-apps\" type=\"s\"><default>'a.desktop'</default></key></schema></schemalist>";
    const std::string noKey =
        "<schemalist><schema id=\"org.gnome.shell\" path=\"/org/gnome/shell/\">"
        "<key name=\"enabled-extensions\" type=\"as\"><default>[]</default></key></schema></schemalist>";
    const fs::path keyfile = temp / "keyfile";
    const std::vector<std::shared_ptr<DockFavorites>> broken = {
        DockFavorites::gnome(schemas("type", otherType), keyfile),
        DockFavorites::gnome(schemas("key", noKey), keyfile),
        DockFavorites::gnome(schemas("memory"), std::nullopt),
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        ASSERT_TRUE(broken[i]) << i;
        const auto read = broken[i]->read();
        ASSERT_FALSE(read) << i;
        EXPECT_FALSE(read.error().reason.empty()) << i;
        EXPECT_TRUE(broken[i]->write({"kestrane.desktop"})) << i;
    }
    EXPECT_FALSE(fs::exists(keyfile));
}
