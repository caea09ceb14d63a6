/*
 * Exposes the interstitial ad component to Lua: methods to load, check and show an ad, and
 * callback fields for what happens to it. A script sets the fields, asks for a load, and shows the
 * ad once it is ready.
 */
#include "host/sdk/InterstitialAdLua.h"

#include "host/script/ComponentClass.h"
#include "host/sdk/AdCallbackLua.h"
#include "host/sdk/InterstitialAd.h"

namespace host {

void RegisterInterstitialAd(lua::State& s) {
    auto c =
        ComponentClass<InterstitialAd>(s, "InterstitialAd", "Full-screen ads without a reward.");
    // Nothing loads by itself, so LoadInterstitial comes first; a show without a ready ad is
    // answered with a failure.
    c.Method("WatchInterstitialAd", &InterstitialAd::WatchInterstitialAd,
             "Shows the loaded ad at the placement.")
        .Method("IsLoadedInterstitial", &InterstitialAd::IsLoadedInterstitial,
                "Whether an ad is ready to show.")
        .Method("LoadInterstitial", &InterstitialAd::LoadInterstitial, "Starts loading an ad.");
    // Assigning nil clears the field, and later events then queue nothing for it. An action
    // already queued calls whatever function the field holds when it runs.
    AdCallbackField(c, "onAdLoaded", &InterstitialAd::onAdLoaded, "Called when an ad is ready.");
    AdCallbackField(c, "onAdFailedToLoad", &InterstitialAd::onAdFailedToLoad,
                    "Called with the error text and code when loading failed.");
    AdCallbackField(c, "onAdOpen", &InterstitialAd::onAdOpen, "Called when the ad opens.");
    AdCallbackField(c, "onAdFailedToShow", &InterstitialAd::onAdFailedToShow,
                    "Called with the error text when the ad could not show.");
    AdCallbackField(c, "onAdShowSucceeded", &InterstitialAd::onAdShowSucceeded,
                    "Called when the ad is on screen.");
    AdCallbackField(c, "onAdClose", &InterstitialAd::onAdClose, "Called when the ad closes.");
    AdCallbackField(c, "onAdClicked", &InterstitialAd::onAdClicked,
                    "Called when the player taps the ad.");
    c.Field("adUnitId", &InterstitialAd::adUnitId, "The ad unit to load from.")
        .Field("adPlacement", &InterstitialAd::adPlacement, "The placement name shown with.");
}

}  // namespace host
