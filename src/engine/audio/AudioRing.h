#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// A fixed ring of float samples between one writer thread and one reader thread, without
// locks: the main thread writes the mix, the device's thread reads it. Neither side waits:
// what does not fit is dropped, what is missing reads as silence.
class AudioRing {
  public:
    // Holds at least `capacity` samples (rounded up to a power of two).
    explicit AudioRing(size_t capacity);

    // Writer: copies what fits; returns the samples taken.
    size_t Write(std::span<const float> samples);
    // Reader: fills `out` with what is there and zeros the rest; returns the samples read.
    size_t Read(std::span<float> out);
    // Samples waiting; exact on either side's own thread between its calls.
    size_t size() const;
    size_t capacity() const { return data_.size(); }

  private:
    std::vector<float> data_;
    size_t mask_;
    // Totals written and read; their difference is the fill.
    std::atomic<size_t> written_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace engine
