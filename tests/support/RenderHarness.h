#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"

namespace support {

// A pixel as r, g, b, a, 0..255 each.
using Pixel = std::array<int, 4>;

// Each channel of `actual` within `tolerance` of `expected`; the failure shows both.
::testing::AssertionResult PixelNear(const Pixel& actual, const Pixel& expected, int tolerance = 2);

// An RGBA8 picture, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::byte> rgba;

    // The pixel at x, y (from the top left) as r, g, b, a.
    Pixel At(int x, int y) const;
};

// The picture of a PNG file (RGB ones read as opaque), or none when the file cannot be read.
std::optional<Image> ReadPng(const std::filesystem::path& file);

// A headless context and a RenderSystem on `engine`, with the screen `width` x `height` for as
// long as it lives. Tests that need GL skip with RENDER_OR_SKIP when no context can be made.
class RenderHarness {
  public:
    RenderHarness(engine::Engine& engine, int width, int height);
    ~RenderHarness();
    RenderHarness(const RenderHarness&) = delete;
    RenderHarness& operator=(const RenderHarness&) = delete;

    bool ok() const { return render_.has_value(); }
    const std::string& why() const { return why_; }
    engine::RenderSystem& render() { return *render_; }
    // Runs one engine frame and reads what it rendered.
    Image Frame();

  private:
    engine::Engine& engine_;
    std::string why_;
    std::unique_ptr<engine::GlContext> context_;
    std::optional<engine::RenderSystem> render_;
};

#define RENDER_OR_SKIP(harness) \
    if (!(harness).ok()) GTEST_SKIP() << "no OpenGL ES 3 context: " << (harness).why()

// Compares `actual` with the reference picture tests/fixtures/render/<name>.png: a pixel
// differs when a channel is off by more than `tolerance`, and at most `maxDiffering` pixels may.
// On a failure the actual picture and a difference picture (differing pixels red on a darkened
// copy of the reference) are written to image-failures/ in the working folder, beside the
// test's log. With LARKSPIN_WRITE_REFERENCES=1 in the environment it writes the reference
// instead; do that only for a picture checked by other means.
::testing::AssertionResult MatchesReference(const Image& actual, std::string_view name,
                                            int tolerance = 2, int maxDiffering = 0);

}  // namespace support
