#pragma once

#include <memory>

#include "engine/asset/AssetContext.h"

namespace engine {

// Names the skeletal-animation data of a unit or tower.
class SpineConfig final : public Asset {
  public:
    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "SpineConfig", "data": path}.
    static std::shared_ptr<SpineConfig> FromDocument(const nlohmann::json& document,
                                                     AssetContext& context);

    AssetPtr data;
};

}  // namespace engine
