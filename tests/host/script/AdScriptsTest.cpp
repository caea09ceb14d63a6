/*
 * Checks which ad callbacks reach a Lua script, and in what order. The parameterised test writes
 * settings for the desktop advertising service, runs the ads script, steps frames until the script
 * sets a global flag, then checks the list the script kept and the captured log. The scene test
 * puts a fake behind the same components, builds them from scene JSON and raises an event by hand.
 * Settings and SDK services are reached through static calls, so the fixture clears them around
 * each test.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ScriptHost.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "host/sdk/AdComponentTypes.h"
#include "host/sdk/GameSDK.h"
#include "host/sdk/services/SdkServices.h"
#include "lua/Globals.h"
#include "support/Frames.h"
#include "support/TempFolder.h"
#include "tests/host/sdk/FakeAdMediation.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Scripts that own ad components, with the desktop advertising service (or a fake) behind them.
class AdScripts : public scripttest::ScriptHost {
  protected:
    // The folder member is built before this body runs, so its path is ready for SetFolders.
    // Clearing first keeps settings left by an earlier test from shaping this one.
    AdScripts() {
        engine::Settings::Clear();
        host::SdkServices::Reset();
        engine::Application::SetFolders(folder.Path(), folder.Path());
    }
    // Runs before the folder and the ScriptHost base are destroyed, so the services go while the
    // engine and the Lua state still exist.
    ~AdScripts() override {
        host::SdkServices::Reset();
        engine::Settings::Clear();
    }

    // Runs frames until the script sets `done` (the desktop service answers on its own thread).
    ::testing::AssertionResult RunUntilDone() {
        // Until the script creates the flag, GetGlobal has no value and value_or(false) keeps the
        // loop going. The pause leaves time for the service's thread.
        return support::RunFramesUntil(
            engine, [this] { return lua::GetGlobal<bool>(state, "done").value_or(false); },
            {.wall = std::chrono::seconds(20), .pause = std::chrono::milliseconds(1)},
            "the script setting done");
    }
    std::vector<std::string> Seen() {
        return lua::GetGlobal<std::vector<std::string>>(state, "seen")
            .value_or(std::vector<std::string>{"<none>"});
    }
    // Lines holding the fragments come in this order (others may come between).
    bool LoggedInOrder(const std::vector<std::string>& fragments) const {
        auto lines = log.Lines();
        auto at = lines.begin();
        for (const std::string& fragment : fragments) {
            // Each search starts where the last one stopped, so a fragment found only earlier in
            // the log makes the result false.
            at = std::find_if(at, lines.end(), [&](const engine::LogLine& line) {
                return line.text.find(fragment) != std::string::npos;
            });
            if (at == lines.end()) return false;
        }
        return true;
    }

    support::TempFolder folder;
};

struct SequenceCase {
    const char* name;
    bool answers;  // the desktop service rewards, fills interstitial loads and reports a click
    // Only the part after the five entries both cases share: 5 + 8 entries for Answered, 5 + 4 for
    // Refused.
    std::vector<std::string> seen;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class AdSequences : public AdScripts, public testing::WithParamInterface<SequenceCase> {};

TEST_P(AdSequences, ReachTheCallbacksInOrder) {
    const SequenceCase& c = GetParam();
    const char* answer = c.answers ? "true" : "false";
    for (const char* key : {"sdk.ads.rewarded_delay", "sdk.ads.interstitial_delay"})
        engine::Settings::Set(key, "0");
    engine::Settings::Set("sdk.ads.video_seconds", "0.2");
    engine::Settings::Set("sdk.ads.app_key", "0a1b2c3d");
    for (const char* key :
         {"sdk.ads.reward", "sdk.ads.interstitial_fill", "sdk.ads.interstitial_click"})
        engine::Settings::Set(key, answer);

    ASSERT_TRUE(RunScript("ads"));
    engine.RunFrames(1);  // the components start: they subscribe to the service
    // Comes after the frame above, so the components are already subscribed when initialisation
    // sets off events.
    host::GameSDK::InitIronSource();
    ASSERT_TRUE(RunUntilDone()) << testing::PrintToString(Seen());

    std::vector<std::string> expected = {"reward failedToLoad integer 3 no fill",
                                         "reward failedToLoad integer 3 a_b", "reward loaded true",
                                         "reward show", "reward failedToShow 0"};
    expected.insert(expected.end(), c.seen.begin(), c.seen.end());
    EXPECT_THAT(Seen(), ElementsAreArray(expected));
    std::vector<std::string> rewardedEvents = {
        "RewardedVideoAvailabilityChangedEvent True", "RewardedVideoAdOpenedEvent",
        "RewardedVideoAdStartedEvent", "RewardedVideoAdEndedEvent"};
    // LoggedInOrder lets extra lines pass, so for Refused it is the "reward close false" entry in
    // seen that shows no reward was given.
    if (c.answers) rewardedEvents.push_back("RewardedVideoAdRewardedEvent");
    rewardedEvents.push_back("RewardedVideoAdClosedEvent");
    EXPECT_TRUE(LoggedInOrder(rewardedEvents));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_TRUE(StackIsEmpty());
}

const SequenceCase kSequences[] = {
    {"Answered",
     true,
     {"reward close true", "reward loaded true", "inter loaded true", "inter open", "inter shown",
      "inter clicked", "inter close", "inter failedToShow Show Fail - No ads to show"}},
    {"Refused",
     false,
     {"reward close false", "reward loaded true",
      "inter failedToLoad Load Fail - No ads to show integer 509",
      "inter failedToShow Show Fail - No ads to show"}},
};

INSTANTIATE_TEST_SUITE_P(Desktop, AdSequences, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdScripts, ASceneCarriesTheComponentsWithTheirFields) {
    auto ads = std::make_shared<host::FakeAdMediation>();
    host::SdkServices::SetAds(ads);
    host::RegisterAdComponentTypes();
    std::filesystem::create_directories(folder / "builtin");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // LoadScene reads it. Broken gives a number for a text field, which must cost it the
    // component.
    std::ofstream(folder / "builtin" / "shop.scene") << R"({"type": "Scene", "objects": [
        {"name": "Ads", "components": [
            {"type": "RewardAd", "fields": {"adUnitId": "unit-7", "adPlacement": "shop"}},
            {"type": "InterstitialAd", "fields": {"adUnitId": "inter-1"}}]},
        {"name": "Broken", "components": [{"type": "RewardAd", "fields": {"adPlacement": 5}}]}]})";

    ASSERT_TRUE(Run("Engine.SceneManager.LoadScene('shop')"));
    engine.RunFrames(2);
    // The scene leaves out the interstitial's adPlacement, so "soldier" is the default showing
    // through. The callback assigns shown without local, which makes it a global the test can read
    // later.
    ASSERT_TRUE(Run(R"(
        local holder = Engine.GameObject.Find("Ads")
        local reward, inter = holder:GetComponent(RewardAd), holder:GetComponent(InterstitialAd)
        assert(reward.adUnitId == "unit-7" and reward.adPlacement == "shop")
        assert(inter.adUnitId == "inter-1" and inter.adPlacement == "soldier")
        assert(Engine.GameObject.Find("Broken"):GetComponent(RewardAd) == nil)
        reward.onAdShow = function() shown = true end
        reward:Watch()
        inter:LoadInterstitial()
    )"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "component 'RewardAd' on 'Broken': \"adPlacement\" has the wrong type"));
    EXPECT_THAT(ads->shownPlacements, ElementsAre("shop"));
    EXPECT_EQ(ads->interstitialLoads, 1);
    // Started with its unit set, and subscribed: an event reaches the script.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "RewardAd.CreateAndLoadRewardedAd"));
    ads->Events().rewardedVideoAdOpened.Raise();
    engine.RunFrames(1);
    EXPECT_EQ(lua::GetGlobal<bool>(state, "shown"), true);
}

}  // namespace
