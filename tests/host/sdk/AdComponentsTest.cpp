/*
 * Drives the two ad components with service events and named messages, and records which callbacks
 * run, with what arguments and when. An event only queues its callback; the queue is drained in
 * the next frame, or at once when focus returns. The tests therefore start the component, raise
 * events, check that `calls` is still empty, and then run a frame. The service, engine and log
 * come from SdkFixture, and the remaining tests cover direct requests to the service and the
 * parsing of load failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/core/GameObject.h"
#include "host/sdk/InterstitialAd.h"
#include "host/sdk/RewardAd.h"

namespace {

using host::AdError;
using host::RewardAd;
using testing::ElementsAre;
using testing::IsEmpty;

// A started ad component whose callbacks write what they receive into `calls`.
template <class Ad>
class AdFixture : public sdktest::SdkFixture {
  protected:
    // The component is added but not started, so a test can still set fields such as adUnitId, or
    // raise events too early, before it calls StartAd.
    AdFixture() {
        object = engine::GameObject::Create("Ads");
        ad = object->AddComponent<Ad>();
    }
    // The first frame runs the component's Start, which subscribes to the service. Events raised
    // before it are lost.
    void StartAd() { engine.RunFrames(1); }
    host::AdMediationEvents& events() { return ads->Events(); }

    engine::GameObject* object;
    Ad* ad;
    std::vector<std::string> calls;
};

class RewardAdTest : public AdFixture<RewardAd> {
  protected:
    // onAdComplete and onEarnedReward are set as well so that a call to them would show up: no
    // expected list in these tests contains "complete" or "earned".
    void SetAllCallbacks() {
        ad->onAdLoaded = [this] { calls.push_back("loaded"); };
        ad->onAdFailedToLoad = [this](int32_t code, std::string msg) {
            calls.push_back("failedToLoad " + std::to_string(code) + " " + msg);
        };
        ad->onAdShow = [this] { calls.push_back("show"); };
        ad->onAdFailedToShow = [this] { calls.push_back("failedToShow"); };
        ad->onAdClose = [this](bool earned) {
            calls.push_back(earned ? "close true" : "close false");
        };
        ad->onAdComplete = [this] { calls.push_back("complete"); };
        ad->onEarnedReward = [this] { calls.push_back("earned"); };
    }
};

TEST_F(RewardAdTest, ServiceEventsBecomeCallbacksOnTheNextFrameWithTheirLogLines) {
    StartAd();
    SetAllCallbacks();
    // Eight events lead to four callbacks. Availability false, started, ended and rewarded produce
    // only log lines, though the reward also turns the later close into "close true".
    events().rewardedVideoAvailabilityChanged.Raise(false);
    events().rewardedVideoAvailabilityChanged.Raise(true);
    events().rewardedVideoAdOpened.Raise();
    events().rewardedVideoAdStarted.Raise();
    events().rewardedVideoAdEnded.Raise();
    events().rewardedVideoAdRewarded.Raise({"soldier", "Reward", 1});
    events().rewardedVideoAdClosed.Raise();
    events().rewardedVideoAdShowFailed.Raise(AdError{509, "Show Fail - No ads to show"});
    EXPECT_THAT(calls, IsEmpty());
    // The loaded flag changes with the event itself, before the callback has run.
    EXPECT_TRUE(ad->AdLoaded());

    engine.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("loaded", "show", "close true", "failedToShow"));
    for (const char* line :
         {"RewardedVideoAvailabilityChangedEvent False",
          "RewardedVideoAvailabilityChangedEvent True", "RewardedVideoAdOpenedEvent",
          "RewardedVideoAdStartedEvent", "RewardedVideoAdEndedEvent",
          "RewardedVideoAdRewardedEvent", "RewardedVideoAdClosedEvent",
          "RewardedVideoAdShowFailedEvent Show Fail - No ads to show"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    }
    // A further frame adds nothing, so the first drain emptied the queue.
    engine.RunFrames(1);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(RewardAdTest, TheRewardIsReadWhenTheCloseCallbackRuns) {
    StartAd();
    SetAllCallbacks();
    // The close is raised before the reward and still reports true: the queued entry reads the
    // reward flag when it runs, not when it is queued. Services may deliver the two in either
    // order.
    events().rewardedVideoAdClosed.Raise();
    events().rewardedVideoAdRewarded.Raise({"soldier", "Reward", 1});
    engine.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("close true"));

    // It stays granted until the scripts reset it.
    events().rewardedVideoAdClosed.Raise();
    engine.RunFrames(1);
    // This clears the reward flag. The second close ran in the frame before it and still reports
    // true; the third is raised after it and reports false.
    ad->CreateAndLoadRewardedAd();
    events().rewardedVideoAdClosed.Raise();
    engine.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("close true", "close true", "close false"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RewardAd.CreateAndLoadRewardedAd"));
}

TEST_F(RewardAdTest, AnUnsetCallbackAtTheEventQueuesNothingEvenIfSetBeforeTheDrain) {
    StartAd();
    // Whether a callback is set is checked when the event arrives. Nothing is queued here, so
    // setting the callbacks one line later does not bring the close back.
    events().rewardedVideoAdClosed.Raise();
    SetAllCallbacks();
    engine.RunFrames(1);
    EXPECT_THAT(calls, IsEmpty());

    // A callback cleared after the event is skipped; the one set later is the one that runs.
    events().rewardedVideoAdOpened.Raise();
    events().rewardedVideoAdClosed.Raise();
    // The callback is looked up again when the entry runs. Both entries were queued with callbacks
    // in place, but the show is now empty and is skipped, while the close calls its replacement.
    ad->onAdShow = nullptr;
    ad->onAdClose = [this](bool) { calls.push_back("new close"); };
    engine.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("new close"));
}

TEST_F(RewardAdTest, ACallbackMayQueueAnotherThatRunsInTheSamePass) {
    StartAd();
    // Raising an event inside a callback adds to the queue that is being drained. The single frame
    // below has to run both, so the drain must pick up entries added while it works, and must not
    // hold a lock that Raise needs.
    ad->onAdShow = [this] {
        calls.push_back("show");
        events().rewardedVideoAdClosed.Raise();
    };
    ad->onAdClose = [this](bool) { calls.push_back("close"); };
    events().rewardedVideoAdOpened.Raise();
    engine.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("show", "close"));
}

TEST_F(RewardAdTest, StartSubscribesAndResetsTheFlagsOnlyWithAnAdUnit) {
    events().rewardedVideoAdOpened.Raise();  // before Start: nobody listens
    EXPECT_EQ(events().rewardedVideoAdOpened.HandlerCount(), 0u);
    // A non-empty ad unit makes Start call CreateAndLoadRewardedAd, which is counted through its
    // log line. Subscribing does not depend on it: the other tests start without a unit and still
    // receive events.
    ad->adUnitId = "unit-1";
    StartAd();
    EXPECT_EQ(events().rewardedVideoAdOpened.HandlerCount(), 1u);
    EXPECT_EQ(log.Count("RewardAd.CreateAndLoadRewardedAd"), 1u);

    // This component has no ad unit, so the count stays at 1 although its Start runs too.
    auto* other = engine::GameObject::Create("Other")->AddComponent<RewardAd>();
    engine.RunFrames(1);
    EXPECT_EQ(log.Count("RewardAd.CreateAndLoadRewardedAd"), 1u);

    // One component is destroyed directly and the other through its object. Both have to give up
    // their subscriptions by the end of the frame, or the service would keep handlers for
    // destroyed components.
    engine::Object::Destroy(other);
    engine::Object::Destroy(object);
    engine.RunFrames(1);
    EXPECT_EQ(events().rewardedVideoAdOpened.HandlerCount(), 0u);
}

TEST_F(RewardAdTest, QueriesAndShowsGoToTheService) {
    StartAd();
    // IsLoaded asks the service on each call, so it follows rewardedAvailable without an event.
    // AdLoaded, used above, follows the availability events instead.
    EXPECT_FALSE(ad->IsLoaded());
    ads->rewardedAvailable = true;
    EXPECT_TRUE(ad->IsLoaded());
    // With nothing set, the service receives the placement "soldier". WatchWithScene passes on
    // adPlacement, and the scene name "Battle" does not arrive as a placement.
    ad->Watch();
    ad->adPlacement = "shop";
    ad->WatchWithScene("Battle");
    EXPECT_THAT(ads->shownPlacements, ElementsAre("soldier", "shop"));
}

struct LoadFailureCase {
    const char* argument;
    int32_t code;
    const char* message;
};

TEST(RewardAdParse, LoadFailureArguments) {
    // The argument is split at its first underscore, and the part before it must be a whole int32
    // number. "7_a_b" gives 7 and "a_b". If that part is missing, has other characters as in
    // "3a_y", or is too large as in "99999999999_big", the code is 0 and the whole argument
    // becomes the message.
    constexpr LoadFailureCase cases[] = {
        {"3_no fill", 3, "no fill"},
        {"-2_timeout", -2, "timeout"},
        {"7_a_b", 7, "a_b"},  // the message keeps its own underscores
        {"12_", 12, ""},
        {"no fill", 0, "no fill"},
        {"x_y", 0, "x_y"},
        {"3a_y", 0, "3a_y"},
        {"_y", 0, "_y"},
        {"99999999999_big", 0, "99999999999_big"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        auto [code, message] = RewardAd::ParseLoadFailure(c.argument);
        EXPECT_EQ(code, c.code) << c.argument;
        EXPECT_EQ(message, c.message) << c.argument;
    }
}

struct MessageCase {
    const char* entry;
    const char* argument;
    std::vector<std::string> calls;
    const char* logLine;  // nullptr: none
};

TEST_F(RewardAdTest, MessageEntryPoints) {
    // The entry names are matched as spelled, "Faild" included. Only ADRewardOnReward grants the
    // reward, so it closes with true, while show, complete and close all report "close false". A
    // skip counts as a failed show, and the last five names have no visible effect.
    const MessageCase cases[] = {
        {"ADRewardLoadSuccess", "", {"loaded"}, "ADRewardLoadSuccess"},
        {"ADRewardLoadFaild", "3_no fill", {"failedToLoad 3 no fill"}, nullptr},
        {"ADRewardLoadFaild", "oops", {"failedToLoad 0 oops"}, nullptr},
        {"ADRewardOnReward", "", {"close true"}, "ADRewardOnReward"},
        {"ADRewardOnShow", "", {"close false"}, "ADRewardOnShow"},
        {"ADRewardOnComplete", "", {"close false"}, "ADRewardOnComplete"},
        {"ADRewardOnClose", "", {"close false"}, "ADRewardOnClose"},
        {"ADRewardOnError", "e", {"failedToShow"}, nullptr},
        {"ADRewardOnSkip", "", {"failedToShow"}, nullptr},
        {"ADRewardOnClick", "", {}, nullptr},
        {"ADRewardOnStart", "", {}, nullptr},
        {"ADRewardOnPageOpen", "", {}, nullptr},
        {"ADRewardOnPageClose", "", {}, nullptr},
        {"SomethingElse", "", {}, nullptr},
    };
    StartAd();
    SetAllCallbacks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Resets the reward flag, which would otherwise carry over from the ADRewardOnReward row
        // and turn the later closes true. The log is cleared after this call because the call
        // writes a line of its own.
        ad->CreateAndLoadRewardedAd();
        calls.clear();
        log.Clear();
        object->SendMessage(c.entry, std::string(c.argument));
        engine.RunFrames(1);
        EXPECT_EQ(calls, c.calls);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
        }
    }
}

// Interstitials

class InterstitialAdTest : public AdFixture<host::InterstitialAd> {
  protected:
    void SetAllCallbacks() {
        ad->onAdLoaded = [this] { calls.push_back("loaded"); };
        // The text comes first and the code second, the reverse of RewardAd's callback.
        ad->onAdFailedToLoad = [this](std::string text, int32_t code) {
            calls.push_back("failedToLoad " + text + " " + std::to_string(code));
        };
        ad->onAdOpen = [this] { calls.push_back("open"); };
        ad->onAdFailedToShow = [this](std::string text) {
            calls.push_back("failedToShow " + text);
        };
        ad->onAdShowSucceeded = [this] { calls.push_back("shown"); };
        ad->onAdClose = [this] { calls.push_back("close"); };
        ad->onAdClicked = [this] { calls.push_back("clicked"); };
    }
};

TEST_F(InterstitialAdTest, EventsBecomeCallbacksInArrivalOrderWithTheirLogLines) {
    StartAd();
    SetAllCallbacks();
    // The load failure passes on both parts, so 509 ends up behind the text. The show failure at
    // the end passes on its text alone, and 520 does not reach the callback.
    events().interstitialAdLoadFailed.Raise(AdError{509, "Load Fail - No ads to show"});
    events().interstitialAdReady.Raise();
    events().interstitialAdOpened.Raise();
    events().interstitialAdShowSucceeded.Raise();
    events().interstitialAdClicked.Raise();
    events().interstitialAdClosed.Raise();
    events().interstitialAdShowFailed.Raise(AdError{520, "Show Fail - expired"});
    EXPECT_THAT(calls, IsEmpty());
    engine.RunFrames(1);
    EXPECT_THAT(
        calls, ElementsAre("failedToLoad Load Fail - No ads to show 509", "loaded", "open", "shown",
                           "clicked", "close", "failedToShow Show Fail - expired"));
    for (const char* line : {"InterstitialAdLoadFailedEvent error:Load Fail - No ads to show",
                             "InterstitialAdReadyEvent", "InterstitialAdOpenedEvent",
                             "InterstitialAdShowSucceededEvent", "InterstitialAdClickedEvent",
                             "InterstitialAdClosedEvent", "InterstitialAdShowFailedEvent"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    }
}

TEST_F(InterstitialAdTest, RequestsGoToTheServiceWithoutChecks) {
    StartAd();
    EXPECT_FALSE(ad->IsLoadedInterstitial());
    // The show counter below reaches 1 from this call alone. Interstitial shows carry no
    // placement, so shownPlacements stays empty.
    ad->WatchInterstitialAd();  // not ready: forwarded all the same
    ad->LoadInterstitial();
    ads->interstitialReady = true;
    EXPECT_TRUE(ad->IsLoadedInterstitial());
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_EQ(ads->interstitialLoads, 1);
    EXPECT_THAT(ads->shownPlacements, IsEmpty());
}

TEST_F(InterstitialAdTest, FocusReturningDrainsAtOnce) {
    StartAd();
    SetAllCallbacks();
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    events().interstitialAdOpened.Raise();
    events().interstitialAdClosed.Raise();
    EXPECT_THAT(calls, IsEmpty());
    // No frame runs between the events and the check, and the pause is never lifted, so it is the
    // focus event alone that drains the queue here.
    engine.SendApplicationFocus(true);
    EXPECT_THAT(calls, ElementsAre("open", "close"));
}

}  // namespace
