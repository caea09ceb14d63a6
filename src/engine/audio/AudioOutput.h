#pragma once

#include <span>

namespace engine {

// Where the mixer's frames go: the sound device, a capture file, a test's recorder. Main
// thread; an output that feeds another thread hands the frames over itself.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // The next frames of the mix, in order: interleaved stereo floats at the mix rate.
    virtual void Write(std::span<const float> frames) = 0;
};

}  // namespace engine
