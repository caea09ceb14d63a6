/*
 * Checks who closes a file descriptor and when, by asking the system whether the raw number is
 * still open after moves, Release, Reset, Close and the end of a scope.
 */
#include "engine/core/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

// F_GETFD changes nothing and fails for a number that isn't open, so it serves as a probe.
bool IsOpenFd(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

TEST(FileDescriptorTest, ClosesOnceWhereOwnershipEnds) {
    int raw = -1;
    {
        FileDescriptor first = FileDescriptor::Open("/dev/null", O_RDONLY);
        ASSERT_TRUE(first.IsOpen());
        raw = first.get();
        EXPECT_EQ(::fcntl(raw, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);

        FileDescriptor moved(std::move(first));
        EXPECT_FALSE(first.IsOpen());
        FileDescriptor assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned.get(), raw);
        EXPECT_TRUE(IsOpenFd(raw));
    }
    // The system hands out freed numbers again, so this holds only because nothing is opened
    // between the block's end and the check.
    EXPECT_FALSE(IsOpenFd(raw));
}

TEST(FileDescriptorTest, ReleaseKeepsItOpenAndResetClosesTheOldOne) {
    FileDescriptor fd = FileDescriptor::Open("/dev/null", O_RDONLY);
    int released = fd.Release();
    EXPECT_FALSE(fd.IsOpen());
    EXPECT_TRUE(IsOpenFd(released));

    // The released number goes back to an owner, so the next Reset has an old descriptor to close.
    fd.Reset(released);
    FileDescriptor other = FileDescriptor::Open("/dev/null", O_RDONLY);
    int kept = other.get();
    fd.Reset(other.Release());
    EXPECT_FALSE(IsOpenFd(released));
    EXPECT_EQ(fd.Close(), 0);
    EXPECT_FALSE(IsOpenFd(kept));
    // Closing an empty one does nothing and counts as success.
    EXPECT_EQ(fd.Close(), 0);
}

TEST(FileDescriptorTest, FailedOpenLeavesErrno) {
    FileDescriptor fd = FileDescriptor::Open("/nonexistent/larkspin", O_RDONLY);
    EXPECT_FALSE(fd.IsOpen());
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace engine
