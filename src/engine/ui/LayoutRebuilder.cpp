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

// A layout being rebuilt, and the layouts inside it that its moves marked.
struct Running {
    const RectTransform* root;
    std::vector<Ref<RectTransform>> nested;
};

// Innermost last.
std::vector<Running>& InProgress() {
    static std::vector<Running> running;
    return running;
}

void Dequeue(RectTransform& root);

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
    size_t level = InProgress().size();
    InProgress().push_back({&root, {}});
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    // Layouts inside this one that it resized settle now rather than a frame later.
    for (size_t i = 0; i < InProgress()[level].nested.size(); ++i) {
        Ref<RectTransform> nested = InProgress()[level].nested[i];
        if (RectTransform* inner = nested.Get()) {
            RebuildNow(*inner);
            Dequeue(*inner);
        }
    }
    InProgress().pop_back();
}

// True when the mark belongs to a layout being rebuilt: dropped for that layout itself, kept
// for one inside it.
bool TakenByRunningLayout(RectTransform& root) {
    std::vector<Running>& running = InProgress();
    for (const Running& r : running) {
        if (r.root == &root) return true;
    }
    for (auto r = running.rbegin(); r != running.rend(); ++r) {
        if (!root.IsChildOf(r->root)) continue;
        Ref<RectTransform> ref(&root);
        if (std::find(r->nested.begin(), r->nested.end(), ref) == r->nested.end())
            r->nested.push_back(ref);
        return true;
    }
    return false;
}

// One marked layout root as the registry queues it, until its rebuild has run.
class QueuedLayout final : public ICanvasElement {
  public:
    explicit QueuedLayout(RectTransform& root) : root_(&root) {}
    void Rebuild(CanvasUpdate executing) override;
    Transform* elementTransform() const override { return root_.Get(); }
    void LayoutComplete() override;
    // Queues it for the registry's next layout pass.
    void Register();

  private:
    Ref<RectTransform> root_;
    // In the registry's next pass: a mark from another layout's rebuild can queue it again
    // while the current pass runs it.
    bool pending_ = false;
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
    // The pass has taken it off the queue.
    if (executing == CanvasUpdate::Prelayout) pending_ = false;
    if (executing != CanvasUpdate::Layout) return;
    if (RectTransform* root = root_.Get()) RebuildNow(*root);
}

void QueuedLayout::Register() {
    if (CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this)) pending_ = true;
}

void QueuedLayout::LayoutComplete() {
    if (pending_) return;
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
    slot->Register();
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
    if (!TakenByRunningLayout(*root)) Enqueue(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    RebuildNow(*rect);
    Dequeue(*rect);
}

}  // namespace engine
