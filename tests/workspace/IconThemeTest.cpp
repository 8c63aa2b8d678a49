/*
 * Tests the search for icon files in themes laid out as on a Linux desktop. The fixture writes a
 * small tree of themes into a temporary folder, and theme() builds a lookup over it with a clock
 * that the test moves by hand. A search goes through the chosen theme, its parents, hicolor and
 * then the unthemed folders, and within a theme the folder's size decides. Listings are kept for
 * five seconds of that clock, so tests that add files advance now before they expect to find them.
 */
#include "workspace/IconTheme.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// Builds the text of an index.theme: the first loop names the folders in one list, the second
// writes a group for each with its keys. The keys must end with a line break, or the next group's
// blank line is lost. The list ends with a comma, so a reader has to put up with an empty last
// entry.
std::string index(const std::string& inherits, const std::vector<std::pair<std::string, std::string>>& directories) {
    std::string text = "[Icon Theme]\nName=Test\n";
    if (!inherits.empty()) text += "Inherits=" + inherits + "\n";
    text += "Directories=";
    for (const auto& [path, keys] : directories) text += path + ",";
    text += "\n";
    for (const auto& [path, keys] : directories) text += "\n[" + path + "]\n" + keys;
    return text;
}

struct IconThemeTest : ::testing::Test {
    test::TemporaryDirectory temp;
    // These paths are built from temp, so temp must stay declared before them.
    fs::path user = temp / "user-icons";
    fs::path system = temp / "system-icons";
    fs::path pixmaps = temp / "pixmaps";
    // The clock the lookup reads; it stands still until a test adds to it.
    std::chrono::steady_clock::time_point now{};

    IconThemeTest() {
        // The index exists in the system folder alone, while the user's folder adds just an image:
        // one theme may be spread over several base folders. The symbolic folder has a group
        // without a Size, and the table below expects its icon not to be found.
        test::writeFile(system / "Papyrus" / "index.theme",
                        index("Adwaitish", {{"48x48/apps", "Size=48\nType=Fixed\n"},
                                            {"scalable/apps", "Size=48\nType=Scalable\nMinSize=16\nMaxSize=512\n"},
                                            {"symbolic/apps", ""}}));
        test::writeFile(system / "Papyrus" / "48x48/apps/editor.png", "");
        test::writeFile(system / "Papyrus" / "scalable/apps/editor.svg", "");
        test::writeFile(user / "Papyrus" / "48x48/apps/editor.png", "");  // the user's own copy comes first
        test::writeFile(system / "Papyrus" / "scalable/apps/drawing.svg", "");
        test::writeFile(system / "Papyrus" / "symbolic/apps/unlisted.svg", "");

        // The folder has no Type, so Threshold applies by default. The search has to remember the
        // themes it has visited, or the cycle would not end.
        test::writeFile(system / "Adwaitish" / "index.theme",
                        index("Papyrus,hicolor", {{"32x32/apps", "Size=32\n"}}));  // a cycle back to Papyrus
        test::writeFile(system / "Adwaitish" / "32x32/apps/viewer.png", "");

        test::writeFile(system / "hicolor" / "index.theme",
                        index("", {{"16x16/apps", "Size=16\nType=Threshold\n"},
                                   {"48x48/apps", "Size=48\nType=Threshold\n"},
                                   {"128x128/apps", "Size=128\nType=Fixed\n"},
                                   {"64x64@2/apps", "Size=64\nScale=2\nType=Fixed\n"},
                                   {"scalable/apps", "Size=128\nType=Scalable\nMinSize=64\nMaxSize=256\n"}}));
        test::writeFile(system / "hicolor" / "16x16/apps/files.png", "");
        test::writeFile(system / "hicolor" / "128x128/apps/files.png", "");
        test::writeFile(system / "hicolor" / "64x64@2/apps/files.png", "");
        test::writeFile(system / "hicolor" / "48x48/apps/drawing.png", "");
        test::writeFile(system / "hicolor" / "scalable/apps/vector.svg", "");
        test::writeFile(system / "hicolor" / "48x48/apps/viewer.xpm", "");
        test::writeFile(system / "hicolor" / "48x48/apps/.hidden.png", "");

        test::writeFile(pixmaps / "legacy.xpm", "");
        test::writeFile(system / "direct.png", "");
    }

