#include "host/sdk/RewardAdLua.h"

#include "host/script/ComponentClass.h"
#include "host/sdk/AdCallbackLua.h"
#include "host/sdk/RewardAd.h"

namespace host {

void RegisterRewardAd(lua::State& s) {
    auto c = ComponentClass<RewardAd>(s, "RewardAd");
    c.Method("IsLoaded", &RewardAd::IsLoaded)
        .Method("Watch", &RewardAd::Watch)
        .Method("WatchWithScene", &RewardAd::WatchWithScene)
        .Method("CreateAndLoadRewardedAd", &RewardAd::CreateAndLoadRewardedAd)
        .Field("adUnitId", &RewardAd::adUnitId)
        .Field("adPlacement", &RewardAd::adPlacement);
    AdCallbackField(c, "onAdLoaded", &RewardAd::onAdLoaded);
    AdCallbackField(c, "onAdFailedToLoad", &RewardAd::onAdFailedToLoad);
    AdCallbackField(c, "onAdShow", &RewardAd::onAdShow);
    AdCallbackField(c, "onAdFailedToShow", &RewardAd::onAdFailedToShow);
    AdCallbackField(c, "onAdComplete", &RewardAd::onAdComplete);
    AdCallbackField(c, "onAdClose", &RewardAd::onAdClose);
    AdCallbackField(c, "onEarnedReward", &RewardAd::onEarnedReward);
}

}  // namespace host
