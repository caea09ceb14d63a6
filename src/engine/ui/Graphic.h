#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/task/TaskHandle.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture2D;
class VertexHelper;

// The base of everything an interface draws: a colour, a material and a mesh built over its
// rectangle. Changes mark what needs rebuilding (vertices, layout, material); the canvas
// update registry rebuilds the marked parts once before drawing. The mesh is built into a
// VertexHelper by OnPopulateMesh, then every IMeshModifier on the object edits it; the
// material passes every IMaterialModifier on the object. Adding a graphic adds a RectTransform
// and a CanvasRenderer when the object lacks them.
class Graphic : public UIBehaviour, public ICanvasElement {
  public:
    ~Graphic() override;

    // "UI/Default": texture times vertex colour, alpha-blended, no depth test.
    static const std::shared_ptr<Material>& defaultGraphicMaterial();
    // The graphics `canvas` draws, in draw order (see Canvas::drawnGraphics).
    static const std::vector<Graphic*>& GraphicsOf(Canvas& canvas);

    Color color() const { return color_; }
    virtual void SetColor(const Color& color);
    // The material set, else the default one.
    std::shared_ptr<Material> material() const;
    virtual void SetMaterial(std::shared_ptr<Material> material);
    virtual std::shared_ptr<Material> defaultMaterial() const { return defaultGraphicMaterial(); }
    // The material through every IMaterialModifier on the object, in component order.
    virtual std::shared_ptr<Material> materialForRendering();
    // None draws white.
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) the object.
    Canvas* canvas() const;
    CanvasRenderer* canvasRenderer() const { return canvasRenderer_.Get(); }
    // The draw order index within the canvas that draws it; -1 when not drawn.
    int depth() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }

    // The registry's call: the mesh and/or material when marked.
    void Rebuild(CanvasUpdate executing) override;
    Transform* elementTransform() const override { return transform(); }
    // The rectangle with its edges on whole canvas pixels (here: the rectangle).
    Rect GetPixelAdjustedRect() const;
    // Whether a pointer at `sp` may hit this graphic: every raycast-location filter on the object
    // and its ancestors accepts the point, up to the canvas that draws it. A group that ignores
    // its parents ends the groups' say; masks above it still filter.
    virtual bool Raycast(Vector2 sp, const Camera* eventCamera) const;
    virtual void SetNativeSize() {}

    // Tweens the renderer's colour (not the graphic's) to `target` over `duration` seconds.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnDidApplyAnimationProperties() override;

    // Builds the mesh (before the mesh modifiers). Default: one quad over the rectangle in the
    // graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& toFill);

  protected:
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    // The shared scratch mesh graphics build into (main thread).
    static VertexHelper& SharedVertexHelper();

  private:
    friend class Canvas;

    void StartColorTween(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                         bool useRGB);

    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    bool verticesDirty_ = false;
    bool materialDirty_ = false;
    Rect builtRect_;
    Ref<CanvasRenderer> canvasRenderer_;
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasVersion_ = 0;
    // Its place in the draw order as of the canvas order version it was found at.
    int depth_ = -1;
    uint64_t depthVersion_ = 0;
    TaskHandle tween_;
};

}  // namespace engine
