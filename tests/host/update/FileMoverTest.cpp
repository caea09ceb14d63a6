/*
 * Checks that downloads handed to a file mover end up under their final names, that a missing one
 * is reported by name, and that destroying the mover also completes its work. The fixture writes
 * "<i>.temp" files into a temporary folder and queues them; the tests then call Finish, poll until
 * the mover is idle, and compare contents.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "fixtures/FixtureTree.h"
#include "host/update/FileMover.h"
#include "support/TempFolder.h"

namespace update_test {
namespace {

namespace fs = std::filesystem;
using host::FileMover;

// Gives up after ten seconds, so a mover that stays busy yields false instead of an endless loop.
// The final Busy call decides the result.
bool WaitIdle(const FileMover& mover) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mover.Busy() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !mover.Busy();
}

class FileMoverTest : public ::testing::Test {
  protected:
    // Writes `count` downloads "<i>.temp" and moves each to "<i>".
    void MoveFiles(FileMover& mover, int count, size_t size) {
        for (int i = 0; i < count; ++i) {
            fs::path full = root / std::to_string(i);
            fs::path temp = full;
            temp += ".temp";
            // The letter follows the index, so swapped neighbours are noticed: file 1 is all 'b',
            // and so is file 27, as letters repeat after 26.
            fixtures::WriteFile(temp, std::string(size, static_cast<char>('a' + i % 26)));
            mover.Move(fmt::format("file{}", i), temp, full);
        }
    }
    void ExpectPlaced(int count, size_t size) {
        for (int i = 0; i < count; ++i) {
            fs::path full = root / std::to_string(i);
            ASSERT_EQ(fixtures::ReadFile(full), std::string(size, static_cast<char>('a' + i % 26)))
                << full;
            EXPECT_FALSE(fs::exists(full.string() + ".temp"));
        }
    }

    support::TempFolder root;
};

// Many small files and a few that pass the commit size: all land by Finish, nothing is left over.
TEST_F(FileMoverTest, EveryMovedFileIsInPlaceOnceFinishIsDone) {
    for (auto [count, size] : {std::pair{600, size_t{100}}, std::pair{2, size_t{17 << 20}}}) {
        SCOPED_TRACE(count);
        FileMover mover;
        MoveFiles(mover, count, size);
        mover.Finish();
        ASSERT_TRUE(WaitIdle(mover));
        ExpectPlaced(count, size);
        EXPECT_TRUE(mover.TakeFailures().empty());
        // The second round reuses the names 0 and 1, so the first round's files are cleared away
        // first.
        for (int i = 0; i < count; ++i)
            fs::remove(root / std::to_string(i));
    }
}

TEST_F(FileMoverTest, AMissingDownloadIsAFailureUnderItsNameAndTheOthersStillLand) {
    FileMover mover;
    MoveFiles(mover, 3, 10);
    mover.Move("lost", root / "lost.temp", root / "lost");
    mover.Finish();
    ASSERT_TRUE(WaitIdle(mover));
    ExpectPlaced(3, 10);
    auto failures = mover.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].name, "lost");
    EXPECT_THAT(failures[0].reason, ::testing::HasSubstr("lost.temp"));
    EXPECT_TRUE(mover.TakeFailures().empty());  // given once
    EXPECT_FALSE(fs::exists(root / "lost"));
}

TEST_F(FileMoverTest, DestroyingTheMoverCommitsWhatWasMoved) {
    {
        // The inner scope ends the mover without Finish or a wait, so its destructor must have
        // placed all five files before the check.
        FileMover mover;
        MoveFiles(mover, 5, 1000);
    }
    ExpectPlaced(5, 1000);
}

}  // namespace
}  // namespace update_test
