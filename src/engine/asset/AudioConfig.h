#pragma once

#include <cstdint>
#include <memory>

#include "engine/asset/AssetContext.h"
#include "engine/asset/AudioClip.h"

namespace engine {

// A sound as the game registers it: the clip, whether it loops, and its volume class.
class AudioConfig final : public Asset {
  public:
    enum class VolumeType : int32_t { NORMAL = 0, MINOR = 1, FREQUENT = 2, END = 3 };

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "AudioConfig", "clip": path, "loop": bool, "volume": 0..2}.
    static std::shared_ptr<AudioConfig> FromDocument(const nlohmann::json& document,
                                                     AssetContext& context);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    VolumeType volume = VolumeType::NORMAL;
};

}  // namespace engine
