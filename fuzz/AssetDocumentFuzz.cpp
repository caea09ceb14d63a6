// Asset documents (templates, scene documents, configuration assets, sprite atlases, shader and
// material documents, animation clips): the first part is the document, each later part the
// document that the next reference resolves to. A template or scene that decodes is instantiated,
// with the render, physics, interface and animation components and a type taking node references
// known; nothing here needs a GL context, shaders are read but never compiled.
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/SceneDocument.h"
#include "engine/asset/Template.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/ui/UiComponentTypes.h"
#include "support/FuzzInput.h"

namespace {

class PartsContext final : public engine::AssetContext {
  public:
    PartsContext(const std::vector<std::string_view>& parts, size_t& next, int depth)
        : AssetContext("fuzz.prefab"), parts_(parts), next_(next), depth_(depth) {}

    engine::AssetPtr Reference(std::string_view path, const engine::AssetType& type) override {
        // "file#part" names a part of the file's asset, as the resolver reads it.
        size_t hash = path.rfind('#');
        engine::AssetPtr found = Find(path.substr(0, hash));
        if (!found) return nullptr;
        return hash == std::string_view::npos ? found->As(type)
                                              : found->Part(path.substr(hash + 1), type);
    }

  private:
    // An image is no text part: it stands for a texture the size the fixture atlas is cut from,
    // so the atlas's rectangles are checked against something.
    engine::AssetPtr Find(std::string_view path) {
        if (engine::AssetDecoder::ExtensionOf(path) == ".png")
            return std::make_shared<engine::Texture2D>(32, 16);
        if (depth_ >= kMaxReferenceDepth || next_ >= parts_.size()) return nullptr;
        std::string_view part = parts_[next_++];
        PartsContext inner(parts_, next_, depth_ + 1);
        try {
            return engine::AssetDecoder::Decode(
                {reinterpret_cast<const std::byte*>(part.data()),
                 reinterpret_cast<const std::byte*>(part.data() + part.size())},
                inner);
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }

    const std::vector<std::string_view>& parts_;
    size_t& next_;
    int depth_;
};

// Takes every form of node reference, so the fuzzer reaches their reading and resolving.
class NodeLinks : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> objects;
};

void RegisterNodeLinks() {
    engine::ComponentRegistry::Register(
        "NodeLinks", {},
        [](engine::GameObject& object, const nlohmann::json& fields,
           const engine::ComponentRegistry::References&, engine::NodeReferences& nodes) {
            auto* links = object.AddComponent<NodeLinks>();
            auto keep = [links](engine::GameObject* o) { links->objects.emplace_back(o); };
            nodes.Object(fields, "node", keep);
            nodes.Component<engine::Transform>(fields, "transform", [keep](engine::Transform* t) {
                keep(t ? t->gameObject() : nullptr);
            });
            nodes.Objects(fields, "nodes", [keep](std::vector<engine::GameObject*> all) {
                for (engine::GameObject* o : all)
                    keep(o);
            });
            nodes.Components<NodeLinks>(fields, "links", [keep](std::vector<NodeLinks*> all) {
                for (NodeLinks* l : all)
                    keep(l ? l->gameObject() : nullptr);
            });
        });
}

// Never destroyed: the engine's tables are statics of their own, which may go first at exit.
engine::Engine& Engine() {
    static auto* engine = new engine::Engine(std::make_unique<engine::FixedStepClock>());
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::RenderAssets::Register();
    engine::AnimationClip::RegisterAssetKinds();
    engine::RenderComponentTypes::Register();
    engine::PhysicsComponentTypes::Register();
    engine::RegisterAnimComponentTypes();
    engine::RegisterUiCoreComponentTypes();
    engine::RegisterUiControlComponentTypes();
    engine::RegisterUiScrollComponentTypes();
    RegisterNodeLinks();
    Engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::Parts(fuzz::Text(data, size));
    size_t next = 1;
    PartsContext context(parts, next, 0);
    engine::AssetPtr asset;
    try {
        asset = engine::AssetDecoder::Decode(
            {reinterpret_cast<const std::byte*>(parts[0].data()),
             reinterpret_cast<const std::byte*>(parts[0].data() + parts[0].size())},
            context);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (auto templ = engine::AssetCast<engine::Template>(asset)) {
        engine::Object::Destroy(templ->Instantiate());
        Engine().RunFrame();
    } else if (auto scene = engine::AssetCast<engine::SceneDocument>(asset)) {
        scene->Instantiate();
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            engine::Object::Destroy(root);
        Engine().RunFrame();
    }
    return 0;
}
