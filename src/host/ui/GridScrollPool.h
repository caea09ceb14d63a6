#pragma once

#include "host/ui/ScrollPool.h"

namespace host {

// Cards in rows of `column` scrolling up and down (Horizontal), or in columns of `row`
// scrolling sideways (Vertical). Any other axis leaves the grid inert: no cards.
class GridScrollPool : public ScrollPool {
  public:
    enum class Axis : int32_t { Horizontal = 1, Vertical = 2 };

    void SetListPivot() override;
    engine::Vector2 GetTargetPos(int32_t index) override;
    void InitListSize(int32_t num) override;
    int32_t GetStartIndex() override;
    void InitCardPosAndName(int32_t index, engine::GameObject* card) override;
    // Also works out `column` (Horizontal) or `row` (Vertical), which the others divide by.
    int32_t GetMaxPoolSize() override;

    int32_t columnCount() const { return column; }
    int32_t rowCount() const { return row; }

    engine::Vector2 spacing;
    Axis startAxis = Axis::Horizontal;

  private:
    // Cards across the scroll direction that fit between the margins; at least one.
    static int32_t Across(float view, float margins, float size, float pitch);

    int32_t column = 0;
    int32_t row = 0;
};

}  // namespace host
