#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Before the render system draws.
constexpr int kLayoutHookOrder = 100;
// Layouts that keep dirtying each other settle within a few passes or wait for the next frame.
constexpr int kMaxPassesPerFrame = 8;

struct Queue {
    // Held by the render hook: expires with the engine that runs it.
    std::weak_ptr<const char> hook;
    std::vector<Ref<RectTransform>> roots;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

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

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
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

void Rebuild(RectTransform& root) {
    InProgress().push_back(&root);
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    InProgress().pop_back();
}

void RunQueued() {
    Queue& queue = TheQueue();
    for (int pass = 0; pass < kMaxPassesPerFrame && !queue.roots.empty(); ++pass) {
        std::vector<Ref<RectTransform>> roots = std::move(queue.roots);
        queue.roots.clear();
        std::vector<RectTransform*> live;
        for (const Ref<RectTransform>& r : roots) {
            if (RectTransform* rect = r.Get()) live.push_back(rect);
        }
        // Parents first: an outer layout may resize an inner root before it runs.
        std::stable_sort(live.begin(), live.end(),
                         [](RectTransform* a, RectTransform* b) { return Depth(*a) < Depth(*b); });
        for (RectTransform* rect : live)
            Rebuild(*rect);
    }
}

void Enqueue(RectTransform& root) {
    Queue& queue = TheQueue();
    if (queue.hook.expired()) {
        auto token = std::make_shared<const char>('\0');
        queue = Queue{token, {}};
        Engine::Current().RenderHooks().Add(kLayoutHookOrder, [token] { RunQueued(); });
    }
    Ref<RectTransform> ref(&root);
    if (std::find(queue.roots.begin(), queue.roots.end(), ref) == queue.roots.end())
        queue.roots.push_back(ref);
}

void Dequeue(RectTransform& root) {
    std::erase(TheQueue().roots, Ref<RectTransform>(&root));
}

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
    Rebuild(*rect);
    Dequeue(*rect);
}

bool LayoutRebuilder::IsRebuilding() {
    return !InProgress().empty();
}

}  // namespace engine
