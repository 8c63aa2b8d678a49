/*
 * Checks on a real file system that a file is replaced whole, copied without overwriting, and
 * written through symbolic links only where they lead to the user's own copy. A caller first
 * passes the path to throughLinks, which gives back either the end of the chain or the link
 * itself, and then writes to that result. Most calls return an error code, so a false value means
 * success. Directory listings after the calls show that neither temporaries nor partial results
 * stay behind.
 */
#include "foundation/AtomicFile.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    // The iterator leaves out only the entries for the folder itself and its parent, so a leftover
    // temporary would be counted even with a hidden name.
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
    // An existing destination is an error and keeps its content, so an earlier backup is not lost
    // to a later copy.
    EXPECT_EQ(AtomicFile::copy(dir / "layout.json", dir / "backup.json"), std::errc::file_exists);
    EXPECT_EQ(test::readFile(dir / "backup.json"), "layout");

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(AtomicFile::copy(dir / "fifo", dir / "a"), std::errc::invalid_argument);  // no hang
    EXPECT_EQ(AtomicFile::copy(dir / "folder", dir / "b"), std::errc::is_a_directory);
    EXPECT_EQ(AtomicFile::copy(dir / "absent", dir / "c"), std::errc::no_such_file_or_directory);
    // The names a, b and c are not there: a copy that fails leaves no destination behind.
    EXPECT_EQ(test::fileNames(dir.path()), (std::vector<std::string>{"backup.json", "fifo", "folder", "layout.json"}));
}

TEST(AtomicFile, RemovesOnlyTheTemporariesThatNoWriteHolds) {
    TemporaryDirectory dir;
    const std::string prefix(AtomicFile::temporaryPrefix);
    // A temporary's name is the prefix, the file's name, a dash and a varying ending. The dash
    // belongs to the name passed to the cleanup.
    test::writeFile(dir / (prefix + "layout.json-a1B2c3"), "left by a crash");
    // The lock lasts as long as this handle, and it marks the temporary as one that is still being
    // written.
    auto held = test::writeLockedFile(dir / (prefix + "layout.json-d4E5f6"), "being written");
    test::writeFile(dir / (prefix + "usage.json-g7H8i9"), "another file's");
    test::writeFile(dir / "layout.json", "layout");

    // Only one of three goes: the second is locked, and the third belongs to usage.json, whose
    // name does not match.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.path(), "layout.json-"), 1u);
    EXPECT_EQ(test::fileNames(dir.path()),
              (std::vector<std::string>{prefix + "layout.json-d4E5f6", prefix + "usage.json-g7H8i9", "layout.json"}));
    // With the lock released, the same file counts as stale and the next call removes it.
    held.reset();
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.path(), "layout.json-"), 1u);
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir / "missing", "layout.json-"), 0u);
}

namespace {

// Passed to throughLinks, which uses it to tell from a target's content whether the target may be
// written.
bool isOurs(std::string_view bytes) { return bytes.starts_with("kestrane"); }

std::filesystem::file_type typeAt(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link shows up as a link and not as the kind of
    // its target. The tests below need this to see that a link was really replaced.
    return std::filesystem::symlink_status(path, ignored).type();
}

}  // namespace

TEST(AtomicFile, WritesThroughAChainOfLinksOnlyToTheUsersOwnFile) {
    TemporaryDirectory dir;
    std::filesystem::create_directories(dir / "a" / "b");
    test::writeFile(dir / "target", "kestrane settings");
    // The text b/second counts from the folder of the link, dir/a, and so leads to dir/a/b/second.
    // Taken from the working directory it would lead nowhere.
    std::filesystem::create_symlink("b/second", dir / "a" / "first");             // relative to its folder
    std::filesystem::create_symlink(dir / "target", dir / "a" / "b" / "second");  // absolute
    EXPECT_EQ(AtomicFile::throughLinks(dir / "a" / "first", isOurs, 1024).value(), dir / "target");
    EXPECT_EQ(AtomicFile::throughLinks(dir / "plain", isOurs, 1024).value(), dir / "plain");  // no link, absent
    test::writeFile(dir / "plain", "anything");
    // The content does not begin with the expected word, yet the path comes back: the predicate
    // matters only for what a link leads to.
    EXPECT_EQ(AtomicFile::throughLinks(dir / "plain", isOurs, 1024).value(), dir / "plain");
    // Too large to be ours: the link goes, the file stays.
    EXPECT_EQ(AtomicFile::throughLinks(dir / "a" / "first", isOurs, 8).value(), dir / "a" / "first");
}

