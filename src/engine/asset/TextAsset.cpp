/*
 * Gives raw file content its asset type; the content itself is stored unparsed.
 */
#include "engine/asset/TextAsset.h"

namespace engine {

const AssetType& TextAsset::StaticType() {
    static const AssetType type{"TextAsset", "Engine.TextAsset", &Asset::StaticType()};
    return type;
}

}  // namespace engine
