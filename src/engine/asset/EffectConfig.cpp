/*
 * Reads a visual effect from JSON: its template and sound become references through the
 * AssetContext, while the playback settings are plain values.
 */
#include "engine/asset/EffectConfig.h"

namespace engine {

const AssetType& EffectConfig::StaticType() {
    static const AssetType type{"EffectConfig", "EffectConfig", &Asset::StaticType()};
    return type;
}

std::shared_ptr<EffectConfig> EffectConfig::FromDocument(const nlohmann::json& document,
                                                         AssetContext& context) {
    auto config = std::make_shared<EffectConfig>();
    config->prefab = context.ReferenceField<Template>(document, "prefab");
    config->audio = context.ReferenceField<AudioConfig>(document, "audio");
    // The fallbacks here repeat the member defaults in the header; change both together.
    config->unscaleTime = DocumentField(document, "unscaleTime", false);
    config->sortingOrder = DocumentField<int32_t>(document, "sortingOrder", 0);
    return config;
}

}  // namespace engine
