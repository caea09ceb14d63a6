#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"

namespace engine {

class Camera;
class DrawList;
class Material;
class Texture2D;
class ViewVolume;
struct DrawItem;
struct Vertex;

// The base of everything the render phase draws. While enabled on an active object a renderer
// is in the list the render phase walks; for each camera that sees its layer it hands its
// parts to a DrawList in world space.
class Renderer : public Behaviour {
  public:
    // Enabled renderers on active objects, in the order they became so.
    static std::span<Renderer* const> Active();
    ~Renderer() override;

    // Adds this renderer's parts for `camera`.
    virtual void Collect(DrawList& out, const Camera& camera) const = 0;
    // The world-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // What the render phase calls: Collect, unless the bounds lie outside `view`. A renderer
    // that has to build its parts to know its bounds builds them once here.
    virtual void CollectInView(DrawList& out, const Camera& camera, const ViewVolume& view) const;

    // Drawn by some camera in the last rendered frame.
    bool isVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    const std::string& sortingLayerName() const;
    // A name that is not a layer falls back to "Default" (see SortingLayer).
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The materials shared with whoever else uses them; the first is `sharedMaterial`.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material (of the default one when it has none),
    // made on the first call and kept as its shared material: changing it changes no other
    // renderer. Setting a shared material again ends the copy.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every material, as `material()` makes of the first (at least that one).
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetSharedMaterials(std::move(materials));
    }

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // What a subtype does when it joins or leaves the list (the list's calls are final). Not
    // called from the destructor: a subtype that needs it there cleans up in its own.
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // The header of a part drawn with `texture`: this renderer, its material, sorting layer and
    // order, and the point its distance is measured from.
    DrawItem MakeItem(std::shared_ptr<Texture2D> texture, const Vector3& center) const;
    // The box around the vertices' positions; `vertices` is not empty.
    static Bounds BoundsOf(std::span<const Vertex> vertices);

  private:
    // This renderer's own copy of the material in `slot`, made once.
    std::shared_ptr<Material> InstanceAt(size_t slot);

    bool visible_ = false;
    int sortingLayerID_ = -1;  // before any is set: "Default"
    int sortingOrder_ = 0;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> instances_;  // by slot: the copies made here
};

}  // namespace engine
