#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Time.h"
#include "host/boot/Coroutines.h"
#include "host/update/Updater.h"
#include "host/update/UpdaterHander.h"

namespace host {

struct UpdaterProbe {
    static float Average(int count, std::array<float, 10>& list, float speed) {
        return Updater::_CalDownloadAverage(count, 10, list, speed);
    }
    // One speed sample with `hander` as the registered handler.
    static std::string Sample(const std::shared_ptr<UpdaterHander>& hander) {
        // The handler is registered for this one sample and taken out again, so the static Updater
        // does not keep it after the test.
        Updater::SetUpdaterHander(hander);
        Updater::_SampleSpeed();
        Updater::SetUpdaterHander(nullptr);
        return hander->DownloadSpeedFormat;
    }
};

}  // namespace host

namespace {

using host::UpdaterHander;
using Result = UpdaterHander::ConfirmResult;
using State = UpdaterHander::ComfirmState;
using ::testing::ElementsAre;

// Frames on the fixed clock, and a wall clock that the test sets.
class SetWallClock : public engine::FixedStepClock {
  public:
    double WallTime() const override { return wall; }
    double wall = 0;
};

// An engine on SetWallClock.
struct WallSetEngine {
    std::unique_ptr<SetWallClock> owned = std::make_unique<SetWallClock>();
    SetWallClock& clock = *owned;
    engine::Engine engine{std::move(owned)};
};

class HanderTest : public ::testing::Test {
  protected:
    // Runs the question on the task host; `outcome` and `answeredAt` tell which callback ran.
    void Ask(State state) {
        // Stays "running" if neither callback runs, which is how the tests recognise an open or
        // broken-off question.
        outcome = "running";
        host::Coroutines::Run(hander->handleComfirm(
            state, [this] { Done("ok"); }, [this] { Done("cancel"); }));
    }
    void Done(const char* what) {
        outcome = what;
        answeredAt = engine::Time::frameCount();
    }

