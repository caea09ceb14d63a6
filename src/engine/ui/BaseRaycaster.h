#pragma once

#include <limits>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

// Finds what lies under a pointer for the event system. Every enabled raycaster takes part in
// EventSystem::RaycastAll; their hits are merged by the priorities below, then by the hits' own
// keys.
class BaseRaycaster : public UIBehaviour {
  public:
    static constexpr int kNoPriority = std::numeric_limits<int>::min();

    // Appends the hits at eventData.position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& hits) = 0;
    // The camera that sees what it hits; none for screen-space overlay.
    virtual Camera* eventCamera() const { return nullptr; }
    // Higher first; kNoPriority leaves the order to the next key.
    virtual int sortOrderPriority() const { return kNoPriority; }
    virtual int renderOrderPriority() const { return kNoPriority; }

    // Enabled raycasters on active objects, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& all() { return raycasters_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline std::vector<BaseRaycaster*> raycasters_;
};

}  // namespace engine
