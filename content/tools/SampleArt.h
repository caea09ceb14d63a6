#pragma once

#include <filesystem>

namespace content {

// The sample game's pictures, drawn in code so that no image is checked in: the logo, the
// battlefield, the atlas of the tower and the enemy, the beam's glow, and the shop's icons.
class SampleArt {
  public:
    // Writes every picture below the content tree `tree` ("ui/logo.png", "battle/field.png",
    // "battle/units.png", "battle/beam.png", "shop/icons.png", "shop/coin.png"), making folders.
    // Throws std::runtime_error when a file cannot be written.
    static void WriteAll(const std::filesystem::path& tree);
};

}  // namespace content
