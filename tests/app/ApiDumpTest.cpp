/*
 * Writes the script API annotations to a temporary file and searches the text for classes and
 * functions that must or must not appear, then checks that a failed write throws.
 */
#include "app/ApiDump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixtures/FixtureTree.h"

namespace {

// The annotations come from the registrations themselves, so they list exactly what scripts
// can reach.
TEST(ApiDump, AnnotatesEveryExportedClassAndNothingUnlisted) {
    fixtures::TempFolder tmp;
    app::DumpApi(tmp / "api.lua");
    std::ifstream in(tmp / "api.lua");
    std::stringstream text;
    text << in.rdbuf();
    std::string api = text.str();
    for (const char* expected :
         {"---@class GameSDK", "function GameSDK.AFTrack(", "---@class XRes", "---@class GamePrefs",
          "---@class Engine.GameObject", "---@class Engine.Vector3", "---@field", "---@param"}) {
        EXPECT_NE(api.find(expected), std::string::npos) << expected;
    }
    // The newline after "Game" is needed: without it the search would also match "---@class
    // GameSDK" and "---@class GamePrefs". The open parentheses likewise pin the whole function
    // name.
    for (const char* hidden :
         {"GameSDK.Init(", "GameSDK.OnApplicationPause(", "---@class Game\n",
          "---@class CallbackHelp", "---@class Coroutines", "---@class LuaFilePicker"}) {
        EXPECT_EQ(api.find(hidden), std::string::npos) << hidden;
    }
}

TEST(ApiDump, AnUnwritableFileIsAnError) {
    fixtures::TempFolder tmp;
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_THROW(app::DumpApi(tmp / "missing-folder/api.lua"), std::runtime_error);
}

}  // namespace
