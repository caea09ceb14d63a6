#pragma once

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetContext.h"
#include "engine/asset/TemplateTree.h"

namespace engine {

class GameObject;
class Transform;

// An object tree with components and their fields, instantiated into GameObjects.
class Template final : public Asset {
  public:
    // `tree` has exactly one root, its first node.
    explicit Template(TemplateTree tree) : tree_(std::move(tree)) {}

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "Template", "root": node}.
    static std::shared_ptr<Template> FromDocument(const nlohmann::json& document, AssetContext&);

    const TemplateNode& root() const { return tree_.nodes().front(); }
    const TemplateTree& tree() const { return tree_; }
    // Main thread only. The root keeps the template's root name.
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    TemplateTree tree_;
};

}  // namespace engine