// A link that is not plainly the user's own copy of the file is replaced itself: whatever it
// leads to keeps its content and kind.
TEST(AtomicFile, AnyOtherLinkIsReplacedAndWhatItLeadsToStays) {
    TemporaryDirectory dir;
    test::writeFile(dir / ".bashrc", "alias ll='ls -l'\n");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "elsewhere");
    struct Case {
        const char* what;
        std::filesystem::path target;
    };
    std::vector<Case> cases = {
        {"the user's other file", dir / ".bashrc"},
        {"a link that leads nowhere", dir / "elsewhere" / "new.desktop"},
        {"a FIFO", dir / "fifo"},
        {"a folder", dir / "elsewhere"},
        {"a circle of links", dir / "circle"},
    };
    // A device of our own, like /dev/null (root only): a fault here must never replace a
    // device of the system's.
    const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (device) cases.push_back({"a device", dir / "null"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto link = dir / "link";
        std::filesystem::remove(link);
        std::filesystem::create_symlink(c.target, link);
        // The path in the table only fills the field. The circle is made here, by a link whose
        // target is its own name.
        if (std::string(c.what) == "a circle of links") {
            std::filesystem::remove(link);
            std::filesystem::create_symlink("link", link);
        }
        const auto target = AtomicFile::throughLinks(link, isOurs, 1024);
        ASSERT_TRUE(target.hasValue()) << target.error().message();
        // Getting the link's own path back is the refusal: the write that follows replaces the
        // link and does not reach its target.
        EXPECT_EQ(*target, link);
        ASSERT_FALSE(AtomicFile::write(*target, "kestrane entry"));
        // A write that had followed the link would leave a symbolic link here.
        EXPECT_EQ(typeAt(link), std::filesystem::file_type::regular);
        EXPECT_EQ(test::readFile(link), "kestrane entry");
    }
    EXPECT_EQ(test::readFile(dir / ".bashrc"), "alias ll='ls -l'\n");
    EXPECT_EQ(typeAt(dir / "fifo"), std::filesystem::file_type::fifo);
    if (device) {
        EXPECT_EQ(typeAt(dir / "null"), std::filesystem::file_type::character);
    }
    // Two cases point here: the missing new.desktop was not created through its link, and nothing
    // was put into the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elsewhere"));
}

TEST(AtomicFile, AFileOfAnotherUserIsNeverWrittenThroughALink) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user (chown) needs root; CI runs as root";
    TemporaryDirectory dir;
    // The content passes isOurs and the size is below the limit, so the owner alone is left as the
    // reason to refuse.
    test::writeFile(dir / "theirs", "kestrane settings of another user");
    ASSERT_EQ(::chown((dir / "theirs").c_str(), 65534, 65534), 0);
    std::filesystem::create_symlink(dir / "theirs", dir / "link");
    EXPECT_EQ(AtomicFile::throughLinks(dir / "link", isOurs, 1024).value(), dir / "link");
}

TEST(AtomicFile, NothingButARegularFileOrALinkIsEverReplaced) {
    TemporaryDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(AtomicFile::write(dir / "fifo", "x"), std::errc::invalid_argument);
    EXPECT_EQ(AtomicFile::write(dir / "folder", "x"), std::errc::is_a_directory);
    // A path that is no link but names a FIFO gives an error, not the path, so the caller learns
    // of it before writing.
    EXPECT_EQ(AtomicFile::throughLinks(dir / "fifo", isOurs, 1024).error(), std::errc::invalid_argument);
    EXPECT_EQ(typeAt(dir / "fifo"), std::filesystem::file_type::fifo);
    // The refused writes left no temporary either.
    EXPECT_EQ(test::fileNames(dir.path()), (std::vector<std::string>{"fifo", "folder"}));
}
