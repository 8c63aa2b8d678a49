/*
 * Exercises replacing a file in one step and the refusals of the reader, each in a temporary
 * folder of its own. A write returns an error, so a false result means success. The tests look at
 * the folder afterwards as well as at the result, since leftovers would not show in the return
 * value.
 */
#include "foundation/AtomicFile.h"
#include "foundation/FileReader.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    TemporaryDirectory dir;
    const auto file = dir / "layout.json";
    ASSERT_FALSE(AtomicFile::write(file, "old"));
    ASSERT_FALSE(AtomicFile::write(file, "new content"));
    EXPECT_EQ(test::readFile(file), "new content");
    int entries = 0;
    // The one entry is layout.json itself; a temporary left by either write would make it two.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailsIntoAMissingFolderWithoutCreatingIt) {
    TemporaryDirectory dir;
    // True is the error here: the parent folder has to exist beforehand.
    EXPECT_TRUE(AtomicFile::write(dir / "missing/file.json", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FileReader, RefusesWhatIsNotASmallRegularFile) {
    TemporaryDirectory dir;
    test::writeFile(dir / "small", "12345");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");

    EXPECT_EQ(*FileReader::read(dir / "small", 5), "12345");
    EXPECT_EQ(FileReader::read(dir / "small", 4).error(), std::errc::file_too_large);
    EXPECT_EQ(FileReader::read(dir / "fifo", 100).error(), std::errc::invalid_argument);  // no hang
    EXPECT_EQ(FileReader::read(dir / "folder", 100).error(), std::errc::is_a_directory);
    EXPECT_EQ(FileReader::read(dir / "absent", 100).error(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(FileReader::read("/dev/zero", 100));
}
