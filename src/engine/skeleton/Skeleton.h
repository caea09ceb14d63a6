#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

// A bone's local pose and its world transform: the 2x2 part (a b / c d) and the origin.
struct Bone {
    BonePose pose;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct Slot {
    Color color = Color::white();
    const SkeletonAttachment* attachment = nullptr;
};

// One posed instance of skeleton data.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // The root's placement: added to the root bones' world transforms.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose();
    // False (keeping the skin) when the data has no skin of that name.
    bool SetSkin(std::string_view name);
    // The attachment called `name` for `slot` in the current skin, then the default skin
    // (the first); none when neither has it.
    const SkeletonAttachment* GetAttachment(int slot, std::string_view name) const;
    // Sets the slot's attachment by name; an empty name clears it. False when there is no slot
    // or attachment of those names.
    bool SetAttachment(std::string_view slot, std::string_view name);

    // Parent before child, each world = parent world x local.
    void UpdateWorldTransform();
    // The points of the slot's attachment in world space (four corners, counter-clockwise
    // from bottom-left, for a region), written to `out`; none for an empty slot.
    void ComputeWorldVertices(int slot, std::vector<Vector2>& out) const;

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const SkeletonSkin* skin_ = nullptr;
};

}  // namespace engine
