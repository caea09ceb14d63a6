/*
 * Turns the mediation's events and the named messages of a native plug-in into script callbacks.
 * Both routes meet in _Loaded, _QueueClose and _QueueFailedToShow, so a script hears of these
 * outcomes the same way whichever route reported them. Service events arrive only after Start has
 * subscribed, while OnMessage needs no subscription. The flags adLoaded_ and earnedReward_ are set
 * on the reporting thread, and CreateAndLoadRewardedAd clears both.
 */
#include "host/sdk/RewardAd.h"

#include <charconv>
#include <unordered_map>

#include "engine/core/Log.h"
#include "host/sdk/SDKAccount.h"
#include "host/sdk/services/SdkServices.h"

namespace host {

void RewardAd::Start() {
    auto& events = SdkServices::Ads().Events();
    _Subscribe(events.rewardedVideoAdOpened, [this] { RewardedVideoAdOpenedEvent(); });
    _Subscribe(events.rewardedVideoAdClosed, [this] { RewardedVideoAdClosedEvent(); });
    _Subscribe(events.rewardedVideoAvailabilityChanged,
               [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    _Subscribe(events.rewardedVideoAdStarted, [this] { RewardedVideoAdStartedEvent(); });
    _Subscribe(events.rewardedVideoAdEnded, [this] { RewardedVideoAdEndedEvent(); });
    _Subscribe(events.rewardedVideoAdRewarded, [this](const AdPlacementInfo& placement) {
        RewardedVideoAdRewardedEvent(placement);
    });
    _Subscribe(events.rewardedVideoAdShowFailed,
               [this](const AdError& error) { RewardedVideoAdShowFailedEvent(error); });
    // Without an ad unit the flags keep their values; the subscriptions above are made either way.
    if (!adUnitId.empty()) CreateAndLoadRewardedAd();
}

bool RewardAd::IsLoaded() {
    // Asks the service rather than adLoaded_: that flag is not cleared when availability goes back
    // to false, so it can be true with nothing to show.
    return SdkServices::Ads().IsRewardedVideoAvailable();
}

void RewardAd::Watch() {
    SdkServices::Ads().ShowRewardedVideo(adPlacement);
}

void RewardAd::WatchWithScene(const std::string& /*sceneName*/) {
    Watch();
}

void RewardAd::CreateAndLoadRewardedAd() {
    // Requests nothing from the service, where rewarded videos become available on their own.
    // Clearing earnedReward_ keeps an earlier video's reward out of the next onAdClose. Call it
    // after that callback has run, because the callback reads the flag only then.
    adLoaded_ = false;
    earnedReward_ = false;
    engine::Log::Info("RewardAd.CreateAndLoadRewardedAd");
}

std::pair<int32_t, std::string> RewardAd::ParseLoadFailure(const std::string& argument) {
    size_t split = argument.find('_');
    if (split != std::string::npos) {
        int32_t code = 0;
        const char* end = argument.data() + split;
        auto [stop, ec] = std::from_chars(argument.data(), end, code);
        // Both checks are needed. "12_no_fill" gives {12, "no_fill"}, since only the first "_"
        // splits. "12a_x" parses 12 but stops before the "_", and "99999999999_x" overflows
        // int32_t, so both come back whole with the code 0.
        if (ec == std::errc() && stop == end) return {code, argument.substr(split + 1)};
    }
    return {0, argument};
}

// Service events.

void RewardAd::RewardedVideoAdOpenedEvent() {
    engine::Log::Info("RewardedVideoAdOpenedEvent");
    _Queue(onAdShow, [this] { onAdShow(); });
}

void RewardAd::RewardedVideoAdClosedEvent() {
    engine::Log::Info("RewardedVideoAdClosedEvent");
    _QueueClose();
}

void RewardAd::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::Log::Info("RewardedVideoAvailabilityChangedEvent {0}", available ? "True" : "False");
    // Only a change to available is passed on; a change to false is logged and leaves adLoaded_ as
    // it was.
    if (available) _Loaded();
}

void RewardAd::RewardedVideoAdStartedEvent() {
    engine::Log::Info("RewardedVideoAdStartedEvent");
}

void RewardAd::RewardedVideoAdEndedEvent() {
    engine::Log::Info("RewardedVideoAdEndedEvent");
}

void RewardAd::RewardedVideoAdRewardedEvent(const AdPlacementInfo& /*placement*/) {
    engine::Log::Info("RewardedVideoAdRewardedEvent");
    // Queues no callback of its own: the script learns of the reward from the argument of
    // onAdClose.
    earnedReward_ = true;
}

void RewardAd::RewardedVideoAdShowFailedEvent(const AdError& error) {
    engine::Log::Info("RewardedVideoAdShowFailedEvent {0}", error.description);
    _QueueFailedToShow();
}

// Message entry points.

void RewardAd::OnMessage(std::string_view name, const std::any& value) {
    using Entry = void (RewardAd::*)(const std::string&);
    // The string_view keys point at string literals, which live as long as the program, so the
    // static map never holds a dangling key.
    static const std::unordered_map<std::string_view, Entry> kEntries = {
        {"ADRewardLoadSuccess", &RewardAd::ADRewardLoadSuccess},
        {"ADRewardLoadFaild", &RewardAd::ADRewardLoadFaild},
        {"ADRewardOnReward", &RewardAd::ADRewardOnReward},
        {"ADRewardOnShow", &RewardAd::ADRewardOnShow},
        {"ADRewardOnComplete", &RewardAd::ADRewardOnComplete},
        {"ADRewardOnClose", &RewardAd::ADRewardOnClose},
        {"ADRewardOnError", &RewardAd::ADRewardOnError},
        {"ADRewardOnSkip", &RewardAd::ADRewardOnSkip},
        {"ADRewardOnClick", &RewardAd::ADRewardOnClick},
        {"ADRewardOnStart", &RewardAd::ADRewardOnStart},
        {"ADRewardOnPageOpen", &RewardAd::ADRewardOnPageOpen},
        {"ADRewardOnPageClose", &RewardAd::ADRewardOnPageClose},
        {"RealNameVerifiedSuccess", &RewardAd::RealNameVerifiedSuccess},
        {"RealNameVerifiedFail", &RewardAd::RealNameVerifiedFail},
    };
    auto entry = kEntries.find(name);
    // A name that is not in the table is ignored without a log line.
    if (entry == kEntries.end()) return;
    std::string text;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. A value of
    // another type, an empty one or a null C string therefore leaves the text empty, and the entry
    // still runs.
    if (const auto* s = std::any_cast<std::string>(&value)) text = *s;
    if (const auto* c = std::any_cast<const char*>(&value); c && *c) text = *c;
    (this->*entry->second)(text);
}

void RewardAd::ADRewardLoadSuccess(const std::string& /*msg*/) {
    engine::Log::Info("ADRewardLoadSuccess");
    _Loaded();
}

void RewardAd::ADRewardLoadFaild(const std::string& msg) {
    auto [code, message] = ParseLoadFailure(msg);
    // The code and the text are copied into the lambda because it runs after this function's
    // locals are gone.
    _Queue(onAdFailedToLoad,
           [this, code = code, message = message] { onAdFailedToLoad(code, message); });
}

void RewardAd::ADRewardOnReward(const std::string& /*msg*/) {
    engine::Log::Info("ADRewardOnReward");
    // Set before the close is queued, so the callback cannot run first and report false.
    earnedReward_ = true;
    _QueueClose();
}

void RewardAd::ADRewardOnShow(const std::string& /*msg*/) {
    engine::Log::Info("ADRewardOnShow");
    _QueueClose();
}

void RewardAd::ADRewardOnComplete(const std::string& /*msg*/) {
    engine::Log::Info("ADRewardOnComplete");
    _QueueClose();
}

void RewardAd::ADRewardOnClose(const std::string& /*msg*/) {
    engine::Log::Info("ADRewardOnClose");
    _QueueClose();
}

void RewardAd::ADRewardOnError(const std::string& /*msg*/) {
    _QueueFailedToShow();
}

void RewardAd::ADRewardOnSkip(const std::string& /*msg*/) {
    // A skip takes the failed-to-show route, so this message queues no onAdClose.
    _QueueFailedToShow();
}

void RewardAd::ADRewardOnClick(const std::string& /*msg*/) {}
void RewardAd::ADRewardOnStart(const std::string& /*msg*/) {}
void RewardAd::ADRewardOnPageOpen(const std::string& /*msg*/) {}
void RewardAd::ADRewardOnPageClose(const std::string& /*msg*/) {}

void RewardAd::RealNameVerifiedSuccess(const std::string& msg) {
    // Verification results share this message entry but touch no ad state. SDKAccount moves them
    // to the main thread, so they can be forwarded from the calling thread.
    SDKAccount::RealNameVerifiedSuccess(msg);
}

void RewardAd::RealNameVerifiedFail(const std::string& msg) {
    SDKAccount::RealNameVerifiedFail(msg);
}

void RewardAd::_Loaded() {
    // The flag changes at once on the reporting thread, so AdLoaded() can already be true before
    // onAdLoaded has run.
    adLoaded_ = true;
    _Queue(onAdLoaded, [this] { onAdLoaded(); });
}

void RewardAd::_QueueClose() {
    // The reward is read when the callback runs: one granted after the close still counts.
    _Queue(onAdClose, [this] { onAdClose(earnedReward_); });
}

void RewardAd::_QueueFailedToShow() {
    _Queue(onAdFailedToShow, [this] { onAdFailedToShow(); });
}

}  // namespace host
