#pragma once

#include <span>

namespace engine {

class DrawList;

// Something drawn over every camera's picture, in screen pixels ((0, 0) the bottom-left corner,
// z unused): the render phase collects every active drawer after the cameras and draws their
// parts in one pass, sorted by sorting layer and order like a camera's transparent parts.
class OverlayDrawer {
  public:
    // Active drawers, in the order they became so.
    static std::span<OverlayDrawer* const> Active();
    virtual ~OverlayDrawer();

    // Adds the parts to draw, positions in screen pixels.
    virtual void CollectOverlay(DrawList& out) const = 0;

  protected:
    void SetOverlayActive(bool active);

  private:
    bool active_ = false;
};

}  // namespace engine
