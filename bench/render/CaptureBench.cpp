// Capture of a 1280 x 720 frame to PNG through the engine's capture call (the render system's
// read-back, rows turned top first, an RGB texture, encoded) against the bare read-back plus
// the PNG encoder alone, writing the same RGB picture.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "BenchScene.h"
#include "engine/render/ScreenCapture.h"
#include "util/BaselineReporter.h"

namespace {

void DrawSomething(bench_render::Stage& stage) {
    bench_render::PlaceSprites(bench_render::Placements(2000),
                               bench_render::AtlasSprites(bench_render::Atlas()));
    stage.engine.RunFrame();
}

void BM_CaptureToPng(benchmark::State& state) {
    bench_render::Stage stage;
    DrawSomething(stage);
    for (auto _ : state) {
        auto png = engine::ScreenCapture::Capture()->EncodeToPNG();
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
        auto png = engine::Texture2D(1280, 720, std::move(rgba), engine::TextureFormat::RGB24)
                       .EncodeToPNG();
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_ReadPixelsAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_CaptureToPng", "BM_ReadPixelsAndEncode");
}
