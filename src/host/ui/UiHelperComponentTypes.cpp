/*
 * Teaches the component registry and the copier about five interface helpers. A factory turns
 * document fields into a component, and a copier says which fields a duplicate takes over. The
 * image and mask variants hand the engine's builder a lambda that adds the derived class, so the
 * builder fills it like the plain one. UIClipMask has no fields and needs no factory here.
 */
#include "host/ui/UiHelperComponentTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponentCopiers.h"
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
    // Read before anything is queued or added, so a wrongly typed list leaves the object
    // untouched.
    auto names = engine::OptionalField<std::vector<std::string>>(fields, "names");
    // Queued before the component is added, so that a malformed list adds nothing.
    auto refer = std::make_shared<engine::Ref<ReferGameObjects>>();
    // The component does not exist yet, so the callback shares a holder that is filled below. It
    // may run after this function has returned, which is why the holder is captured by shared
    // pointer; if the holder is empty by then, the list is dropped.
    nodes.ObjectsOrComponents(fields, "monos", [refer](std::vector<engine::Object*> objects) {
        if (*refer) (*refer)->monos.assign(objects.begin(), objects.end());
    });
    *refer = object.AddComponent<ReferGameObjects>();
    // The names are in place at once, the monos only when the queued callback runs.
    if (names) (*refer)->names = std::move(*names);
}

void MakeUILocalize(GameObject& object, const json& fields) {
    // Both fields are read before the component is added, so a bad value adds nothing. An absent
    // one keeps its default: an empty key, and false for is_sprite.
    auto key = engine::OptionalField<std::string>(fields, "key");
    auto isSprite = engine::OptionalField<bool>(fields, "is_sprite");
    auto* localize = object.AddComponent<UILocalize>();
    engine::SetIf(localize->key, key);
    engine::SetIf(localize->is_sprite, isSprite);
}

// A script's cached values stay with the original: they are the script's own state.
void CopyReferGameObjects(const ReferGameObjects& from, ReferGameObjects& to,
                          const engine::CopyMap& map) {
    to.names = from.names;
    to.monos.clear();
    // Each reference goes through the map instead of being copied as it is, so that one into the
    // copied objects can lead to its copy. Order and length stay those of the original.
    for (const auto& mono : from.monos)
        to.monos.push_back(map.Map(mono));
}

void RegisterUiHelperCopiers() {
    using engine::ComponentCopier;
    using engine::CopyMap;
    ComponentCopier::Register<InvertImage>(
        [](const InvertImage& from, InvertImage& to, const CopyMap&) {
            engine::CopyImageFields(from, to);
        });
    ComponentCopier::Register<InvertMask>([](const InvertMask& from, InvertMask& to,
                                             const CopyMap&) { engine::CopyMaskFields(from, to); });
    // Nothing to copy: the corners are read anew in each Update.
    ComponentCopier::Register<UIClipMask>({});
    ComponentCopier::Register<ReferGameObjects>(&CopyReferGameObjects);
    // The two callbacks are static, so a copy shares them already.
    ComponentCopier::Register<UILocalize>(
        [](const UILocalize& from, UILocalize& to, const CopyMap&) {
            to.key = from.key;
            to.is_sprite = from.is_sprite;
        });
}

}  // namespace

void RegisterUiHelperComponentTypes() {
    RegisterUiHelperCopiers();
    ComponentRegistry::Register("InvertImage", engine::ImageReferenceFields(), &MakeInvertImage);
    ComponentRegistry::RegisterLookup<InvertImage>("InvertImage");
    ComponentRegistry::Register("InvertMask", &MakeInvertMask);
    ComponentRegistry::RegisterLookup<InvertMask>("InvertMask");
    ComponentRegistry::Register<UIClipMask>("UIClipMask");
    // No asset reference fields are declared. ResolvingFactory is needed because this maker also
    // takes the NodeReferences through which monos are resolved.
    ComponentRegistry::Register("ReferGameObjects", {},
                                ComponentRegistry::ResolvingFactory(&MakeReferGameObjects));
    ComponentRegistry::RegisterLookup<ReferGameObjects>("ReferGameObjects");
    ComponentRegistry::Register("UILocalize", &MakeUILocalize);
    ComponentRegistry::RegisterLookup<UILocalize>("UILocalize");
}

}  // namespace host
