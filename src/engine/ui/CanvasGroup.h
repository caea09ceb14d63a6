#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class GameObject;

// Transparency and input for a whole subtree: its alpha multiplies into every graphic below,
// and interactable / blocksRaycasts are and-ed down the tree, up to and including the nearest
// group that ignores its parent groups.
class CanvasGroup final : public Behaviour, public ICanvasRaycastFilter {
  public:
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // Without groups above: 1 and true.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

    bool IsRaycastLocationValid(Vector2 sp, const Camera* eventCamera) const override;

    // A group is an interface container: it brings a rectangle for its children to lay out in.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Tells the interface components of the subtree that the groups above them changed.
    void Changed() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
