#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem;

// Turns the frame's injected pointer and keyboard events into handler calls, each pointer with
// its own data (touches by finger id, the mouse as -1):
// - enter and exit as the object under the pointer changes, to every object between the old and
//   the new one and their nearest common ancestor;
// - a press goes to the nearest pointer-down handler from the hit upward (that object, or the
//   nearest click handler, becomes the press object), and the nearest drag handler gets
//   InitializePotentialDrag;
// - once the pointer moved the event system's pixel threshold from where it went down, that drag
//   handler gets BeginDrag, then Drag on every move; the press object gets PointerUp then and no
//   click follows;
// - the release sends PointerUp to the press object, a click when the nearest click handler above
//   the release's hit is the press object and no drag began, Drop to the nearest drop handler
//   under a drag, then EndDrag;
// - the wheel goes to the nearest scroll handler;
// - while no text is being edited, Return, Escape and the arrows reach the selected object as
//   Submit, Cancel and Move.
class InputModule : public UIBehaviour {
  public:
    void Process(EventSystem& system);

    bool IsPointerOverGameObject(int pointerId) const;
    // The data of a pointer seen before (a lifted finger is forgotten); none otherwise.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // Ends the presses and drags in progress, without clicks, and exits what is hovered.
    void OnDisable() override;

  private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };

    bool DecidesADrag(int pointerId) const;
    Pointer& Track(EventSystem& system, int pointerId, Vector2 position);
    void UpdateHit(EventSystem& system, PointerEventData& data);
    void EnterAndExit(PointerEventData& data, GameObject* entered);
    void Press(EventSystem& system, Pointer& pointer);
    void Drag(const EventSystem& system, Pointer& pointer);
    void Release(Pointer& pointer);
    void ProcessKeys(EventSystem& system);
    void EndEverything();

    std::map<int, Pointer> pointers_;
    std::vector<RaycastResult> hits_;
    bool processing_ = false;
};

}  // namespace engine
