#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"

namespace engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A move of the selection by the arrow keys.
struct AxisEventData : BaseEventData {
    AxisEventData() = default;
    explicit AxisEventData(EventSystem* system) : BaseEventData(system) {}
    std::shared_ptr<BaseEventData> Clone() const override {
        return std::make_shared<AxisEventData>(*this);
    }

    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

}  // namespace engine
