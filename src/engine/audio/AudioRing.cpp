/*
 * Passes samples between two threads through two running totals: Write alone advances written_,
 * Read alone advances read_, and each looks at the other's total to see how far it may go.
 */
#include "engine/audio/AudioRing.h"

#include <algorithm>
#include <bit>

namespace engine {

// A power of two lets mask_ stand in for a modulo: 3000 becomes 4096 with mask 4095.
AudioRing::AudioRing(size_t capacity)
    : data_(std::bit_ceil(std::max<size_t>(capacity, 2))), mask_(data_.size() - 1) {}

size_t AudioRing::Write(std::span<const float> samples) {
    const size_t head = written_.load(std::memory_order_relaxed);
    const size_t tail = read_.load(std::memory_order_acquire);
    // The totals are not wrapped to the size. With 8 slots, head 14 and tail 9, 5 are filled and 3
    // free: slots 6, 7 and 0.
    const size_t count = std::min(samples.size(), data_.size() - (head - tail));
    for (size_t i = 0; i < count; ++i)
        data_[(head + i) & mask_] = samples[i];
    // Stored after the copy with release, so a reader that sees the new total also sees the
    // samples.
    written_.store(head + count, std::memory_order_release);
    return count;
}

size_t AudioRing::Read(std::span<float> out) {
    const size_t tail = read_.load(std::memory_order_relaxed);
    const size_t head = written_.load(std::memory_order_acquire);
    const size_t count = std::min(out.size(), head - tail);
    for (size_t i = 0; i < count; ++i)
        out[i] = data_[(tail + i) & mask_];
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
    // From here on the writer may reuse these slots.
    read_.store(tail + count, std::memory_order_release);
    return count;
}

size_t AudioRing::size() const {
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

}  // namespace engine
