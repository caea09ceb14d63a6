/*
 * Turns a graphic's colour, material and rectangle into what its CanvasRenderer draws, answers
 * pointer tests and fades the renderer's colour. Setters and callbacks only mark parts dirty and
 * register with CanvasUpdateRegistry; its later call to Rebuild runs UpdateGeometry and
 * UpdateMaterial for the marked parts. Awake has to come first, since it supplies the
 * RectTransform and renderer the rest relies on. The canvas and depth are cached against
 * Canvas::orderVersion, so code that alters the hierarchy calls Canvas::InvalidateOrder.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMaterialModifier.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

Graphic::~Graphic() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    Canvas::InvalidateOrder();
}

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
    // Built on the first call and then shared by every graphic that falls back to it, so a change
    // to this material shows on all of them.
    static const auto material = [] {
        auto made = std::make_shared<Material>(Shader::Find("UI/Default"));
        made->SetName("Default UI Material");
        return made;
    }();
    return material;
}

const std::vector<Graphic*>& Graphic::GraphicsOf(Canvas& canvas) {
    return canvas.drawnGraphics();
}

void Graphic::SetColor(const Color& color) {
    // Setting the same colour again, say each frame, costs no rebuild.
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const {
    return material_ ? material_ : defaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == material_) return;
    material_ = std::move(material);
    SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::materialForRendering() {
    std::shared_ptr<Material> current = material();
    for (auto* modifier : GetComponents<IMaterialModifier>())
        current = modifier->GetModifiedMaterial(current);
    return current;
}

RectTransform* Graphic::rectTransform() const {
    // The cast is unchecked; it holds because Awake calls RequireRectTransform on the object.
    return static_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    // A null result is cached too, so a graphic outside any canvas searches again only when the
    // order version moves.
    if (canvasVersion_ != Canvas::orderVersion()) {
        canvas_ = Canvas::Enclosing(*transform());
        canvasVersion_ = Canvas::orderVersion();
    }
    return canvas_;
}

int Graphic::depth() const {
    Canvas* drawing = canvas() ? Canvas::DrawingCanvasOf(*transform()) : nullptr;
    if (!drawing) return -1;
    // Called for its effect, not its result: Canvas is a friend and keeps depth_ and depthVersion_
    // current as it orders its graphics. A graphic left out of that order keeps an older version
    // and reports -1.
    drawing->drawnGraphics();
    return depthVersion_ == Canvas::orderVersion() ? depth_ : -1;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (IsActive()) CanvasUpdateRegistry::MarkLayoutForRebuild(*rectTransform());
}

void Graphic::SetVerticesDirty() {
    // Marks on an inactive graphic are dropped without loss, because OnEnable marks everything
    // again.
    if (!IsActive()) return;
    verticesDirty_ = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    materialDirty_ = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::PreRender || !canvasRenderer()) return;
    // The flag is cleared before the update runs, so a mark made by a mesh modifier during the
    // update survives for the next rebuild. When there is no renderer the early return leaves both
    // flags set.
    if (std::exchange(verticesDirty_, false)) UpdateGeometry();
    if (std::exchange(materialDirty_, false)) UpdateMaterial();
}

Rect Graphic::GetPixelAdjustedRect() const {
    return rectTransform()->rect();
}

bool Graphic::Raycast(Vector2 sp, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool groupsIgnored = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (auto* filter : t->GetComponents<ICanvasRaycastFilter>()) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(filter);
            // A disabled filter has no say; a filter that is not a Behaviour cannot be disabled
            // and is always asked.
            if (behaviour && !behaviour->isActiveAndEnabled()) continue;
            const auto* group = dynamic_cast<const CanvasGroup*>(filter);
            // Once a nearer group has ignored its parents, a blocking group further up no longer
            // counts, but filters that are not groups are still asked.
            if (group && groupsIgnored) continue;
            if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
            if (group && group->ignoreParentGroups()) groupsIgnored = true;
        }
        // Checked after the filters, so those on the canvas's own object still count. A nested
        // canvas without override sorting does not end the walk.
        const auto* canvas = t->GetComponent<Canvas>();
        if (canvas && canvas->isActiveAndEnabled() &&
            (canvas->overrideSorting() || canvas->isRootCanvas()))
            break;
    }
    return true;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    StartColorTween(target, duration, ignoreTimeScale, useAlpha, useRGB);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a filler: with useRGB false, StartColorTween replaces it with the renderer's
    // current red, green and blue.
    StartColorTween(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::StartColorTween(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                              bool useRGB) {
    CanvasRenderer* renderer = canvasRenderer();
    if (!renderer) return;
    // The running fade stops before the start colour is read, so two fades never write at once and
    // the new one carries on from the colour now showing.
    StopCoroutine(tween_);
    Color start = renderer->GetColor();
    // A channel that takes no part gets its start value as target, so interpolation leaves it
    // unchanged.
    if (!useRGB) target = Color(start.r, start.g, start.b, target.a);
    if (!useAlpha) target.a = start.a;
    // With a duration of 0 the loop below would never run and the colour would never be set, so it
    // is set directly.
    if (duration <= 0 || !gameObject()->activeInHierarchy()) {
        renderer->SetColor(target);
        return;
    }
    // The lambda captures nothing and takes parameters instead: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    tween_ = StartCoroutine([](Ref<CanvasRenderer> renderer, Color start, Color target,
                               float duration, bool ignoreTimeScale) -> Task {
        float elapsed = 0;
        while (elapsed < duration && renderer) {
            co_await NextFrame{};
            elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
            // The renderer may be destroyed during the wait, hence the second test. The clamp
            // makes the fade end exactly on target: with a duration of 0.5 and frames of 0.2, the
            // fractions are 0.4, 0.8 and 1, not 1.2.
            if (renderer)
                renderer->SetColor(Color::Lerp(start, target, std::min(elapsed / duration, 1.0f)));
        }
    }(canvasRenderer_, start, target, duration, ignoreTimeScale));
}

void Graphic::Awake() {
    RequireRectTransform(*gameObject());
    auto* renderer = GetComponent<CanvasRenderer>();
    canvasRenderer_ = renderer ? renderer : gameObject()->AddComponent<CanvasRenderer>();
}

void Graphic::OnEnable() {
    Canvas::InvalidateOrder();
    SetAllDirty();
}

void Graphic::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    Canvas::InvalidateOrder();
    if (CanvasRenderer* renderer = canvasRenderer()) renderer->Clear();
    SetLayoutDirty();
}

void Graphic::OnDestroy() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

void Graphic::OnRectTransformDimensionsChange() {
    // Compares with the rectangle the mesh was last built for, so a notification that changes
    // nothing causes no rebuild.
    if (!IsActive() || rectTransform()->rect() == builtRect_) return;
    SetVerticesDirty();
    // Layout itself resizes rectangles; marking layout from inside its own pass would queue it
    // again.
    if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
    Canvas::InvalidateOrder();
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    Canvas::InvalidateOrder();
}

void Graphic::OnDidApplyAnimationProperties() {
    SetAllDirty();
}

void Graphic::OnPopulateMesh(VertexHelper& toFill) {
    toFill.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32::From(color_);
    // Corners run clockwise from the bottom left, and the two triangles share the diagonal from 0
    // to 2.
    toFill.AddVert(Vector3(r.xMin(), r.yMin()), c, {0, 0});
    toFill.AddVert(Vector3(r.xMin(), r.yMax()), c, {0, 1});
    toFill.AddVert(Vector3(r.xMax(), r.yMax()), c, {1, 1});
    toFill.AddVert(Vector3(r.xMax(), r.yMin()), c, {1, 0});
    toFill.AddTriangle(0, 1, 2);
    toFill.AddTriangle(2, 3, 0);
}

// The helper is shared by all graphics, so it is cleared first and handed over by SetMesh before
// another graphic builds; a build nested inside a modifier would overwrite this one. A rectangle
// of negative size skips OnPopulateMesh but still sets a mesh, which replaces the old one, so
// modifiers must cope with a mesh that has no vertices.
void Graphic::UpdateGeometry() {
    VertexHelper& mesh = SharedVertexHelper();
    mesh.Clear();
    builtRect_ = rectTransform()->rect();
    if (builtRect_.width >= 0 && builtRect_.height >= 0) OnPopulateMesh(mesh);
    for (auto* modifier : GetComponents<IMeshModifier>())
        modifier->ModifyMesh(mesh);
    canvasRenderer()->SetMesh(mesh);
}

void Graphic::UpdateMaterial() {
    canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
}

VertexHelper& Graphic::SharedVertexHelper() {
    static VertexHelper helper;
    return helper;
}

}  // namespace engine
