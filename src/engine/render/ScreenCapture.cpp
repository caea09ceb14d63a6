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
    const int width = Screen::width();
    const int height = Screen::height();
    std::vector<std::byte> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    return std::make_shared<Texture2D>(width, height, std::move(pixels), TextureFormat::RGB24);
}

// Drops the alpha channel: a screenshot is opaque.
std::vector<std::byte> ToRgb(const std::vector<std::byte>& rgba) {
    std::vector<std::byte> rgb(rgba.size() / 4 * 3);
    for (size_t from = 0, to = 0; from < rgba.size(); from += 4, to += 3) {
        rgb[to] = rgba[from];
        rgb[to + 1] = rgba[from + 1];
        rgb[to + 2] = rgba[from + 2];
    }
    return rgb;
}

Task Serve(ScreenCapture::Done done) {
    co_await WaitForEndOfFrame{};
    done(ScreenCapture::Capture());
}

}  // namespace

void ScreenCapture::SetFrameReader(FrameReader reader) {
    Reader() = std::move(reader);
}

std::shared_ptr<Texture2D> ScreenCapture::Capture() {
    if (!Reader()) return Black("nothing renders");
    int width = 0;
    int height = 0;
    std::vector<std::byte> rgba = Reader()(width, height);
    if (width <= 0 || height <= 0 || rgba.empty() ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return Black("no rendered frame to read");
    }
    return std::make_shared<Texture2D>(width, height, ToRgb(rgba), TextureFormat::RGB24);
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
