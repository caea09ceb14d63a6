/*
 * Tracks how the pointer, the selection and the interactable switches affect a control, and shows
 * the result on a target graphic. The event handlers change flags, currentSelectionState reduces
 * them to one state, and DoStateTransition turns that state into a tint or a sprite. Selecting is
 * requested from the EventSystem, while the flag for it follows in OnSelect and OnDeselect.
 * Enabled instances are kept in the shared list all_, which FindSelectable scans for arrow
 * navigation, so OnEnable and OnDisable must stay paired.
 */
#include "engine/ui/Selectable.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Corners 0 and 2 are opposite, so their mean is the rectangle's centre wherever its pivot sits.
// An object without a rectangle is represented by its position.
Vector3 CentreOf(const Selectable& selectable) {
    auto* rect = dynamic_cast<const RectTransform*>(selectable.transform());
    if (!rect) return selectable.transform()->position();
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // A control that is switched off gives up the selection if it holds it. The flag is already
    // false here, so a state evaluated during the deselection comes out as Disabled.
    if (!interactable_) {
        EventSystem* events = EventSystem::current();
        if (events && events->currentSelectedGameObject() == gameObject())
            events->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    // Both switches must allow it: the control's own flag is tested first, and the groups are
    // asked only when it is on.
    return interactable_ && CanvasGroup::EffectiveInteractable(*gameObject());
}

void Selectable::SetTransition(Transition transition) {
    if (transition_ == transition) return;
    // ClearLook acts on the old transition, so it must run before the assignment. Otherwise going
    // from ColorTint to SpriteSwap would leave the last tint on the graphic.
    ClearLook();
    transition_ = transition;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& state) {
    spriteState_ = state;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (targetGraphic_.Get() == graphic) return;
    // The old graphic has to be reset while it is still the target; afterwards nothing here would
    // reach it.
    ClearLook();
    targetGraphic_ = graphic;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.Get());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the priority. A control that is pressed, selected and under the
    // pointer shows Pressed, and after the release Selected, not Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* events = EventSystem::current();
    // A selection change that is already under way is not interrupted by a nested one.
    if (!events || events->alreadySelecting()) return;
    events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        EventSystem* events = EventSystem::current();
        if (events) events->SetSelectedGameObject(gameObject(), eventData);
    }
    // Set even when the control is not interactable. It then still shows Disabled, which is tested
    // first, but turns to Pressed if it becomes interactable during the press.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // CentreOf and the layout work with a rectangle, so an object with another kind of transform
    // is given one.
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
    AdoptOwnGraphic();
}

void Selectable::Start() {
    // Tries again for a graphic that was added after Awake. With a target already set this changes
    // nothing.
    AdoptOwnGraphic();
}

void Selectable::AdoptOwnGraphic() {
    // A control given no target tints the graphic on its own object, wherever that was added.
    if (!targetGraphic_) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    all_.push_back(this);
    EventSystem* events = EventSystem::current();
    // OnDisable cleared the flag, and the object may have been selected in the meantime, so the
    // event system is asked again.
    hasSelection_ = events && events->currentSelectedGameObject() == gameObject();
    // Instant, so a control appears in its proper state without fading into it.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    std::erase(all_, this);
    // Resets the graphic through ClearLook, since DoStateTransition does nothing on a component
    // that is not active and enabled.
    InstantClearState();
}

void Selectable::OnMove(AxisEventData& eventData) {
    // Left, up, right, down: the numeric value of moveDir is the index, so the rows must keep the
    // enum's order. None has no row and returns before the lookup.
    static constexpr Vector3 kDirections[] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    if (eventData.moveDir == MoveDirection::None) return;
    Selectable* next = FindSelectable(kDirections[static_cast<int>(eventData.moveDir)]);
    // With nothing that way the event stays unused.
    if (!next) return;
    next->Select();
    eventData.Use();
}

Selectable* Selectable::FindSelectable(Vector3 direction) const {
    Vector3 from = CentreOf(*this);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : all_) {
        if (other == this || !other->IsInteractable()) continue;
        Vector3 towards = CentreOf(*other) - from;
        float ahead = Vector3::Dot(direction, towards);
        // Drops candidates behind or exactly to the side. One at the same centre has a product of
        // 0 and goes too, which keeps the division below from being by zero.
        if (ahead <= 0) continue;
        // Near and straight ahead beats far or off to the side.
        float score = ahead / towards.sqrMagnitude();
        // Moving right, a centre at (2, 0) scores 2/4 = 0.5, while (4, 0) scores 4/16 and (2, 2)
        // scores 2/8, both 0.25. On a tie the one enabled first wins.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnTransformParentChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // While disabled, only the flags and settings change; OnEnable shows the resulting state
    // later.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!isActiveAndEnabled()) return;
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            // Indexed by SelectionState, so the entries must follow the order of that enum, as
            // must the sprites below.
            const Color* colours[] = {&colors_.normalColor, &colors_.highlightedColor,
                                      &colors_.pressedColor, &colors_.selectedColor,
                                      &colors_.disabledColor};
            StartColorTween(*colours[static_cast<int>(state)] * colors_.colorMultiplier, instant);
            break;
        }
        case Transition::SpriteSwap: {
            // Normal has no sprite of its own; its null entry removes the override.
            const std::shared_ptr<Sprite>* sprites[] = {
                nullptr, &spriteState_.highlightedSprite, &spriteState_.pressedSprite,
                &spriteState_.selectedSprite, &spriteState_.disabledSprite};
            const auto* sprite = sprites[static_cast<int>(state)];
            DoSpriteSwap(sprite ? *sprite : nullptr);
            break;
        }
    }
}

// Leaves pointerDown_ alone, so only the look changes. The lambda takes its values as parameters
// because those are copied into the coroutine's frame, while captures would vanish with the
// temporary lambda.
void Selectable::FlashPressed() {
    DoStateTransition(SelectionState::Pressed, false);
    // Real time: a paused game still sees its buttons come back.
    StartCoroutine([](Selectable* self, float seconds) -> Task {
        co_await WaitForSecondsRealtime{seconds};
        // The state is worked out after the wait, so a pointer or selection change in between is
        // respected.
        self->DoStateTransition(self->currentSelectionState(), false);
    }(this, colors_.fadeDuration));
}

void Selectable::StartColorTween(Color target, bool instant) {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) return;
    graphic->CrossFadeColor(target, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    // Does nothing when the target is missing or is a Graphic other than an Image.
    if (Image* target = image()) target->SetOverrideSprite(sprite);
}

void Selectable::InstantClearState() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    ClearLook();
}

void Selectable::ClearLook() {
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            // White is the neutral tint, leaving the graphic's own colour as it is.
            StartColorTween(Color::white(), true);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(nullptr);
            break;
    }
}

}  // namespace engine
