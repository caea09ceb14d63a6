#pragma once

#include <memory>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Image;

// The colours a ColorTint transition moves the target graphic to, per state. The tint reaches
// the graphic's renderer (its own colour stays), multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1);
    Color pressedColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 1);
    Color selectedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1);
    Color disabledColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The sprites a SpriteSwap transition shows on the target image; none keeps the image's own.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// The base of every control: it can be switched off (interactable, and every CanvasGroup above
// it up to one that ignores its parents), follows the pointer and the event system's selection,
// and shows its state on a target graphic.
class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // interactable and allowed by the canvas groups above.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an Image (what SpriteSwap changes).
    Image* image() const;

    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();
    // The interactable selectable nearest in `direction` (world space) from this one's centre,
    // favouring those straight ahead; none when nothing lies that way.
    Selectable* FindSelectable(Vector3 direction) const;
    // Every enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables() { return all_; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    // An arrow selects the nearest selectable that way.
    void OnMove(AxisEventData& eventData) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;

  protected:
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }
    // Shows the current state again (after any flag changed).
    void EvaluateAndTransitionToSelectionState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Presses shortly for a submit: the pressed look, then back after the fade.
    void FlashPressed();

  private:
    void AdoptOwnGraphic();
    void StartColorTween(Color target, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);
    // Back to the normal look at once, pointer and selection forgotten.
    void InstantClearState();
    // Takes the transition's tint or sprite off the target graphic.
    void ClearLook();

    static inline std::vector<Selectable*> all_;

    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    SpriteState spriteState_;
    Transition transition_ = Transition::ColorTint;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
