#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The layouts being rebuilt right now, innermost last.
std::vector<const RectTransform*>& InProgress() {
    static std::vector<const RectTransform*> roots;
    return roots;
}

template <class T>
std::vector<T*> EnabledComponents(const GameObject& object) {
    std::vector<T*> result;
    for (T* c : object.GetComponents<T>()) {
        if (dynamic_cast<Component*>(c)->isActiveAndEnabled()) result.push_back(c);
    }
    return result;
}

// The parent that extends a layout upward: a rect transform with an enabled layout group.
RectTransform* LayoutGroupParent(const Transform& t) {
    auto* parent = dynamic_cast<RectTransform*>(t.parent());
    if (!parent || !parent->gameObject()->activeInHierarchy()) return nullptr;
    return EnabledComponents<ILayoutGroup>(*parent->gameObject()).empty() ? nullptr : parent;
}

template <class Action>
void CalculateInputs(RectTransform& rect, const Action& action) {
    std::vector<ILayoutElement*> elements = LayoutUtility::EnabledElements(*rect.gameObject());
    // A subtree without elements needs no inputs; deeper layouts are roots of their own.
    if (elements.empty() && !rect.GetComponent<ILayoutGroup>()) return;
    for (int i = 0; i < rect.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i));
        if (child && child->gameObject()->activeInHierarchy()) CalculateInputs(*child, action);
    }
    for (ILayoutElement* element : elements)
        action(*element);
}

template <class Action>
void Control(RectTransform& rect, const Action& action) {
    std::vector<ILayoutController*> controllers =
        EnabledComponents<ILayoutController>(*rect.gameObject());
    if (controllers.empty()) return;
    // A self controller sizes the rectangle the others then fill.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
        return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    });
    for (ILayoutController* controller : controllers)
        action(*controller);
    for (int i = 0; i < rect.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i));
        if (child && child->gameObject()->activeInHierarchy()) Control(*child, action);
    }
}

void RebuildNow(RectTransform& root) {
    InProgress().push_back(&root);
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    InProgress().pop_back();
}

// One marked layout root as the registry queues it, until its rebuild has run.
class QueuedLayout final : public ICanvasElement {
  public:
    explicit QueuedLayout(RectTransform& root) : root_(&root) {}
    void Rebuild(CanvasUpdate executing) override;
    Transform* elementTransform() const override { return root_.Get(); }
    void LayoutComplete() override;

  private:
    Ref<RectTransform> root_;
};

struct Queued {
    std::unordered_map<uint64_t, std::unique_ptr<QueuedLayout>> byRoot;
    // Completed ones, freed at the next mark: the registry is done with them by then.
    std::vector<std::unique_ptr<QueuedLayout>> retired;
};

Queued& TheQueued() {
    static Queued queued;
    return queued;
}

void QueuedLayout::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::Layout) return;
    if (RectTransform* root = root_.Get()) RebuildNow(*root);
}

void QueuedLayout::LayoutComplete() {
    Queued& queued = TheQueued();
    auto it = queued.byRoot.find(root_.Key());
    if (it == queued.byRoot.end()) return;
    queued.retired.push_back(std::move(it->second));
    queued.byRoot.erase(it);
}

void Enqueue(RectTransform& root) {
    Queued& queued = TheQueued();
    queued.retired.clear();
    std::unique_ptr<QueuedLayout>& slot = queued.byRoot[Ref<RectTransform>(&root).Key()];
    if (!slot) slot = std::make_unique<QueuedLayout>(root);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(slot.get());
}

void Dequeue(RectTransform& root) {
    Queued& queued = TheQueued();
    auto it = queued.byRoot.find(Ref<RectTransform>(&root).Key());
    if (it == queued.byRoot.end()) return;
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(it->second.get());
    queued.byRoot.erase(it);
}

// Graphics mark their layouts through the registry.
[[maybe_unused]] const bool kMarkerInstalled = [] {
    CanvasUpdateRegistry::SetLayoutMarker(
        [](RectTransform& rect) { LayoutRebuilder::MarkLayoutForRebuild(&rect); });
    return true;
}();

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !Engine::Exists()) return;
    RectTransform* root = rect;
    while (RectTransform* parent = LayoutGroupParent(*root))
        root = parent;
    if (root == rect && (!rect->gameObject()->activeInHierarchy() ||
                         EnabledComponents<ILayoutController>(*rect->gameObject()).empty()))
        return;
    const std::vector<const RectTransform*>& inProgress = InProgress();
    if (std::find(inProgress.begin(), inProgress.end(), root) != inProgress.end()) return;
    Enqueue(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    RebuildNow(*rect);
    Dequeue(*rect);
}

bool LayoutRebuilder::IsRebuilding() {
    return !InProgress().empty();
}

}  // namespace engine
