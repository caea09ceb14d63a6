// Skeleton data documents over a sprite atlas: the first part is the skeleton document, the
// second the atlas document its "atlas" names. Data that loads is posed through every
// animation, mixed and looped, with its vertices computed, as the renderers would.
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/SpriteAtlas.h"
#include "engine/asset/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/FuzzInput.h"

namespace {

std::vector<std::byte> BytesOf(std::string_view text) {
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return {begin, begin + text.size()};
}

// The atlas is the second part; its image stands for a 32x16 texture.
class AtlasContext final : public engine::AssetContext {
  public:
    AtlasContext(std::string_view path, std::string_view atlas)
        : AssetContext(std::string(path)), atlas_(atlas) {}

    engine::AssetPtr Reference(std::string_view path, const engine::AssetType& type) override {
        if (engine::AssetDecoder::ExtensionOf(path) == ".png")
            return std::make_shared<engine::Texture2D>(32, 16);
        if (atlas_.empty()) return nullptr;
        AtlasContext inner("atlas.asset", {});
        try {
            return engine::AssetDecoder::Decode(BytesOf(atlas_), inner)->As(type);
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }

  private:
    std::string_view atlas_;
};

void Play(const std::shared_ptr<engine::SkeletonData>& data) {
    engine::Skeleton skeleton(data);
    engine::SkeletonAnimationState state(data);
    state.defaultMix = 0.1f;
    std::vector<engine::Vector2> points;
    for (const auto& animation : data->animations) {
        state.SetAnimation(0, animation, true);
        state.AddEmptyAnimation(1, 0.2f, 0);
        for (float step : {0.0f, 0.05f, 0.5f, 3.0f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            for (size_t slot = 0; slot < skeleton.slots().size(); ++slot)
                skeleton.ComputeWorldVertices(static_cast<int>(slot), points);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::SkeletonData::RegisterAssetKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::Parts(fuzz::Text(data, size));
    AtlasContext context("unit.asset", parts.size() > 1 ? parts[1] : std::string_view{});
    std::shared_ptr<engine::SkeletonData> skeleton;
    try {
        skeleton = engine::AssetCast<engine::SkeletonData>(
            engine::AssetDecoder::Decode(BytesOf(parts[0]), context));
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (skeleton) Play(skeleton);
    return 0;
}
