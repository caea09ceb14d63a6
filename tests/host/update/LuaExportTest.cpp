/*
 * Drives the updater from Lua scripts and checks what the script side can see, set and call. Each
 * test gets a fresh Lua state with the updater types registered. Scripts run through Run, and Eval
 * brings a result back as a string, so most checks compare text. Some tests also read the C++ side
 * directly, to show that both sides share the same values.
 */
#include <gmock/gmock.h>

#include "UpdateFixture.h"
#include "host/script/EngineLua.h"
#include "host/update/UpdaterHanderLua.h"
#include "host/update/UpdaterLua.h"
#include "lua/Lua.h"

namespace update_test {
namespace {

// The exports on a fresh state, driven by scripts against the default server.
class LuaExportTest : public UpdateTest {
  protected:
    LuaExportTest() {
        state.OpenBaseLibraries();
        host::RegisterUpdater(state);
        host::RegisterUpdaterHander(state);
        host::RegisterUpdaterUpdateStage(state);
        host::RegisterUpdaterHanderConfirmResult(state);
        host::RegisterEngineRoutine(state);
        state.OpenExtendedLibraries();
    }

    bool Run(const std::string& code) { return state.DoString(code, "=test"); }
    // The value travels through the global "__result" after tostring, so numbers and booleans are
    // compared as text. A script that fails to compile or run gives "<error>".
    std::string Eval(const std::string& expression) {
        if (!Run("__result = tostring(" + expression + ")")) return "<error>";
        return lua::GetGlobal<std::string>(state, "__result").value_or("<none>");
    }
    // pcall returns false and the message, and select(2, ...) keeps the message. If the code
    // neither fails nor returns a value, tostring gets no argument and the result is "<error>".
    std::string ErrorOf(const std::string& code) {
        return Eval("select(2, pcall(function() " + code + " end))");
    }
    // `setup` runs after the handler is made and before the pass starts.
    void RunScriptPass(const std::string& setup = "") {
        // `setup` is spliced in as script text, so it can use `hander` and `stages`. An ASSERT
        // here leaves this helper but not the calling test.
        ASSERT_TRUE(Run(R"(
            stages = {}
            hander = UpdaterHander()
            hander.onUpdateStageChanged = function(stage) stages[#stages + 1] = stage end
        )" + setup + R"(
            Updater.SetUpdaterHander(hander)
            Updater.BeginUpdate(false)
        )"));
        ASSERT_TRUE(RunUntil([] { return !Updater::Running(); }));
    }

    lua::State state;
};

TEST_F(LuaExportTest, ScriptDrivenPassReportsStagesAsIntegers) {
    // 1804 matches the version already in use, seen below as client_ver 21804, so the pass goes to
    // Finish (10) without a manifest or download stage.
    Serve({{"version", {{"SubVersion", 1804}}}});
    RunScriptPass();
    EXPECT_EQ(Eval("table.concat(stages, ',')"), "1,2,2,2,10");
    EXPECT_EQ(Eval("stages[#stages] == Updater.UpdateStage.Finish"), "true");
    EXPECT_EQ(Eval("hander.Progress"), "0.0");
    EXPECT_EQ(Eval("Updater.gatewayParams.client_ver"), "21804");
    EXPECT_EQ(Eval("Updater.gatewayProfileParams.force"), "rv2");
    EXPECT_EQ(Eval("Updater.HasInner()"), "false");

    // Assigning a whole table reaches the C++ side, nested values included, and nil removes it: a
    // lookup then gives an empty string, not an error.
    ASSERT_TRUE(Run("Updater.gatewayParams = {client_ver = '5', nested = {1, 2}}"));
    EXPECT_EQ(Updater::GetGateWayParam("client_ver"), "5");
    EXPECT_EQ(Eval("Updater.gatewayParams.nested[2]"), "2");
    ASSERT_TRUE(Run("Updater.gatewayParams = nil"));
    EXPECT_EQ(Eval("Updater.GetGateWayParam('client_ver')"), "");
    EXPECT_EQ(Eval("Updater.gatewayParams"), "nil");
    ASSERT_TRUE(Run("Updater.httpTimeout = 3"));
    EXPECT_EQ(Updater::httpTimeout, 3);
}

TEST_F(LuaExportTest, ParamsThatJsonCannotHoldAreRefusedAndTheOldOnesKept) {
    ASSERT_TRUE(Run("Updater.gatewayParams = {client_ver = '7'}"));
    // The refused assignment must leave the Lua stack at the same height, or each failure would
    // leave values behind on it.
    int top = lua_gettop(state.L());
    EXPECT_EQ(ErrorOf("Updater.gatewayParams = {f = print}"),
              "test:1: Updater.gatewayParams: json.encode: cannot encode a function");
    EXPECT_EQ(lua_gettop(state.L()), top);
    EXPECT_EQ(Updater::GetGateWayParam("client_ver"), "7");
}

TEST_F(LuaExportTest, ScriptAnswersTheRetryQuestion) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    Serve();
    // The fault has no count, so every attempt at this pack fails and the pass has to ask its
    // question.
    SetFaults({{{"path", RemotePath(*v2.packs[1])}, {"corrupt", true}}});
    RunScriptPass(R"(
        questions = {}
        answer = function(question)
            questions[#questions + 1] = question .. ' ' .. hander.LastInfo
            hander.currentConfirmResult = UpdaterHander.ConfirmResult.CANCEL
        end
        hander.onHandleComfirm = answer
    )");
    EXPECT_EQ(Eval("table.concat(questions, ';')"), "RETRY_DOWNLOAD_FILE ui");
    EXPECT_EQ(Eval("hander.onHandleComfirm == answer"), "true");
    EXPECT_EQ(Eval("hander.TotalByte > hander.DownloadedByte"), "true");
}

TEST_F(LuaExportTest, OnlyTheListedMembersAreReachable) {
    ASSERT_TRUE(Run("hander = UpdaterHander()"));
    EXPECT_EQ(Eval("UpdaterHander.MAX_AVERAGE_COUNT"), "10");
    EXPECT_EQ(Eval("hander.MAX_AVERAGE_COUNT"), "10");
    EXPECT_EQ(Eval("#hander.AverageList"), "10");
    EXPECT_EQ(Eval("hander.LastInfo"), "");
    EXPECT_EQ(Eval("hander.currentConfirmResult"), "0");
    EXPECT_EQ(Eval("Updater.UpdateStage.Unknow"), "13");
    EXPECT_EQ(Eval("Updater.UpdateStage.DownloadApk"), "6");
    EXPECT_EQ(Eval("UpdaterHander.ConfirmResult.BREAK"), "3");
    EXPECT_EQ(Eval("Updater.httpTimeout"), "10");
    EXPECT_THAT(ErrorOf("return hander.onUpdateStageChanged"), ::testing::HasSubstr("write-only"));
    EXPECT_THAT(ErrorOf("hander.AverageList = {}"), ::testing::HasSubstr("read-only"));
    // A name that is not exported reads as nil and raises no error, unlike the write-only and
    // read-only members above.
    for (const char* unlisted :
         {"Updater.Running", "Updater.Hander", "Updater._DoUpdate", "Updater.flag_",
          "UpdaterHander.ComfirmState", "UpdaterHander.StateName", "hander.StateName",
          "Updater.UpdateFlag"}) {
        EXPECT_EQ(Eval(unlisted), "nil") << unlisted;
    }
    ASSERT_TRUE(Run("hander.TotalByte = 2048; hander.TotalMegabyte = 0.5; hander.LastInfo = 'x'"));
    EXPECT_EQ(Eval("hander.TotalByte .. ' ' .. hander.TotalMegabyte .. ' ' .. hander.LastInfo"),
              "2048 0.5 x");
    EXPECT_THAT(ErrorOf("hander.TotalByte = -1"), ::testing::HasSubstr("TotalByte"));
}

TEST_F(LuaExportTest, QuestionIsAHostRoutineForScriptTasks) {
    ASSERT_TRUE(Run(R"(
        hander = UpdaterHander()
        hander.onHandleComfirm = function(q)
            asked = q
            hander.currentConfirmResult = UpdaterHander.ConfirmResult.OK
        end
        routine = hander:handleComfirm(2, function() answered = 'ok' end, nil)
    )"));
    EXPECT_EQ(Eval("routine.done"), "false");
    auto task = lua::GetGlobal<std::shared_ptr<engine::Task>>(state, "routine");
    ASSERT_TRUE(task && *task);
    // The script got a plain task, so it is stepped by hand here without engine frames. The
    // question is asked during these steps, and `done` turns true once they end.
    while ((*task)->MoveNext()) {
    }
    EXPECT_EQ(Eval("asked .. ' ' .. answered"), "DOWNLOAD_WITHOUT_WIFI ok");
    EXPECT_EQ(Eval("routine.done"), "true");
}

TEST_F(LuaExportTest, BeginUpdateWithoutAHandlerFromAScriptStartsNothing) {
    // Detaches the handler, so the script's BeginUpdate finds none and logs an error instead of
    // starting a pass.
    Updater::Clear();
    ASSERT_TRUE(Run("Updater.BeginUpdate(true)"));
    EXPECT_FALSE(Updater::Running());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no UpdaterHander"));
}

}  // namespace
}  // namespace update_test
