/*
 * Samples a clip's timelines at a given time and blends the result onto a skeleton, and picks out
 * the events inside a stretch of time. Bones and colours gain `alpha` times the way from a base
 * pose to the sampled target, so the two clips of a mix can be applied in turn. Key times must
 * ascend, and bone, colour and attachment timelines need at least one key.
 */
#include "engine/skeleton/SkeletonClip.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// The key at or before `time` and how far `time` is towards the next one; the first key before it.
std::pair<size_t, float> Locate(const std::vector<float>& times, float time, bool stepped) {
    // With keys at 0, 1 and 3, time 2 gives key 1 and 0.5; time 5 gives key 2 and 0, which holds
    // the last key. Of two keys at the same time the later is taken.
    auto next = std::upper_bound(times.begin(), times.end(), time);
    if (next == times.begin()) return {0, 0.0f};
    size_t key = static_cast<size_t>(next - times.begin()) - 1;
    if (next == times.end() || stepped) return {key, 0.0f};
    float span = *next - times[key];
    return {key, span > 0 ? (time - times[key]) / span : 0.0f};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float KeyValue(const BoneTimeline& timeline, float time, int component) {
    size_t stride = timeline.kind == BoneTimeline::Kind::Rotate ? 1 : 2;
    auto [key, t] = Locate(timeline.times, time, timeline.stepped);
    float from = timeline.values[key * stride + component];
    // A fraction of 0 also comes with the last key, which has no next value to read.
    if (t == 0.0f) return from;
    return Lerp(from, timeline.values[(key + 1) * stride + component], t);
}

// The shortest turn from `from` to `to`, in degrees.
float AngleDelta(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

// Keys are relative to the set-up pose: offsets, except for scale, where they are factors. With
// set-up and base scale 2, key 1.5 and alpha 0.5, the target is 3 and the pose gains 0.5.
void ApplyBone(const BoneTimeline& timeline, const BoneData& setup, const BonePose& base,
               BonePose& pose, float time, float alpha) {
    float u = KeyValue(timeline, time, 0);
    switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
            pose.rotation += alpha * AngleDelta(base.rotation, setup.rotation + u);
            return;
        case BoneTimeline::Kind::Translate:
            pose.x += alpha * (setup.x + u - base.x);
            pose.y += alpha * (setup.y + KeyValue(timeline, time, 1) - base.y);
            return;
        case BoneTimeline::Kind::Scale:
            pose.scaleX += alpha * (setup.scaleX * u - base.scaleX);
            pose.scaleY += alpha * (setup.scaleY * KeyValue(timeline, time, 1) - base.scaleY);
            return;
        case BoneTimeline::Kind::Shear:
            pose.shearX += alpha * (setup.shearX + u - base.shearX);
            pose.shearY += alpha * (setup.shearY + KeyValue(timeline, time, 1) - base.shearY);
            return;
    }
}

Color ColorAt(const SlotColorTimeline& timeline, float time) {
    auto [key, t] = Locate(timeline.times, time, false);
    if (t == 0.0f) return timeline.colors[key];
    return Color::LerpUnclamped(timeline.colors[key], timeline.colors[key + 1], t);
}

}  // namespace

void SkeletonClip::Apply(Skeleton& skeleton, const Skeleton& base, float time, float alpha) const {
    const SkeletonData& data = *skeleton.data();
    for (const BoneTimeline& timeline : bones) {
        ApplyBone(timeline, data.bones[timeline.bone], base.bones()[timeline.bone].pose,
                  skeleton.bones()[timeline.bone].pose, time, alpha);
    }
    for (const SlotColorTimeline& timeline : colors) {
        Color target = ColorAt(timeline, time), from = base.slots()[timeline.slot].color;
        Color& color = skeleton.slots()[timeline.slot].color;
        color.r += alpha * (target.r - from.r), color.g += alpha * (target.g - from.g);
        color.b += alpha * (target.b - from.b), color.a += alpha * (target.a - from.a);
    }
    // Attachments and draw order cannot be blended, so they switch at half strength. At exactly
    // 0.5 both sides of a mix pass and the one applied later wins.
    if (alpha < 0.5f) return;
    for (const SlotAttachmentTimeline& timeline : attachments) {
        // Before its first key a timeline leaves the slot as it was.
        if (time < timeline.times.front()) continue;
        const std::string& name = timeline.names[Locate(timeline.times, time, true).first];
        // The lookup goes through the skeleton's current skin, so the same key can show a
        // different attachment per skin; an unknown name empties the slot.
        skeleton.slots()[timeline.slot].attachment =
            name.empty() ? nullptr : skeleton.GetAttachment(timeline.slot, name);
    }
    if (!drawOrder.times.empty() && time >= drawOrder.times.front()) {
        skeleton.drawOrder() = drawOrder.orders[Locate(drawOrder.times, time, true).first];
    }
}

void SkeletonClip::CollectEvents(float from, float to, bool withFrom,
                                 std::vector<SkeletonEvent>& out) const {
    for (const SkeletonEvent& event : events) {
        // Stretches that meet send an event once: 0 to 0.5 and then 0.5 to 1 send one at 0.5 in
        // the first only, unless the second sets `withFrom`.
        if ((event.time > from || (withFrom && event.time == from)) && event.time <= to) {
            out.push_back(event);
        }
    }
}

}  // namespace engine
