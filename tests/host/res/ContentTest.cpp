/*
 * Runs the sample game end to end: its content is packed by fatpack, the resource system starts
 * from the packed folder, and a Lua state runs the main script against the real bindings. Script
 * sources come from the packs through LuaFilePicker. The script's printed lines are collected in a
 * Lua table and serve as the record of what happened and in what order.
 */
#include <string>

#include "ResFixture.h"
#include "fixtures/Media.h"
#include "host/res/EngineAssetLua.h"
#include "host/res/LuaFilePicker.h"
#include "host/res/XResLua.h"
#include "lua/Lua.h"

namespace {

using namespace res_test;

// The sample game's first version, built the way content_v1 builds it, runs its main script.
class ContentTest : public ::testing::Test {
  protected:
    fixtures::TempFolder tmp_;
    engine::Engine engine_;
};

TEST_F(ContentTest, AutoUpdateLoadsFromPacksAndEntersTheBattleScene) {
    // The path goes up from this source file to the content folder. The test works on a copy
    // because it adds a logo file, and the 16x8 size of that logo comes back in the expected
    // lines.
    fs::path source = fs::path(__FILE__).parent_path() / "../../../content/v1";
    fs::copy(source, tmp_ / "v1", fs::copy_options::recursive);
    fixtures::WriteFile(tmp_ / "v1/ui/logo.png", fixtures::PngFile(16, 8));
    engine::Application::SetFolders(tmp_ / "app", tmp_ / "data");
    fatpack::Options options;
    options.manifest = tmp_ / "v1/fatpack.json";
    options.out = engine::Application::PackagedPath();
    fatpack::Build(options);
    host::XRes::Initialize(false);

    lua::State state;
    state.OpenBaseLibraries();
    state.SetSourceLoader([](const std::string& name) { return host::LuaFilePicker::Load(name); });
    for (auto registration :
         {host::RegisterEngineAsset, host::RegisterEngineTextAsset, host::RegisterEngineTexture2D,
          host::RegisterEngineScene, host::RegisterEngineSceneManager, host::RegisterXRes}) {
        registration(state);
    }
    // Replaces print before the script starts, so that its first line is caught too.
    ASSERT_TRUE(state.DoString("lines = {} print = function(s) lines[#lines + 1] = s end"));
    ASSERT_TRUE(state.DoScript("auto_update"));
    auto last = [&] {
        state.DoString("last = lines[#lines]");
        return lua::GetGlobal<std::string>(state, "last").value_or("");
    };
    // Loads finish over several frames, so frames run until the script's last expected line
    // appears or five seconds have passed. The short sleep gives background work time between
    // frames.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (last() != "[game] auto_update: scene Battle" &&
           std::chrono::steady_clock::now() < until) {
        engine_.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(last(), "[game] auto_update: scene Battle");
    ASSERT_TRUE(state.DoString("all = table.concat(lines, '|')"));
    EXPECT_EQ(lua::GetGlobal<std::string>(state, "all"),
              "[game] auto_update: start|[game] auto_update: title Larkspin Defence|"
              "[game] auto_update: logo 16x8|[game] auto_update: scene Battle");
}

}  // namespace
