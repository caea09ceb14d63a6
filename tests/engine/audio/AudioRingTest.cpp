#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/audio/AudioRing.h"

namespace {

// The device's thread reads while the main thread writes: every sample arrives once, in order,
// with silence only where the ring ran dry.
TEST(AudioRingTest, AReaderThreadSeesTheWritersSamplesInOrder) {
    engine::AudioRing ring(256);
    constexpr int kSamples = 200000;
    std::thread reader([&] {
        std::vector<float> out(64);
        float expected = 1.0f;
        while (expected <= kSamples) {
            const size_t got = ring.Read(out);
            for (size_t i = 0; i < got; ++i) {
                ASSERT_EQ(out[i], expected);
                expected += 1.0f;
            }
            for (size_t i = got; i < out.size(); ++i)
                ASSERT_EQ(out[i], 0.0f);
        }
    });
    std::vector<float> chunk;
    for (int next = 1; next <= kSamples;) {
        chunk.clear();
        for (int i = 0; i < 100 && next + i <= kSamples; ++i)
            chunk.push_back(static_cast<float>(next + i));
        next += static_cast<int>(ring.Write(chunk));
    }
    reader.join();
    EXPECT_EQ(ring.size(), 0u);
}

}  // namespace
