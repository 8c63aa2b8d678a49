/*
 * Checks how a file path is read out of bookmark bytes, using blobs built in memory. The builder's
 * calls return offsets that later items refer to, so strings come before the lists that hold them,
 * lists before tables, and `finish` takes the offset of the table to start from. Where an item
 * must point at itself or at something built later, `patch` overwrites a word afterwards.
 * Well-formed blobs must give their path, and damaged ones must give nullopt instead of a partial
 * path, a crash or an endless walk.
 */
#include "KestraneCore/launchpad/BookmarkData_p.h"
#include "launchpad/Fixtures.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;
using kestrane::test::BookmarkBuilder;

namespace {

using Components = std::vector<std::string>;

}  // namespace

TEST(BookmarkData, ReadsThePathComponentsPastOtherEntries) {
    const auto bytes = BookmarkBuilder::forPath("/Applications/Utilities/Disk Utility.app");
    EXPECT_EQ(BookmarkData::pathComponents(bytes), (Components{"Applications", "Utilities", "Disk Utility.app"}));
    EXPECT_EQ(BookmarkData::path(bytes), "/Applications/Utilities/Disk Utility.app");
    // The root has no names to join, yet its path is "/" and neither empty nor nullopt.
    EXPECT_EQ(BookmarkData::path(BookmarkBuilder::forPath("/")), "/");
}

// Built back to front, because the first table needs the offset of the second. The first has no
// path entry, so the path is found only by following the link.
TEST(BookmarkData, FollowsTheChainOfTables) {
    BookmarkBuilder builder;
    const auto list = builder.array({builder.string("Applications"), builder.string("Chess.app")});
    const auto second = builder.table({{BookmarkBuilder::pathKey, list}});
    const auto first = builder.table({{0xF017, builder.string("Chess")}}, second);
    EXPECT_EQ(BookmarkData::path(builder.finish(first)), "/Applications/Chess.app");
}

// Both blobs made from paths are equally well formed; only the directory on disk tells them apart.
// Bytes that cannot be read give the same nullopt as a missing file.
TEST(BookmarkData, ResolvesOnlyPathsThatExist) {
    test::TemporaryDirectory dir;
    std::filesystem::create_directories(dir / "Applications/Notes.app");
    const auto there = BookmarkBuilder::forPath(dir / "Applications/Notes.app");
    EXPECT_EQ(BookmarkData::resolve(there), (dir / "Applications/Notes.app").string());
    EXPECT_EQ(BookmarkData::resolve(BookmarkBuilder::forPath(dir / "Applications/Gone.app")), std::nullopt);
    EXPECT_EQ(BookmarkData::resolve("not a bookmark"), std::nullopt);
}

