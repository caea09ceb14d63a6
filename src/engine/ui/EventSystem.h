#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/UIInput.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class InputModule;

// Sends pointer and keyboard input to interface objects. While one is enabled, it takes the
// injected input (UIInput) in every input phase and hands it to the InputModule on its object
// (made at Awake when the object has none). Keeps the selected object, which gets the keyboard.
class EventSystem : public UIBehaviour {
  public:
    // After the window's event pump (order 0).
    static constexpr int kInputHookOrder = 100;

    // The event system enabled last that is still enabled; none without one.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Selected when the event system starts.
    GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { firstSelected_ = object; }
    // Deselects the old object (IDeselectHandler), then selects the new one (ISelectHandler).
    // A call from inside one of those handlers is refused with a warning.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    bool alreadySelecting() const { return selecting_; }

    // How far, in pixels, a pressed pointer moves before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Arrow keys, submit and cancel reach the selected object.
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool send) { sendNavigationEvents_ = send; }

    // Whether the pointer is over an object that some raycaster hit (a mouse: -1).
    bool IsPointerOverGameObject(int pointerId = UIInput::kMousePointerId) const;
    // Every enabled raycaster's hits at eventData.position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when a lies above b: by the raycasters' camera depth and priorities, then by sorting
    // layer, sorting order, depth, distance and the raycaster's own order.
    static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

    InputModule* currentInputModule() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    static void RunInputPhase();
    void Process();

    static inline std::vector<EventSystem*> systems_;
    static inline int inputHook_ = 0;

    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    int pixelDragThreshold_ = 10;
    bool sendNavigationEvents_ = true;
    bool selecting_ = false;
};

}  // namespace engine
