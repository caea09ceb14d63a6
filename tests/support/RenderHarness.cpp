/*
 * Renders engine frames without a window and compares them with stored PNG pictures. A harness
 * sets the screen size, then makes the context and the render system; Frame runs the engine and
 * takes the pixels into an Image, which MatchesReference checks against the file that
 * ReferencePath names. Environment variables choose the source folder and whether references are
 * written instead of compared.
 */
#include "support/RenderHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/asset/Texture2D.h"
#include "engine/core/Screen.h"

namespace support {

namespace {

std::filesystem::path ReferencePath(std::string_view name) {
    // With the variable unset the path is relative, so the test must then run from the source
    // folder.
    const char* source = std::getenv("LARKSPIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/fixtures/render" /
           (std::string(name) + ".png");
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    std::filesystem::create_directories(file.parent_path());
    auto png = engine::Texture2D(image.width, image.height, image.rgba).EncodeToPNG();
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace

std::optional<Image> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = engine::Texture2D::FromPng(
        std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    auto pixels = texture->pixels();
    return Image{texture->width(), texture->height(), {pixels.begin(), pixels.end()}};
}

::testing::AssertionResult PixelNear(const Pixel& actual, const Pixel& expected, int tolerance) {
    for (size_t c = 0; c < 4; ++c) {
        // The limit is inclusive: with a tolerance of 2, 100 against 102 passes and 100 against
        // 103 fails. Alpha counts like the colours.
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", "
                   << actual[3] << ") is not (" << expected[0] << ", " << expected[1] << ", "
                   << expected[2] << ", " << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

Pixel Image::At(int x, int y) const {
    // Rows lie one after another with four bytes a pixel: in a picture 10 wide, (3, 2) starts at
    // (2 * 10 + 3) * 4 = 92. There is no range check, so x and y must lie inside the picture.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {std::to_integer<int>(rgba[at]), std::to_integer<int>(rgba[at + 1]),
            std::to_integer<int>(rgba[at + 2]), std::to_integer<int>(rgba[at + 3])};
}

RenderHarness::RenderHarness(engine::Engine& engine, int width, int height) : engine_(engine) {
    engine::Screen::SetSize(width, height);
    context_ = engine::GlContext::CreateHeadless(why_);
    // Without a context render_ stays empty, which is what ok() reports; render() and Frame() may
    // be used only when it is filled.
    if (context_) render_.emplace(engine_);
}

RenderHarness::~RenderHarness() {
    // Both are released here, the render system before the context it was made on, so that they
    // are gone before the screen settings are loaded again.
    render_.reset();
    context_.reset();
    engine::Screen::LoadSettings();
}

Image RenderHarness::Frame() {
    engine_.RunFrame();
    Image image;
    image.rgba = render_->ReadFrame(image.width, image.height);
    return image;
}

::testing::AssertionResult MatchesReference(const Image& actual, std::string_view name,
                                            int tolerance, int maxDiffering) {
    std::filesystem::path reference = ReferencePath(name);
    // Only a value that starts with 1 turns writing on; "0" or an empty value compares as usual.
    if (const char* write = std::getenv("LARKSPIN_WRITE_REFERENCES"); write && *write == '1') {
        WritePng(reference, actual);
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    auto expected = ReadPng(reference);
    if (!expected) return ::testing::AssertionFailure() << "no reference picture " << reference;
    // The loop below uses the same coordinates for both pictures, so their sizes must be equal
    // first.
    if (expected->width != actual.width || expected->height != actual.height) {
        return ::testing::AssertionFailure()
               << name << ": " << actual.width << "x" << actual.height << " against a reference of "
               << expected->width << "x" << expected->height;
    }
    Image diff = *expected;
    int differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            auto a = actual.At(x, y);
            auto e = expected->At(x, y);
            // A pixel counts once, however many of its channels are off.
            bool off = false;
            for (size_t c = 0; c < 4; ++c)
                off = off || std::abs(a[c] - e[c]) > tolerance;
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(actual.width) +
                         static_cast<size_t>(x)) *
                        4;
            for (size_t c = 0; c < 3; ++c) {
                // A matching pixel is shown at a quarter of its brightness, 200 as 50, so even a
                // pure red reference (63) stays darker than the 255 of a differing pixel.
                int dark = e[c] / 4;
                int value = off ? (c == 0 ? 255 : 0) : dark;
                diff.rgba[at + c] = static_cast<std::byte>(value);
            }
            // Opaque, so that a difference in a transparent place can be seen too.
            diff.rgba[at + 3] = std::byte{255};
            differing += off ? 1 : 0;
        }
    }
    if (differing <= maxDiffering) return ::testing::AssertionSuccess();
    std::filesystem::path folder = std::filesystem::current_path() / "image-failures";
    WritePng(folder / (std::string(name) + ".actual.png"), actual);
    WritePng(folder / (std::string(name) + ".diff.png"), diff);
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ by more than " << tolerance
           << " (at most " << maxDiffering << " may); wrote the actual and difference pictures to "
           << folder;
}

}  // namespace support
