#pragma once

#include <cstdint>
#include <memory>

#include "engine/asset/AudioConfig.h"
#include "engine/asset/Template.h"

namespace engine {

// A visual effect: the template its instances are made from, its sound, and how it plays.
class EffectConfig final : public Asset {
  public:
    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "EffectConfig", "prefab": path, "audio": path, "unscaleTime": bool,
    //  "sortingOrder": int}.
    static std::shared_ptr<EffectConfig> FromDocument(const nlohmann::json& document,
                                                      AssetContext& context);

    std::shared_ptr<Template> prefab;
    std::shared_ptr<AudioConfig> audio;
    bool unscaleTime = false;
    int32_t sortingOrder = 0;
};

}  // namespace engine
