#pragma once

#include <string>
#include <vector>

#include "host/sdk/services/AdMediationService.h"

namespace host {

// A mediation that tests drive: it records what the game asks and answers queries from its
// fields; tests raise its events (Events()) from any thread they like.
class FakeAdMediation : public AdMediationService {
  public:
    void Init(const std::string& appKey) override { appKeys.push_back(appKey); }
    void OnApplicationPause(bool isPaused) override { pauses.push_back(isPaused); }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo(const std::string& placementName) override {
        shownPlacements.push_back(placementName);
    }
    void LoadInterstitial() override { ++interstitialLoads; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialShows; }

    std::vector<std::string> appKeys;
    std::vector<bool> pauses;
    std::vector<std::string> shownPlacements;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    bool rewardedAvailable = false;
    bool interstitialReady = false;
};

}  // namespace host
