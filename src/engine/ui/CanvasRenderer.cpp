/*
 * Keeps its own copy of a graphic's built mesh, converted to the render vertex format, along with
 * the material and texture to draw it with. Later changes to the VertexHelper do not show until
 * SetMesh runs again.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/asset/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// Canvases hold renderers in their draw order: one that goes must not be drawn again.
CanvasRenderer::~CanvasRenderer() {
    Canvas::InvalidateOrder();
}

void CanvasRenderer::SetMesh(const VertexHelper& mesh) {
    // Resizing keeps the capacity, so a mesh no larger than an earlier one needs no new vertex
    // storage.
    vertices_.resize(mesh.vertices().size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const UIVertex& from = mesh.vertices()[i];
        Vertex& to = vertices_[i];
        to.position = from.position;
        to.uv = from.uv0;
        to.r = from.color.r;
        to.g = from.color.g;
        to.b = from.color.b;
        to.a = from.color.a;
    }
    indices_.assign(mesh.indices().begin(), mesh.indices().end());
}

void CanvasRenderer::Clear() {
    vertices_.clear();
    indices_.clear();
}

void CanvasRenderer::SetMaterial(std::shared_ptr<Material> material,
                                 std::shared_ptr<Texture2D> texture) {
    material_ = std::move(material);
    texture_ = std::move(texture);
}

float CanvasRenderer::GetInheritedAlpha() const {
    // Asked afresh on each call, so it follows group changes without being notified.
    return CanvasGroup::EffectiveAlpha(*gameObject());
}

}  // namespace engine
