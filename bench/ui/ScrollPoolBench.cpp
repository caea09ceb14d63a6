// A vertical list flung across 100,000 items against the same fling over 100 items: one frame
// per iteration, the content moving 2.5 cards a frame and turning at the ends. The work follows
// the window, not the item count. Aim: within 1.1x, and no card made after the first window.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponentCopiers.h"
#include "host/ui/VerticalScrollPool.h"
#include "util/BaselineReporter.h"

namespace {

// Fling builds a view, a content rect and one template card, hands them to the pool and runs a
// frame before the loop starts. Each iteration then sets the content's position itself and runs
// one frame on it. Both benchmarks share this code and differ in the item count alone, so their
// ratio shows what a longer list costs.
constexpr float kView = 700;
constexpr float kCard = 100;
constexpr float kStep = 250;

// Anchors and pivot all sit at the top left, so size is the rect's real size and position (0, 0)
// is its parent's top left corner.
engine::RectTransform* MakeRect(const char* name, engine::RectTransform* parent,
                                engine::Vector2 size) {
    auto* rect = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

void Fling(benchmark::State& state, int items) {
    engine::Engine engine;
    engine::RegisterUiCoreCopiers();
    auto* view = MakeRect("View", nullptr, {300, kView});
    auto* content = MakeRect("Content", view, {300, kView});
    auto* card = MakeRect("Card", content, {300, kCard});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    // Keeps the scroll rect from gliding or pulling the content back, so the loop decides where it
    // is.
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    auto* list = view->gameObject()->AddComponent<host::VerticalScrollPool>();
    list->scrollRect = view->gameObject();
    list->scrollList = content->gameObject();
    list->prefab = card->gameObject();
    int64_t fills = 0;
    list->InitPool(items, [&fills](int32_t, engine::GameObject*) { ++fills; });
    engine.RunFrame();
    // Includes the template card, a child of content too, which the cards counter takes off again.
    const int firstWindow = content->childCount();

    // The offset at which the last card meets the bottom of the view: 100 * 100 - 700 = 9300 for
    // 100 items.
    const float end = kCard * static_cast<float>(items) - kView;
    float y = 0;
    float direction = 1;
    for (auto _ : state) {
        y += direction * kStep;
        // An overshoot is cut to the end before turning: with 100 items, 9250 + 250 becomes 9300,
        // and the next frame goes to 9050.
        if (y >= end || y <= 0) {
            y = y >= end ? end : 0;
            direction = -direction;
        }
        content->SetAnchoredPosition({0, y});
        engine.RunFrame();
    }
    state.counters["items"] = items;
    state.counters["fills_per_frame"] =
        benchmark::Counter(static_cast<double>(fills), benchmark::Counter::kAvgIterations);
    state.counters["cards_made_after_first_window"] = content->childCount() - firstWindow;
    state.counters["cards"] = firstWindow - 1;
}

void BM_FlingAcross100000Items(benchmark::State& state) {
    Fling(state, 100000);
}
BENCHMARK(BM_FlingAcross100000Items)->Unit(benchmark::kMicrosecond);

void BM_FlingAcross100Items(benchmark::State& state) {
    Fling(state, 100);
}
BENCHMARK(BM_FlingAcross100Items)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_FlingAcross100000Items", "BM_FlingAcross100Items");
}
