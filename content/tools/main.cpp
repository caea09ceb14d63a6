// Writes the sample game's pictures and sounds into a content tree, so no image or sound is
// checked in.
#include <cstdio>
#include <exception>

#include "SampleArt.h"
#include "SampleSounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_art TREE\n");
        return 2;
    }
    try {
        content::SampleArt::WriteAll(argv[1]);
        content::SampleSounds::WriteAll(argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_art: %s\n", e.what());
        return 1;
    }
}
