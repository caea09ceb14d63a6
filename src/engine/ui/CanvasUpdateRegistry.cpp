/*
 * Collects elements that need a layout or graphic rebuild and works them off in one update before
 * drawing. Each pass moves its queue into the shared running state, so marks made meanwhile gather
 * in a fresh queue. Layout runs first, which lets a graphic marked during layout still rebuild in
 * the same update; a layout mark made during either pass waits for the next one. Unregistering
 * reaches the waiting queues and the running pass alike.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasElement.h"

namespace engine {

namespace {

// Elements queued for one kind of rebuild, in the order they were marked, each once.
struct Queue {
    std::vector<ICanvasElement*> order;
    std::unordered_set<ICanvasElement*> members;

    bool Add(ICanvasElement* element) {
        if (!element || !members.insert(element).second) return false;
        order.push_back(element);
        return true;
    }
    void Remove(ICanvasElement* element) {
        if (members.erase(element) == 0) return;
        // Leaves a hole rather than shifting the rest; an element marked again later is appended,
        // so [A, B] becomes [null, B, A].
        std::replace(order.begin(), order.end(), element, static_cast<ICanvasElement*>(nullptr));
    }
};

struct State {
    Queue layout;
    Queue graphic;
    // What the running pass took over; removals reach it too.
    Queue running;
    std::function<void(RectTransform&)> layoutMarker;
    bool rebuildingLayout = false;
    bool rebuildingGraphics = false;
    int canvases = 0;
    Engine* engine = nullptr;
    // Means something only while engine is set.
    int hook = 0;
};

State& S() {
    static State state;
    return state;
}

// Counts the parents above the element: 0 for a root, 1 for its child.
int DepthOf(const ICanvasElement* element) {
    int depth = 0;
    for (const Transform* t = element->elementTransform(); t && t->parent(); t = t->parent())
        ++depth;
    return depth;
}

// Runs `steps` over what `queue` holds, leaving the queue open for new marks.
template <class Steps>
void Run(Queue& queue, Steps&& steps) {
    State& s = S();
    s.running = std::move(queue);
    // A moved-from container has no promised contents, so the queue is emptied explicitly.
    queue = {};
    // The steps iterate over a copy, since callbacks may change the running queue through Remove.
    // The copy keeps removed pointers, so Live must be checked before each use.
    std::vector<ICanvasElement*> elements = s.running.order;
    steps(elements);
    s.running = {};
}

bool Live(ICanvasElement* element) {
    // Looks the pointer up without dereferencing it, so an element destroyed after unregistering
    // is skipped.
    return element && S().running.members.count(element) > 0;
}

void Rebuild(ICanvasElement* element, CanvasUpdate step) {
    if (!Live(element)) return;
    RunGuarded("Canvas rebuild", nullptr, [&] { element->Rebuild(step); });
}

void LayoutPass() {
    Run(S().layout, [](std::vector<ICanvasElement*>& elements) {
        // Holes must go before sorting, because DepthOf dereferences its argument.
        std::erase(elements, nullptr);
        // Parents come before children, and elements of equal depth keep the order they were
        // marked in.
        std::stable_sort(
            elements.begin(), elements.end(),
            [](ICanvasElement* a, ICanvasElement* b) { return DepthOf(a) < DepthOf(b); });
        // Every element finishes one step before any starts the next.
        for (CanvasUpdate step :
             {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
            for (ICanvasElement* element : elements)
                Rebuild(element, step);
        }
        for (ICanvasElement* element : elements) {
            if (Live(element)) element->LayoutComplete();
        }
    });
}

void GraphicPass() {
    Run(S().graphic, [](std::vector<ICanvasElement*>& elements) {
        for (CanvasUpdate step : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender}) {
            for (ICanvasElement* element : elements)
                Rebuild(element, step);
        }
        for (ICanvasElement* element : elements) {
            if (Live(element)) element->GraphicUpdateComplete();
        }
    });
}

}  // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    return S().layout.Add(element);
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    return S().graphic.Add(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    State& s = S();
    s.layout.Remove(element);
    s.graphic.Remove(element);
    s.running.Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    return S().rebuildingLayout;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    return S().rebuildingGraphics;
}

void CanvasUpdateRegistry::SetLayoutMarker(std::function<void(RectTransform&)> marker) {
    S().layoutMarker = std::move(marker);
}

void CanvasUpdateRegistry::MarkLayoutForRebuild(RectTransform& rect) {
    if (S().layoutMarker) S().layoutMarker(rect);
}

void CanvasUpdateRegistry::PerformUpdate() {
    State& s = S();
    // Comes before the passes so that layout works from the current canvas sizes.
    Canvas::UpdateRootCanvases();
    s.rebuildingLayout = true;
    LayoutPass();
    s.rebuildingLayout = false;
    s.rebuildingGraphics = true;
    GraphicPass();
    s.rebuildingGraphics = false;
}

void CanvasUpdateRegistry::AddCanvas() {
    State& s = S();
    // Only the step from 0 to 1 installs the hook.
    if (s.canvases++ > 0 || !Engine::Exists()) return;
    s.engine = &Engine::Current();
    s.hook = s.engine->RenderHooks().Add(kHookOrder, [] { PerformUpdate(); });
}

void CanvasUpdateRegistry::RemoveCanvas() {
    State& s = S();
    // A surplus call leaves the count at 0, and without an engine there is no hook to take out.
    if (s.canvases == 0 || --s.canvases > 0 || !s.engine) return;
    s.engine->RenderHooks().Remove(s.hook);
    s.engine = nullptr;
}

}  // namespace engine
