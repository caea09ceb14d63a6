// Capture of a 1280 x 720 frame to PNG as the engine does it (the render system's read-back,
// rows turned top first, into a texture, encoded) against the bare read-back plus the PNG
// encoder alone.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "BenchScene.h"
#include "util/BaselineReporter.h"

namespace {

void DrawSomething(bench_render::Stage& stage) {
    auto atlas = bench_render::Atlas();
    for (const auto& quad : bench_render::AtlasQuads(2000)) {
        auto* r = engine::GameObject::Create("sprite")->AddComponent<bench_render::AtlasQuad>();
        std::copy(quad.begin(), quad.end(), r->corners);
        r->atlas = atlas;
    }
    stage.engine.RunFrame();
}

void BM_CaptureToPng(benchmark::State& state) {
    bench_render::Stage stage;
    DrawSomething(stage);
    for (auto _ : state) {
        int w = 0, h = 0;
        auto rgba = stage.render->ReadFrame(w, h);
        auto png = engine::Texture2D(w, h, std::move(rgba)).EncodeToPNG();
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_CaptureToPng)->Unit(benchmark::kMillisecond);

void BM_ReadPixelsAndEncode(benchmark::State& state) {
    bench_render::Stage stage;
    DrawSomething(stage);
    for (auto _ : state) {
        std::vector<std::byte> rgba(1280 * 720 * 4);
        glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        auto png = engine::Texture2D(1280, 720, std::move(rgba)).EncodeToPNG();
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_ReadPixelsAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_CaptureToPng", "BM_ReadPixelsAndEncode");
}
