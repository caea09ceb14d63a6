#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/asset/Texture2D.h"

namespace engine {

// Reads back what was rendered. The render system sets the frame reader once it has a context;
// without one (rendering off, no driver) every capture is a black image of the screen's size and
// logs one warning, so callers always get an image. Main thread only.
class ScreenCapture {
  public:
    // Gives the last rendered frame as RGBA8, rows from the top, and its size. An empty result, or
    // one that does not match the size it gives, counts as no frame.
    using FrameReader = std::function<std::vector<std::byte>(int& width, int& height)>;
    using Done = std::function<void(std::shared_ptr<Texture2D>)>;

    // Set by the render system once it has a context; unset (an empty function): no frames.
    static void SetFrameReader(FrameReader reader);

    // The last rendered frame now, as an RGB24 texture the caller owns (its pixels kept as
    // RGBA with every alpha 255).
    static std::shared_ptr<Texture2D> Capture();
    // Capture() as a PNG file: replaced atomically, missing folders made. Throws
    // std::runtime_error when encoding fails and std::system_error when writing does.
    static void SaveAsPng(const std::filesystem::path& file);
    // Calls `done` with Capture() at the end of the frame it was asked in, once the frame has
    // been drawn; asked at the end of a frame, at the end of the next one. Without a running
    // engine, at once.
    static void Request(Done done);
};

}  // namespace engine
