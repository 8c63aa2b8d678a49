/*
 * Checks how a scratch folder is made and how it goes away again. Creation either yields an object
 * that owns the folder or an error, and the end of the block that holds the object is what
 * triggers removal, so the lines after such a block inspect what is left on disk. Each test works
 * under a TemporaryDirectory of its own, and links to files outside the scratch folder show how
 * far removal reaches.
 */
#include "foundation/ScratchFolder.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kestrane;
using kestrane::test::TemporaryDirectory;
namespace fs = std::filesystem;

TEST(ScratchFolder, IsPrivateFreshAndGoneAfterwards) {
    TemporaryDirectory dir;
    fs::path made;
    {
        const mode_t previous = ::umask(0);  // a lax umask must not open the folder up
        // The umask belongs to the whole process, so it is put back before the first ASSERT, which
        // could leave the test early.
        auto folder = ScratchFolder::create(dir / "missing/parent", "work");
        ::umask(previous);
        ASSERT_TRUE(folder) << folder.error().message();
        made = folder->path();
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // The mask 07777 takes in the set-ID and sticky bits too, so none of those may be set
        // either.
        EXPECT_EQ(info.st_mode & 07777, 0700u);

        // The same name again is refused, never reused.
        EXPECT_EQ(ScratchFolder::create(dir / "missing/parent", "work").error(), std::errc::file_exists);

        test::writeFile(made / "db", "x");
        test::writeFile(made / "nested/deeper/file", "y");
    }
    // symlink_status looks at the name itself, so even a dangling link left behind would count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
    EXPECT_TRUE(fs::exists(dir / "missing/parent"));
}

TEST(ScratchFolder, RefusesNamesThatAreNotOneComponent) {
    TemporaryDirectory dir;
    for (const char* name : {"", ".", "..", "a/b"}) {
        EXPECT_EQ(ScratchFolder::create(dir.path(), name).error(), std::errc::invalid_argument) << name;
    }
}

TEST(ScratchFolder, RemovalNeverFollowsLinks) {
    TemporaryDirectory dir;
    test::writeFile(dir / "outside/keep", "precious");
    test::writeFile(dir / "outside/sub/keep", "precious");
    {
        auto folder = ScratchFolder::create(dir.path(), "work");
        ASSERT_TRUE(folder);
        // Were removal to descend through this link, outside/keep would be deleted along with the
        // folder.
        fs::create_directory_symlink(dir / "outside", folder->path() / "linked-folder");
        fs::create_symlink(dir / "outside/keep", folder->path() / "linked-file");
        fs::create_directory(folder->path() / "sub");
        fs::create_directory_symlink(dir / "outside/sub", folder->path() / "sub/linked");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "work")));
    EXPECT_EQ(test::readFile(dir / "outside/keep"), "precious");
    EXPECT_EQ(test::readFile(dir / "outside/sub/keep"), "precious");

    // A link planted where the folder would go is neither reused nor followed.
    fs::create_directory_symlink(dir / "outside", dir / "planted");
    EXPECT_EQ(ScratchFolder::create(dir.path(), "planted").error(), std::errc::file_exists);
    // A false result means no error: the link itself is removed, while the folder it points to
    // keeps its contents.
    EXPECT_FALSE(ScratchFolder::removeTree(dir / "planted"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "planted")));
    EXPECT_EQ(test::readFile(dir / "outside/keep"), "precious");
}
