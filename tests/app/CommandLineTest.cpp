/*
 * Checks how app::CommandLine::Parse turns a list of arguments into fields and how it turns a bad
 * list away. Each test passes the arguments without a program name, then reads either the returned
 * object or the message of the std::invalid_argument it throws.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
    auto line = app::CommandLine::Parse(
        {"--app", "game", "--data", "/tmp/d", "--headless", "--frames", "120", "--set", "a.b=c=d",
         "--set", "x=", "--screenshot", "shot.png", "--dump-api", "api.lua"});
    EXPECT_EQ(line.appFolder, "game");
    EXPECT_EQ(line.dataFolder, "/tmp/d");
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120);
    ASSERT_EQ(line.settings.size(), 2u);
    // A setting splits at its first '=', so "a.b=c=d" gives the key a.b and the value c=d. The
    // "x=" below it is legal and has an empty value.
    EXPECT_EQ(line.settings[0], (std::pair<std::string, std::string>{"a.b", "c=d"}));
    EXPECT_EQ(line.settings[1].second, "");
    EXPECT_EQ(line.dumpApi, "api.lua");
    EXPECT_EQ(line.screenshot, "shot.png");
    EXPECT_FALSE(line.help);
}

TEST(CommandLine, BadInputNamesTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // Text that the exception's message must contain.
        const char* fragment;
    };
    // A flag is not accepted as the value of the flag before it: "--app" followed by "--headless"
    // counts as "--app" without a value.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},           {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "not 'ten'"}, {{"--frames", "-3"}, "not '-3'"},
        {{"--frames", "5x"}, "not '5x'"},   {{"--set", "novalue"}, "key=value"},
        {{"--set", "=v"}, "key=value"},     {{"--app", "--headless"}, "--app"},
        {{"--screenshot"}, "--screenshot"},
    };
    for (const auto& c : cases) {
        try {
            app::CommandLine::Parse(c.args);
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, LaterFlagWinsAndHelpIsNoError) {
    auto line = app::CommandLine::Parse({"--app", "a", "--frames", "1", "--app", "b", "--help"});
    EXPECT_EQ(line.appFolder, "b");
    EXPECT_TRUE(line.help);
    EXPECT_NE(app::CommandLine::Usage().find("--dump-api FILE"), std::string::npos);
}

}  // namespace
