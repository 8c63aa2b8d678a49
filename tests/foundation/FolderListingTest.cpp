/*
 * Lists temporary folders holding files, links, pipes and subfolders, and compares the names and
 * types found. The raw listing gives hidden names too, from a path or from an open descriptor. The
 * visible listing filters and sorts, and its entries then go to the folder check together with the
 * path they came from. That check follows links, which is why the last test surrounds it with
 * links to kernel folders and other devices.
 */
#include "foundation/FolderListing.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// A folder gives its entries in no fixed order, so they are sorted before comparing. Pairs compare
// by name first, and names are unique within a folder.
std::vector<std::pair<std::string, FolderListing::Type>> sorted(std::vector<FolderListing::Entry> entries) {
    std::vector<std::pair<std::string, FolderListing::Type>> list;
    for (auto& entry : entries) list.emplace_back(std::move(entry.name), entry.type);
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

TEST(FolderListing, ListsEveryEntryButDotAndDotDotWithItsType) {
    test::TemporaryDirectory dir;
    test::writeFile(dir / "file", "x");
    test::writeFile(dir / ".hidden", "x");
    fs::create_directory(dir / "folder");
    // A relative target is resolved from the folder that holds the link, so this leads to the file
    // beside it.
    fs::create_symlink("file", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    using Type = FolderListing::Type;
    const auto entries = FolderListing::entries(dir.path());
    ASSERT_TRUE(entries);
    // tmpfs and ext4 tell the type; a file system that does not says `unknown`.
    auto expected = std::vector<std::pair<std::string, Type>>{{".hidden", Type::regular},
                                                              {"fifo", Type::other},
                                                              {"file", Type::regular},
                                                              {"folder", Type::directory},
                                                              {"link", Type::link}};
    auto listed = sorted(*entries);
    for (auto& [name, type] : listed) {
        // One untold type skips the rest of the test, the descriptor checks below included.
        if (type == Type::unknown) GTEST_SKIP() << "this file system does not tell entry types";
    }
    EXPECT_EQ(listed, expected);

    // An open folder lists the same, and stays open and readable again.
    const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(sorted(FolderListing::entries(fd).value()), expected);
    // Reading a folder moves the position that belongs to the descriptor. Unless the listing
    // starts from the beginning each time, this second call would come back empty.
    EXPECT_EQ(sorted(FolderListing::entries(fd).value()), expected);
    // Closing succeeds only if the listing has left the caller's descriptor open.
    EXPECT_EQ(::close(fd), 0);
}

TEST(FolderListing, NothingForWhatCannotBeListed) {
    test::TemporaryDirectory dir;
    test::writeFile(dir / "file", "x");
    // Cleared so that an error left by earlier calls cannot pass for the one expected below.
    errno = 0;
    EXPECT_EQ(FolderListing::entries(dir / "missing"), std::nullopt);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(FolderListing::entries(dir / "file"), std::nullopt);
    EXPECT_EQ(errno, ENOTDIR);
    // Joining an empty name adds a trailing slash, and the folder still lists its single file.
    EXPECT_TRUE(FolderListing::entries(dir.path() / "")->size() == 1);
    EXPECT_EQ(FolderListing::entries(-1), std::nullopt);
}

TEST(FolderListing, AWalkSeesVisibleTextNamesInOrderAndFollowsLinksToFolders) {
    test::TemporaryDirectory dir;
    // The last name starts with the byte FF, which cannot occur in UTF-8, so it is the one that is
    // not text.
    for (const char* name : {"b", "A", "a", ".hidden", "\xFF-not-text"}) test::writeFile(dir / name, "x");
    fs::create_directory(dir / "folder");
    fs::create_directory_symlink("folder", dir / "to-folder");
    fs::create_symlink("b", dir / "to-file");
    fs::create_symlink("missing", dir / "dangling");

    std::vector<std::string> names;
    std::vector<std::string> folders;
    const auto entries = FolderListing::visibleEntries(dir.path());
    ASSERT_TRUE(entries);
    for (const auto& entry : *entries) {
        names.push_back(entry.name);
        if (FolderListing::isFolder(dir.path(), entry)) folders.push_back(entry.name);
    }
    // The order is by byte, with "A" (0x41) before "a" (0x61). The dangling link is listed as
    // well, since a name needs no working target to be visible.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b", "dangling", "folder", "to-file", "to-folder"}));
    // Of the three links only the one that leads to a folder counts as one.
    EXPECT_EQ(folders, (std::vector<std::string>{"folder", "to-folder"}));
    EXPECT_EQ(FolderListing::visibleEntries(dir / "missing"), std::nullopt);
    // An entry whose type the file system does not tell is looked at.
    EXPECT_TRUE(FolderListing::isFolder(dir.path(), {"folder", FolderListing::Type::unknown}));
    EXPECT_FALSE(FolderListing::isFolder(dir.path(), {"b", FolderListing::Type::unknown}));
}

// An applications folder may hold links to anywhere: a walk over it never follows one into the
// kernel's folders (other processes' files, devices) nor to another device.
TEST(FolderListing, AWalkIsNotLedIntoTheKernelsFoldersNorToAnotherDevice) {
    test::TemporaryDirectory dir;
    fs::create_directory(dir / "here");
    fs::create_directory_symlink(dir / "here", dir / "to-here");
    const std::vector<std::pair<std::string, std::string>> kernel{
        {"proc", "/proc"}, {"self", "/proc/self"}, {"sys", "/sys"}, {"dev", "/dev"}, {"shm", "/dev/shm"}};
    for (const auto& [name, target] : kernel) {
        // Links are made only to the folders this machine has.
        if (fs::is_directory(target)) fs::create_directory_symlink(target, dir / name);
    }
    for (const auto& [name, target] : kernel) {
        // The test follows the link, so this skips the names for which none was made above.
        if (!fs::exists(dir / name)) continue;
        EXPECT_FALSE(FolderListing::isFolder(dir.path(), {name, FolderListing::Type::link})) << target;
        // An untold type must not open a way round the refusal that a link meets.
        EXPECT_FALSE(FolderListing::isFolder(dir.path(), {name, FolderListing::Type::unknown})) << target;
    }
    EXPECT_TRUE(FolderListing::isFolder(dir.path(), {"here", FolderListing::Type::directory}));
    // A link that stays on the same device is followed, so the refusals above are not a refusal of
    // links as such.
    EXPECT_TRUE(FolderListing::isFolder(dir.path(), {"to-here", FolderListing::Type::link}));

    // Another device, where this machine has one that is no kernel folder.
    struct stat own {};
    ASSERT_EQ(::stat(dir.path().c_str(), &own), 0);
    for (const char* other : {"/run", "/tmp", "/", "/boot", "/home"}) {
        struct stat info {};
        // Passes over places that are absent or share the device of the temporary folder. If none
        // remains, nothing is checked here.
        if (::stat(other, &info) != 0 || info.st_dev == own.st_dev) continue;
        fs::create_directory_symlink(other, dir / "elsewhere");
        EXPECT_FALSE(FolderListing::isFolder(dir.path(), {"elsewhere", FolderListing::Type::link})) << other;
        // One other device is enough, and the link's name can be made only once.
        break;
    }
}
