// Ogg Vorbis sounds, decoded and converted to the mix rate as their load does.
#include "AudioFuzz.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckClip(&engine::AudioClip::FromOgg, "sound.ogg", data, size);
    return 0;
}
