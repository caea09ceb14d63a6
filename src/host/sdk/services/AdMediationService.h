#pragma once

#include <cstdint>
#include <string>

#include "host/sdk/services/ServiceEvent.h"

namespace host {

// A failure the advertising mediation reports: its code and its text.
struct AdError {
    int32_t code = 0;
    std::string description;
};

// The placement a rewarded video was shown for, with the reward it grants.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    int32_t rewardAmount = 0;
};

// What the mediation tells the game. It raises these on threads of its own, also while the
// game is paused behind a full-screen ad.
struct AdMediationEvents {
    ServiceEvent<> rewardedVideoAdOpened;
    ServiceEvent<> rewardedVideoAdClosed;
    ServiceEvent<bool> rewardedVideoAvailabilityChanged;
    ServiceEvent<> rewardedVideoAdStarted;
    ServiceEvent<> rewardedVideoAdEnded;
    ServiceEvent<AdPlacementInfo> rewardedVideoAdRewarded;
    ServiceEvent<AdError> rewardedVideoAdShowFailed;

    ServiceEvent<> interstitialAdReady;
    ServiceEvent<AdError> interstitialAdLoadFailed;
    ServiceEvent<> interstitialAdShowSucceeded;
    ServiceEvent<AdError> interstitialAdShowFailed;
    ServiceEvent<> interstitialAdClicked;
    ServiceEvent<> interstitialAdOpened;
    ServiceEvent<> interstitialAdClosed;
};

// The advertising mediation: started once with the game's app key; rewarded videos become
// available on their own, interstitials load on request. The game calls it on the main thread;
// it answers through its events, never inside a call the game makes.
class AdMediationService {
  public:
    virtual ~AdMediationService() = default;

    virtual void Init(const std::string& appKey) = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    AdMediationEvents& Events() { return events_; }

  private:
    AdMediationEvents events_;
};

}  // namespace host
