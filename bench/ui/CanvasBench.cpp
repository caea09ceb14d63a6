// A canvas of 2,000 images: a frame in which one image changes colour (its mesh rebuilt, the
// canvas drawn) against a frame in which nothing changes (the canvas drawn from what it had).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "util/BaselineReporter.h"

namespace {

// Each benchmark builds its own Stage before its loop starts: a headless GL context, one canvas
// with its images in a grid, and a first frame, so setup stays out of the timings. An iteration is
// then one RunFrame, with or without a new colour on one image. Members are destroyed in reverse
// order, so the render system goes before the context, and both go before the engine.
struct Stage {
    engine::Engine engine;
    std::unique_ptr<engine::GlContext> context;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Image* changing = nullptr;

    Stage() {
        engine::Screen::SetSize(1280, 720);
        std::string why;
        context = engine::GlContext::CreateHeadless(why);
        if (!context) {
            std::fprintf(stderr, "no OpenGL ES 3 context: %s\n", why.c_str());
            std::exit(1);
        }
        render = std::make_unique<engine::RenderSystem>(engine);
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        for (int i = 0; i < 2000; ++i) {
            auto* object = engine::GameObject::Create("image");
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetParent(canvas->transform(), false);
            rect->SetSizeDelta({20, 20});
            // Fifty columns 25 apart and forty rows 17 apart: image 0 sits at (-600, -340), image
            // 1999 at (625, 323).
            rect->SetAnchoredPosition(
                {static_cast<float>(i % 50) * 25 - 600, static_cast<float>(i / 50) * 17 - 340});
            changing = object->AddComponent<engine::Image>();
        }
        engine.RunFrame();
    }
};

void BM_OneImageChangesColour(benchmark::State& state) {
    Stage stage;
    int frame = 0;
    for (auto _ : state) {
        // Consecutive frames get different shades, so the colour changes each time: frame 1 gives
        // 1/255, frame 255 gives 1 and frame 256 wraps to 0.
        float shade = static_cast<float>(++frame % 256) / 255.0f;
        stage.changing->SetColor(engine::Color(shade, 1, 1, 1));
        stage.engine.RunFrame();
    }
}
BENCHMARK(BM_OneImageChangesColour)->Unit(benchmark::kMillisecond);

void BM_NothingChanges(benchmark::State& state) {
    Stage stage;
    for (auto _ : state)
        stage.engine.RunFrame();
}
BENCHMARK(BM_NothingChanges)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_OneImageChangesColour", "BM_NothingChanges");
}
