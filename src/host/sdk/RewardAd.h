#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/sdk/AdComponent.h"
#include "host/sdk/services/AdMediationService.h"

namespace host {

// Rewarded videos of the advertising mediation for the scripts. The service's events (and the
// message entry points of a native ad plug-in) may come from any thread; they only log, set
// the two flags and queue script callbacks, which run on the main thread.
class RewardAd : public AdComponent {
  public:
    RewardAd() : AdComponent("RewardAd") {}

    std::string adUnitId;
    std::string adPlacement = "soldier";
    AdCallback<void()> onAdLoaded;
    AdCallback<void(int32_t, std::string)> onAdFailedToLoad;
    AdCallback<void()> onAdShow;
    AdCallback<void()> onAdFailedToShow;
    AdCallback<void()> onAdComplete;    // settable; never called
    AdCallback<void(bool)> onAdClose;   // with whether the reward was earned
    AdCallback<void()> onEarnedReward;  // settable; never called

    // Subscribes the service's events, then resets the load flags when adUnitId is set.
    void Start() override;
    // The message entry points, by name, with a string argument.
    void OnMessage(std::string_view name, const std::any& value) override;

    bool IsLoaded();
    void Watch();
    void WatchWithScene(const std::string& sceneName);
    void CreateAndLoadRewardedAd();

    // A video became available / the reward was granted, since the last reset.
    bool AdLoaded() const { return adLoaded_; }
    bool EarnedReward() const { return earnedReward_; }

    // An ADRewardLoadFaild argument: "<code>_<message>"; the code 0 and the whole text when
    // it has no "_" or the part before the first "_" is not a decimal int.
    static std::pair<int32_t, std::string> ParseLoadFailure(const std::string& argument);

  private:
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const AdPlacementInfo& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);

    void ADRewardLoadSuccess(const std::string& msg);
    void ADRewardLoadFaild(const std::string& msg);
    void ADRewardOnReward(const std::string& msg);
    void ADRewardOnShow(const std::string& msg);
    void ADRewardOnComplete(const std::string& msg);
    void ADRewardOnClose(const std::string& msg);
    void ADRewardOnError(const std::string& msg);
    void ADRewardOnSkip(const std::string& msg);
    void ADRewardOnClick(const std::string& msg);
    void ADRewardOnStart(const std::string& msg);
    void ADRewardOnPageOpen(const std::string& msg);
    void ADRewardOnPageClose(const std::string& msg);
    void RealNameVerifiedSuccess(const std::string& msg);
    void RealNameVerifiedFail(const std::string& msg);

    void _Loaded();
    void _QueueClose();
    void _QueueFailedToShow();

    std::atomic<bool> adLoaded_{false};
    std::atomic<bool> earnedReward_{false};
};

}  // namespace host
