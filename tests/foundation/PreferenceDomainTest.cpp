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

    // A link to anything but a settings file of the user's is replaced itself: one that leads
    // nowhere (nothing is made where it points), one to another file, a loop of links.
    const std::string notes = "my notes\n";
    test::writeFile(temp / "notes.txt", notes);
    struct Case {
        const char* what;
        fs::path target;
    };
    for (const Case& c : {Case{"nowhere", temp / "dotfiles" / "Missing.plist"},
                          Case{"another file", temp / "notes.txt"}, Case{"a loop", directory / "Kestrane.plist"}}) {
        SCOPED_TRACE(c.what);
        fs::remove(directory / "Kestrane.plist");
        fs::create_symlink(c.target, directory / "Kestrane.plist");
        ASSERT_FALSE(PreferenceDomain::write(directory, "Kestrane", {{"c", 3}}));
        EXPECT_FALSE(fs::is_symlink(directory / "Kestrane.plist"));
        EXPECT_EQ(PreferenceDomain::read(directory, "Kestrane").value(), (PropertyList::Dictionary{{"c", 3}}));
    }
    EXPECT_FALSE(fs::exists(temp / "dotfiles" / "Missing.plist"));
    EXPECT_EQ(test::readFile(temp / "notes.txt"), notes);
}

namespace {

// An XML property list of one array with `count` values.
std::string manyValues(std::size_t count) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>k</key>\n<array>\n";
    xml.reserve(xml.size() + count * 8 + 32);
    for (std::size_t i = 0; i < count; ++i) xml += "<true/>\n";
    xml += "</array>\n</dict>\n</plist>\n";
    return xml;
}

}  // namespace

// Preference files from outside: millions of values within the size limit once allowed
// (16 MiB) cost seconds and hundreds of megabytes. Refused now, by size or by count, before
// anything is parsed.
TEST(PreferenceDomain, AFileOfMillionsOfValuesIsRefusedUnparsed) {
    test::TemporaryDirectory temp;
    const auto directory = temp / "kestrane";
    const std::vector<std::pair<std::string, std::size_t>> cases{
        {"2.2 million values (16 MiB)", 2'200'000},
        {"a million values (8 MiB)", 1'000'000},
        {"more values than a domain holds", PreferenceDomain::maximumValues},
    };
    for (const auto& [name, count] : cases) {
        test::writeFile(directory / "Kestrane.plist", manyValues(count));
        const auto read = PreferenceDomain::read(directory, "Kestrane");
        EXPECT_FALSE(read) << name;
    }
    // A domain of many, but not too many, values is read.
    test::writeFile(directory / "Kestrane.plist", manyValues(1000));
    EXPECT_TRUE(PreferenceDomain::read(directory, "Kestrane")) << "1000 values";
    EXPECT_FALSE(PropertyList::parse(manyValues(20), 20));
    EXPECT_TRUE(PropertyList::parse(manyValues(20), 22));
}

// What the store writes, it can read again: values that would make a file it refuses are not
// written, and the file stays as it was.
TEST(PreferenceDomain, WhatCouldNotBeReadBackIsNotWritten) {
    test::TemporaryDirectory temp;
    const auto directory = temp / "kestrane";
    ASSERT_FALSE(PreferenceDomain::write(directory, "Kestrane", {{"a", 1}}));
    const std::string before = test::readFile(directory / "Kestrane.plist");
    PropertyList::Array many(PreferenceDomain::maximumValues, PropertyList(true));
    EXPECT_EQ(PreferenceDomain::write(directory, "Kestrane", {{"many", many}}), std::errc::file_too_large);
    const std::string large(PreferenceDomain::maximumFileSize, 'x');
    EXPECT_EQ(PreferenceDomain::write(directory, "Kestrane", {{"large", large}}), std::errc::file_too_large);
    EXPECT_EQ(test::readFile(directory / "Kestrane.plist"), before);
    // Just within both limits: written, and read back.
    PropertyList::Array within(PreferenceDomain::maximumValues - 10, PropertyList(true));
    ASSERT_FALSE(PreferenceDomain::write(directory, "Kestrane", {{"within", within}}));
    EXPECT_TRUE(PreferenceDomain::read(directory, "Kestrane"));
}

// A write killed half-way leaves its temporary file; the next write removes it (one that is
// still being written, and so locked, stays).
TEST(PreferenceDomain, AWriteRemovesTheTemporariesOfWritesThatWereKilled) {
    test::TemporaryDirectory temp;
    const auto directory = temp / "kestrane";
    for (const char* name : {".kestrane-tmp-Kestrane.plist-a1B2c3", ".kestrane-tmp-Kestrane.plist-zzzzzz"}) {
        test::writeFile(directory / name, "<?xml");
    }
    const auto running = test::writeLockedFile(directory / ".kestrane-tmp-Kestrane.plist-Locked", "<?xml");
    test::writeFile(directory / ".kestrane-tmp-other.plist-a1B2c3", "<?xml");
    ASSERT_FALSE(PreferenceDomain::write(directory, "Kestrane", {{"a", 1}}));
    EXPECT_EQ(test::fileNames(directory),
              (std::vector<std::string>{".kestrane-tmp-Kestrane.plist-Locked", ".kestrane-tmp-other.plist-a1B2c3",
                                        "Kestrane.plist"}));
}
