/*
 * Turns the last frame's pixels into a texture, a PNG file or a callback's argument. The pixels
 * come from one process-wide reader function. Capture calls it, checks the result and falls back
 * to a black image; SaveAsPng and Request both go through Capture, the latter from a task that
 * waits for the end of the frame.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

ScreenCapture::FrameReader& Reader() {
    static ScreenCapture::FrameReader reader;
    return reader;
}

std::shared_ptr<Texture2D> Black(const char* why) {
    Log::Warning("ScreenCapture: {0}; the capture is black", why);
    return std::make_shared<Texture2D>(Screen::width(), Screen::height(), std::vector<std::byte>{},
                                       TextureFormat::RGB24);
}

// A screenshot has no alpha: whatever the frame left there reads as opaque.
std::vector<std::byte> Opaque(std::vector<std::byte> rgba) {
    // Alpha is the last of each four bytes: indices 3 and 7 for two pixels.
    for (size_t alpha = 3; alpha < rgba.size(); alpha += 4)
        rgba[alpha] = std::byte{255};
    return rgba;
}

bool IsSize(int side) {
    return side > 0 && side <= Texture2D::kMaxSize;
}

// Takes `done` by value, so the coroutine owns it while it is suspended.
Task Serve(ScreenCapture::Done done) {
    co_await WaitForEndOfFrame{};
    done(ScreenCapture::Capture());
}

}  // namespace

void ScreenCapture::SetFrameReader(FrameReader reader) {
    Reader() = std::move(reader);
}

std::shared_ptr<Texture2D> ScreenCapture::Capture() {
    if (!Reader()) return Black("no render system reads frames");
    int width = 0;
    int height = 0;
    std::vector<std::byte> rgba = Reader()(width, height);
    // Sides are checked before the byte count, and widened before multiplying so the product
    // cannot overflow an int. A 2 by 2 frame needs 16 bytes.
    if (!IsSize(width) || !IsSize(height) ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return Black("no rendered frame to read");
    }
    return std::make_shared<Texture2D>(width, height, Opaque(std::move(rgba)),
                                       TextureFormat::RGB24);
}

void ScreenCapture::SaveAsPng(const std::filesystem::path& file) {
    std::vector<std::byte> png = Capture()->EncodeToPNG();
    AtomicFile::Write(file, {reinterpret_cast<const char*>(png.data()), png.size()});
}

void ScreenCapture::Request(Done done) {
    if (!done) return;
    if (!Engine::Exists()) {
        done(Capture());
        return;
    }
    Engine::Current().tasks().Start(Serve(std::move(done)), nullptr);
}

}  // namespace engine
