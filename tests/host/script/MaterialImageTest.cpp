#include <array>

#include "ScriptHost.h"
#include "support/RenderHarness.h"

namespace {

using support::Pixel;

class MaterialImage : public scripttest::ScriptHost {};

// The materials script's scene: left a material's own colour, in the middle a material that sets
// none and so draws the global "_Color", right a renderer's instance tinted apart from the
// material it was copied from.
TEST_F(MaterialImage, ScriptMaterialsAndGlobalValuesDrawTheirColours) {
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    ASSERT_TRUE(RunScript("materials"));
    support::Image frame = harness.Frame();
    EXPECT_EQ(frame.At(12, 32), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(frame.At(32, 32), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(52, 32), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(frame.At(32, 8), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(frame.At(22, 32), (Pixel{0, 0, 0, 255}));
}

}  // namespace
