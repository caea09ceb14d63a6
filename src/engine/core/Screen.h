#pragma once

namespace engine {

// Facts about the screen the game draws on, in pixels. Headless runs keep the defaults (the
// window's default size); the window layer sets them when it opens or is resized.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch as the device reports it; the desktop build reports the baseline density.
    static float dpi() { return dpi_; }

    // Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static constexpr float dpi_ = 160.0f;
};

}  // namespace engine
