/*
 * Finds the picture a user already has on the desktop from the settings of feh, KDE, Xfce and
 * GNOME. The tests go from the inside out: tables of texts for the parsers, then picture() reading
 * one source's files or gsettings, then current(), which asks the sources in the sequence given by
 * order() and takes the first picture that passes the check handed to it. The fixture's
 * Environment points the file-based sources into a temporary folder. GNOME is different, as
 * gsettings reads the process's own environment variables, so the tests set those with
 * ScopedEnvironment objects that have to stay alive while a source is read.
 */
#include "workspace/DesktopPicture_p.h"

#include "KestraneCore/wallpaper/Wallpaper.h"
#include "foundation/Process.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>

using namespace kestrane;
using namespace kestrane::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using DesktopPicture::Source;

namespace {

// Saves a real image, in the format of the file's suffix, because Wallpaper::isImage has to accept
// it. A failed ASSERT leaves only this function; the calling test goes on.
void writePicture(const fs::path& path) {
    fs::create_directories(path.parent_path());
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
}

// The name is handed to the shell as $0 rather than pasted into the script, so it needs no
// quoting. "command -v" fails for an unknown program, and the answer rests on output() then giving
// no value.
bool hasProgram(const std::string& name) {
    return Process::output({"sh", "-c", "command -v \"$0\"", name}, 5s, 4096).has_value();
}

// GNOME's settings as `gsettings` reads them, from our own compiled copy of GNOME's schemas
// and a key file in place of dconf; the machine's own schemas and settings stay out of sight.
class GnomeSettings {
public:
    // The variables are set by the member initialisers, so they already hold when the body runs
    // glib-compile-schemas. The data folder is never filled: pointing both data variables at it is
    // what hides the schemas installed on the machine.
    explicit GnomeSettings(const fs::path& root)
        : root_(root),
          schemas_("GSETTINGS_SCHEMA_DIR", (root / "schemas").string()),
          backend_("GSETTINGS_BACKEND", "keyfile"),
          dataDirs_("XDG_DATA_DIRS", (root / "data").string()),
          dataHome_("XDG_DATA_HOME", (root / "data").string()),
          configHome_("XDG_CONFIG_HOME", (root / "config").string()) {
        fs::create_directories(root / "schemas");
        for (const char* name : {"org.gnome.desktop.background.gschema.xml", "org.gnome.desktop.interface.gschema.xml"})
            fs::copy_file(fs::path(KESTRANE_TEST_FIXTURES) / "gsettings" / name, root / "schemas" / name);
        // gsettings reads the compiled form of the schemas, not the XML files. The outcome is
        // stored because ASSERT macros cannot be used in a constructor; a test has to check
        // compiled() before it relies on the settings.
        compiled_ = Process::output({"glib-compile-schemas", (root / "schemas").string()}, 30s, 65536).has_value();
    }

    bool compiled() const { return compiled_; }

    // The key file's groups are the schemas' paths; values are GVariant text.
    void set(const std::string& keyfile) { writeFile(root_ / "config/glib-2.0/settings/keyfile", keyfile); }

private:
    fs::path root_;
    // Members, not locals of the constructor, so that the variables hold for as long as the object
    // lives. A test must keep its GnomeSettings while it calls picture() or current().
    ScopedEnvironment schemas_, backend_, dataDirs_, dataHome_, configHome_;
    bool compiled_ = false;
};

// The environment is built from dir, so dir has to stay declared before it. None of the folders it
// names exist at the start; a test creates what it needs, and a source without files simply names
// nothing.
struct DesktopPictureTest : testing::Test {
    TemporaryDirectory dir;
    DesktopPicture::Environment environment{"", dir / "home", dir / "home/.config", {dir / "xdg"}};
};

}  // namespace

