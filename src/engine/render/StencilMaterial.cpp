/*
 * Keeps a static list of material copies, each with a use count, and finds entries by linear
 * search. Add matches on the base pointer and the parameters, Remove on the copy that was handed
 * out, so callers must give back that same pointer, once for each Add.
 */
#include "engine/render/StencilMaterial.h"

#include <algorithm>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

namespace {

struct Variant {
    // Owning the base keeps its address from being reused by another material while the entry
    // exists, which the pointer comparison in Add relies on.
    std::shared_ptr<Material> base;
    StencilState stencil;
    int colorMask;
    std::shared_ptr<Material> material;
    int uses;
};

std::vector<Variant>& Variants() {
    static std::vector<Variant> variants;
    return variants;
}

}  // namespace

std::shared_ptr<Material> StencilMaterial::Add(const std::shared_ptr<Material>& base, int stencilID,
                                               StencilOp operation, CompareFunction compare,
                                               ColorWriteMask colorWriteMask, int readMask,
                                               int writeMask) {
    if (!base) return nullptr;
    StencilState stencil{stencilID, compare, operation, readMask, writeMask};
    int colorMask = static_cast<int>(colorWriteMask);
    auto& variants = Variants();
    auto same = std::find_if(variants.begin(), variants.end(), [&](const Variant& v) {
        return v.base == base && v.stencil == stencil && v.colorMask == colorMask;
    });
    if (same != variants.end()) {
        ++same->uses;
        return same->material;
    }
    auto material = std::make_shared<Material>(*base);
    material->SetName(base->name() + " (stencil " + std::to_string(stencilID) + ")");
    material->SetStencil(stencil, colorMask);
    variants.push_back({base, stencil, colorMask, material, 1});
    return material;
}

void StencilMaterial::Remove(const std::shared_ptr<Material>& variant) {
    if (!variant) return;
    auto& variants = Variants();
    auto it = std::find_if(variants.begin(), variants.end(),
                           [&](const Variant& v) { return v.material == variant; });
    // After two equal Adds the second Remove erases the entry. A caller still holding the material
    // keeps it alive, but a later Add makes a new copy.
    if (it != variants.end() && --it->uses == 0) variants.erase(it);
}

size_t StencilMaterial::Count() {
    return Variants().size();
}

void StencilMaterial::ClearAll() {
    Variants().clear();
}

}  // namespace engine
