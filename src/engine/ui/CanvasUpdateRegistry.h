#pragma once

#include <functional>

namespace engine {

class ICanvasElement;
class RectTransform;

// The rebuild before drawing, a render hook ahead of the render system: the root canvases take
// the screen's size, then the elements marked for a layout rebuild run (parents first) through
// the layout steps, then the graphics marked dirty rebuild their meshes and materials. Only
// what was marked runs; each element once a frame, however often it was marked. The hook is
// in place while any canvas is enabled. Main thread.
class CanvasUpdateRegistry {
  public:
    // Render hook order: before RenderSystem::kHookOrder.
    static constexpr int kHookOrder = 800;

    // False when the element is already queued.
    static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // How a graphic's SetLayoutDirty reaches the layout system (the layout rebuilder installs
    // it); without one, layout marks do nothing.
    static void SetLayoutMarker(std::function<void(RectTransform&)> marker);
    static void MarkLayoutForRebuild(RectTransform& rect);

    // Runs the rebuild now (the hook calls it).
    static void PerformUpdate();

    // Canvases count themselves in and out; the first installs the hook, the last removes it.
    static void AddCanvas();
    static void RemoveCanvas();
};

}  // namespace engine
