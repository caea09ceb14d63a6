#pragma once

namespace engine {

// Facts about the screen the game draws on, in pixels. The settings give the size at start-up;
// a window sets it again when it is resized.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch as the device reports it; the desktop build reports the baseline density.
    static float dpi() { return dpi_; }

    // Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
    // The size the settings "screen.width" and "screen.height" give (1280 x 720 by default): the
    // window's size and the headless frame's. A value that is not a number keeps its default,
    // with a warning.
    static void LoadSettings();

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static constexpr float dpi_ = 160.0f;
};

}  // namespace engine
