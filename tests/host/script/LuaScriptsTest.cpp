/*
 * Runs each listed Lua script as its own test case and judges it mainly by the log it leaves. The
 * script's top level runs first, then the case's frames give deferred checks time to finish, and
 * one pass over the captured lines counts passes, reads the plan and vets errors.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptHost.h"

namespace {

// One script of tests/lua_scripts: it declares with plan(n) how many checks it makes, logs
// "PASS <name>" or "FAIL <name>: ..." for each, and may leave checks to later frames. Every
// error line it causes must be one that the case names.
struct ScriptCase {
    const char* script;
    // Frames run after the top level returns; at the fixed 1/60 s step, 66 frames give a script
    // 1.1 s of game time, and 0 means it must finish while loading.
    int frames;
    std::vector<const char*> errors;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.script;
}

const ScriptCase kCases[] = {
    {"bridges",
     8,
     {"LuaComponent.Initilize: initilize with nil lua table",
      "Lua error in callback: bridges:", "update failed on purpose\nstack traceback:"}},
    {"animator", 3, {"Animator.Play: 'animated' has no state 'Fly'"}},
    {"tasks",
     12,
     {"Lua error in thread: tasks:", "task failed on purpose\nstack traceback:",
      "host routine failed"}},
    {"values", 0, {}},
    {"objects", 3, {}},
    {"engine_facts", 3, {"an error line from a script"}},
    {"exports", 0, {}},
    {"camera", 0, {}},
    {"physics", 0, {}},
    {"render", 0, {}},
    {"materials", 0, {}},
    {"particles", 35, {}},
    {"ui_events", 0, {"Lua error in callback: ui_events:", "listener fails on purpose"}},
    {"layout", 2, {}},
    {"ui_controls", 8, {}},
    {"text", 0, {}},
    {"interface", 1, {}},
    {"ui_helpers", 3, {}},
    {"interface_screen", 13, {}},
    {"interface_bad_input", 8, {"[XRes] Can't find ui/icons/no_such_sprite"}},
    {"text_pro", 3, {}},
    {"scroll_pool", 6, {}},
    {"instantiate", 0, {}},
    {"audio_manager",
     12,
     {"[AudioManager.Play]: Can't find define(click2) audio config!",
      "[AudioManager.Play]: Can't find id(2) audio config!", "[XRes.Load] sent empty/null path!"}},
    {"sound", 60, {}},
    {"tweens", 66, {}},
};

// ScriptHost already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class LuaScripts : public scripttest::ScriptHost, public ::testing::WithParamInterface<ScriptCase> {
  protected:
    static bool StartsWith(const engine::LogLine& line, std::string_view prefix) {
        return std::string_view(line.text).starts_with(prefix);
    }
    static bool Expected(const engine::LogLine& line, const ScriptCase& c) {
        for (const char* fragment : c.errors) {
            if (line.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_P(LuaScripts, RunsItsChecks) {
    const ScriptCase& c = GetParam();
    ASSERT_TRUE(RunScript(c.script));
    engine.RunFrames(c.frames);
    EXPECT_TRUE(StackIsEmpty());

    // Starting at -1 makes a script that logs no plan fail even with no passes, since 0 differs
    // from -1. A FAIL line adds nothing to the count, so it shows as a shortfall, as does a check
    // that was never reached.
    int planned = -1, passed = 0;
    for (const engine::LogLine& line : log.Lines()) {
        if (StartsWith(line, "PLAN ")) planned = std::stoi(line.text.substr(5));
        if (StartsWith(line, "PASS ")) ++passed;
        if (line.level == engine::LogLevel::Error) {
            EXPECT_TRUE(Expected(line, c)) << "unexpected error line: " << line.text;
        }
    }
    EXPECT_EQ(passed, planned) << "checks passed against the script's plan";
    // The reverse of the check in the loop: a named error that never appears fails the case too,
    // so a stale entry cannot linger in the table.
    for (const char* fragment : c.errors)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fragment)) << "missing: " << fragment;
}

INSTANTIATE_TEST_SUITE_P(Scripts, LuaScripts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
