/*
 * Builds a camera and a one-shot particle effect wholly in Lua, renders a 64 by 64 frame and
 * counts the pixels that are not background.
 */
#include "ScriptHost.h"
#include "support/RenderHarness.h"

namespace {

using support::Pixel;

class ParticleScriptImage : public scripttest::ScriptHost {};

// The one-shot effect of docs/scripting.md, made from a script alone: the system brings its
// renderer, so its burst shows over the black background.
TEST_F(ParticleScriptImage, ASystemAddedFromAScriptDrawsItsParticles) {
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    // The camera's black background is what the pixel count below compares against, so the two
    // colours must change together.
    ASSERT_TRUE(Run(R"(
local camera = Engine.GameObject("Main Camera")
camera.transform.position = Engine.Vector3(0, 0, -10)
local eye = camera:AddComponent(Engine.Camera)
eye.orthographic = true
eye.orthographicSize = 4
eye.backgroundColor = Engine.Color.black

local go = Engine.GameObject("effect")
local ps = go:AddComponent(Engine.ParticleSystem)
local main = ps.main
main.loop = false
main.duration = 0.1
ps.main = main
local emission = ps.emission
emission.rateOverTime = Engine.ParticleSystem.MinMaxCurve(0)
emission.bursts = {Engine.ParticleSystem.Burst(0, Engine.ParticleSystem.MinMaxCurve(20))}
ps.emission = emission
)"));
    support::Image frame = harness.Frame();
    int lit = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x)
            lit += frame.At(x, y) != Pixel{0, 0, 0, 255};
    }
    // More than 64 of the 4096 pixels must differ from opaque black, so a few stray pixels do not
    // pass, while the particles' exact places stay free.
    EXPECT_GT(lit, 64) << "no particles drawn";
}

}  // namespace
