#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Vertex.h"

namespace engine {

class Material;
class Texture2D;
class VertexHelper;

// The built mesh of one graphic in its object's local space, with what it draws with. Its
// colour and alpha multiply into the mesh's vertex colours when the canvas draws it (fades use
// them, so a fade needs no mesh rebuild); a culled renderer is not drawn.
class CanvasRenderer final : public Component {
  public:
    ~CanvasRenderer() override;

    void SetMesh(const VertexHelper& mesh);
    void Clear();
    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }

    void SetMaterial(std::shared_ptr<Material> material, std::shared_ptr<Texture2D> texture);
    const std::shared_ptr<Material>& material() const { return material_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // What a mask draws after its children to take its stencil back; none for other graphics.
    void SetPopMaterial(std::shared_ptr<Material> material) { popMaterial_ = std::move(material); }
    const std::shared_ptr<Material>& popMaterial() const { return popMaterial_; }

    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // The alpha of the canvas groups above.
    float GetInheritedAlpha() const;
    bool cull() const { return cull_; }
    void SetCull(bool cull) { cull_ = cull; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> popMaterial_;
    Color color_ = Color::white();
    bool cull_ = false;
};

}  // namespace engine
