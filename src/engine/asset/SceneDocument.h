#pragma once

#include <memory>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetContext.h"
#include "engine/asset/TemplateTree.h"

namespace engine {

// A scene as stored: its root objects and what is below them.
class SceneDocument final : public Asset {
  public:
    explicit SceneDocument(TemplateTree tree) : tree_(std::move(tree)) {}

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // {"type": "Scene", "objects": [node, ...]}.
    static std::shared_ptr<SceneDocument> FromDocument(const nlohmann::json& document,
                                                       AssetContext&);

    const TemplateTree& tree() const { return tree_; }
    // Makes the root objects in the active scene (main thread).
    void Instantiate() const;

  private:
    TemplateTree tree_;
};

}  // namespace engine
