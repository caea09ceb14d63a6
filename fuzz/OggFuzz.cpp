// Ogg Vorbis sounds: a clip that decodes has a format, a rate, channels and a length that is a
// number.
#include <cmath>
#include <cstdlib>

#include "MediaFuzz.h"
#include "engine/asset/AudioClip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip = engine::AssetCast<engine::AudioClip>(fuzz::DecodeMedia("sound.ogg", data, size));
    if (clip && (clip->frequency() <= 0 || clip->channels() <= 0 || clip->samples() < 0 ||
                 !std::isfinite(clip->length())))
        std::abort();
    return 0;
}
