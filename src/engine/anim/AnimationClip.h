#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/WrapMode.h"
#include "engine/asset/Asset.h"
#include "engine/asset/AssetContext.h"

namespace engine {

// What a curve of a clip drives on the object it names.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
};

// A keyframe clip: curves on the local transform and the active flag of an object and of its
// descendants by path ("" is the object itself). The document format is in docs/formats.md.
class AnimationClip final : public Asset {
  public:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    // Throws std::runtime_error naming the element at fault ("curves[1].keys[0].time ...").
    static std::shared_ptr<AnimationClip> FromDocument(const nlohmann::json& document);
    // The "AnimationClip" document kind; registering again changes nothing.
    static void RegisterAssetKinds();

    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    const std::vector<Binding>& bindings() const { return bindings_; }

  private:
    float length_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<Binding> bindings_;
};

}  // namespace engine
