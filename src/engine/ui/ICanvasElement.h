#pragma once

namespace engine {

class Transform;

// The steps of the rebuild before drawing: the three layout steps, then the two graphic ones.
enum class CanvasUpdate { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

// Something the canvas update registry rebuilds: layout controllers and graphics.
class ICanvasElement {
  public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // Where it sits; layout rebuilds run parents first by this transform's depth.
    virtual Transform* elementTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
};

}  // namespace engine
