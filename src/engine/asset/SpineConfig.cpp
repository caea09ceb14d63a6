/*
 * Reads a config that does nothing but refer to animation data.
 */
#include "engine/asset/SpineConfig.h"

namespace engine {

const AssetType& SpineConfig::StaticType() {
    static const AssetType type{"SpineConfig", "SpineConfig", &Asset::StaticType()};
    return type;
}

std::shared_ptr<SpineConfig> SpineConfig::FromDocument(const nlohmann::json& document,
                                                       AssetContext& context) {
    auto config = std::make_shared<SpineConfig>();
    // Asked for as the base Asset, so this code doesn't restrict the data to one type.
    config->data = context.ReferenceField<Asset>(document, "data");
    return config;
}

}  // namespace engine
