#include "host/ui/UiHelperComponentTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ui/InvertImage.h"
#include "host/ui/InvertMask.h"
#include "host/ui/ReferGameObjects.h"
#include "host/ui/UIClipMask.h"
#include "host/ui/UILocalize.h"

namespace host {

namespace {

using json = nlohmann::json;
using engine::ComponentRegistry;
using engine::GameObject;

void MakeInvertImage(GameObject& object, const json& fields,
                     const ComponentRegistry::References& references) {
    engine::MakeImageComponent(object, fields, references, [](GameObject& o) -> engine::Image* {
        return o.AddComponent<InvertImage>();
    });
}

void MakeInvertMask(GameObject& object, const json& fields) {
    engine::MakeMaskComponent(object, fields, [](GameObject& o) -> engine::Mask* {
        return o.AddComponent<InvertMask>();
    });
}

void MakeReferGameObjects(GameObject& object, const json& fields,
                          const ComponentRegistry::References&, engine::NodeReferences& nodes) {
    auto names = engine::OptionalField<std::vector<std::string>>(fields, "names");
    // Queued before the component is added, so that a malformed list adds nothing.
    auto refer = std::make_shared<engine::Ref<ReferGameObjects>>();
    nodes.ObjectsOrComponents(fields, "monos", [refer](std::vector<engine::Object*> objects) {
        if (*refer) (*refer)->monos.assign(objects.begin(), objects.end());
    });
    *refer = object.AddComponent<ReferGameObjects>();
    if (names) (*refer)->names = std::move(*names);
}

void MakeUILocalize(GameObject& object, const json& fields) {
    auto key = engine::OptionalField<std::string>(fields, "key");
    auto isSprite = engine::OptionalField<bool>(fields, "is_sprite");
    auto* localize = object.AddComponent<UILocalize>();
    engine::SetIf(localize->key, key);
    engine::SetIf(localize->is_sprite, isSprite);
}

}  // namespace

void RegisterUiHelperComponentTypes() {
    ComponentRegistry::Register("InvertImage", engine::ImageReferenceFields(), &MakeInvertImage);
    ComponentRegistry::RegisterLookup<InvertImage>("InvertImage");
    ComponentRegistry::Register("InvertMask", &MakeInvertMask);
    ComponentRegistry::RegisterLookup<InvertMask>("InvertMask");
    ComponentRegistry::Register<UIClipMask>("UIClipMask");
    ComponentRegistry::Register("ReferGameObjects", {},
                                ComponentRegistry::ResolvingFactory(&MakeReferGameObjects));
    ComponentRegistry::RegisterLookup<ReferGameObjects>("ReferGameObjects");
    ComponentRegistry::Register("UILocalize", &MakeUILocalize);
    ComponentRegistry::RegisterLookup<UILocalize>("UILocalize");
}

}  // namespace host