TEST_F(DesktopPictureTest, OrderPutsTheCurrentDesktopFirstAndGnomeLast) {
    // The fixed sequence is feh, KDE, Xfce, GNOME. The current desktop's source moves to the front
    // and the others keep their places: XFCE gives xfce, feh, kde, gnome. The variable may list
    // several names separated by colons, case does not matter, and a desktop without a source
    // here, such as X-Cinnamon, leaves the sequence as it is.
    const std::pair<std::string, std::vector<Source>> cases[] = {
        {"", {Source::feh, Source::kde, Source::xfce, Source::gnome}},
        {"GNOME", {Source::gnome, Source::feh, Source::kde, Source::xfce}},
        {"ubuntu:GNOME", {Source::gnome, Source::feh, Source::kde, Source::xfce}},
        {"GNOME-Flashback:GNOME", {Source::gnome, Source::feh, Source::kde, Source::xfce}},
        {"KDE", {Source::kde, Source::feh, Source::xfce, Source::gnome}},
        {"kde", {Source::kde, Source::feh, Source::xfce, Source::gnome}},
        {"XFCE", {Source::xfce, Source::feh, Source::kde, Source::gnome}},
        {"X-Cinnamon", {Source::feh, Source::kde, Source::xfce, Source::gnome}},
    };
    for (const auto& [desktop, order] : cases) {
        SCOPED_TRACE(desktop);
        EXPECT_EQ(DesktopPicture::order(desktop), order);
    }
}

TEST_F(DesktopPictureTest, EnvironmentFollowsTheBaseDirectorySpecification) {
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "KDE");
    ScopedEnvironment home("HOME", "/home/ana");
    {
        // With std::nullopt the variable is unset, so the defaults apply: .config in the home
        // folder and /etc/xdg.
        ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
        ScopedEnvironment dirs("XDG_CONFIG_DIRS", std::nullopt);
        const auto e = DesktopPicture::Environment::current();
        EXPECT_EQ(e.currentDesktop, "KDE");
        EXPECT_EQ(e.home, fs::path("/home/ana"));
        EXPECT_EQ(e.configHome, fs::path("/home/ana/.config"));
        EXPECT_EQ(e.configDirs, std::vector<fs::path>{"/etc/xdg"});
    }
    // The base directory rules call for absolute paths. A relative XDG_CONFIG_HOME is ignored in
    // favour of the default, and a relative entry in the list is dropped while the others keep
    // their sequence.
    ScopedEnvironment config("XDG_CONFIG_HOME", "relative/config");
    ScopedEnvironment dirs("XDG_CONFIG_DIRS", "/etc/xdg/xdg-plasma:relative:/etc/xdg");
    const auto e = DesktopPicture::Environment::current();
    EXPECT_EQ(e.configHome, fs::path("/home/ana/.config"));
    EXPECT_EQ(e.configDirs, (std::vector<fs::path>{"/etc/xdg/xdg-plasma", "/etc/xdg"}));
}

// Without a home there are no user's files: none is read relative to the working folder.
TEST_F(DesktopPictureTest, WithoutAHomeOnlyTheSystemsFilesAreRead) {
    ScopedEnvironment home("HOME", std::nullopt);
    ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    const auto e = DesktopPicture::Environment::current();
    EXPECT_EQ(e.home, fs::path());
    EXPECT_EQ(e.configHome, fs::path());
    const fs::path working = fs::current_path();
    // With an empty home, joining it with .fehbg gives a relative path, which would be looked up
    // in the working folder. The test moves there and puts a valid script and picture in place, so
    // reading it by mistake would be noticed.
    fs::current_path(dir.path());
    test::writeFile(dir / ".fehbg", "feh --bg-scale '" + (dir / "feh.png").string() + "'\n");
    writePicture(dir / "feh.png");
    const auto found = DesktopPicture::picture(DesktopPicture::Source::feh, e);
    // The working folder belongs to the whole process; without this, later tests would run inside
    // this test's temporary folder.
    fs::current_path(working);
    EXPECT_EQ(found, std::nullopt);
}

