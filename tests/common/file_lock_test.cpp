/*
 * Tests FileLock: one take of a lock file shuts out every later take of the same path until it is
 * released or destroyed, a moved-from lock holds nothing, and a path where no file can be made
 * gives no lock.
 */
#include "common/file_lock.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace hq::test {
namespace {

TEST(FileLock, ShutsOutEveryOtherLockUntilReleased) {
    TempFolder folder;
    const auto path = folder / "copy.lock";
    FileLock first = FileLock::take(path);
    ASSERT_TRUE(first.held());
    EXPECT_FALSE(FileLock::take(path).held()) << "a second lock while the first holds";

    // Moving hands the hold over without unlocking, so the path stays taken.
    FileLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(FileLock::take(path).held()) << "the lock moves, it is not let go";

    moved.release();
    EXPECT_TRUE(FileLock::take(path).held()) << "free again once released";
    {
        const FileLock scoped = FileLock::take(path);
        ASSERT_TRUE(scoped.held());
    }
    EXPECT_TRUE(FileLock::take(path).held()) << "released when it goes";
}

TEST(FileLock, HoldsNothingWhereNoFileCanBeMade) {
    TempFolder folder;
    EXPECT_FALSE(FileLock::take(folder / "no folder" / "copy.lock").held());
    EXPECT_FALSE(FileLock::take(folder.path()).held()) << "a folder";
}

} // namespace
} // namespace hq::test
