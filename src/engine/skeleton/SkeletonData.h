#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/math/Color.h"
#include "engine/skeleton/SkeletonClip.h"

namespace engine {

class Sprite;
class SpriteAtlas;

// A bone's set-up transform relative to its parent; angles in degrees.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

enum class SkeletonBlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // empty: nothing drawn in the set-up pose
    SkeletonBlendMode blend = SkeletonBlendMode::Normal;
};

// A region is a rectangle placed by its own transform in its bone's space; a mesh is a list of
// points in its bone's space with texture coordinates (0..1 of the region) and triangles.
struct SkeletonAttachment {
    enum class Kind { Region, Mesh };
    Kind kind = Kind::Region;
    std::string name;
    std::shared_ptr<Sprite> region;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    std::vector<float> vertices;  // mesh: x, y pairs
    std::vector<float> uvs;       // mesh: u, v pairs
    std::vector<uint16_t> triangles;
    // A region's corners in its bone's space (x, y from bottom-left, counter-clockwise), so
    // posing does no trigonometry for them; UpdateCorners sets them from the fields above.
    std::array<float, 8> corners{};
    void UpdateCorners();
};

struct SkeletonSkin {
    std::string name;
    std::map<std::pair<int, std::string>, SkeletonAttachment, std::less<>> attachments;
};

// Bones, slots, skins, events and animations of one skeleton, from a JSON asset document whose
// regions come from a sprite atlas. Bones are stored parent before child.
class SkeletonData final : public Asset {
  public:
    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    // Throws std::runtime_error naming the element at fault: a bone whose parent is missing or
    // forms a cycle, a slot or timeline naming a missing bone or slot, an attachment naming a
    // missing region, an event key naming an undeclared event.
    static std::shared_ptr<SkeletonData> FromDocument(const nlohmann::json& document,
                                                      AssetContext& context);
    // The "SkeletonData" document kind, and "SpineConfig" documents whose "data" is one.
    static void RegisterAssetKinds();

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonEvent> events;
    std::vector<std::shared_ptr<SkeletonClip>> animations;
    std::shared_ptr<SpriteAtlas> atlas;

    // -1 when there is none of that name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    std::shared_ptr<SkeletonClip> FindAnimation(std::string_view name) const;
    const SkeletonSkin* FindSkin(std::string_view name) const;
};

}  // namespace engine
