#pragma once

#include "host/ui/ScrollPool.h"

namespace host {

// One row of cards scrolling sideways; card n lies at (p * (n - 1) + left, -top) with
// p = card width + spacing.
class HorizontalScrollPool : public ScrollPool {
  public:
    void SetListPivot() override;
    engine::Vector2 GetTargetPos(int32_t index) override;
    void InitListSize(int32_t num) override;
    int32_t GetStartIndex() override;
    void InitCardPosAndName(int32_t index, engine::GameObject* card) override;
    int32_t GetMaxPoolSize() override;
    void RefreshList() { _RefreshList(); }

    float spacing = 0.0f;

  private:
    float Pitch() const { return cardSize.x + spacing; }
};

}  // namespace host
