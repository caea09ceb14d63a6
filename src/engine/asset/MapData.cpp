/*
 * Reads a map document into template references, scene texts and four point lists. The lists share
 * one reader, so they follow the same format and fail in the same way: one malformed point throws
 * and no map is made.
 */
#include "engine/asset/MapData.h"

namespace engine {

namespace {

// Keeps the points in document order. The fallback is an empty list, and an empty list gives an
// empty result.
std::vector<Vector3> ReadPoints(const nlohmann::json& document, std::string_view key) {
    auto points = DocumentField<std::vector<std::vector<float>>>(document, key, {});
    std::vector<Vector3> result;
    result.reserve(points.size());
    for (const auto& p : points) {
        // [1, 2] or [1, 2, 3, 4] throws, naming the key; [1, 2, 3] becomes one Vector3.
        if (p.size() != 3) throw std::runtime_error("\"" + std::string(key) + "\": not [x, y, z]");
        result.emplace_back(p[0], p[1], p[2]);
    }
    return result;
}

}  // namespace

const AssetType& MapData::StaticType() {
    static const AssetType type{"MapData", "MapData", &Asset::StaticType()};
    return type;
}

std::shared_ptr<MapData> MapData::FromDocument(const nlohmann::json& document,
                                               AssetContext& context) {
    auto map = std::make_shared<MapData>();
    map->foundation = context.ReferenceField<Template>(document, "foundation");
    map->foundationLock = context.ReferenceField<Template>(document, "foundationLock");
    map->sceneName = DocumentField<std::string>(document, "sceneName", "");
    map->scenePath = DocumentField<std::string>(document, "scenePath", "");
    map->landLine = ReadPoints(document, "landLine");
    map->landBranchLine = ReadPoints(document, "landBranchLine");
    map->airLine = ReadPoints(document, "airLine");
    map->towerGroup = ReadPoints(document, "towerGroup");
    return map;
}

}  // namespace engine
