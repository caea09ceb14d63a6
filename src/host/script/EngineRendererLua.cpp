#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineRenderer(lua::State& s) {
    using engine::Renderer;
    ComponentClass<Renderer>(s, "Engine.Renderer", "The base of everything that draws.")
        .Property("isVisible", &Renderer::isVisible, "Drawn by some camera in the last frame.")
        .Property(
            "sortingLayerName", &Renderer::sortingLayerName,
            [](Renderer& r, const std::string& name) { r.SetSortingLayerName(name); },
            "Its sorting layer; a name that is not a layer gives \"Default\".")
        .Property("sortingLayerID", &Renderer::sortingLayerID, &Renderer::SetSortingLayerID,
                  "Its sorting layer by place in the layer list.")
        .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder,
                  "Its order within the sorting layer; higher draws later.")
        .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial,
                  "Its first material, shared with whoever else uses it; nil: the default one.")
        .Property(
            "sharedMaterials", [](const Renderer& r) { return r.sharedMaterials(); },
            &Renderer::SetSharedMaterials, "Its materials, shared with whoever else uses them.")
        .Property("material", &Renderer::material, &Renderer::SetMaterial,
                  "Its own copy of its first material, made on first read: changing it changes "
                  "no other renderer. Setting it sets the shared material.")
        .Property("materials", &Renderer::materials, &Renderer::SetMaterials,
                  "Its own copies of every material, as `material` makes of the first.");
}

}  // namespace host
