/*
 * Parses the JSON of a scene into a node tree once and makes the scene's objects from that tree on
 * request.
 */
#include "engine/asset/SceneDocument.h"

namespace engine {

const AssetType& SceneDocument::StaticType() {
    static const AssetType type{"SceneDocument", "Engine.SceneDocument", &Asset::StaticType()};
    return type;
}

std::shared_ptr<SceneDocument> SceneDocument::FromDocument(const nlohmann::json& document,
                                                           AssetContext& context) {
    // Holds pointers into `document`, which are needed only during Parse, as the tree copies what
    // it keeps.
    std::vector<const nlohmann::json*> roots;
    for (const auto& node : DocumentList(document, "objects"))
        roots.push_back(&node);
    return std::make_shared<SceneDocument>(TemplateTree::Parse(roots, &context));
}

void SceneDocument::Instantiate() const {
    tree_.Instantiate(nullptr, name());
}

}  // namespace engine
