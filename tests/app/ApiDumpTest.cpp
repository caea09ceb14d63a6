/*
 * Checks the Lua annotations that app::DumpApi writes, by dumping to a temporary folder and
 * reading the text back. One test looks for names that must or must not appear, one compares the
 * whole text with the copy kept in the source tree, and one expects an exception when the file
 * cannot be created.
 */
#include "app/ApiDump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Dumped() {
    support::TempFolder tmp;
    app::DumpApi(tmp / "api.lua");
    return ReadFile(tmp / "api.lua");
}

// The annotations come from the registrations themselves, so they list exactly what scripts
// can reach.
TEST(ApiDump, AnnotatesEveryExportedClassAndNothingUnlisted) {
    std::string api = Dumped();
    for (const char* expected :
         {"---@class GameSDK", "function GameSDK.AFTrack(", "---@class XRes", "---@class GamePrefs",
          "---@class Engine.GameObject", "---@class Engine.Vector3", "---@field", "---@param"}) {
        EXPECT_NE(api.find(expected), std::string::npos) << expected;
    }
    // The newline after Game keeps that entry from matching the GameSDK and GamePrefs lines, which
    // are expected above.
    for (const char* hidden : {"GameSDK.Init(", "GameSDK.OnApplicationPause(", "---@class Game\n",
                               "---@class CallbackHelp", "---@class Coroutines",
                               "---@class LuaFilePicker", "@param p1"}) {
        EXPECT_EQ(api.find(hidden), std::string::npos) << hidden;
    }
}

// A change to the script surface shows in review as a change to the reviewed copy.
TEST(ApiDump, MatchesTheReviewedCopy) {
    std::string api = Dumped();
    std::string golden =
        ReadFile(std::filesystem::path(LARKSPIN_SOURCE_DIR) / "tests/fixtures/api.lua");
    if (api == golden) return;
    std::istringstream got(api), want(golden);
    std::string a, b;
    int line = 1;
    while (std::getline(got, a) && std::getline(want, b) && a == b)
        ++line;
    ADD_FAILURE() << "tests/fixtures/api.lua differs from the dump at line " << line
                  << ":\n  dump:     " << a << "\n  reviewed: " << b
                  << "\nIf the change is meant, rewrite it with "
                     "`cmake --build build/dev --target update_api_golden` and review the diff.";
}

TEST(ApiDump, AnUnwritableFileIsAnError) {
    support::TempFolder tmp;
    // The parent folder does not exist, and the dump is expected not to create it.
    EXPECT_THROW(app::DumpApi(tmp / "missing-folder/api.lua"), std::runtime_error);
}

}  // namespace
