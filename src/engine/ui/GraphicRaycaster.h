#pragma once

#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;

// Hits the graphics of the canvas on its object (those whose nearest canvas it is) under a
// screen point: raycast targets that are drawn, whose rectangle holds the point and whose
// Graphic::Raycast accepts it (raycast-location filters, masks, groups that do not block),
// topmost first. Only graphics take pointer events: nothing in the world blocks them.
class GraphicRaycaster : public BaseRaycaster {
  public:
    // Skip graphics that face away from the camera (turned over).
    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& hits) override;
    // None for a screen-space overlay canvas; the canvas's camera otherwise (a world-space
    // canvas without one: the main camera).
    Camera* eventCamera() const override;
    // Overlay canvases go by their sorting order, above every camera's canvases.
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    Canvas* canvas() const;

  private:
    std::vector<Graphic*> candidates_;
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
