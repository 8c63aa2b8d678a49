/*
 * Checks who closes a descriptor as ownership moves, is released or ends with the scope, by asking
 * the kernel whether the raw number is still open.
 */
#include "foundation/FileDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

using namespace kestrane;

namespace {

// F_GETFD only reads the flags, so asking changes nothing, and it fails for a number that is not
// open.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

}  // namespace

TEST(FileDescriptor, ClosesWhatItOwnsOnceAndOnlyThat) {
    int raw = -1;
    {
        FileDescriptor fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(fd);
        raw = fd.get();
        FileDescriptor moved(std::move(fd));
        EXPECT_FALSE(fd);  // NOLINT(bugprone-use-after-move): a moved-from descriptor holds none
        EXPECT_EQ(moved.get(), raw);
        EXPECT_TRUE(isOpen(raw));
    }
    EXPECT_FALSE(isOpen(raw));

    FileDescriptor first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    FileDescriptor second(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int replaced = first.get();
    const int kept = second.get();
    // The assignment must close the descriptor that first held, or it would leak, and take over
    // the other without closing it.
    first = std::move(second);
    EXPECT_FALSE(isOpen(replaced));
    EXPECT_EQ(first.get(), kept);

    const int released = first.release();
    EXPECT_FALSE(first);
    // After release there is nothing to close, so the number stays open and the test must close it
    // itself.
    first.reset();
    EXPECT_TRUE(isOpen(released));
    ::close(released);
}

TEST(FileDescriptor, CloseReportsItsFailure) {
    FileDescriptor fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(fd.close());
    EXPECT_FALSE(fd);
    EXPECT_FALSE(fd.close());  // nothing held: nothing to fail

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[1]);
    // Nothing is opened in between, so the kernel has not given this number out again and closing
    // it must fail.
    FileDescriptor stale(ends[1]);  // already closed behind its back
    EXPECT_EQ(stale.close(), std::errc::bad_file_descriptor);
    ::close(ends[0]);
}
