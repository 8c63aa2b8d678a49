#include "foundation/PreferenceDomain.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;

TEST(PreferenceDomain, ADomainNameNeverLeavesItsFolder) {
    test::TemporaryDirectory temp;
    const auto directory = temp / "kestrane";
    EXPECT_EQ(PreferenceDomain::fileOf(directory, "com.apple.dock").value(), directory / "com.apple.dock.plist");
    for (const char* bad : {"", "../escape", "a/b", ".hidden", "a\xFF"}) {
        EXPECT_FALSE(PreferenceDomain::fileOf(directory, bad)) << bad;
    }
    // Nor does a folder that is not absolute (no configuration folder) stand for the working one.
    for (const fs::path& relative : {fs::path(), fs::path("kestrane")}) {
        EXPECT_EQ(PreferenceDomain::fileOf(relative, "Kestrane").error(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(PreferenceDomain::read(relative, "Kestrane").error(), std::errc::no_such_file_or_directory);
        EXPECT_TRUE(PreferenceDomain::write(relative, "Kestrane", {{"a", 1}}));
    }
}

// A domain file kept elsewhere (in a folder of dotfiles, say) and linked in stays linked.
TEST(PreferenceDomain, AWriteReplacesTheFileALinkLeadsToAndKeepsTheLink) {
    test::TemporaryDirectory temp;
    const auto directory = temp / "kestrane";
    fs::create_directories(directory);
    test::writeFile(temp / "dotfiles" / "Kestrane.plist", PropertyList(PropertyList::Dictionary{{"a", 1}}).xml());
    fs::create_symlink("../dotfiles/Kestrane.plist", directory / "Kestrane.plist");

    ASSERT_FALSE(PreferenceDomain::write(directory, "Kestrane", {{"a", 2}, {"b", "two"}}));
    EXPECT_TRUE(fs::is_symlink(directory / "Kestrane.plist"));
    EXPECT_EQ(fs::read_symlink(directory / "Kestrane.plist"), "../dotfiles/Kestrane.plist");
    EXPECT_EQ(PreferenceDomain::read(directory, "Kestrane").value(),
              (PropertyList::Dictionary{{"a", 2}, {"b", "two"}}));
    EXPECT_EQ(test::fileNames(temp / "dotfiles"), std::vector<std::string>{"Kestrane.plist"});

    // A link that leads nowhere yet is written through too; a loop of links is refused.
    fs::remove(temp / "dotfiles" / "Kestrane.plist");
    ASSERT_FALSE(PreferenceDomain::write(directory, "Kestrane", {{"c", 3}}));
    EXPECT_TRUE(fs::is_regular_file(temp / "dotfiles" / "Kestrane.plist"));
    fs::create_symlink("Loop.plist", directory / "Loop.plist");
    EXPECT_EQ(PreferenceDomain::write(directory, "Loop", {{"c", 3}}), std::errc::too_many_symbolic_link_levels);
}
