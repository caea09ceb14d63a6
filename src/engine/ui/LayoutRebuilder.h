#pragma once

namespace engine {

class RectTransform;

// Runs layouts: the inputs of every layout element bottom-up (children before parents), then the
// controllers top-down, the horizontal axis first and then the vertical one. Marked layouts are
// rebuilt once, by the canvas update registry in the render phase before drawing (while any
// canvas is enabled); a frame with nothing marked rebuilds nothing. A mark made while the
// registry runs the layouts waits for the next frame.
class LayoutRebuilder {
  public:
    // Queues the layout `rect` belongs to: the topmost of rect and its ancestors that carry an
    // enabled layout group, without a gap. Nothing when that is rect itself and it has no enabled
    // layout controller. A mark made while that same layout is being rebuilt is dropped, so a
    // layout moving its own children does not dirty itself again; one for a layout inside the
    // one being rebuilt (below a child that is no layout element) rebuilds it right after.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Runs the layout of rect's subtree now, whether marked or not.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
