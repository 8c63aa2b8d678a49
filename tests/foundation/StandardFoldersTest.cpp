/*
 * Checks how the user's folders and the system search paths are derived from environment
 * variables. The lookups take a function from name to optional value, so most tests hand in a
 * fixed map and do not depend on the machine they run on. A value counts only if it is an absolute
 * path; otherwise the lookup falls back to a folder under HOME or to a built-in list. The last
 * test leaves the function out and goes through the real process environment.
 */
#include "foundation/StandardFolders.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <map>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// An environment of exactly these variables.
StandardFolders::Environment environment(std::map<std::string, std::string> variables) {
    // The returned function owns the map, so it may outlive the argument it was built from.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        // An absent variable gives nullopt and an empty one gives "", which lets the tests tell
        // the two cases apart.
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace

TEST(StandardFolders, UserFoldersComeFromTheirVariableElseFromHome) {
    // No value here is the fallback for its folder, so a lookup that ignored its own variable
    // would show.
    const auto set = environment({{"HOME", "/home/ana"},
                                  {"XDG_DATA_HOME", "/data"},
                                  {"XDG_CONFIG_HOME", "/config"},
                                  {"XDG_CACHE_HOME", "/cache"}});
    EXPECT_EQ(StandardFolders::home(set), fs::path("/home/ana"));
    EXPECT_EQ(StandardFolders::dataHome(set), fs::path("/data"));
    EXPECT_EQ(StandardFolders::configHome(set), fs::path("/config"));
    EXPECT_EQ(StandardFolders::cacheHome(set), fs::path("/cache"));

    // Unset, empty and relative values are passed over alike.
    for (const char* value : {"", "relative/data", "~/data"}) {
        SCOPED_TRACE(value);
        // "~/data" counts as relative because a tilde is expanded by a shell, not by the file
        // system.
        const auto fallback = environment(
            {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", value}, {"XDG_CONFIG_HOME", value}, {"XDG_CACHE_HOME", value}});
        EXPECT_EQ(StandardFolders::dataHome(fallback), fs::path("/home/ana/.local/share"));
        EXPECT_EQ(StandardFolders::configHome(fallback), fs::path("/home/ana/.config"));
        EXPECT_EQ(StandardFolders::cacheHome(fallback), fs::path("/home/ana/.cache"));
    }
    const auto unset = environment({{"HOME", "/home/ana"}});
    EXPECT_EQ(StandardFolders::dataHome(unset), fs::path("/home/ana/.local/share"));
    EXPECT_EQ(StandardFolders::configHome(unset), fs::path("/home/ana/.config"));
}

// Never a folder relative to wherever the process runs, nor the file system's root.
TEST(StandardFolders, WithoutAUsableHomeThereIsNoUserFolder) {
    // The three entries differ in cause but must end alike: with no absolute HOME there is nothing
    // to put .local/share, .config or .cache under.
    const std::map<std::string, std::string> homes[] = {
        {},                 // unset
        {{"HOME", ""}},     // empty
        {{"HOME", "ana"}},  // relative
    };
    for (const auto& variables : homes) {
        const auto lookup = environment(variables);
        EXPECT_EQ(StandardFolders::home(lookup), std::nullopt);
        EXPECT_EQ(StandardFolders::dataHome(lookup), std::nullopt);
        EXPECT_EQ(StandardFolders::configHome(lookup), std::nullopt);
        EXPECT_EQ(StandardFolders::cacheHome(lookup), std::nullopt);
    }
    // A variable of its own still counts.
    const auto own = environment({{"HOME", ""}, {"XDG_DATA_HOME", "/data"}});
    // The data folder needs no HOME when its own variable is absolute, while the configuration
    // folder, with no variable set, still has nothing to fall back on.
    EXPECT_EQ(StandardFolders::dataHome(own), fs::path("/data"));
    EXPECT_EQ(StandardFolders::configHome(own), std::nullopt);
}

TEST(StandardFolders, SearchPathsKeepTheirAbsoluteFoldersInOrder) {
    // Split at the colons, the data list reads /opt/share, "", relative, /usr/share, "". The two
    // empty parts and the relative one drop out, and the two absolute ones keep their order, which
    // matters because it is the order of the search.
    const auto set = environment(
        {{"XDG_DATA_DIRS", "/opt/share::relative:/usr/share:"}, {"XDG_CONFIG_DIRS", "/etc/xdg/xdg-plasma:/etc/xdg"}});
    EXPECT_EQ(StandardFolders::dataDirs(set), (std::vector<fs::path>{"/opt/share", "/usr/share"}));
    EXPECT_EQ(StandardFolders::configDirs(set), (std::vector<fs::path>{"/etc/xdg/xdg-plasma", "/etc/xdg"}));

    // Unset, empty, or with no absolute folder: the defaults.
    for (const auto& variables :
         {std::map<std::string, std::string>{},
          std::map<std::string, std::string>{{"XDG_DATA_DIRS", ""}, {"XDG_CONFIG_DIRS", ""}},
          std::map<std::string, std::string>{{"XDG_DATA_DIRS", "a:b"}, {"XDG_CONFIG_DIRS", "c"}}}) {
        // "a:b" does split into two entries, but neither is absolute, so the list ends up empty
        // and the defaults apply as if it were unset.
        const auto lookup = environment(variables);
        EXPECT_EQ(StandardFolders::dataDirs(lookup), (std::vector<fs::path>{"/usr/local/share", "/usr/share"}));
        EXPECT_EQ(StandardFolders::configDirs(lookup), std::vector<fs::path>{"/etc/xdg"});
    }
}

TEST(StandardFolders, TheProcessEnvironmentIsTheDefault) {
    test::ScopedEnvironment home("HOME", "/home/bo");
    // XDG_DATA_HOME has to be unset here, or a value from the developer's own session would win
    // over HOME.
    test::ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(StandardFolders::processEnvironment("HOME"), "/home/bo");
    EXPECT_EQ(StandardFolders::processEnvironment("XDG_DATA_HOME"), std::nullopt);
    EXPECT_EQ(StandardFolders::dataHome(), fs::path("/home/bo/.local/share"));
    // Hides the HOME set above, which leaves the default lookup without a base folder.
    test::ScopedEnvironment noHome("HOME", std::nullopt);
    EXPECT_EQ(StandardFolders::dataHome(), std::nullopt);
}
