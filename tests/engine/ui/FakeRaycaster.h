#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/BaseRaycaster.h"

namespace uitest {

// Hits the objects it was given whose screen rectangle holds the point; the first one given is
// the topmost. Lets routing be tested without graphics.
class FakeRaycaster : public engine::BaseRaycaster {
  public:
    void Add(engine::GameObject* object, engine::Rect screenRect) {
        targets_.emplace_back(object, screenRect);
    }
    void SetPriority(int sortOrder) { priority_ = sortOrder; }

    void Raycast(const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& hits) override {
        int depth = static_cast<int>(targets_.size());
        for (const auto& [object, rect] : targets_) {
            --depth;
            if (!object.IsAlive() || !object->activeInHierarchy() ||
                !rect.Contains(eventData.position))
                continue;
            engine::RaycastResult hit;
            hit.gameObject = object;
            hit.module = this;
            hit.depth = depth;
            hit.index = static_cast<int>(hits.size());
            hit.screenPosition = eventData.position;
            hits.push_back(hit);
        }
    }
    int sortOrderPriority() const override { return priority_; }

  private:
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Rect>> targets_;
    int priority_ = kNoPriority;
};

}  // namespace uitest