    IconTheme theme(std::string name = "Papyrus") {
        IconTheme::Options options;
        // The order is the priority: the user's folder is searched before the system's.
        options.baseFolders = {user, system};
        options.pixmapFolders = {pixmaps};
        options.themeName = std::move(name);
        // Captures the fixture, not the time, so adding to now also reaches themes that are
        // already built.
        options.now = [this] { return now; };
        options.recheckInterval = std::chrono::seconds(5);
        return IconTheme(options);
    }
};

}  // namespace

TEST_F(IconThemeTest, FindsIconsByTheLookupRules) {
    const auto icons = theme();
    // Distances, with files as the example: at 100 it is 28 from 128x128 and also 28 from 64x64@2,
    // which counts as 64 times 2. The tie goes to the folder listed first, and so it does at 160,
    // where both are 32 away. At 128 the @2 folder is no exact match, because its scale differs.
    // vector at 16 lies below the scalable folder's minimum of 64, but is still found as the
    // nearest there is.
    const std::vector<std::tuple<std::string, int, std::optional<fs::path>>> cases{
        {"editor", 48, user / "Papyrus/48x48/apps/editor.png"},
        {"editor", 256, system / "Papyrus/scalable/apps/editor.svg"},   // the scalable one matches
        {"drawing", 48, system / "Papyrus/scalable/apps/drawing.svg"},  // the user's theme before hicolor
        {"viewer", 48, system / "Adwaitish/32x32/apps/viewer.png"},     // a parent before hicolor, at any size
        {"files", 128, system / "hicolor/128x128/apps/files.png"},
        {"files", 100, system / "hicolor/128x128/apps/files.png"},  // the least distance
        {"files", 18, system / "hicolor/16x16/apps/files.png"},     // inside the threshold
        {"files", 60,
         system / "hicolor/16x16/apps/files.png"},  // 42 past 16 and its threshold, 68 from 128 and from 64@2
        {"files", 160, system / "hicolor/128x128/apps/files.png"},
        {"vector", 200, system / "hicolor/scalable/apps/vector.svg"},
        {"vector", 16, system / "hicolor/scalable/apps/vector.svg"},
        {"legacy", 48, pixmaps / "legacy.xpm"},  // unthemed
        {"direct", 48, system / "direct.png"},
        {"files.png", 128, system / "hicolor/128x128/apps/files.png"},  // an extension is ignored
        {"unlisted", 48, std::nullopt},                                 // a folder the index does not name
        {"hidden", 48, std::nullopt},
        {".hidden", 48, std::nullopt},
        {"missing", 48, std::nullopt},
        {"../hicolor/16x16/apps/files", 16, std::nullopt},
        {"a/b", 16, std::nullopt},
        {"", 16, std::nullopt},
        {"..", 16, std::nullopt},
        {"files", 0, std::nullopt},
    };
    // One object serves the whole table, so the cases also run on listings left by earlier ones.
    for (const auto& [name, size, expected] : cases) {
        EXPECT_EQ(icons.find(name, size), expected) << name << " at " << size;
    }
}

TEST_F(IconThemeTest, AnUnknownThemeFallsBackToHicolor) {
    const auto icons = theme("NoSuchTheme");
    EXPECT_EQ(icons.find("files", 128), system / "hicolor/128x128/apps/files.png");
    // editor exists in Papyrus alone, so finding it would mean that a theme nobody asked for was
    // searched.
    EXPECT_EQ(icons.find("editor", 48), std::nullopt);
    EXPECT_EQ(theme("../Papyrus").find("editor", 48), std::nullopt);
}

