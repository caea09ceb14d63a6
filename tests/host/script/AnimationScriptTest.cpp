/*
 * Writes an animation clip to a temporary asset folder and runs the animation script against it.
 * The script reports through the log: one line says how many checks it plans and one line follows
 * for each that passes. Frames run until it sets `done`, then the test compares the two counts and
 * refuses error lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptHost.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Application.h"
#include "lua/Globals.h"
#include "support/Frames.h"
#include "support/TempFolder.h"

namespace {

// Slides "Arm" along x from 0 to 10 over a second, looping.
constexpr const char* kBob = R"({"type": "AnimationClip", "wrapMode": "loop", "curves": [
    {"path": "Arm", "property": "localPosition.x", "keys": [
        {"time": 0, "value": 0, "inTangent": 10, "outTangent": 10},
        {"time": 1, "value": 10, "inTangent": 10, "outTangent": 10}]}]})";

class AnimationScript : public scripttest::ScriptHost {
  protected:
    AnimationScript() {
        engine::Application::SetFolders(folder.Path(), folder.Path());
        engine::AnimationClip::RegisterAssetKinds();
        std::filesystem::create_directories(folder.Path() / "builtin" / "clips");
        std::ofstream(folder.Path() / "builtin" / "clips" / "bob.asset") << kBob;
    }

    support::TempFolder folder;
};

TEST_F(AnimationScript, PlaysALoadedClip) {
    ASSERT_TRUE(RunScript("animation"));
    ASSERT_TRUE(support::RunFramesUntil(
        engine, [this] { return lua::GetGlobal<bool>(state, "done").value_or(false); },
        {.frames = 600, .wall = std::chrono::seconds(20), .pause = std::chrono::milliseconds(1)},
        "the script setting done"));
    // Starting at -1 means a log with no PLAN line cannot match, even with nothing passed. For
    // "PLAN 12", substr(5) leaves "12", and twelve PASS lines are then needed.
    int planned = -1, passed = 0;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text.starts_with("PLAN ")) planned = std::stoi(line.text.substr(5));
        if (line.text.starts_with("PASS ")) ++passed;
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    EXPECT_EQ(passed, planned);
    EXPECT_TRUE(StackIsEmpty());
}

}  // namespace
