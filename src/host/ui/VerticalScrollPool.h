#pragma once

#include "host/ui/ScrollPool.h"

namespace host {

// One column of cards scrolling up and down; card n lies at (left, -(p * (n - 1) + top)) with
// p = card height + spacing.
class VerticalScrollPool : public ScrollPool {
  public:
    void SetListPivot() override;
    engine::Vector2 GetTargetPos(int32_t index) override;
    void InitListSize(int32_t num) override;
    int32_t GetStartIndex() override;
    void InitCardPosAndName(int32_t index, engine::GameObject* card) override;
    int32_t GetMaxPoolSize() override;

    float spacing = 0.0f;

  private:
    float Pitch() const { return cardSize.y + spacing; }
};

}  // namespace host
