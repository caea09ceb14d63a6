/*
 * Builds an audio configuration from a JSON document, loading the clip it refers to through the
 * context.
 */
#include "engine/asset/AudioConfig.h"

namespace engine {

const AssetType& AudioConfig::StaticType() {
    static const AssetType type{"AudioConfig", "AudioConfig", &Asset::StaticType()};
    return type;
}

std::shared_ptr<AudioConfig> AudioConfig::FromDocument(const nlohmann::json& document,
                                                       AssetContext& context) {
    auto config = std::make_shared<AudioConfig>();
    // A missing or unresolved clip leaves this null and the configuration still loads; a value
    // that is not a string throws.
    config->clip = context.ReferenceField<AudioClip>(document, "clip");
    config->loop = DocumentField(document, "loop", false);
    config->volume = static_cast<VolumeType>(DocumentField<int32_t>(document, "volume", 0));
    return config;
}

}  // namespace engine
