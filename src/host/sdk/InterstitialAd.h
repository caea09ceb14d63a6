#pragma once

#include <cstdint>
#include <string>

#include "host/sdk/AdComponent.h"
#include "host/sdk/services/AdMediationService.h"

namespace host {

// Interstitial (full-screen, non-rewarded) ads of the advertising mediation for the scripts.
// Loaded only on the scripts' request. The service's events may come from any thread; they
// only log and queue script callbacks, which run on the main thread.
class InterstitialAd : public AdComponent {
  public:
    InterstitialAd() : AdComponent("InterstitialAd") {}

    AdCallback<void()> onAdLoaded;
    AdCallback<void(std::string, int32_t)> onAdFailedToLoad;  // (error text, error code)
    AdCallback<void()> onAdOpen;
    AdCallback<void(std::string)> onAdFailedToShow;  // with the error text
    AdCallback<void()> onAdShowSucceeded;
    AdCallback<void()> onAdClose;
    AdCallback<void()> onAdClicked;
    std::string adUnitId;                 // not used
    std::string adPlacement = "soldier";  // not used: interstitials show without a placement

    // Subscribes the service's events.
    void Start() override;

    void LoadInterstitial();
    bool IsLoadedInterstitial();
    // Forwarded as it is: the service answers a show without a ready ad with a failure.
    void WatchInterstitialAd();

  private:
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
};

}  // namespace host
