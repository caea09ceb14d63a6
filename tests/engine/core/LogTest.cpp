/*
 * Checks that a capture collects messages with their levels, in order and with placeholders filled
 * in.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureSeesLevelsAndPositionalFormats) {
    engine::LogCapture capture;
    engine::Log::Info("Load gamePrefs path:{0}", "/tmp/x");
    engine::Log::Warning("no object named {0}", "UI");
    engine::Log::Error("plain error");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Load gamePrefs path:/tmp/x");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "named UI"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "plain error"));
    // The text was logged, but as an error: level and text must match on the same line.
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Info, "plain error"));
}

}  // namespace
