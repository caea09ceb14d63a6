/*
 * Holds a scene's root objects as parsed template nodes and makes GameObjects from them on
 * request. Parsing handles the whole tree up front, so a malformed node throws before any object
 * exists.
 */
#include "engine/asset/SceneDocument.h"

namespace engine {

const AssetType& SceneDocument::StaticType() {
    static const AssetType type{"SceneDocument", "Engine.SceneDocument", &Asset::StaticType()};
    return type;
}

std::shared_ptr<SceneDocument> SceneDocument::FromDocument(const nlohmann::json& document,
                                                           AssetContext&) {
    std::vector<TemplateNode> roots;
    for (const auto& node : DocumentField(document, "objects", nlohmann::json::array()))
        roots.push_back(TemplateNode::Parse(node));
    return std::make_shared<SceneDocument>(std::move(roots));
}

void SceneDocument::Instantiate() const {
    // Roots are made in document order; the asset's name is what log messages give as the source.
    for (const TemplateNode& root : roots_)
        root.Instantiate(nullptr, name());
}

}  // namespace engine