TEST_F(DesktopPictureTest, GsettingsStrings) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"'file:///a.png'\n", "file:///a.png"},
        {"\"file:///it's.png\"", "file:///it's.png"},
        {"'it\\'s'", "it's"},
        {"'back\\\\slash'", "back\\slash"},
        {"'\\u00e9t\\u00e9'", "\xc3\xa9t\xc3\xa9"},
        {"'\\U0001F600'", "\xf0\x9f\x98\x80"},
        {"'tab\\there'", "tab\there"},
        {"''", ""},
        {"@s 'x'", "x"},
        {"'unterminated", std::nullopt},
        {"'a'b'", std::nullopt},
        {"42", std::nullopt},
        {"'\\q'", std::nullopt},
        {"'\\u12'", std::nullopt},
        {"'\\ud800'", std::nullopt},
        {"'", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [printed, text] : cases) {
        SCOPED_TRACE(printed);
        EXPECT_EQ(DesktopPicture::gsettingsString(printed), text);
    }
}

TEST_F(DesktopPictureTest, GnomePictureOfTheSettings) {
    using O = std::optional<std::string>;
    // In the first three fields std::nullopt stands for a key that has no value to offer, as with
    // older schemas that lack picture-uri-dark.
    struct Case {
        O uri, dark, options;
        bool darkMode;
        std::optional<fs::path> expected;
    };
    // The dark picture is taken only in dark mode and only if it names something; otherwise the
    // normal one is used. The option "none" means that no picture is shown, whatever the address
    // says, while a missing option does not stand in the way. Percent escapes are decoded, a raw
    // space is accepted, a plain absolute path will do, and an address on the web is refused.
    const Case cases[] = {
        {"file:///a.png", "file:///d.png", "zoom", false, fs::path("/a.png")},
        {"file:///a.png", "file:///d.png", "zoom", true, fs::path("/d.png")},
        {"file:///a.png", "", "zoom", true, fs::path("/a.png")},
        {"file:///a.png", std::nullopt, std::nullopt, true, fs::path("/a.png")},
        {"file:///a.png", "file:///d.png", "none", false, std::nullopt},
        {"file:///My%20Pictures/a b.png", std::nullopt, "zoom", false, fs::path("/My Pictures/a b.png")},
        {"/plain/path.png", std::nullopt, "zoom", false, fs::path("/plain/path.png")},
        {"", std::nullopt, "zoom", false, std::nullopt},
        {"https://example.com/a.png", std::nullopt, "zoom", false, std::nullopt},
        {std::nullopt, "file:///d.png", "zoom", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri.value_or("-") + " " + c.dark.value_or("-") + " " + (c.darkMode ? "dark" : "light"));
        EXPECT_EQ(DesktopPicture::gnomePicture(c.uri, c.dark, c.options, c.darkMode), c.expected);
    }
}

TEST_F(DesktopPictureTest, GnomeThroughGsettings) {
    if (!hasProgram("gsettings") || !hasProgram("glib-compile-schemas"))
        GTEST_SKIP() << "needs gsettings and glib-compile-schemas (libglib2.0-bin) to read GNOME's settings";
    GnomeSettings gnome(dir / "gnome");
    ASSERT_TRUE(gnome.compiled());

    // Nothing set: the schema's default, Debian's slide-show XML file, which is no picture.
    const auto defaults = DesktopPicture::picture(Source::gnome, environment);
    // picture() hands back what the setting names, picture or not. Sorting out files that are no
    // images is left to the check given to current().
    EXPECT_EQ(defaults, fs::path("/usr/share/images/desktop-base/desktop-background.xml"));

    const fs::path day = dir / "My Pictures/day.png";
    const fs::path night = dir / "night.png";
    // No colour scheme is set, so the schema's default applies and the day picture is expected
    // even though a night picture is named.
    gnome.set("[org/gnome/desktop/background]\npicture-uri='file://" + dir.path().string() +
              "/My%20Pictures/day.png'\npicture-uri-dark='file://" + night.string() + "'\n");
    EXPECT_EQ(DesktopPicture::picture(Source::gnome, environment), day);

    // set() is given the complete key file, so the background group has to be repeated for its
    // values to remain.
    gnome.set("[org/gnome/desktop/background]\npicture-uri='file://" + dir.path().string() +
              "/My%20Pictures/day.png'\npicture-uri-dark='file://" + night.string() +
              "'\n[org/gnome/desktop/interface]\ncolor-scheme='prefer-dark'\n");
    EXPECT_EQ(DesktopPicture::picture(Source::gnome, environment), night);

    gnome.set("[org/gnome/desktop/background]\npicture-uri='file://" + day.string() + "'\npicture-options='none'\n");
    EXPECT_EQ(DesktopPicture::picture(Source::gnome, environment), std::nullopt);
}

