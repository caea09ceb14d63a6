#pragma once

#include <memory>

#include "engine/asset/AudioConfig.h"
#include "engine/asset/Template.h"

namespace engine {

// A projectile: the templates of its fire, flight and hit effects and their sounds.
class BulletConfig final : public Asset {
  public:
    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "BulletConfig", "fireEffectPrefab": path, ..., "hitAudio": path}.
    static std::shared_ptr<BulletConfig> FromDocument(const nlohmann::json& document,
                                                      AssetContext& context);

    std::shared_ptr<Template> fireEffectPrefab;
    std::shared_ptr<Template> flyEffectPrefab;
    std::shared_ptr<Template> hitEffectPrefab;
    std::shared_ptr<AudioConfig> fireAudio;
    std::shared_ptr<AudioConfig> flyAudio;
    std::shared_ptr<AudioConfig> hitAudio;
};

}  // namespace engine
