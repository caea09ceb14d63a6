#pragma once

#include <memory>
#include <vector>

#include "engine/asset/Template.h"

namespace engine {

class Scene;

// A scene as stored: its root objects, each a template node.
class SceneDocument final : public Asset {
  public:
    explicit SceneDocument(std::vector<TemplateNode> roots) : roots_(std::move(roots)) {}

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "Scene", "objects": [node, ...]}.
    static std::shared_ptr<SceneDocument> FromDocument(const nlohmann::json& document,
                                                       AssetContext&);

    const std::vector<TemplateNode>& roots() const { return roots_; }
    // Makes the root objects in the active scene (main thread).
    void Instantiate() const;

  private:
    std::vector<TemplateNode> roots_;
};

}  // namespace engine
