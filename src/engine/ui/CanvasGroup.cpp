/*
 * Works out the alpha, interactivity and raycast blocking that apply to an object by folding the
 * groups on it and its ancestors. Nothing is cached: the three Effective functions walk the
 * parents on each call. A change to one of the flags, or enabling or disabling a group, is pushed
 * to the interface components below through Changed. Enabling, disabling and destroying a group
 * also invalidate the canvas order.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RequireRectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

// Folds `take` over the enabled groups from `object` up, stopping after one that ignores its
// parents.
template <class T, class Take>
T FoldGroups(const GameObject& object, T start, Take take) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (auto* group : t->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            start = take(start, *group);
            // The ignoring group itself still counts: alpha 0.5 here under a parent with 0.2 gives
            // 0.5, not 0.1.
            if (group->ignoreParentGroups()) return start;
        }
    }
    return start;
}

}  // namespace

// Canvases hold groups in their draw order.
CanvasGroup::~CanvasGroup() {
    Canvas::InvalidateOrder();
}

void CanvasGroup::SetAlpha(float alpha) {
    // Needs no Changed call, unlike the flags: EffectiveAlpha reads the current value whenever it
    // is asked.
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts_) return;
    blocksRaycasts_ = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups_) return;
    ignoreParentGroups_ = value;
    Changed();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    return FoldGroups(object, 1.0f,
                      [](float a, const CanvasGroup& group) { return a * group.alpha(); });
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    return FoldGroups(object, true,
                      [](bool on, const CanvasGroup& group) { return on && group.interactable(); });
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    return FoldGroups(object, true, [](bool on, const CanvasGroup& group) {
        return on && group.blocksRaycasts();
    });
}

// Answers for this group alone, whatever the location; EffectiveBlocksRaycasts is the one that
// takes the parents into account.
bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts_;
}

void CanvasGroup::Awake() {
    RequireRectTransform(*gameObject());
}

void CanvasGroup::OnEnable() {
    Canvas::InvalidateOrder();
    Changed();
}

void CanvasGroup::OnDisable() {
    Canvas::InvalidateOrder();
    Changed();
}

void CanvasGroup::Changed() const {
    for (auto* behaviour : gameObject()->GetComponentsInChildren<UIBehaviour>())
        behaviour->OnCanvasGroupChanged();
}

}  // namespace engine
