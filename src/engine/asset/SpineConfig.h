#pragma once

#include <memory>

#include "engine/asset/AssetContext.h"

namespace engine {

// Names the skeletal-animation data of a unit or tower.
class SpineConfig final : public Asset {
  public:
    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "SpineConfig", "data": path}, the data asked for as a `dataKind`: the skeleton
    // runtime registers the kind again with its skeleton data.
    static std::shared_ptr<SpineConfig> FromDocument(
        const nlohmann::json& document, AssetContext& context,
        const AssetType& dataKind = Asset::StaticType());

    AssetPtr data;
};

}  // namespace engine
