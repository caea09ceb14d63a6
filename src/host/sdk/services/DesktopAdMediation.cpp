/*
 * Plays out an ad network's behaviour as timed steps on one worker. The game's calls read an
 * atomic flag or post a step that carries a copy of timing_, so the worker does not touch the main
 * thread's copy. Rewarded videos and interstitials share the one slot playing_, so showing either
 * during the other fails. A finished rewarded video schedules the next one, while an interstitial
 * has to be loaded again by request.
 */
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
    // The exchange tests and sets in one step, so a repeated Init neither rereads the settings nor
    // starts a second availability timer.
    if (started_.exchange(true)) {
        engine::Log::Warning("DesktopAdMediation: already started");
        return;
    }
    timing_ = ReadTiming();
    // The key is not logged: it identifies the game to the ad network.
    engine::Log::Info("DesktopAdMediation: started with an app key of {0} characters",
                      appKey.size());
    _MakeRewardedAvailableLater(timing_);
}

// The desktop network keeps its timers running while the game is paused.
void DesktopAdMediation::OnApplicationPause(bool) {}

bool DesktopAdMediation::IsRewardedVideoAvailable() {
    return rewardedAvailable_;
}

void DesktopAdMediation::ShowRewardedVideo(const std::string& placementName) {
    // Even with no delay the step goes through the worker: no event is raised inside the game's
    // call, and playing_ stays on one thread without being atomic.
    worker_.After(0, [this, placementName, t = timing_] { _PlayRewardedVideo(placementName, t); });
}

void DesktopAdMediation::LoadInterstitial() {
    worker_.After(timing_.interstitialDelay, [this, t = timing_] { _FinishInterstitialLoad(t); });
}

bool DesktopAdMediation::IsInterstitialReady() {
    return interstitialReady_;
}

void DesktopAdMediation::ShowInterstitial() {
    worker_.After(0, [this, t = timing_] { _PlayInterstitial(t); });
}

void DesktopAdMediation::_MakeRewardedAvailableLater(const Timing& t) {
    worker_.After(t.rewardedDelay, [this] {
        // Set before the event, so a listener that asks IsRewardedVideoAvailable gets true.
        rewardedAvailable_ = true;
        Events().rewardedVideoAvailabilityChanged.Raise(true);
    });
}

bool DesktopAdMediation::_BeginShow(std::atomic<bool>& available) {
    // playing_ is tested first, so a show refused during another ad does not use up the available
    // one. The exchange then takes that ad, and a second show finds nothing.
    if (playing_ || !available.exchange(false)) return false;
    playing_ = true;
    return true;
}

void DesktopAdMediation::_PlayRewardedVideo(const std::string& placementName, const Timing& t) {
    if (!_BeginShow(rewardedAvailable_)) {
        Events().rewardedVideoAdShowFailed.Raise(
            AdError{kNoAdsToShow, "Show Fail - No ads to show"});
        return;
    }
    Events().rewardedVideoAvailabilityChanged.Raise(false);
    Events().rewardedVideoAdOpened.Raise();
    Events().rewardedVideoAdStarted.Raise();
    worker_.After(t.videoSeconds,
                  [this, placementName, t] { _FinishRewardedVideo(placementName, t); });
}

void DesktopAdMediation::_FinishRewardedVideo(const std::string& placementName, const Timing& t) {
    playing_ = false;
    Events().rewardedVideoAdEnded.Raise();
    if (t.reward)
        Events().rewardedVideoAdRewarded.Raise(AdPlacementInfo{placementName, "Reward", 1});
    // Raised after the reward, so a listener that reads the reward on closing finds it granted.
    Events().rewardedVideoAdClosed.Raise();
    // The delay counts from the close. With the defaults, a video shown at 2 s closes at 5 s and
    // the next is available at 7 s.
    _MakeRewardedAvailableLater(t);
}

void DesktopAdMediation::_FinishInterstitialLoad(const Timing& t) {
    // Checked when the delay ends, not when the load was requested, so an Init made in between
    // still counts.
    if (!started_) {
        Events().interstitialAdLoadFailed.Raise(
            AdError{kNotStarted, "Load Fail - The mediation was not started"});
    } else if (!t.interstitialFill) {
        Events().interstitialAdLoadFailed.Raise(
            AdError{kNoAdsToShow, "Load Fail - No ads to show"});
    } else {
        interstitialReady_ = true;
        Events().interstitialAdReady.Raise();
    }
}

void DesktopAdMediation::_PlayInterstitial(const Timing& t) {
    if (!_BeginShow(interstitialReady_)) {
        Events().interstitialAdShowFailed.Raise(
            AdError{kNoAdsToShow, "Show Fail - No ads to show"});
        return;
    }
    Events().interstitialAdOpened.Raise();
    Events().interstitialAdShowSucceeded.Raise();
    if (t.interstitialClick) Events().interstitialAdClicked.Raise();
    // The slot stays taken for videoSeconds and is freed before the closed event goes out.
    worker_.After(t.videoSeconds, [this] {
        playing_ = false;
        Events().interstitialAdClosed.Raise();
    });
}

}  // namespace host
