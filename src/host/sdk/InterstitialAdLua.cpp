#include "host/sdk/InterstitialAdLua.h"

#include "host/script/ComponentClass.h"
#include "host/sdk/AdCallbackLua.h"
#include "host/sdk/InterstitialAd.h"

namespace host {

void RegisterInterstitialAd(lua::State& s) {
    auto c = ComponentClass<InterstitialAd>(s, "InterstitialAd");
    c.Method("WatchInterstitialAd", &InterstitialAd::WatchInterstitialAd)
        .Method("IsLoadedInterstitial", &InterstitialAd::IsLoadedInterstitial)
        .Method("LoadInterstitial", &InterstitialAd::LoadInterstitial);
    AdCallbackField(c, "onAdLoaded", &InterstitialAd::onAdLoaded);
    AdCallbackField(c, "onAdFailedToLoad", &InterstitialAd::onAdFailedToLoad);
    AdCallbackField(c, "onAdOpen", &InterstitialAd::onAdOpen);
    AdCallbackField(c, "onAdFailedToShow", &InterstitialAd::onAdFailedToShow);
    AdCallbackField(c, "onAdShowSucceeded", &InterstitialAd::onAdShowSucceeded);
    AdCallbackField(c, "onAdClose", &InterstitialAd::onAdClose);
    AdCallbackField(c, "onAdClicked", &InterstitialAd::onAdClicked);
    c.Field("adUnitId", &InterstitialAd::adUnitId)
        .Field("adPlacement", &InterstitialAd::adPlacement);
}

}  // namespace host
