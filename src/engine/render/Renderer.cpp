/*
 * Keeps the process-wide list of enabled renderers, and the sorting and material state a renderer
 * carries into its parts. OnEnable puts a renderer on the list and OnDisable takes it off.
 * CollectInView tests the bounds before the subtype's Collect adds parts, whose headers MakeItem
 * fills. Materials stay shared until material() or materials() asks for own copies, which
 * InstanceAt makes slot by slot.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/ViewVolume.h"

namespace engine {

namespace {

std::vector<Renderer*>& ActiveList() {
    static std::vector<Renderer*> active;
    return active;
}

}  // namespace

// The span looks straight into the list, so enabling or disabling a renderer while walking it can
// invalidate the walk.
std::span<Renderer* const> Renderer::Active() {
    return ActiveList();
}

// Takes a renderer that is still enabled off the list, so that no pointer to a destroyed object
// stays there.
Renderer::~Renderer() {
    OnDisable();
}

int Renderer::sortingLayerID() const {
    return SortingLayer::GetLayerValueFromID(sortingLayerID_);
}

void Renderer::SetSortingLayerID(int id) {
    sortingLayerID_ = SortingLayer::GetLayerValueFromID(id);
}

const std::string& Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    sortingLayerID_ = SortingLayer::NameToID(name);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

void Renderer::CollectInView(DrawList& out, const Camera& camera, const ViewVolume& view) const {
    if (!view.Excludes(bounds())) Collect(out, camera);
}

DrawItem Renderer::MakeItem(std::shared_ptr<Texture2D> texture, const Vector3& center) const {
    DrawItem item;
    item.renderer = this;
    item.material = sharedMaterial();
    item.texture = std::move(texture);
    item.sortingLayerValue = sortingLayerID();
    item.sortingOrder = sortingOrder_;
    item.center = center;
    return item;
}

// The corners' extremes first, then the box once: every part a renderer hands on asks for it.
Bounds Renderer::BoundsOf(std::span<const Vertex> vertices) {
    Vector3 low = vertices.front().position;
    Vector3 high = low;
    for (const Vertex& v : vertices.subspan(1)) {
        const Vector3& p = v.position;
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Corners (0, 0, 0) and (4, 2, 0) give (2, 1, 0) both as the centre and as the half size.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

std::shared_ptr<Material> Renderer::material() {
    return InstanceAt(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> copies;
    // With no materials the loop still runs once, and InstanceAt(0) then creates the slot.
    for (size_t slot = 0; slot < std::max<size_t>(materials_.size(), 1); ++slot)
        copies.push_back(InstanceAt(slot));
    return copies;
}

std::shared_ptr<Material> Renderer::InstanceAt(size_t slot) {
    if (materials_.size() <= slot) materials_.resize(slot + 1);
    if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
    std::shared_ptr<Material>& shared = materials_[slot];
    // The weak pointer tells a copy made here from a material set later. The null test comes first
    // because an empty slot and an expired copy would otherwise compare equal and return null.
    if (shared && shared == instances_[slot].lock()) return shared;
    const Material& source = shared ? *shared : *Material::Default();
    // Copied before the slot is overwritten, since the slot may hold the last reference to
    // `source`.
    auto copy = std::make_shared<Material>(source);
    copy->SetName(source.name() + " (Instance)");
    shared = copy;
    instances_[slot] = copy;
    return copy;
}

void Renderer::OnEnable() {
    ActiveList().push_back(this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    auto& active = ActiveList();
    auto it = std::find(active.begin(), active.end(), this);
    // A second call ends here, so OnRendererDisable runs once for each time on the list.
    if (it == active.end()) return;
    active.erase(it);
    visible_ = false;
    OnRendererDisable();
}

}  // namespace engine
