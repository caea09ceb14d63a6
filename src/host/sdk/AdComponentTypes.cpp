#include "host/sdk/AdComponentTypes.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/asset/ComponentRegistry.h"
#include "host/sdk/InterstitialAd.h"
#include "host/sdk/RewardAd.h"

namespace host {

namespace {

std::optional<std::string> StringField(const nlohmann::json& fields, std::string_view key) {
    if (!fields.contains(key)) return std::nullopt;
    return engine::DocumentField<std::string>(fields, key, {});
}

// The fields are read before the component is added, so one of the wrong type leaves no half-set
// component behind; they are set before it starts, as RewardAd reads adUnitId in Start.
template <class Ad>
void RegisterAd(const char* typeName) {
    engine::ComponentRegistry::Register(
        typeName, [](engine::GameObject& object, const nlohmann::json& fields) {
            std::optional<std::string> adUnitId = StringField(fields, "adUnitId");
            std::optional<std::string> adPlacement = StringField(fields, "adPlacement");
            Ad* ad = object.AddComponent<Ad>();
            if (adUnitId) ad->adUnitId = *adUnitId;
            if (adPlacement) ad->adPlacement = *adPlacement;
        });
}

}  // namespace

void RegisterAdComponentTypes() {
    RegisterAd<RewardAd>("RewardAd");
    RegisterAd<InterstitialAd>("InterstitialAd");
}

}  // namespace host