TEST_F(DesktopPictureTest, GnomeWithoutItsSchemaNamesNothing) {
    if (!hasProgram("gsettings")) GTEST_SKIP() << "needs gsettings (libglib2.0-bin) to read GNOME's settings";
    // Every place where gsettings would look for schemas is cleared or pointed at a folder that
    // does not exist, so the outcome is the same on a machine with GNOME installed.
    ScopedEnvironment schemas("GSETTINGS_SCHEMA_DIR", std::nullopt);
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", (dir / "none").string());
    ScopedEnvironment dataHome("XDG_DATA_HOME", (dir / "none").string());
    EXPECT_EQ(DesktopPicture::picture(Source::gnome, environment), std::nullopt);
}

TEST_F(DesktopPictureTest, KdeAppletsFile) {
    // A panel is a containment too and here even names the image plugin, but it has no Wallpaper
    // group. It comes first in most of the cases and must not end the search for a desktop's
    // picture.
    const std::string panel =
        "[ActionPlugins][0]\nMidButton;NoModifier=org.kde.paste\n\n"
        "[Containments][1]\nactivityId=\nformfactor=2\nlastScreen=0\nlocation=4\nplugin=org.kde.panel\n"
        "wallpaperplugin=org.kde.image\n\n[Containments][1][Applets][2]\nimmutability=1\nplugin=org.kde.plasma."
        "kickoff\n\n";
    // The desktop of screen 1 stands before that of screen 0 in the file, so a parser that took
    // the first picture it met would be caught.
    const std::string second =
        "[Containments][7]\nactivityId=4a2b\nlastScreen=1\nplugin=org.kde.plasma.folder\nwallpaperplugin=org.kde."
        "image\n\n"
        "[Containments][7][Wallpaper][org.kde.image][General]\nImage=file:///home/ana/Pictures/second screen.jpg\n\n";
    // Writes the image group whichever plugin is named, because KDE keeps the settings of a plugin
    // that is no longer in use.
    const auto first = [](const std::string& plugin, const std::string& image) {
        return "[Containments][8]\nlastScreen=0\nplugin=org.kde.desktopcontainment\nwallpaperplugin=" + plugin +
               "\n\n[Containments][8][Wallpaper][org.kde.image][General]\n" + image +
               "\nSlidePaths=/usr/share/wallpapers/\n";
    };
    // The lowest screen whose plugin shows an image wins. With org.kde.image on screen 0, its Next
    // folder is taken; with org.kde.color there, the leftover image group is ignored and screen
    // 1's picture is used. A marker after the key, as in Image[$e], is no part of its name, and a
    // doubled backslash in the file stands for one.
    const std::pair<std::string, std::optional<fs::path>> cases[] = {
        {panel + second + first("org.kde.image", "Image=/usr/share/wallpapers/Next/"),
         fs::path("/usr/share/wallpapers/Next/")},
        {panel + second + first("org.kde.color", "Image=/usr/share/wallpapers/Next/"),
         fs::path("/home/ana/Pictures/second screen.jpg")},
        {panel + first("org.kde.image", "Image=file:///home/ana/a%20b.png"), fs::path("/home/ana/a b.png")},
        {panel + first("org.kde.image", "Image=\\s/home/ana/lead.png"), std::nullopt},  // " /home…" is no path
        {panel + first("org.kde.image", "Image=/home/ana/back\\\\slash.png"), fs::path("/home/ana/back\\slash.png")},
        {panel + first("org.kde.image", "Image[$e]=/home/ana/e.png"), fs::path("/home/ana/e.png")},
        {panel + first("org.kde.image", "Image=https://example.com/a.png"), std::nullopt},
        {panel + first("org.kde.image", "Image="), std::nullopt},
        {panel, std::nullopt},
        {"", std::nullopt},
        {"[Containments][8\nImage=/x.png\n", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DesktopPicture::kdePicture(text), expected);
    }
}

