#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Skeleton;

struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;  // where a key puts it in its animation
};

// Keys of one property, linear between keys (or held until the next key when stepped).
struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale, Shear };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<float> times;
    std::vector<float> values;  // one per key for rotate, two for the others
    bool stepped = false;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: no attachment
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color> colors;
};

struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;  // every slot index once, back to front
};

// The pose of a skeleton over time. Applying blends each keyed value towards its key by `alpha`
// as a change from a base pose, so animations mixed with weights summing to one land exactly
// between their keys, and a property one of them does not key goes back to the base.
class SkeletonClip {
  public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<SlotColorTimeline> colors;
    DrawOrderTimeline drawOrder;
    std::vector<SkeletonEvent> events;  // sorted by time

    // Attachments and draw order switch only for an alpha of at least one half.
    void Apply(Skeleton& skeleton, const Skeleton& base, float time, float alpha) const;
    // The events with a time in (from, to], or [from, to] with `withFrom`.
    void CollectEvents(float from, float to, bool withFrom, std::vector<SkeletonEvent>& out) const;
};

}  // namespace engine
