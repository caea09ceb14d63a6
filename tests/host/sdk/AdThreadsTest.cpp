/*
 * Ad events raised on other threads must reach the game's listeners on the main thread, in the
 * order they came in. The first tests raise events by hand on a short-lived thread and check that
 * nothing is delivered until the game regains focus, runs frames or drains the callback queue. The
 * later tests swap in the desktop mediation, which raises events from a thread of its own, and run
 * frames until enough calls have arrived. Lua callbacks report through note(), and Calls() returns
 * those reports as strings such as "close true".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AdLuaFixture.h"
#include "host/sdk/GameSDK.h"
#include "host/sdk/services/DesktopAdMediation.h"
#include "support/Frames.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AdThreadsTest : public sdktest::AdLuaFixture {
  protected:
    // Leaves the engine paused and unfocused until ComeBack undoes both in reverse order. The
    // tests run no frames of their own around the pair, so held events have to be delivered by
    // ComeBack's notifications.
    void PauseBehindAnAd() {
        engine.SendApplicationPause(true);
        engine.SendApplicationFocus(false);
    }
    void ComeBack() {
        engine.SendApplicationFocus(true);
        engine.SendApplicationPause(false);
    }
    // Runs frames until `done` holds; false when that takes longer than a few seconds.
    ::testing::AssertionResult FramesUntil(const std::function<bool()>& done) {
        return support::RunFramesUntil(
            engine, done,
            {.wall = std::chrono::seconds(10), .pause = std::chrono::milliseconds(1)});
    }
};

TEST_F(AdThreadsTest, RewardedEventsWhilePausedReachTheScriptsWhenFocusReturns) {
    ASSERT_TRUE(Run(R"(
        ad.onAdShow = function() note("show") end
        ad.onAdClose = function(earned) note("close", tostring(earned)) end
    )"));
    PauseBehindAnAd();
    std::thread service([this] {
        auto& events = ads->Events();
        events.rewardedVideoAdOpened.Raise();
        events.rewardedVideoAdStarted.Raise();
        events.rewardedVideoAdEnded.Raise();
        // The reward comes before the close, which is why onAdClose gets true. Only show and close
        // have script callbacks here, so five events leave two notes.
        events.rewardedVideoAdRewarded.Raise({"soldier", "Reward", 1});
        events.rewardedVideoAdClosed.Raise();
    });
    // Joining first gives the empty check its meaning: every event has been raised by then, so
    // none is merely late.
    service.join();
    EXPECT_THAT(Calls(), IsEmpty());
    ComeBack();
    EXPECT_THAT(Calls(), ElementsAre("show", "close true"));
}

TEST_F(AdThreadsTest, InterstitialEventsWhilePausedRunInArrivalOrder) {
    // No lock guards this vector because the callbacks must run on the main thread. One that ran
    // on the raising thread would already show in the IsEmpty check.
    std::vector<std::string> calls;
    inter->onAdOpen = [&] { calls.push_back("open"); };
    inter->onAdShowSucceeded = [&] { calls.push_back("shown"); };
    inter->onAdClicked = [&] { calls.push_back("clicked"); };
    inter->onAdClose = [&] { calls.push_back("close"); };
    inter->onAdLoaded = [&] { calls.push_back("loaded"); };
    PauseBehindAnAd();
    std::thread([this] {
        auto& events = ads->Events();
        events.interstitialAdOpened.Raise();
        events.interstitialAdShowSucceeded.Raise();
        events.interstitialAdClicked.Raise();
        events.interstitialAdClosed.Raise();
        events.interstitialAdReady.Raise();
    }).join();
    EXPECT_THAT(calls, IsEmpty());
    ComeBack();
    EXPECT_THAT(calls, ElementsAre("open", "shown", "clicked", "close", "loaded"));
}

TEST_F(AdThreadsTest, EventsRacingTheFramesArriveInOrder) {
    ASSERT_TRUE(Run("inter.onAdFailedToLoad = function(text, code) note(code) end"));
    constexpr int kEvents = 300;
    std::thread service([this] {
        // Each event carries its index as the error code, so a lost, repeated or swapped event
        // gives a wrong string: event 17 must be the note "17" at index 17.
        for (int i = 0; i < kEvents; ++i)
            ads->Events().interstitialAdLoadFailed.Raise(host::AdError{i, "no fill"});
    });
    // Meanwhile scripts set callbacks and frames drain.
    ASSERT_TRUE(FramesUntil([&] {
        Run("ad.onAdShow = function() end");
        return Calls().size() == kEvents;
    }));
    service.join();
    auto calls = Calls();
    for (int i = 0; i < kEvents; ++i)
        ASSERT_EQ(calls[static_cast<size_t>(i)], std::to_string(i));
}

TEST_F(AdThreadsTest, RealNameResultsFromAnotherThreadReachTheTableOnTheMainThread) {
    ASSERT_TRUE(Run(R"(
        SDKAccount.Init({ on_real_name_verified_callback = function(self, ok, msg)
            note(tostring(ok), msg)
        end })
    )"));
    std::thread([this] {
        reward->OnMessage("RealNameVerifiedSuccess", std::string("adult"));
        reward->OnMessage("RealNameVerifiedFail", std::string("minor"));
    }).join();
    EXPECT_THAT(Calls(), IsEmpty());
    host::CallbackHelp::DoAction();
    EXPECT_THAT(Calls(), ElementsAre("true adult", "false minor"));
}

// The desktop mediation, on its own thread, with short timings.
class DesktopMediationTest : public AdThreadsTest {
  protected:
    DesktopMediationTest() {
        engine::Settings::Set("sdk.ads.app_key", "85a3f0c1");
        engine::Settings::Set("sdk.ads.rewarded_delay", "0.01");
        engine::Settings::Set("sdk.ads.video_seconds", "0.02");
        engine::Settings::Set("sdk.ads.interstitial_delay", "0.01");
        engine::Settings::Set("sdk.ads.interstitial_click", "true");
        // The desktop service has to be installed before MakeAds, so that the ad objects are made
        // while it is the current one.
        host::SdkServices::SetAds(desktop);
        MakeAds();
        subscription = desktop->Events().rewardedVideoAdOpened.Subscribe([this] {
            // This subscriber runs on whichever thread raises the event, so the set needs the
            // lock, here and where the test reads it.
            std::lock_guard lock(mutex);
            raisingThreads.insert(std::this_thread::get_id());
        });
        EXPECT_TRUE(Run(R"(
            ad.onAdLoaded = function() note("loaded") end
            ad.onAdShow = function() note("show") end
            ad.onAdClose = function(earned) note("close", tostring(earned)) end
            ad.onAdFailedToShow = function() note("failedToShow") end
            inter.onAdLoaded = function() note("i.loaded") end
            inter.onAdOpen = function() note("i.open") end
            inter.onAdShowSucceeded = function() note("i.shown") end
            inter.onAdClicked = function() note("i.clicked") end
            inter.onAdClose = function() note("i.close") end
            inter.onAdFailedToShow = function(text) note("i.failedToShow", text) end
        )"));
    }
    // Waits for at least n notes in total since the list was last emptied; the exact contents are
    // left to the caller's ElementsAre.
    bool Noted(size_t n) {
        return FramesUntil([&] { return Calls().size() >= n; });
    }

    std::shared_ptr<host::DesktopAdMediation> desktop =
        std::make_shared<host::DesktopAdMediation>();
    std::mutex mutex;
    std::set<std::thread::id> raisingThreads;
    // Declared last so that it is destroyed first, while the mutex and the set its callback uses
    // still exist.
    host::ServiceSubscription subscription;
};

TEST_F(DesktopMediationTest, RewardedVideosBecomeAvailablePlayAndComeBack) {
    Run("ad:Watch()");  // not started: nothing to show
    ASSERT_TRUE(Noted(1));
    host::GameSDK::InitIronSource();
    ASSERT_TRUE(Noted(2));
    EXPECT_TRUE(reward->IsLoaded());
    Run("ad:Watch()");
    // The counts add up: one failed show, one load, then show, close and the next video's load
    // make five.
    ASSERT_TRUE(Noted(5));
    EXPECT_THAT(Calls(), ElementsAre("failedToShow", "loaded", "show", "close true", "loaded"));
    EXPECT_TRUE(log.Contains("RewardedVideoAdStartedEvent"));
    EXPECT_TRUE(log.Contains("RewardedVideoAdEndedEvent"));
    std::lock_guard lock(mutex);
    ASSERT_EQ(raisingThreads.size(), 1u);
    EXPECT_NE(*raisingThreads.begin(), std::this_thread::get_id());
}

TEST_F(DesktopMediationTest, InterstitialsLoadOnRequestAndShowOnce) {
    host::GameSDK::InitIronSource();
    Run("inter:WatchInterstitialAd()");
    ASSERT_TRUE(Noted(2));  // the first rewarded video and the failed show, in either order
    // Emptying the Lua list restarts the count, so the two notes whose order is not fixed stay out
    // of the final comparison.
    Run("calls = {}; inter:LoadInterstitial()");
    ASSERT_TRUE(Noted(1));
    EXPECT_TRUE(inter->IsLoadedInterstitial());
    Run("inter:WatchInterstitialAd()");
    ASSERT_TRUE(Noted(5));
    EXPECT_FALSE(inter->IsLoadedInterstitial());
    EXPECT_THAT(Calls(), ElementsAre("i.loaded", "i.open", "i.shown", "i.clicked", "i.close"));

    engine::Settings::Set("sdk.ads.interstitial_fill", "false");
    // A second mediation, watched directly instead of through Lua. Its failure arrives on another
    // thread, hence the lock around codes.
    host::DesktopAdMediation unfilled;
    unfilled.Init("85a3f0c1");
    std::mutex m;
    std::vector<int32_t> codes;
    auto failed = unfilled.Events().interstitialAdLoadFailed.Subscribe([&](const host::AdError& e) {
        std::lock_guard lock(m);
        codes.push_back(e.code);
    });
    unfilled.LoadInterstitial();
    ASSERT_TRUE(FramesUntil([&] {
        std::lock_guard lock(m);
        return !codes.empty();
    }));
    EXPECT_THAT(codes, ElementsAre(host::DesktopAdMediation::kNoAdsToShow));
}

}  // namespace