TEST_F(IconThemeTest, NoticesNewIconsWhenItLooksAgain) {
    const auto icons = theme();
    // This miss is needed: it makes the listing that the next lookup must still be using.
    EXPECT_EQ(icons.find("fresh", 48), std::nullopt);
    test::writeFile(system / "hicolor" / "48x48/apps/fresh.png", "");
    EXPECT_EQ(icons.find("fresh", 48), std::nullopt);  // the listing is kept between checks
    // Exactly the interval, which must already count as due.
    now += std::chrono::seconds(5);
    EXPECT_EQ(icons.find("fresh", 48), system / "hicolor/48x48/apps/fresh.png");

    // The user's theme installed after the start is found too.
    const auto late = theme("Late");
    // With no Late theme yet, hicolor answers: 48 is 30 past 16 and its threshold of 2, but 80
    // short of 128.
    EXPECT_EQ(late.find("files", 48), system / "hicolor/16x16/apps/files.png");
    test::writeFile(system / "Late" / "index.theme", index("", {{"48x48/apps", "Size=48\n"}}));
    test::writeFile(system / "Late" / "48x48/apps/files.png", "");
    // The new check has to read the theme's index again and not just list known folders, since
    // Late had no index before.
    now += std::chrono::seconds(5);
    EXPECT_EQ(late.find("files", 48), system / "Late/48x48/apps/files.png");
}

TEST_F(IconThemeTest, APreparedThemeHasListedEveryFolderALookUpWouldList) {
    const auto icons = theme();
    // Without this call the first find would make the listings after the files below were added,
    // and would see them.
    icons.prepare();
    // Added after the listing, in the theme, a theme it inherits, "hicolor" and the unthemed
    // folders: none is seen before the next check.
    test::writeFile(system / "Papyrus" / "48x48/apps/late-own.png", "");
    test::writeFile(system / "Adwaitish" / "32x32/apps/late-parent.png", "");
    test::writeFile(system / "hicolor" / "48x48/apps/late-hicolor.png", "");
    test::writeFile(pixmaps / "late-unthemed.png", "");
    // A miss has to go through the whole chain, so one unprepared folder would show up here as a
    // found icon.
    for (const char* name : {"late-own", "late-parent", "late-hicolor", "late-unthemed"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(icons.find(name, 48), std::nullopt);
    }
    now += std::chrono::seconds(5);
    EXPECT_EQ(icons.find("late-own", 48), system / "Papyrus/48x48/apps/late-own.png");
    // The 32x32 folder serves a request for 48, as size picks the nearest folder and does not rule
    // one out.
    EXPECT_EQ(icons.find("late-parent", 48), system / "Adwaitish/32x32/apps/late-parent.png");
    EXPECT_EQ(icons.find("late-hicolor", 48), system / "hicolor/48x48/apps/late-hicolor.png");
    EXPECT_EQ(icons.find("late-unthemed", 48), pixmaps / "late-unthemed.png");
}

TEST_F(IconThemeTest, ThemesAreLookedForInTheStandardFolders) {
    // XDG_DATA_HOME is left unset, so the user's data folder is derived from HOME. The entry
    // "relative" must drop out, because it is not an absolute path and would depend on the working
    // folder.
    std::map<std::string, std::string> variables{{"HOME", "/home/ana"}, {"XDG_DATA_DIRS", "/opt/share:relative"}};
    // Refers to the map and does not copy it, so the erase below changes what the second call
    // sees.
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
    auto options = IconTheme::defaultOptions(lookup, "Papyrus");
    EXPECT_EQ(options.themeName, "Papyrus");
    // The whole list is compared because its order is the search order, with the user's folders
    // first.
    EXPECT_EQ(options.baseFolders,
              (std::vector<fs::path>{"/home/ana/.icons", "/home/ana/.local/share/icons", "/opt/share/icons"}));
    variables.erase("HOME");  // no user's folders at all
    EXPECT_EQ(IconTheme::defaultOptions(lookup, "Papyrus").baseFolders, std::vector<fs::path>{"/opt/share/icons"});
}