TEST_F(DesktopPictureTest, KdeWallpaperPackageGivesItsLargestImage) {
    // A wallpaper package holds one picture in several sizes, named by width and height. 5120x2880
    // is the largest in contents/images; the larger 7680x4320 lies in images_dark and does not
    // count, and a name that is no size is passed over. The files hold just "x", so the choice is
    // made from the names alone.
    const fs::path package = dir / "wallpapers/Next";
    for (const char* name : {"1280x800.png", "5120x2880.png", "3840x2160.png", "screenshot.txt"})
        writeFile(package / "contents/images" / name, "x");
    writeFile(package / "contents/images_dark/7680x4320.png", "x");
    writeFile(environment.configHome / "plasma-org.kde.plasma.desktop-appletsrc",
              "[Containments][3]\nlastScreen=0\nwallpaperplugin=org.kde.image\n"
              "[Containments][3][Wallpaper][org.kde.image][General]\nImage=" +
                  package.string() + "/\n");
    EXPECT_EQ(DesktopPicture::picture(Source::kde, environment), package / "contents/images/5120x2880.png");
    EXPECT_EQ(DesktopPicture::packageImage(dir / "wallpapers/None"), std::nullopt);
}

TEST_F(DesktopPictureTest, XfceChannel) {
    // The last-image outside the backdrop property is a decoy. The case with an empty channel
    // shows that it is never taken.
    const auto channel = [](const std::string& backdrop) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<channel name=\"xfce4-desktop\" version=\"1.0\">\n"
               "  <property name=\"last-image\" type=\"string\" value=\"/outside/backdrop.png\"/>\n"
               "  <property name=\"backdrop\" type=\"empty\">\n    <property name=\"screen0\" type=\"empty\">\n" +
               backdrop + "    </property>\n  </property>\n</channel>\n";
    };
    // The image style is a parameter because a workspace whose style is 0 shows no image and has
    // to be passed over, even if a last-image is still stored.
    const auto workspace = [](int n, const std::string& image, int style) {
        return "<property name=\"workspace" + std::to_string(n) +
               "\" type=\"empty\">\n"
               "<property name=\"color-style\" type=\"int\" value=\"0\"/>\n"
               "<property name=\"image-style\" type=\"int\" value=\"" +
               std::to_string(style) +
               "\"/>\n"
               "<property name=\"last-image\" type=\"string\" value=\"" +
               image + "\"/>\n</property>\n";
    };
    const auto monitor = [](const std::string& name, const std::string& inside) {
        return "<property name=\"" + name + "\" type=\"empty\">\n" + inside + "</property>\n";
    };
    // Workspaces go by number, not by their place in the file: workspace1 is written first, yet
    // workspace0's picture is taken. If workspace0 has style 0, workspace1 follows. Between
    // monitors the one listed first wins. The older image-path form counts unless image-show is
    // false, and a document that breaks off gives nothing.
    const std::pair<std::string, std::optional<fs::path>> cases[] = {
        {channel(monitor("monitorVirtual-1", workspace(1, "/pics/ws1.jpg", 5) + workspace(0, "/pics/ws0.jpg", 5))),
         fs::path("/pics/ws0.jpg")},
        {channel(monitor("monitoreDP-1", workspace(0, "/pics/a.jpg", 5)) +
                 monitor("monitorHDMI-1", workspace(0, "/pics/b.jpg", 5))),
         fs::path("/pics/a.jpg")},
        {channel(monitor("monitorVirtual-1", workspace(0, "/pics/ws0.jpg", 0) + workspace(1, "/pics/ws1.jpg", 5))),
         fs::path("/pics/ws1.jpg")},
        {channel(monitor("monitor0",
                         "<property name=\"image-path\" type=\"string\" value=\"/old/path.png\"/>\n"
                         "<property name=\"image-show\" type=\"bool\" value=\"true\"/>\n")),
         fs::path("/old/path.png")},
        {channel(monitor("monitor0",
                         "<property name=\"image-path\" type=\"string\" value=\"/old/path.png\"/>\n"
                         "<property name=\"image-show\" type=\"bool\" value=\"false\"/>\n")),
         std::nullopt},
        {channel(monitor("monitor0", workspace(0, "file:///pics/url%20form.jpg", 5))), fs::path("/pics/url form.jpg")},
        {channel(monitor("monitor0", workspace(0, "relative.jpg", 5))), std::nullopt},
        {channel(""), std::nullopt},
        {"<channel><property name=\"backdrop\"><property name=\"screen0\">", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [xml, expected] : cases) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(DesktopPicture::xfcePicture(xml), expected);
    }
}

