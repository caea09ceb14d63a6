/*
 * Turns a projectile's JSON document into an asset whose effect and sound references are looked up
 * by the AssetContext. The references are independent of each other, so their order doesn't
 * matter, and the config only holds them: nothing is instantiated or played here.
 */
#include "engine/asset/BulletConfig.h"

namespace engine {

const AssetType& BulletConfig::StaticType() {
    // Made on the first call and shared by later ones, so its address can identify the type.
    static const AssetType type{"BulletConfig", "BulletConfig", &Asset::StaticType()};
    return type;
}

std::shared_ptr<BulletConfig> BulletConfig::FromDocument(const nlohmann::json& document,
                                                         AssetContext& context) {
    auto config = std::make_shared<BulletConfig>();
    config->fireEffectPrefab = context.ReferenceField<Template>(document, "fireEffectPrefab");
    config->flyEffectPrefab = context.ReferenceField<Template>(document, "flyEffectPrefab");
    config->hitEffectPrefab = context.ReferenceField<Template>(document, "hitEffectPrefab");
    config->fireAudio = context.ReferenceField<AudioConfig>(document, "fireAudio");
    config->flyAudio = context.ReferenceField<AudioConfig>(document, "flyAudio");
    config->hitAudio = context.ReferenceField<AudioConfig>(document, "hitAudio");
    return config;
}

}  // namespace engine
