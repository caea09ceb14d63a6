#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetContext.h"
#include "engine/asset/Template.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class MapLineType : int32_t { Land = 0, Air = 1, LandBranch = 2 };

// One map: its scene, its paths as lists of points, and where towers can stand.
class MapData final : public Asset {
  public:
    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "MapData", "foundation": path, "foundationLock": path, "sceneName": text,
    //  "scenePath": text, "landLine": [[x, y, z], ...], "landBranchLine", "airLine",
    //  "towerGroup"}.
    static std::shared_ptr<MapData> FromDocument(const nlohmann::json& document,
                                                 AssetContext& context);

    std::shared_ptr<Template> foundation;
    std::shared_ptr<Template> foundationLock;
    std::string sceneName;
    std::string scenePath;
    std::vector<Vector3> landLine;
    std::vector<Vector3> landBranchLine;
    std::vector<Vector3> airLine;
    std::vector<Vector3> towerGroup;
};

}  // namespace engine
