#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetContext.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// One object of a template: what GameObject it becomes, its components with their fields, and
// its children.
struct TemplateNode {
    struct Component {
        std::string type;
        nlohmann::json fields;
    };

    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    Vector3 position;
    Vector3 eulerAngles;  // degrees
    Vector3 scale = Vector3::one();
    std::vector<Component> components;
    std::vector<TemplateNode> children;

    // Reads a node object of a template or scene document; throws std::runtime_error.
    static TemplateNode Parse(const nlohmann::json& node);
    // Makes the object tree, under `parent` or as a root of the active scene. Components of
    // unknown types are skipped with a warning; a factory that throws is logged and skipped.
    GameObject* Instantiate(Transform* parent, const std::string& source) const;
};

// An object tree with components and their fields, instantiated into GameObjects.
class Template final : public Asset {
  public:
    explicit Template(TemplateNode root) : root_(std::move(root)) {}

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "Template", "root": node}.
    static std::shared_ptr<Template> FromDocument(const nlohmann::json& document, AssetContext&);

    const TemplateNode& root() const { return root_; }
    // Main thread only. The root keeps the template's root name.
    GameObject* Instantiate(Transform* parent = nullptr) const;

  private:
    TemplateNode root_;
};

}  // namespace engine
