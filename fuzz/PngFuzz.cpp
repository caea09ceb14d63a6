// PNG images: the size read from the header and the decoded pixels agree.
#include <cstdlib>

#include "MediaFuzz.h"
#include "engine/asset/Texture2D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto texture = engine::AssetCast<engine::Texture2D>(fuzz::DecodeMedia("image.png", data, size));
    // DecodeMedia turns a std::runtime_error into null, so rejected data ends the run here; any
    // other exception escapes.
    if (!texture) return 0;
    int width = 0;
    int height = 0;
    std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    // Once the pixels have decoded, failing to read the header counts as a mismatch too.
    if (!engine::Texture2D::ReadPngSize(bytes, width, height) || width != texture->width() ||
        height != texture->height())
        std::abort();
    // The result is dropped: only a crash or an exception shows here.
    texture->EncodeToPNG();
    return 0;
}
