/*
 * Keeps a cached draw order for each canvas that draws itself and turns it into draw items. A
 * shared version counter marks the caches stale; EnsureOrder compares it and lets Walk rebuild the
 * entries, groups and graphics on the next use. Collect and CollectOverlay pick the canvases that
 * suit a camera or the overlay, then Emit combines the cached order with the renderers' present
 * meshes, colours and alphas. Separately, ApplyScreenSize fits root canvases in a screen mode to
 * their pixels whenever a setting changes or the update registry asks.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"

namespace engine {

namespace {

// Starts at 1 while builtVersion_ starts at 0, so the first EnsureOrder of a canvas always builds.
uint64_t& Version() {
    static uint64_t version = 1;
    return version;
}

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Rounds to the nearest step: 255 at factor 0.5 is 127.5 and becomes 128.
uint8_t Scaled(uint8_t channel, float factor) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(channel) * factor));
}

}  // namespace

Canvas::~Canvas() {
    Leave();
}

void Canvas::Awake() {
    RequireRectTransform(*gameObject());
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    ApplyScreenSize();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    ApplyScreenSize();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    ApplyScreenSize();
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == overrideSorting_) return;
    overrideSorting_ = value;
    InvalidateOrder();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated test also turns away NaN, which would otherwise spread into the size and scale.
    if (!(factor > 0.0f) || factor == scaleFactor_) return;
    scaleFactor_ = factor;
    ApplyScreenSize();
    // Labels rasterise their glyphs at this scale, whether or not their rectangles change.
    for (Graphic* graphic : Graphic::GraphicsOf(*this))
        graphic->SetVerticesDirty();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        Canvas* above = t->GetComponent<Canvas>();
        if (above && above->isActiveAndEnabled()) return false;
    }
    return true;
}

// Climbs to the top instead of stopping at the first hit, so the result is the outermost enabled
// canvas. Disabled canvases on the way are passed over.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        Canvas* above = t->GetComponent<Canvas>();
        if (above && above->isActiveAndEnabled()) root = above;
    }
    return root;
}

Canvas::RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode_;
}

Camera* Canvas::eventCamera() const {
    RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = const_cast<Canvas*>(this)->rootCanvas()->worldCamera();
    // A world canvas without a camera of its own is seen through the main one.
    return camera || mode != RenderMode::WorldSpace ? camera : Camera::main();
}

Rect Canvas::pixelRect() const {
    Camera* camera = eventCamera();
    if (camera) return camera->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// A nested canvas without its own sorting hands over the list of the canvas that draws it. A
// disabled canvas with no enabled one above gets an empty list, as EnsureOrder skips the walk. The
// reference points into the cache, which a later rebuild clears and refills.
const std::vector<Graphic*>& Canvas::drawnGraphics() {
    Canvas* drawing = DrawingCanvasOf(*transform());
    if (drawing && drawing != this) return drawing->drawnGraphics();
    EnsureOrder();
    return graphics_;
}

Canvas* Canvas::DrawingCanvasOf(const Transform& transform) {
    Canvas* canvas = Enclosing(transform);
    while (canvas && !canvas->drawsItself()) {
        // The search resumes at the parent, since starting at the canvas itself would find it
        // again without end.
        Transform* above = canvas->transform()->parent();
        canvas = above ? Enclosing(*above) : nullptr;
    }
    return canvas;
}

Canvas* Canvas::Enclosing(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        Canvas* canvas = t->GetComponent<Canvas>();
        if (canvas && canvas->isActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

// One bump makes the cached orders of all canvases stale at once, but costs little: each rebuilds
// only when it is next used.
void Canvas::InvalidateOrder() {
    ++Version();
}

uint64_t Canvas::orderVersion() {
    return Version();
}

void Canvas::UpdateRootCanvases() {
    // Loops over a copy, so a canvas enabled or disabled through a resize callback cannot
    // invalidate the iteration.
    std::vector<Canvas*> canvases = EnabledCanvases();
    for (Canvas* canvas : canvases)
        canvas->ApplyScreenSize();
}

void Canvas::OnRendererEnable() {
    EnabledCanvases().push_back(this);
    SetOverlayActive(true);
    // counted_ pairs each AddCanvas with one RemoveCanvas, even if enabling or leaving runs twice
    // in a row.
    if (!std::exchange(counted_, true)) CanvasUpdateRegistry::AddCanvas();
    InvalidateOrder();
    ApplyScreenSize();
    // Behaviours below are told last, when the canvas is already listed and has its screen size.
    for (auto* behaviour : gameObject()->GetComponentsInChildren<UIBehaviour>())
        behaviour->OnCanvasHierarchyChanged();
}

void Canvas::OnRendererDisable() {
    Leave();
    for (auto* behaviour : gameObject()->GetComponentsInChildren<UIBehaviour>())
        behaviour->OnCanvasHierarchyChanged();
}

// Runs on disable and again from the destructor. The second run finds nothing to erase and
// counted_ already false, so the registry's count drops only once.
void Canvas::Leave() {
    std::erase(EnabledCanvases(), this);
    SetOverlayActive(false);
    if (std::exchange(counted_, false)) CanvasUpdateRegistry::RemoveCanvas();
    InvalidateOrder();
}

// A root canvas in a screen mode covers the screen (or its camera's view at plane distance):
// its size is the pixels divided by the scale factor and its scale makes up for it.
void Canvas::ApplyScreenSize() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;
    auto* rect = static_cast<RectTransform*>(transform());
    Rect pixels = pixelRect();
    // The pivot set below is the centre, so this is the middle of the pixel area: (960, 540) for a
    // 1920 by 1080 screen. At scale factor 2 that screen gives a 960 by 540 rectangle scaled by 2.
    Vector3 position(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, 0);
    Quaternion rotation = Quaternion::identity();
    float unitsPerPixel = 1.0f;
    if (mode == RenderMode::ScreenSpaceCamera) {
        // Not null here: effectiveRenderMode reports camera mode only while the root's camera is
        // live, and this canvas is the root.
        const Camera& camera = *worldCamera_;
        const Transform& eye = *camera.transform();
        // The height of the camera's view in world units; for a perspective camera it is measured
        // at planeDistance_, where the canvas will stand.
        float viewHeight =
            camera.orthographic
                ? 2.0f * camera.orthographicSize
                : 2.0f * planeDistance_ * std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
        // An orthographicSize of 5 over 1000 pixels gives 10 / 1000 = 0.01 units per pixel. A view
        // with no height gives 0 instead of dividing by zero.
        unitsPerPixel = pixels.height > 0 ? viewHeight / pixels.height : 0.0f;
        position = eye.position() + eye.forward() * planeDistance_;
        rotation = eye.rotation();
    }
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels.size() / scaleFactor_);
    rect->SetLocalScale(Vector3::one() * (scaleFactor_ * unitsPerPixel));
    rect->SetRotation(rotation);
    // Set last, so it overrides any shift caused by the anchor, pivot and size changes above.
    rect->SetPosition(position);
}

void Canvas::EnsureOrder() const {
    if (builtVersion_ == Version()) return;
    entries_.clear();
    groups_.clear();
    graphics_.clear();
    if (isActiveAndEnabled() && drawsItself()) Walk(*transform(), -1);
    builtVersion_ = Version();
}

// Visits the hierarchy depth first and records what to draw. The group index is passed by value,
// so a CanvasGroup affects its own object and descendants but not its siblings. A masked parent
// with one child yields three entries: parent, child, then the parent again as a pop.
void Canvas::Walk(Transform& transform, int group) const {
    GameObject* object = transform.gameObject();
    if (!object->activeInHierarchy()) return;
    if (&transform != this->transform()) {
        Canvas* nested = object->GetComponent<Canvas>();
        // A nested canvas that overrides sorting is left out with its whole subtree, because it
        // draws that itself; walking on would draw it twice.
        if (nested && nested->isActiveAndEnabled() && nested->overrideSorting_) return;
    }
    if (auto* canvasGroup = object->GetComponent<CanvasGroup>();
        canvasGroup && canvasGroup->isActiveAndEnabled()) {
        // A parent group is stored before the groups inside it, which Emit relies on to work out
        // the alphas in one forward pass.
        groups_.push_back({canvasGroup, group});
        group = static_cast<int>(groups_.size()) - 1;
    }
    Graphic* graphic = object->GetComponent<Graphic>();
    CanvasRenderer* renderer = nullptr;
    if (graphic && graphic->isActiveAndEnabled() && graphic->canvasRenderer()) {
        renderer = graphic->canvasRenderer();
        // The depth is the graphic's index in this list; the version beside it tells which build
        // of the order the depth belongs to.
        graphic->depth_ = static_cast<int>(graphics_.size());
        graphic->depthVersion_ = Version();
        graphics_.push_back(graphic);
        entries_.push_back({renderer, group, false});
    }
    for (int i = 0; i < transform.childCount(); ++i)
        Walk(*transform.GetChild(i), group);
    Mask* mask = object->GetComponent<Mask>();
    // Must follow the loop over the children, so the mask still applies while they are drawn.
    if (renderer && mask && mask->MaskEnabled()) entries_.push_back({renderer, group, true});
}

// Group alphas, colours, culling and meshes are read afresh on each call, so changing them needs
// no InvalidateOrder.
void Canvas::Emit(DrawList& out, const Vector3& center) const {
    EnsureOrder();
    groupAlpha_.resize(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i) {
        const GroupLink& link = groups_[i];
        // Alphas multiply down the chain: 0.5 inside 0.5 gives 0.25, while a group that ignores
        // its parents stays at 0.5.
        float above = link.parent >= 0 && !link.group->ignoreParentGroups()
                          ? groupAlpha_[static_cast<size_t>(link.parent)]
                          : 1.0f;
        groupAlpha_[i] = link.group->alpha() * above;
    }
    for (const Entry& entry : entries_) {
        const CanvasRenderer& renderer = *entry.renderer;
        const std::shared_ptr<Material>& material =
            entry.pop ? renderer.popMaterial() : renderer.material();
        // A pop without a material has nothing to undo the mask with and is skipped; an ordinary
        // entry is sent even when its material is null.
        if (renderer.cull() || renderer.vertices().empty() || (entry.pop && !material)) continue;
        float alpha = renderer.GetAlpha() *
                      (entry.group >= 0 ? groupAlpha_[static_cast<size_t>(entry.group)] : 1.0f);
        Color tint = renderer.GetColor();
        Matrix4x4 toWorld = renderer.transform()->localToWorldMatrix();
        // Works on a copy because the renderer keeps its vertices in local space with untinted
        // colours; the buffer is reused between entries to spare allocations.
        scratch_.assign(renderer.vertices().begin(), renderer.vertices().end());
        for (Vertex& v : scratch_) {
            v.position = toWorld.MultiplyPoint3x4(v.position);
            v.r = Scaled(v.r, tint.r);
            v.g = Scaled(v.g, tint.g);
            v.b = Scaled(v.b, tint.b);
            v.a = Scaled(v.a, tint.a * alpha);
        }
        DrawItem item = MakeItem(renderer.texture(), center);
        item.material = material;
        out.Add(std::move(item), scratch_, renderer.indices());
    }
}

// Camera mode draws only for the root's own camera, while a world canvas passes for whichever
// camera is collecting. Overlay canvases are left to CollectOverlay, so they are not drawn twice.
void Canvas::Collect(DrawList& out, const Camera& camera) const {
    if (!drawsItself()) return;
    RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::ScreenSpaceOverlay) return;
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() != &camera) return;
    // One distance point for every part keeps hierarchy order through the camera's sort.
    Emit(out, root->transform()->position());
}

void Canvas::CollectInView(DrawList& out, const Camera& camera, const ViewVolume&) const {
    // Children may reach past the canvas rectangle: no culling by it.
    Collect(out, camera);
}

// Returns the centre and half the size: corners from x 0 to 10 give centre 5 and extent 5. Only
// the canvas rectangle counts, not children reaching past it.
Bounds Canvas::bounds() const {
    std::array<Vector3, 4> corners;
    static_cast<const RectTransform*>(transform())->GetWorldCorners(corners);
    Vector3 low = corners[0], high = corners[0];
    for (const Vector3& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Canvas::CollectOverlay(DrawList& out) const {
    if (!drawsItself() || effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) return;
    // Overlay drawing involves no camera distance, so a zero centre serves for each item.
    Emit(out, Vector3::zero());
}

}  // namespace engine
