#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

namespace engine {

class CanvasGroup;
class CanvasRenderer;
class Graphic;
class RectTransform;
class Transform;

// The root of an interface: draws the graphics below it in hierarchy order (parent before
// children, siblings in sibling order). A root canvas in screen-space overlay mode is drawn over
// every camera, in screen pixels, by sorting layer and order; in screen-space camera mode it
// sits planeDistance in front of its camera and draws among that camera's transparent parts;
// in world space it is placed like any object and every camera that sees it draws it. A root
// canvas in either screen mode takes the screen's (or camera's) size divided by the scale
// factor. A nested canvas draws with its root unless it overrides sorting: then it is drawn on
// its own with its own sorting order. Its sorting layer and order are the Renderer's.
class Canvas final : public Renderer, public OverlayDrawer {
  public:
    enum class RenderMode : int32_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    ~Canvas() override;
    void Awake() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    // Above 0; other values are ignored.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The render mode that applies: the root's; camera mode without a live camera is overlay.
    RenderMode effectiveRenderMode() const;
    // The camera pointer events on it are seen through: none for overlay, the world camera
    // otherwise (for world space without one, the main camera).
    Camera* eventCamera() const;
    // The screen area it covers, in pixels.
    Rect pixelRect() const;

    // The graphics this canvas draws in draw order (for a nested canvas that does not override
    // sorting: those of the canvas that draws it). Valid until the hierarchy next changes.
    const std::vector<Graphic*>& drawnGraphics();
    // The canvas that draws `graphic`-like content at `transform`: the nearest enabled canvas
    // at or above it that is a root or overrides sorting.
    static Canvas* DrawingCanvasOf(const Transform& transform);
    // The nearest enabled canvas at or above `transform`.
    static Canvas* Enclosing(const Transform& transform);

    // Something that changes what canvases draw or in which order (objects moved, graphics,
    // groups, masks or canvases switched): the next use rebuilds the order.
    static void InvalidateOrder();
    static uint64_t orderVersion();
    // Gives the root canvases their screen size; the update registry calls it before layout.
    static void UpdateRootCanvases();

    void Collect(DrawList& out, const Camera& camera) const override;
    void CollectInView(DrawList& out, const Camera& camera, const ViewVolume& view) const override;
    Bounds bounds() const override;
    void CollectOverlay(DrawList& out) const override;

  protected:
    void OnRendererEnable() override;
    void OnRendererDisable() override;

  private:
    struct Entry {
        CanvasRenderer* renderer;
        int group;  // into groups_, -1: none
        bool pop;   // the un-mask draw after a mask's children
    };
    struct GroupLink {
        const CanvasGroup* group;
        int parent;
    };

    bool drawsItself() const { return isRootCanvas() || overrideSorting_; }
    void Leave();
    void ApplyScreenSize();
    void EnsureOrder() const;
    void Walk(Transform& transform, int group) const;
    void Emit(DrawList& out, const Vector3& center) const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool counted_ = false;

    // The draw order, rebuilt on first use after the hierarchy changed.
    mutable uint64_t builtVersion_ = 0;
    mutable std::vector<Entry> entries_;
    mutable std::vector<GroupLink> groups_;
    mutable std::vector<Graphic*> graphics_;
    mutable std::vector<float> groupAlpha_;
    mutable std::vector<Vertex> scratch_;
};

}  // namespace engine
