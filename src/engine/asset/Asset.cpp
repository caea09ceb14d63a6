/*
 * Gives the base behaviour of assets: As matches the asset's own kind, and Part finds nothing
 * unless a subclass overrides it.
 */
#include "engine/asset/Asset.h"

namespace engine {

const AssetType& Asset::StaticType() {
    static const AssetType type{"Asset", "Engine.Asset", nullptr};
    return type;
}

std::shared_ptr<Asset> Asset::As(const AssetType& type) {
    return Type().Is(type) ? shared_from_this() : nullptr;
}

std::shared_ptr<Asset> Asset::Part(std::string_view, const AssetType&) {
    return nullptr;
}

}  // namespace engine
