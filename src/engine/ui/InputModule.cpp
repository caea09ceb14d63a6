/*
 * Turns queued pointer and key events into handler calls on UI objects. Process takes the pointer
 * events in order: Track updates the pointer's state, UpdateHit finds the object under it,
 * EnterAndExit moves the hover, and Press, Drag or Release does the rest. That state lives in
 * pointers_ by pointer id and carries a press or drag from one call to the next. Keys come after
 * the pointer events and go to the object selected by then. If the module goes inactive during the
 * loop, the pointers are ended after it.
 */
#include "engine/ui/InputModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/UIInput.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {

// Two presses of one object closer than this are a double click.
constexpr float kMultiClickSeconds = 0.3f;

// Finds the innermost object that is on both parent chains, counting the objects themselves: two
// siblings give their parent, and an object with its own child gives the object. Null on either
// side gives null.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ExecuteEvents::ParentOf(x)) {
        for (GameObject* y = b; y; y = ExecuteEvents::ParentOf(y)) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

bool PastThreshold(const PointerEventData& data, float threshold) {
    if (!data.useDragThreshold) return true;
    // Compares squares, which needs no root. With a threshold of 5, a move by (3, 4) gives 25 >=
    // 25 and counts as a drag.
    return (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
}

MoveDirection DirectionOf(KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow:
            return MoveDirection::Left;
        case KeyCode::UpArrow:
            return MoveDirection::Up;
        case KeyCode::RightArrow:
            return MoveDirection::Right;
        case KeyCode::DownArrow:
            return MoveDirection::Down;
        default:
            // None tells ProcessKeys that the key does not navigate.
            return MoveDirection::None;
    }
}

Vector2 VectorOf(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Down:
            return {0, -1};
        case MoveDirection::None:
            break;
    }
    return {};
}

}  // namespace

// A later move of the same pointer says where it went, so only the last one is raycast, unless
// the way there may cross the drag threshold.
bool InputModule::DecidesADrag(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Once the drag has begun the threshold no longer matters, and moves may be merged again.
    return it != pointers_.end() && it->second.pressed && !it->second.data.dragging;
}

void InputModule::Process(EventSystem& system) {
    processing_ = true;
    const std::vector<PointerInput>& events = UIInput::pointerEvents();
    // A handler may switch the module off; the events after that are dropped.
    for (std::size_t i = 0; i < events.size() && IsActive(); ++i) {
        const PointerInput& e = events[i];
        // A skipped move does not reach Track, so the stored position stays and the next delta
        // covers the whole way: moves to 3, 5 and 9 from 0 give one delta of 9.
        if (e.kind == PointerInput::Kind::Move && i + 1 < events.size() &&
            events[i + 1].kind == PointerInput::Kind::Move &&
            events[i + 1].pointerId == e.pointerId && !DecidesADrag(e.pointerId))
            continue;
        // Must come before UpdateHit, which raycasts with the position stored here.
        Pointer& pointer = Track(system, e.pointerId, e.position);
        PointerEventData& data = pointer.data;
        UpdateHit(system, data);
        GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
        switch (e.kind) {
            case PointerInput::Kind::Press:
                // A press without a release first: the old press ends, without a click.
                if (pointer.pressed) {
                    data.eligibleForClick = false;
                    Release(pointer);
                }
                EnterAndExit(data, hit);
                Press(system, pointer);
                break;
            case PointerInput::Kind::Move:
                EnterAndExit(data, hit);
                Drag(system, pointer);
                break;
            case PointerInput::Kind::Release:
                // A release can bring a new position of its own, so the drag handler gets that
                // last step before the drag ends.
                Drag(system, pointer);
                if (pointer.pressed) Release(pointer);
                if (e.pointerId >= 0) {
                    // A lifted finger is nowhere any more.
                    EnterAndExit(data, nullptr);
                    // `pointer` and `data` refer into the erased entry and must not be used after
                    // this. Negative ids keep their entry, and with it their hover and last press.
                    pointers_.erase(e.pointerId);
                } else {
                    EnterAndExit(data, hit);
                }
                break;
            case PointerInput::Kind::Scroll:
                EnterAndExit(data, hit);
                data.scrollDelta = e.scrollDelta;
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, data);
                // Cleared so that later events of this pointer do not carry the old scroll.
                data.scrollDelta = {};
                break;
        }
    }
    // Reset before the clean-up below, which does the work OnDisable put off during the loop.
    processing_ = false;
    if (IsActive())
        ProcessKeys(system);
    else
        EndEverything();
}

bool InputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerEventData(pointerId);
    // An unknown pointer, or one whose entered object is gone, is over nothing.
    return data && data->pointerEnter.IsAlive();
}

const PointerEventData* InputModule::GetPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void InputModule::OnDisable() {
    // While the events are handled, the pointers stay until the loop has let go of them.
    if (!processing_) EndEverything();
    UIBehaviour::OnDisable();
}

void InputModule::EndEverything() {
    for (auto& [id, pointer] : pointers_) {
        pointer.data.eligibleForClick = false;
        // Without a hit, Release finds no click handler and no object to drop on, but the pressed
        // object still gets its pointer up and a live drag its end.
        pointer.data.pointerCurrentRaycast.Clear();
        if (pointer.pressed) Release(pointer);
        EnterAndExit(pointer.data, nullptr);
    }
    pointers_.clear();
}