    WallSetEngine wallSet;
    engine::Engine& engine = wallSet.engine;
    SetWallClock& clock = wallSet.clock;
    std::shared_ptr<UpdaterHander> hander = std::make_shared<UpdaterHander>();
    std::string outcome;
    int64_t answeredAt = -1;
    std::vector<std::pair<std::string, int64_t>> asked;
};

TEST_F(HanderTest, ProgressReportSetsTheFieldsBeforeTheListenerRuns) {
    std::vector<std::string> seen;
    hander->onUpdateStageChanged = [&](host::Updater::UpdateStage stage) {
        seen.push_back(std::to_string(static_cast<int>(stage)) + " " +
                       std::to_string(hander->Progress) + " " + hander->LastInfo());
    };
    hander->handleProgressUI(host::Updater::UpdateStage::DownloadRes, 0.25f, "1.00M");
    EXPECT_THAT(seen, ElementsAre("5 0.250000 1.00M"));
    // Clear drops the listener, so the second report adds nothing to `seen`.
    hander->Clear();
    hander->handleProgressUI(host::Updater::UpdateStage::Finish, 0, "");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(HanderTest, AnswerGivenDuringTheCallRunsItsCallbackInThatFrame) {
    hander->onHandleComfirm = [&](const std::string& name) {
        asked.emplace_back(name, engine::Time::frameCount());
        hander->currentConfirmResult = Result::OK;
    };
    engine.RunFrame();
    Ask(State::DOWNLOAD_WITHOUT_WIFI);
    EXPECT_TRUE(asked.empty());  // one frame passes first
    engine.RunFrames(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "DOWNLOAD_WITHOUT_WIFI");
    EXPECT_EQ(outcome, "ok");
    // Equal frame numbers show that an answer set inside the call is used without waiting for
    // another frame.
    EXPECT_EQ(answeredAt, asked[0].second);
}

TEST_F(HanderTest, LateAnswerIsReadAtTheEndOfEachFrame) {
    hander->onHandleComfirm = [&](const std::string& name) {
        asked.emplace_back(name, engine::Time::frameCount());
    };
    Ask(State::RETRY_DOWNLOAD_FILE);
    engine.RunFrames(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "RETRY_DOWNLOAD_FILE");
    // Frames without an answer leave the question open; neither callback runs by default.
    engine.RunFrames(3);
    EXPECT_EQ(outcome, "running");
    hander->currentConfirmResult = Result::CANCEL;
    engine.RunFrame();
    EXPECT_EQ(outcome, "cancel");
}

TEST_F(HanderTest, BreakRunsNeitherCallbackAndOtherStatesAskNothing) {
    hander->onHandleComfirm = [&](const std::string& name) {
        asked.emplace_back(name, 0);
        hander->currentConfirmResult = Result::BREAK;
    };
    Ask(State::RETRY_DOWNLOAD_FILE);
    engine.RunFrames(5);
    EXPECT_EQ(outcome, "running");
    EXPECT_EQ(asked.size(), 1u);

    // A leftover OK must not answer the next question. The reset to NONE is visible before any
    // frame runs.
    hander->currentConfirmResult = Result::OK;
    Ask(State::UNKOWN);
    EXPECT_EQ(hander->currentConfirmResult, Result::NONE);
    engine.RunFrames(3);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(outcome, "running");
}

// With no function to ask, the question does not hang: OK is taken after one frame.
TEST_F(HanderTest, WithoutAConfirmationFunctionEveryQuestionIsOk) {
    Ask(State::RETRY_DOWNLOAD_FILE);
    EXPECT_EQ(outcome, "running");
    engine.RunFrame();
    EXPECT_EQ(outcome, "ok");
}

// Speeds are wall-clock speeds: headless frames on the fixed clock run much faster than their
// steps say, and the steps would turn 2 MB/s into a twentieth of it.
TEST_F(HanderTest, SpeedMeasurementOfAFileStartsFromWhatWasCountedBefore) {
    hander->SetTotalMegabyte(8);
    hander->Progress = 0.25f;
    engine.RunFrames(30);
    clock.wall = 3;
    hander->initFileDownloadInfo();
    EXPECT_FLOAT_EQ(hander->LastNodeProcess, 2.0f);
    EXPECT_FLOAT_EQ(hander->LastNodeTime, 3.0f);
    EXPECT_FLOAT_EQ(hander->TimeThreshold, 0.1f);
    EXPECT_EQ(hander->AverageCount, 0);
    EXPECT_EQ(hander->DownloadSpeedFormat, "");

    // Half a second later by the wall, ten seconds of fixed steps, the file brought 1 MB more:
    // 2 MB/s, one slot of ten.
    engine.RunFrames(600);
    clock.wall = 3.5;
    hander->Progress = 0.375f;
    EXPECT_EQ(host::UpdaterProbe::Sample(hander), "200.0KB/S");
    EXPECT_EQ(hander->AverageCount, 1);
    EXPECT_FLOAT_EQ(hander->LastNodeProcess, 3.0f);
    EXPECT_FLOAT_EQ(hander->LastNodeTime, 3.5f);
}

TEST(SpeedAverage, FixedWindowOfTenSlotsAndTheUnitAtOneMegabyte) {
    std::array<float, 10> slots{};
    EXPECT_FLOAT_EQ(host::UpdaterProbe::Average(0, slots, 2.5f), 0.25f);
    for (int i = 1; i < 10; ++i)
        host::UpdaterProbe::Average(i, slots, 2.5f);
    EXPECT_FLOAT_EQ(host::UpdaterProbe::Average(10, slots, 0.0f), 2.25f);  // slot 0 again

    WallSetEngine wallSet;
    wallSet.clock.wall = 10;
    auto hander = std::make_shared<UpdaterHander>();
    hander->SetTotalMegabyte(1);
    struct Case {
        float average;
        const char* shown;
    };
    for (auto c : {Case{0.25f, "250.0KB/S"}, Case{1.0f, "1.0MB/S"}, Case{3.26f, "3.3MB/S"}}) {
        hander->AverageList().fill(c.average);
        hander->AverageCount = 0;
        hander->LastNodeProcess = 0;
        hander->LastNodeTime = 9;
        hander->Progress = c.average;  // slot 0 is overwritten with the same speed
        EXPECT_EQ(host::UpdaterProbe::Sample(hander), c.shown);
    }
}

// A listener that detaches the handler while it runs (as the scripts do with Updater.Clear on
// their last stage) still runs to its end with its own captures.
TEST(UpdaterHanderListener, MayClearTheHandlerWhileItRuns) {
    auto hander = std::make_shared<host::UpdaterHander>();
    std::string seen;
    std::string label = "finished";
    // `label` is captured by value and lives inside the listener, so reading it after Clear fails
    // if Clear destroyed the running function. The handler is captured as a raw pointer because a
    // shared one would make it own itself through its listener.
    hander->onUpdateStageChanged = [&seen, label,
                                    hander = hander.get()](host::Updater::UpdateStage) {
        hander->Clear();
        seen = label;
    };
    hander->handleProgressUI(host::Updater::UpdateStage::Finish, 0, "");
    EXPECT_EQ(seen, "finished");
    EXPECT_FALSE(hander->onUpdateStageChanged);
}

}  // namespace
