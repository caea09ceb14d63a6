#pragma once

namespace engine {

// Sets rectangles from layout inputs. The rebuild calls every horizontal pass top-down before
// any vertical one, so a height may depend on widths set just before.
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
