/*
 * Binds the rewarded video component to Lua, so that a script can set the ad unit and placement,
 * show a video and hear the outcome. Methods and plain fields are chained on the class builder,
 * and AdCallbackField then adds the callback fields to that same builder.
 */
#include "host/sdk/RewardAdLua.h"

#include "host/script/ComponentClass.h"
#include "host/sdk/AdCallbackLua.h"
#include "host/sdk/RewardAd.h"

namespace host {

void RegisterRewardAd(lua::State& s) {
    auto c = ComponentClass<RewardAd>(s, "RewardAd", "Rewarded video ads.");
    c.Method("IsLoaded", &RewardAd::IsLoaded, "Whether a video is ready to show.")
        .Method("Watch", &RewardAd::Watch, "Shows the video at the placement.")
        .Method("WatchWithScene", &RewardAd::WatchWithScene,
                {"Shows the video, reporting the scene it is watched from.", {"sceneName"}})
        .Method("CreateAndLoadRewardedAd", &RewardAd::CreateAndLoadRewardedAd,
                "Starts loading a video.")
        .Field("adUnitId", &RewardAd::adUnitId, "The ad unit to load from.")
        .Field("adPlacement", &RewardAd::adPlacement, "The placement name shown with.");
    AdCallbackField(c, "onAdLoaded", &RewardAd::onAdLoaded, "Called when a video is ready.");
    AdCallbackField(c, "onAdFailedToLoad", &RewardAd::onAdFailedToLoad,
                    "Called with the error code and text when loading failed.");
    AdCallbackField(c, "onAdShow", &RewardAd::onAdShow, "Called when the video starts.");
    AdCallbackField(c, "onAdFailedToShow", &RewardAd::onAdFailedToShow,
                    "Called when the video could not show.");
    AdCallbackField(c, "onAdComplete", &RewardAd::onAdComplete, "Kept for scripts; never called.");
    // The argument is the reward flag as it stands when the callback runs. It stays true until
    // CreateAndLoadRewardedAd clears it, so a script showing several videos has to call that
    // between them.
    AdCallbackField(c, "onAdClose", &RewardAd::onAdClose,
                    "Called when the video closes, with whether the reward was earned.");
    AdCallbackField(c, "onEarnedReward", &RewardAd::onEarnedReward,
                    "Kept for scripts; never called.");
}

}  // namespace host
