#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/SpriteAtlas.h"
#include "engine/asset/Texture2D.h"
#include "engine/skeleton/SkeletonData.h"

namespace skeleton_test {

// Answers references with one atlas of a 16x16 texture holding "body" (the left half) and
// "hand" (the right half), or with the assets put in `assets` by path.
class AtlasContext final : public engine::AssetContext {
  public:
    explicit AtlasContext(std::shared_ptr<engine::Texture2D> texture = nullptr)
        : engine::AssetContext("unit.asset") {
        if (!texture) texture = std::make_shared<engine::Texture2D>(16, 16);
        auto body = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 8, 16));
        body->SetName("body");
        auto hand = std::make_shared<engine::Sprite>(texture, engine::Rect(8, 0, 8, 16));
        hand->SetName("hand");
        atlas_ = std::make_shared<engine::SpriteAtlas>(
            texture, std::vector<std::shared_ptr<engine::Sprite>>{body, hand});
    }
    engine::AssetPtr Reference(std::string_view path, const engine::AssetType& type) override {
        auto found = assets.find(std::string(path));
        return found == assets.end() ? atlas_->As(type) : found->second->As(type);
    }

    std::map<std::string, engine::AssetPtr> assets;

  private:
    std::shared_ptr<engine::SpriteAtlas> atlas_;
};

// A root turned a quarter at (10, 0) and an arm 5 along it, stretched twice along its own x,
// holding a 2x2 region centred 1 along it. "swing" turns the arm a quarter and moves it 10
// along x; "rest" keys it at its set-up pose; both last one second, "swing" has "hit" events
// at 0 and 0.5.
inline nlohmann::json RigDocument() {
    return nlohmann::json::parse(R"({
      "type": "SkeletonData", "atlas": "unit.atlas.asset",
      "bones": [
        {"name": "arm", "parent": "root", "x": 5, "scaleX": 2},
        {"name": "root", "x": 10, "rotation": 90}
      ],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "body"},
        {"name": "hand", "bone": "arm", "attachment": "hand", "color": [1, 0, 0, 1], "blend": "additive"}
      ],
      "skins": [{"name": "default", "attachments": {
        "body": {"body": {"width": 8, "height": 16}},
        "hand": {"hand": {"x": 1, "width": 2, "height": 2},
                 "fist": {"type": "mesh", "region": "hand", "vertices": [0, 0, 1, 0, 0, 1],
                          "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}}
      }}],
      "events": [{"name": "hit", "int": 3}],
      "animations": {
        "swing": {
          "bones": {"arm": {"rotate": [{"time": 0, "value": 90}, {"time": 1, "value": 90}],
                            "translate": [{"time": 0, "x": 10, "y": 0}]}},
          "slots": {"hand": {"attachment": [{"time": 0, "name": "fist"}],
                             "color": [{"time": 0, "color": [0, 0, 1, 1]}]}},
          "drawOrder": [{"time": 0, "order": ["hand", "body"]}],
          "events": [{"time": 0, "name": "hit"}, {"time": 0.5, "name": "hit", "int": 7}]
        },
        "rest": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}}}
      }
    })");
}

inline std::shared_ptr<engine::SkeletonData> LoadRig(
    const nlohmann::json& document = RigDocument(),
    std::shared_ptr<engine::Texture2D> texture = nullptr) {
    AtlasContext context(std::move(texture));
    return engine::SkeletonData::FromDocument(document, context);
}

}  // namespace skeleton_test
