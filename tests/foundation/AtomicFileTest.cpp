#include "foundation/AtomicFile.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TemporaryDirectory dir;
    const auto file = dir / "layout.json";
    ASSERT_FALSE(AtomicFile::write(file, "old"));
    ASSERT_FALSE(AtomicFile::write(file, "new content"));
    EXPECT_EQ(test::readFile(file), "new content");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailsIntoAMissingFolderWithoutCreatingIt) {
    TemporaryDirectory dir;
    EXPECT_TRUE(AtomicFile::write(dir / "missing/file.json", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(AtomicFile, CopiesToANewNameOnly) {
    TemporaryDirectory dir;
    test::writeFile(dir / "layout.json", "layout");
    ASSERT_FALSE(AtomicFile::copy(dir / "layout.json", dir / "backup.json"));
    EXPECT_EQ(test::readFile(dir / "backup.json"), "layout");

    test::writeFile(dir / "layout.json", "changed");
    EXPECT_EQ(AtomicFile::copy(dir / "layout.json", dir / "backup.json"), std::errc::file_exists);
    EXPECT_EQ(test::readFile(dir / "backup.json"), "layout");

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(AtomicFile::copy(dir / "fifo", dir / "a"), std::errc::invalid_argument);  // no hang
    EXPECT_EQ(AtomicFile::copy(dir / "folder", dir / "b"), std::errc::is_a_directory);
    EXPECT_EQ(AtomicFile::copy(dir / "absent", dir / "c"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(test::fileNames(dir.path()), (std::vector<std::string>{"backup.json", "fifo", "folder", "layout.json"}));
}

TEST(AtomicFile, RemovesOnlyTheTemporariesThatNoWriteHolds) {
    TemporaryDirectory dir;
    const std::string prefix(AtomicFile::temporaryPrefix);
    test::writeFile(dir / (prefix + "layout.json-a1B2c3"), "left by a crash");
    auto held = test::writeLockedFile(dir / (prefix + "layout.json-d4E5f6"), "being written");
    test::writeFile(dir / (prefix + "usage.json-g7H8i9"), "another file's");
    test::writeFile(dir / "layout.json", "layout");

    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.path(), "layout.json-"), 1u);
    EXPECT_EQ(test::fileNames(dir.path()),
              (std::vector<std::string>{prefix + "layout.json-d4E5f6", prefix + "usage.json-g7H8i9", "layout.json"}));
    held.reset();
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.path(), "layout.json-"), 1u);
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir / "missing", "layout.json-"), 0u);
}

TEST(AtomicFile, WritesThroughAChainOfLinksToTheFileAtItsEnd) {
    TemporaryDirectory dir;
    std::filesystem::create_directories(dir / "a" / "b");
    std::filesystem::create_symlink("b/second", dir / "a" / "first");             // relative to its folder
    std::filesystem::create_symlink(dir / "target", dir / "a" / "b" / "second");  // absolute
    EXPECT_EQ(AtomicFile::throughLinks(dir / "a" / "first").value(), dir / "target");
    EXPECT_EQ(AtomicFile::throughLinks(dir / "plain").value(), dir / "plain");  // no link, existing or not
    std::filesystem::create_symlink("loop", dir / "loop");
    EXPECT_EQ(AtomicFile::throughLinks(dir / "loop").error(), std::errc::too_many_symbolic_link_levels);
}
