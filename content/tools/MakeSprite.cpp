// Writes the sample game's sprite: a small gradient PNG, so no image is checked in.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <vector>

#include "engine/asset/Texture2D.h"

// Fills the pixels row by row as RGBA, red rising to the right and green downwards, then encodes
// and writes them. Returns 2 for bad arguments and 1 when encoding or writing fails.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: content_sprite OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    int width = std::atoi(argv[2]);
    int height = std::atoi(argv[3]);
    // atoi gives 0 for text that is not a number, so this turns such text away too.
    if (width <= 0 || height <= 0) return 2;
    std::vector<std::byte> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For a width of 4, red runs 0, 63, 127, 191; it stays below 255 because x stays below
            // width.
            rgba.push_back(static_cast<std::byte>(x * 255 / width));
            rgba.push_back(static_cast<std::byte>(y * 255 / height));
            rgba.push_back(std::byte{0x80});
            rgba.push_back(std::byte{0xFF});
        }
    }
    try {
        std::vector<std::byte> png =
            engine::Texture2D(width, height, std::move(rgba)).EncodeToPNG();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        // Flushing first brings buffered write errors into the exit status; a file that could not
        // be opened fails here as well.
        return out.flush() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_sprite: %s\n", e.what());
        return 1;
    }
}