TEST_F(DesktopPictureTest, XfceUserChannelBeforeTheSystemDefault) {
    // A relative path, joined in turn to the user's configuration folder and to each of the
    // system's.
    const fs::path channel = "xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml";
    const auto file = [](const std::string& image) {
        return "<channel name=\"xfce4-desktop\"><property name=\"backdrop\" type=\"empty\"><property name=\"screen0\">"
               "<property name=\"monitor0\"><property name=\"workspace0\"><property name=\"last-image\" "
               "type=\"string\" "
               "value=\"" +
               image + "\"/></property></property></property></property></channel>";
    };
    writeFile(environment.configDirs[0] / channel, file("/usr/share/backgrounds/xfce/xfce-shapes.svg"));
    EXPECT_EQ(DesktopPicture::picture(Source::xfce, environment),
              fs::path("/usr/share/backgrounds/xfce/xfce-shapes.svg"));
    // The user's file exists but names no picture, so the search goes on to the system's file
    // instead of ending here.
    writeFile(environment.configHome / channel, "<channel name=\"xfce4-desktop\"/>");
    EXPECT_EQ(DesktopPicture::picture(Source::xfce, environment),
              fs::path("/usr/share/backgrounds/xfce/xfce-shapes.svg"));
    writeFile(environment.configHome / channel, file("/home/ana/mine.jpg"));
    EXPECT_EQ(DesktopPicture::picture(Source::xfce, environment), fs::path("/home/ana/mine.jpg"));
}

TEST_F(DesktopPictureTest, FehScript) {
    // The script is split the way a shell would do it, and the first absolute path after feh is
    // the picture. Quoted pieces that touch are joined, so 'it'\''s.png' becomes it's.png; "black"
    // and relative.jpg are not absolute and are skipped. The command has to be feh itself, with or
    // without a folder in front; a comment, a longer name such as fehx or an open quote gives
    // nothing.
    const std::pair<std::string, std::optional<fs::path>> cases[] = {
        {"#!/bin/sh\nfeh --no-fehbg --bg-fill '/home/ana/Pictures/beach.jpg' \n",
         fs::path("/home/ana/Pictures/beach.jpg")},
        {"feh --bg-scale '/home/ana/it'\\''s.png' '/b.png'", fs::path("/home/ana/it's.png")},
        {"feh --no-fehbg --bg-center --image-bg 'black' '/x/c.png'", fs::path("/x/c.png")},
        {"/usr/bin/feh --bg-max \"/x/d \\\"e\\\".png\"", fs::path("/x/d \"e\".png")},
        {"feh --bg-fill /x/back\\ slash.png", fs::path("/x/back slash.png")},
        {"feh --bg-fill 'relative.jpg' '/abs.jpg'", fs::path("/abs.jpg")},
        {"echo hi; feh --bg-tile /x/y.jpg", fs::path("/x/y.jpg")},
        {"feh --bg-fill \\\n  '/continued.jpg'", fs::path("/continued.jpg")},
        {"# feh --bg-fill '/commented.jpg'\n", std::nullopt},
        {"fehx --bg-fill '/no.jpg'", std::nullopt},
        {"feh --bg-fill 'unterminated", std::nullopt},
        {"feh --bg-fill", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        EXPECT_EQ(DesktopPicture::fehPicture(script), expected);
    }
}

// KDE names a slide-show file and Xfce a folder: neither is a picture, so feh's picture wins
// although KDE is the current desktop.
TEST_F(DesktopPictureTest, ASourceThatNamesNoPictureGivesWayToTheNext) {
    // GNOME comes last in the sequence and would be asked once the others fail. Hiding its schemas
    // keeps the wallpaper of the machine running the test from turning up as the answer.
    ScopedEnvironment noGnome("XDG_DATA_DIRS", (dir / "none").string());
    ScopedEnvironment noGnomeHome("XDG_DATA_HOME", (dir / "none").string());
    ScopedEnvironment noSchemas("GSETTINGS_SCHEMA_DIR", std::nullopt);
    environment.currentDesktop = "KDE";
    writeFile(dir / "slides.xml", "<background><static><file>/x.png</file></static></background>");
    // This containment has no wallpaperplugin line, and its image still counts, as the step with
    // kde.png below shows.
    writeFile(environment.configHome / "plasma-org.kde.plasma.desktop-appletsrc",
              "[Containments][3]\nlastScreen=0\n[Containments][3][Wallpaper][org.kde.image][General]\nImage=file://" +
                  (dir / "slides.xml").string() + "\n");
    writeFile(environment.home / ".fehbg", "feh --bg-fill '" + (dir / "feh.png").string() + "'\n");
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), std::nullopt);  // feh.png missing
    writePicture(dir / "feh.png");
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), dir / "feh.png");

    writePicture(dir / "kde.png");
    writeFile(environment.configHome / "plasma-org.kde.plasma.desktop-appletsrc",
              "[Containments][3]\nlastScreen=0\n[Containments][3][Wallpaper][org.kde.image][General]\nImage=" +
                  (dir / "kde.png").string() + "\n");
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), dir / "kde.png");
    // Both pictures are now valid, so only the sequence decides: with no current desktop, feh
    // stands before KDE.
    environment.currentDesktop = "";
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), dir / "feh.png");
}