InputModule::Pointer& InputModule::Track(EventSystem& system, int pointerId, Vector2 position) {
    auto [it, added] = pointers_.try_emplace(pointerId);
    PointerEventData& data = it->second.data;
    // A new pointer starts at its own position, so its first delta is zero and not a jump from the
    // origin.
    if (added) {
        data = PointerEventData(&system);
        data.pointerId = pointerId;
        data.position = position;
    }
    data.eventSystem = &system;
    data.Reset();
    data.delta = position - data.position;
    data.position = position;
    return it->second;
}

void InputModule::UpdateHit(EventSystem& system, PointerEventData& data) {
    system.RaycastAll(data, hits_);
    if (hits_.empty())
        data.pointerCurrentRaycast.Clear();
    else
        data.pointerCurrentRaycast = hits_.front();
    hits_.clear();
}

void InputModule::EnterAndExit(PointerEventData& data, GameObject* entered) {
    GameObject* previous = data.pointerEnter.Get();
    // Nothing under the pointer before or now is not enough to stop: the entered object may have
    // been destroyed while its parents are still in `hovered` and need their exit.
    if (previous == entered && (entered || data.hovered.empty())) return;
    // Exits go from the old object up to the common ancestor, innermost first.
    GameObject* common = CommonAncestor(previous, entered);
    for (GameObject* o = previous; o && o != common; o = ExecuteEvents::ParentOf(o)) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, data);
        std::erase(data.hovered, Ref<GameObject>(o));
    }
    if (!previous || !entered) {
        // Whatever is left was entered under an object that is gone now.
        for (const Ref<GameObject>& object : data.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data);
        data.hovered.clear();
        common = nullptr;
    }
    data.pointerEnter = entered;
    for (GameObject* o = entered; o && o != common; o = ExecuteEvents::ParentOf(o)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data);
        data.hovered.push_back(o);
    }
}

void InputModule::Press(EventSystem& system, Pointer& pointer) {
    PointerEventData& data = pointer.data;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    // Pressing anything but the selected object (or a part of it) ends the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != system.currentSelectedGameObject())
        system.SetSelectedGameObject(nullptr, data);

    // Runs after the old selection is cleared; in the other order, an object that selects itself
    // when pressed would lose that selection again. The result is the object that took the press,
    // which may be a parent of the one hit.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data);
    // An object that handles clicks but not presses still becomes the pressed one, so that Release
    // can match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    // Each press is timed from the one before. Presses of one object at 1.0, 1.2 and 1.6 seconds
    // count 1, 2 and 1, since the last gap of 0.4 is too long.
    bool again = pressed && data.lastPress == Ref<GameObject>(pressed) &&
                 now - data.clickTime < kMultiClickSeconds;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;

    // The drag target is chosen at the press and stays the same when the pointer leaves it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data);
    pointer.pressed = true;
}

void InputModule::Drag(const EventSystem& system, Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* dragged = data.pointerDrag.Get();
    if (!pointer.pressed || !dragged || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        // Below the threshold the press stays as it is and can still become a click.
        if (!PastThreshold(data, static_cast<float>(system.pixelDragThreshold()))) return;
        ExecuteEvents::Execute<IBeginDragHandler>(dragged, data);
        data.dragging = true;
        // From here on the release is no click, even over the pressed object.
        data.eligibleForClick = false;
    }
    // The drag takes the pointer: another press object lets go without a click.
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data);
        // Kept here because pointerPress is cleared, and Release then has no pressed object to
        // store.
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(dragged, data);
}

// The order is pointer up, then click or drop, then the end of the drag, so a drop target acts
// before the dragged object is told to finish. The state is cleared around these calls, and
// `dragging` stays set until the last handler has run.
void InputModule::Release(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    bool dragged = data.dragging && data.pointerDrag.IsAlive();
    // A click needs the release to lead to the same handler as the press. Releasing over a
    // button's label still counts, because the handler is looked up from the object hit.
    if (pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data);
    else if (dragged)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data);
    data.eligibleForClick = false;
    if (pressed) data.lastPress = pressed;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (dragged) ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data);
    data.dragging = false;
    data.pointerDrag = nullptr;
    pointer.pressed = false;
}

void InputModule::ProcessKeys(EventSystem& system) {
    // While a field takes text, the keys belong to it and must not also navigate.
    if (!system.sendNavigationEvents() || UIInput::textInputWanted()) return;
    for (const KeyboardInput& key : UIInput::keyboardEvents()) {
        // Read anew for each key, since a handler may change the selection: with Down and Return
        // in one batch, Return goes to the object that Down selected.
        GameObject* selected = system.currentSelectedGameObject();
        if (!selected) return;
        if (key.key == KeyCode::Return) {
            BaseEventData data(&system);
            ExecuteEvents::Execute<ISubmitHandler>(selected, data);
        } else if (key.key == KeyCode::Escape) {
            BaseEventData data(&system);
            ExecuteEvents::Execute<ICancelHandler>(selected, data);
        } else if (MoveDirection direction = DirectionOf(key.key);
                   direction != MoveDirection::None) {
            AxisEventData data(&system);
            data.moveDir = direction;
            data.moveVector = VectorOf(direction);
            ExecuteEvents::Execute<IMoveHandler>(selected, data);
        }
    }
}

}  // namespace engine
