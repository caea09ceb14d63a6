#pragma once

#include <atomic>
#include <string>

#include "host/sdk/services/AdMediationService.h"
#include "host/sdk/services/TimedWorker.h"

namespace host {

// The desktop build's advertising mediation. It behaves as the real one does from the game's
// side, with every event raised from its own thread:
// - once started, a rewarded video becomes available after "sdk.ads.rewarded_delay" seconds,
//   and again that long after each video has closed;
// - a rewarded video plays for "sdk.ads.video_seconds": availability false, opened, started,
//   then ended, rewarded (unless "sdk.ads.reward" is false) and closed;
// - an interstitial loads in "sdk.ads.interstitial_delay" seconds (a load failure when
//   "sdk.ads.interstitial_fill" is false) and plays as long as a video: opened, show
//   succeeded, clicked (when "sdk.ads.interstitial_click" is true), closed;
// - showing what is not available fails with code 509.
// The timing settings are read when the mediation starts.
class DesktopAdMediation : public AdMediationService {
  public:
    static constexpr int32_t kNoAdsToShow = 509;
    static constexpr int32_t kNotStarted = 508;

    DesktopAdMediation() = default;

    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool isPaused) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    struct Timing {
        double rewardedDelay = 2.0;
        double videoSeconds = 3.0;
        double interstitialDelay = 1.0;
        bool reward = true;
        bool interstitialFill = true;
        bool interstitialClick = false;
    };
    // The timing settings, as Init reads them.
    static Timing ReadTiming();

  private:
    // The steps below run on the worker; each carries the timing of the call that led to it.
    void _MakeRewardedAvailableLater(const Timing& t);
    // Takes the one ad slot when `available` holds and nothing plays.
    bool _BeginShow(std::atomic<bool>& available);
    void _PlayRewardedVideo(const std::string& placementName, const Timing& t);
    void _FinishRewardedVideo(const std::string& placementName, const Timing& t);
    void _FinishInterstitialLoad(const Timing& t);
    void _PlayInterstitial(const Timing& t);

    Timing timing_;  // main thread
    std::atomic<bool> started_{false};
    std::atomic<bool> rewardedAvailable_{false};
    std::atomic<bool> interstitialReady_{false};
    bool playing_ = false;  // worker
    TimedWorker worker_{"DesktopAdMediation"};
};

}  // namespace host
