/*
 * Reads a node tree with exactly one root from JSON and makes its objects under a given parent.
 */
#include "engine/asset/Template.h"

#include <stdexcept>

namespace engine {

const AssetType& Template::StaticType() {
    static const AssetType type{"Template", "Engine.Template", &Asset::StaticType()};
    return type;
}

std::shared_ptr<Template> Template::FromDocument(const nlohmann::json& document,
                                                 AssetContext& context) {
    auto root = document.find("root");
    if (root == document.end()) throw std::runtime_error("a template needs a \"root\" object");
    // One pointer gives the tree the single root its constructor requires; a root that is null or
    // not an object throws in Parse.
    return std::make_shared<Template>(TemplateTree::Parse({&*root}, &context));
}

GameObject* Template::Instantiate(Transform* parent) const {
    return tree_.Instantiate(parent, name());
}

}  // namespace engine