TEST(BookmarkData, RefusesMalformedAndHostileData) {
    const auto valid = BookmarkBuilder::forPath("/Applications/Mail.app");
    // Several cases below are damaged copies of this blob. If it could not be read itself, they
    // would be refused for the wrong reason, so the test stops here.
    ASSERT_TRUE(BookmarkData::path(valid));

    // Overwrites four bytes in a copy, so `valid` stays whole and the size does not change.
    const auto withWord = [](std::string bytes, std::size_t at, std::uint32_t value) {
        std::string word;
        BookmarkBuilder::append(word, value);
        bytes.replace(at, 4, word);
        return bytes;
    };

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The header words used here are the declared size at 4, the header's size at 12 and the first
    // table's offset at 48. A value like 0xFFFFFFF0 also catches 32-bit sums that wrap: adding 16
    // gives 0, which would look in range.
    std::vector<Case> cases = {
        {"empty", ""},
        {"only the magic", "book"},
        {"another format", "alis" + valid.substr(4)},
        {"longer than it is", withWord(valid, 4, static_cast<std::uint32_t>(valid.size() + 1))},
        {"header past the end", withWord(valid, 12, 0xFFFFFFF0)},
        {"header too short", withWord(valid, 12, 8)},
        {"first table past the end", withWord(valid, 48, 0x7FFFFFFF)},
        {"no table", withWord(valid, 48, 0)},
    };

    {  // a table that names itself as the next one, without the path
        // The link to the next table lies 12 bytes into a table. Its own offset is known only once
        // it is built, hence the patch.
        BookmarkBuilder builder;
        const auto table = builder.table({{0xF017, builder.string("x")}});
        builder.patch(table + 12, table);
        cases.push_back({"table chain loops", builder.finish(table)});
    }
    {  // two tables pointing at each other
        BookmarkBuilder builder;
        const auto a = builder.table({}, 0);
        const auto b = builder.table({}, a);
        builder.patch(a + 12, b);
        cases.push_back({"table chain cycle", builder.finish(a)});
    }
    {
        // The one entry present is a good path, so the refusal has to come from the count.
        BookmarkBuilder builder;
        const auto list = builder.array({builder.string("Applications")});
        cases.push_back(
            {"huge entry count", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}, 0, 0xFFFFFFFF))});
    }
    {
        BookmarkBuilder builder;
        const auto table = builder.table({{0xF017, 0}});
        builder.patch(table + 4, 0x12345678);
        cases.push_back({"not a table", builder.finish(table)});
    }
    {
        BookmarkBuilder builder;
        cases.push_back(
            {"path item past the end", builder.finish(builder.table({{BookmarkBuilder::pathKey, 0x00FFFFFF}}))});
    }
    {
        // The first component is good, but the list must not come back shortened to
        // "Applications".
        BookmarkBuilder builder;
        const auto list = builder.array({builder.string("Applications"), 0xFFFFFF00});
        cases.push_back({"component past the end", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}))});
    }
    {
        // Six bytes make one and a half offsets of four bytes each.
        BookmarkBuilder builder;
        const auto list = builder.item(BookmarkBuilder::arrayType, std::string(6, '\0'));
        cases.push_back({"ragged array", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}))});
    }
    {
        // The text is a perfect path, but it is stored as a string, and only a list is accepted.
        BookmarkBuilder builder;
        const auto list = builder.string("/Applications/Mail.app");
        cases.push_back({"path is not a list", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}))});
    }
    {  // the list names itself as its element
        // The elements start 8 bytes into the list, so its first one becomes a list where a string
        // is expected.
        BookmarkBuilder builder;
        const auto list = builder.array({0});
        builder.patch(list + 8, list);
        cases.push_back({"list holds itself", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}))});
    }
    // The explicit length of 5 keeps the part after the zero byte; without it the string would end
    // at "nul".
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("nul\0x", 5)}) {
        BookmarkBuilder builder;
        const auto list = builder.array({builder.string("Applications"), builder.string(name)});
        cases.push_back({"bad component", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}))});
    }
    {  // one long name repeated: small blob, enormous path
        // The name is stored once and the list takes 5000 × 4 = 20,000 bytes, but the joined path
        // would need 5000 × 1001, about five million.
        BookmarkBuilder builder;
        const auto name = builder.string(std::string(1000, 'x'));
        const auto list = builder.array(std::vector<std::uint32_t>(5000, name));
        cases.push_back({"path too long", builder.finish(builder.table({{BookmarkBuilder::pathKey, list}}))});
    }

    for (const auto& c : cases) EXPECT_EQ(BookmarkData::pathComponents(c.bytes), std::nullopt) << c.name;
}

TEST(BookmarkData, EveryTruncationFailsCleanly) {
    const auto valid = BookmarkBuilder::forPath("/Applications/Safari.app");
    // Stops one byte short of the full size, since the whole blob is valid.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        auto cut = valid.substr(0, length);
        EXPECT_EQ(BookmarkData::path(cut), std::nullopt) << length;
        // Also with the declared length fixed up, so the walk goes past the header check.
        if (length >= 8) {
            // The declared length fills bytes 4 to 7, so a shorter cut has no room for it.
            std::string word;
            BookmarkBuilder::append(word, static_cast<std::uint32_t>(length));
            cut.replace(4, 4, word);
            EXPECT_EQ(BookmarkData::path(cut), std::nullopt) << length;
        }
    }
}
