#include "engine/anim/AnimComponentTypes.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/ComponentCopier.h"

namespace engine {

namespace {

std::optional<WrapMode> WrapModeField(const nlohmann::json& fields) {
    std::optional<int> value = OptionalField<int>(fields, "wrapMode");
    if (!value) return std::nullopt;
    for (WrapMode mode : {WrapMode::Default, WrapMode::Once, WrapMode::Loop, WrapMode::PingPong,
                          WrapMode::ClampForever}) {
        if (*value == static_cast<int>(mode)) return mode;
    }
    throw FieldError("wrapMode", "is not one of 0, 1, 2, 4 and 8");
}

// Every field is read before the component is added, so a bad one adds none. The clips are
// named after their assets; the default clip plays when the object starts.
void MakeAnimation(GameObject& object, const nlohmann::json& fields,
                   const ComponentRegistry::References& references) {
    auto playAutomatically = OptionalField<bool>(fields, "playAutomatically");
    auto wrapMode = WrapModeField(fields);

    auto* animation = object.AddComponent<Animation>();
    if (wrapMode) animation->SetWrapMode(*wrapMode);
    if (playAutomatically) animation->SetPlayAutomatically(*playAutomatically);
    for (const auto& clip : references.GetList<AnimationClip>("clips")) {
        if (clip) animation->AddClip(clip, clip->name());
    }
    animation->SetClip(references.Get<AnimationClip>("clip"));
}

// The clips and settings are copied; the copy starts with every state stopped.
void CopyAnimation(const Animation& from, Animation& to, const CopyMap&) {
    to.SetEnabled(from.enabled());
    to.SetWrapMode(from.wrapMode());
    to.SetPlayAutomatically(from.playAutomatically());
    for (int i = 0; i < from.GetClipCount(); ++i) {
        auto state = from.StateAt(i);
        to.AddClip(state->clip(), state->name());
    }
    to.SetClip(from.clip());
}

}  // namespace

void RegisterAnimComponentTypes() {
    ComponentCopier::Register<Animation>(&CopyAnimation);
    const AssetType* clip = &AnimationClip::StaticType();
    ComponentRegistry::Register("Animation", {{"clip", clip}, {"clips", clip, true}},
                                &MakeAnimation);
    ComponentRegistry::RegisterLookup<Animation>("Animation");
}

}  // namespace engine
