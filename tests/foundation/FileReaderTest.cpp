/*
 * Reads real files, a pipe, a folder and kernel paths to pin down what the reader accepts and
 * which error each refusal gives. The first test makes one entry of each kind and sets the byte
 * limit against it. The second checks that the content read, not the reported size, decides the
 * result.
 */
#include "foundation/FileReader.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;

TEST(FileReader, RefusesWhatIsNotASmallRegularFile) {
    TemporaryDirectory dir;
    test::writeFile(dir / "small", "12345");
    // Opening a pipe for reading normally blocks until a writer comes, and none comes here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");

    // The limit is inclusive: five bytes pass at 5 and fail at 4.
    EXPECT_EQ(*FileReader::read(dir / "small", 5), "12345");
    EXPECT_EQ(FileReader::read(dir / "small", 4).error(), std::errc::file_too_large);
    EXPECT_EQ(FileReader::read(dir / "fifo", 100).error(), std::errc::invalid_argument);  // no hang
    EXPECT_EQ(FileReader::read(dir / "folder", 100).error(), std::errc::is_a_directory);
    EXPECT_EQ(FileReader::read(dir / "absent", 100).error(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(FileReader::read("/dev/zero", 100));
}

TEST(FileReader, ReadsAWholeFileWhateverSizeItReports) {
    TemporaryDirectory dir;
    test::writeFile(dir / "empty", "");
    test::writeFile(dir / "large", std::string(100000, 'x'));
    EXPECT_EQ(*FileReader::read(dir / "empty", 100), "");
    EXPECT_EQ(FileReader::read(dir / "large", 200000)->size(), 100000u);
    // /proc reports a size of nought; what it holds is read all the same, to its end.
    const auto status = FileReader::read("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    EXPECT_NE(status->find("VmRSS:"), std::string::npos);
}