TEST_F(DesktopPictureTest, TheCurrentGnomeDesktopComesBeforeFeh) {
    if (!hasProgram("gsettings") || !hasProgram("glib-compile-schemas"))
        GTEST_SKIP() << "needs gsettings and glib-compile-schemas (libglib2.0-bin) to read GNOME's settings";
    GnomeSettings gnome(dir / "gnome");
    ASSERT_TRUE(gnome.compiled());
    writePicture(dir / "gnome.png");
    writePicture(dir / "feh.png");
    gnome.set("[org/gnome/desktop/background]\npicture-uri='file://" + (dir / "gnome.png").string() + "'\n");
    writeFile(environment.home / ".fehbg", "feh --bg-fill '" + (dir / "feh.png").string() + "'\n");
    environment.currentDesktop = "ubuntu:GNOME";
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), dir / "gnome.png");
    // The settings stay the same and only the current desktop changes, which sends GNOME from
    // first place to last and lets feh's picture win.
    environment.currentDesktop = "";
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), dir / "feh.png");
}

// A setting that names a FIFO or a device is refused at once: no source blocks.
TEST_F(DesktopPictureTest, SpecialFilesAreNoPictures) {
    // Opening a FIFO for reading waits until someone writes to it, so the kind of file has to be
    // looked at before it is opened. If that check were lost, this test would hang instead of
    // failing an expectation.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    writeFile(environment.home / ".fehbg", "feh --bg-fill '" + (dir / "fifo").string() + "' /dev/zero\n");
    fs::create_directories(environment.configHome);
    // Here the settings file itself is the FIFO, not the picture it names, so reading the settings
    // needs the same care as checking the picture.
    ASSERT_EQ(::mkfifo((environment.configHome / "plasma-org.kde.plasma.desktop-appletsrc").c_str(), 0600), 0);
    ScopedEnvironment noGnome("XDG_DATA_DIRS", (dir / "none").string());
    ScopedEnvironment noGnomeHome("XDG_DATA_HOME", (dir / "none").string());
    ScopedEnvironment noSchemas("GSETTINGS_SCHEMA_DIR", std::nullopt);
    EXPECT_EQ(DesktopPicture::current(environment, Wallpaper::isImage), std::nullopt);
}
