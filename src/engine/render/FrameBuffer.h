#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The off-screen frame every run draws into, headless or windowed (a window copies it to its
// own surface): RGBA8 colour with a 24-bit depth and 8-bit stencil buffer.
class FrameBuffer {
  public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes it `width` x `height` (contents undefined after a change) and binds it; false when
    // the GL cannot make one that size.
    bool BindSized(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Its pixels as RGBA8, rows from the top; empty before the first bind.
    std::vector<std::byte> Read() const;
    // Copies it, scaled, onto the default framebuffer of `width` x `height`.
    void BlitToDefault(int width, int height) const;

  private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
