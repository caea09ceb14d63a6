/*
 * Connects the mediation service's interstitial events to the script callbacks and hands load,
 * readiness and show requests straight to the service. Start has to run before any callback can
 * arrive. From then on each event handler logs and calls _Queue, which drops the event when its
 * callback is unset; otherwise the action waits for a drain on the main thread.
 */
#include "host/sdk/InterstitialAd.h"

#include "engine/core/Log.h"
#include "host/sdk/services/SdkServices.h"

namespace host {

// The handlers capture this, so they rely on OnDestroy ending the subscriptions before the object
// goes away.
void InterstitialAd::Start() {
    auto& events = SdkServices::Ads().Events();
    _Subscribe(events.interstitialAdReady, [this] { InterstitialAdReadyEvent(); });
    _Subscribe(events.interstitialAdLoadFailed,
               [this](const AdError& error) { InterstitialAdLoadFailedEvent(error); });
    _Subscribe(events.interstitialAdShowSucceeded, [this] { InterstitialAdShowSucceededEvent(); });
    _Subscribe(events.interstitialAdShowFailed,
               [this](const AdError& error) { InterstitialAdShowFailedEvent(error); });
    _Subscribe(events.interstitialAdClicked, [this] { InterstitialAdClickedEvent(); });
    _Subscribe(events.interstitialAdOpened, [this] { InterstitialAdOpenedEvent(); });
    _Subscribe(events.interstitialAdClosed, [this] { InterstitialAdClosedEvent(); });
}

void InterstitialAd::LoadInterstitial() {
    SdkServices::Ads().LoadInterstitial();
}

// Asks the service each time; no loaded flag is kept here.
bool InterstitialAd::IsLoadedInterstitial() {
    return SdkServices::Ads().IsInterstitialReady();
}

void InterstitialAd::WatchInterstitialAd() {
    SdkServices::Ads().ShowInterstitial();
}

void InterstitialAd::InterstitialAdReadyEvent() {
    engine::Log::Info("InterstitialAdReadyEvent");
    _Queue(onAdLoaded, [this] { onAdLoaded(); });
}

void InterstitialAd::InterstitialAdLoadFailedEvent(const AdError& error) {
    engine::Log::Info("InterstitialAdLoadFailedEvent error:" + error.description);
    // The error is copied into the action, since the reference need not outlive the event. The
    // script gets the text first, then the code.
    _Queue(onAdFailedToLoad, [this, error] { onAdFailedToLoad(error.description, error.code); });
}

void InterstitialAd::InterstitialAdShowSucceededEvent() {
    engine::Log::Info("InterstitialAdShowSucceededEvent");
    _Queue(onAdShowSucceeded, [this] { onAdShowSucceeded(); });
}

void InterstitialAd::InterstitialAdShowFailedEvent(const AdError& error) {
    engine::Log::Info("InterstitialAdShowFailedEvent");
    // Unlike a load failure, only the text is passed on; the code is dropped.
    _Queue(onAdFailedToShow, [this, error] { onAdFailedToShow(error.description); });
}

void InterstitialAd::InterstitialAdClickedEvent() {
    engine::Log::Info("InterstitialAdClickedEvent");
    _Queue(onAdClicked, [this] { onAdClicked(); });
}

void InterstitialAd::InterstitialAdOpenedEvent() {
    engine::Log::Info("InterstitialAdOpenedEvent");
    _Queue(onAdOpen, [this] { onAdOpen(); });
}

void InterstitialAd::InterstitialAdClosedEvent() {
    engine::Log::Info("InterstitialAdClosedEvent");
    _Queue(onAdClose, [this] { onAdClose(); });
}

}  // namespace host
