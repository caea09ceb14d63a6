#include "host/sdk/services/DesktopAdMediation.h"

#include "engine/core/Log.h"
#include "host/sdk/services/ServiceSettings.h"

namespace host {

DesktopAdMediation::Timing DesktopAdMediation::ReadTiming() {
    Timing t;
    t.rewardedDelay = ServiceSettings::Seconds("sdk.ads.rewarded_delay", t.rewardedDelay);
    t.videoSeconds = ServiceSettings::Seconds("sdk.ads.video_seconds", t.videoSeconds);
    t.interstitialDelay =
        ServiceSettings::Seconds("sdk.ads.interstitial_delay", t.interstitialDelay);
    t.reward = ServiceSettings::Flag("sdk.ads.reward", t.reward);
    t.interstitialFill = ServiceSettings::Flag("sdk.ads.interstitial_fill", t.interstitialFill);
    t.interstitialClick = ServiceSettings::Flag("sdk.ads.interstitial_click", t.interstitialClick);
    return t;
}

void DesktopAdMediation::Init(const std::string& appKey) {
    if (started_.exchange(true)) {
        engine::Log::Warning("DesktopAdMediation: already started");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        timing_ = ReadTiming();
    }
    // The key is not logged: it identifies the game to the ad network.
    engine::Log::Info("DesktopAdMediation: started with an app key of {0} characters",
                      appKey.size());
    _MakeRewardedAvailableLater();
}

void DesktopAdMediation::OnApplicationPause(bool isPaused) {
    paused_ = isPaused;
}

bool DesktopAdMediation::IsRewardedVideoAvailable() {
    return rewardedAvailable_;
}

void DesktopAdMediation::ShowRewardedVideo(const std::string& placementName) {
    worker_.After(0, [this, placementName] { _PlayRewardedVideo(placementName); });
}

void DesktopAdMediation::LoadInterstitial() {
    double delay;
    {
        std::lock_guard lock(mutex_);
        delay = timing_.interstitialDelay;
    }
    worker_.After(delay, [this] { _FinishInterstitialLoad(); });
}

bool DesktopAdMediation::IsInterstitialReady() {
    return interstitialReady_;
}

void DesktopAdMediation::ShowInterstitial() {
    worker_.After(0, [this] { _PlayInterstitial(); });
}

void DesktopAdMediation::_MakeRewardedAvailableLater() {
    double delay;
    {
        std::lock_guard lock(mutex_);
        delay = timing_.rewardedDelay;
    }
    worker_.After(delay, [this] {
        rewardedAvailable_ = true;
        Events().rewardedVideoAvailabilityChanged.Raise(true);
    });
}

void DesktopAdMediation::_PlayRewardedVideo(const std::string& placementName) {
    double seconds = 0;
    bool play = false;
    {
        std::lock_guard lock(mutex_);
        play = !playing_ && rewardedAvailable_;
        playing_ = playing_ || play;
        seconds = timing_.videoSeconds;
    }
    if (!play) {
        Events().rewardedVideoAdShowFailed.Raise(
            AdError{kNoAdsToShow, "Show Fail - No ads to show"});
        return;
    }
    rewardedAvailable_ = false;
    Events().rewardedVideoAvailabilityChanged.Raise(false);
    Events().rewardedVideoAdOpened.Raise();
    Events().rewardedVideoAdStarted.Raise();
    worker_.After(seconds, [this, placementName] { _FinishRewardedVideo(placementName); });
}

void DesktopAdMediation::_FinishRewardedVideo(const std::string& placementName) {
    bool reward;
    {
        std::lock_guard lock(mutex_);
        reward = timing_.reward;
        playing_ = false;
    }
    Events().rewardedVideoAdEnded.Raise();
    if (reward) Events().rewardedVideoAdRewarded.Raise(AdPlacementInfo{placementName, "Reward", 1});
    Events().rewardedVideoAdClosed.Raise();
    _MakeRewardedAvailableLater();
}

void DesktopAdMediation::_FinishInterstitialLoad() {
    bool fill;
    {
        std::lock_guard lock(mutex_);
        fill = timing_.interstitialFill;
    }
    if (!started_) {
        Events().interstitialAdLoadFailed.Raise(
            AdError{kNotStarted, "Load Fail - The mediation was not started"});
    } else if (!fill) {
        Events().interstitialAdLoadFailed.Raise(
            AdError{kNoAdsToShow, "Load Fail - No ads to show"});
    } else {
        interstitialReady_ = true;
        Events().interstitialAdReady.Raise();
    }
}

void DesktopAdMediation::_PlayInterstitial() {
    double seconds = 0;
    bool click = false;
    bool play = false;
    {
        std::lock_guard lock(mutex_);
        play = !playing_ && interstitialReady_;
        playing_ = playing_ || play;
        seconds = timing_.videoSeconds;
        click = timing_.interstitialClick;
    }
    if (!play) {
        Events().interstitialAdShowFailed.Raise(
            AdError{kNoAdsToShow, "Show Fail - No ads to show"});
        return;
    }
    interstitialReady_ = false;
    Events().interstitialAdOpened.Raise();
    Events().interstitialAdShowSucceeded.Raise();
    if (click) Events().interstitialAdClicked.Raise();
    worker_.After(seconds, [this] {
        {
            std::lock_guard lock(mutex_);
            playing_ = false;
        }
        Events().interstitialAdClosed.Raise();
    });
}

}  // namespace host
