#include <string>

#include "ResFixture.h"
#include "engine/core/Log.h"
#include "fixtures/Media.h"
#include "host/res/XResLua.h"
#include "host/script/EngineAssetLua.h"
#include "host/script/EngineLua.h"
#include "host/util/GUtilityLua.h"
#include "lua/Lua.h"

namespace {

using namespace res_test;

class XResLuaTest : public ResFixture {
  protected:
    void SetUp() override {
        ResFixture::SetUp();
        state_.OpenBaseLibraries();
        for (auto registration :
             {host::RegisterEngineObject, host::RegisterEngineAsset, host::RegisterEngineGameObject,
              host::RegisterEngineComponent, host::RegisterEngineTransform,
              host::RegisterEngineTextAsset, host::RegisterEngineTexture2D,
              host::RegisterEngineSprite, host::RegisterEngineAsyncOperation,
              host::RegisterEngineScene, host::RegisterEngineSceneManager, host::RegisterXRes,
              host::RegisterGUtility}) {
            registration(state_);
        }
    }

    bool Run(const std::string& code) { return state_.DoString(code, "=test"); }
    // Folds a failed read and an unset global into the same empty result.
    std::optional<std::string> Global(const char* name) {
        return lua::GetGlobal<std::optional<std::string>>(state_, name).value_or(std::nullopt);
    }
    // A global set to nil looks unset and would keep this waiting, which is why scripts store
    // tostring(a) where the asset may be nil.
    bool WaitFor(const char* name) {
        return RunUntil([&] { return Global(name).has_value(); });
    }

    lua::State state_;
};

TEST_F(XResLuaTest, ScriptsLoadAssetsInBothFormsAndMany) {
    // Type names work both short, as in TextAsset, and qualified, as in Engine.Texture2D. A type
    // that does not fit the asset still calls back, with nil.
    ASSERT_TRUE(Run(R"(
        XRes.Load("HUD/B", function(a) plain = a.text .. ":" .. a.name end)
        XRes.Load("builtin/logo", "TextAsset", function(a) typed = a.text end)
        XRes.Load("builtin/logo", "Engine.Texture2D", function(a) mismatch = tostring(a) end)
        XRes.LoadMulti({"base/a", "shared/d"}, function(list) multi = list[1].text .. list[2].text end)
    )"));
    ASSERT_TRUE(WaitFor("plain") && WaitFor("typed") && WaitFor("mismatch") && WaitFor("multi"));
    EXPECT_EQ(Global("plain"), "b:b");
    EXPECT_EQ(Global("typed"), "logo");
    EXPECT_EQ(Global("mismatch"), "nil");
    EXPECT_EQ(Global("multi"), "ad");

    engine::LogCapture log;
    // An unknown type name is a script error, unlike a known type that does not fit.
    EXPECT_FALSE(Run(R"(XRes.Load("a", "Nope", function() end))"));
    EXPECT_TRUE(log.Contains("unknown asset type 'Nope'"));
    EXPECT_TRUE(
        Run("assert(XRes.LoadSync == nil and XRes.Initialize == nil and XRes.Update == nil)"));
    EXPECT_TRUE(Run("assert(XRes.UnloadUnusedAssets().isDone)"));
}

TEST_F(XResLuaTest, ScriptsReadTheNamesOfLoadedSprites) {
    const auto ui = engine::Application::BuiltinPath() / "ui";
    fixtures::WriteFile(ui / "tower.png", fixtures::PngFile(8, 4));
    fixtures::WriteFile(ui / "icons.asset", R"({"type": "SpriteAtlas", "texture": "ui/tower.png",
        "sprites": [{"name": "roof", "rect": [0, 2, 8, 2]}, {"name": "door", "rect": [2, 0, 4, 2]}]})");
    ASSERT_TRUE(Run(R"(
        XRes.Load("ui/tower", "Sprite", function(s) whole = s.name .. " " .. s.texture.width end)
        XRes.Load("ui/icons", "Engine.Sprite", function(s) first = s.name .. " " .. s.texture.name end)
    )"));
    ASSERT_TRUE(WaitFor("whole") && WaitFor("first"));
    EXPECT_EQ(Global("whole"), "tower 8");
    EXPECT_EQ(Global("first"), "roof tower");
}

TEST_F(XResLuaTest, ScriptsInstantiateTheTemplatesTheyLoad) {
    fixtures::WriteFile(engine::Application::BuiltinPath() / "ui/card.prefab",
                        R"({"type": "Template", "root": {"name": "Card",
                            "children": [{"name": "Icon"}]}})");
    ASSERT_TRUE(Run(R"lua(
        XRes.Load("ui/card", "GameObject", function(t)
            local first = Engine.Object.Instantiate(t)
            local second = Engine.Object.Instantiate(t, first.transform)
            made = first.name .. " " .. first.transform.childCount .. " " ..
                tostring(second.transform.parent == first.transform)
            local copy = Engine.Object.Instantiate(first)
            copied = copy.name .. " " .. copy.transform.childCount .. " " ..
                tostring(not rawequal(copy, first))
        end)
        XRes.Load("builtin/logo", function(text)
            local ok, e = pcall(Engine.Object.Instantiate, text)
            notTemplate = tostring(not ok and e:find("only a template", 1, true) ~= nil)
        end)
    )lua"));
    ASSERT_TRUE(WaitFor("made") && WaitFor("copied") && WaitFor("notTemplate"));
    EXPECT_EQ(Global("made"), "Card 2 true");
    // A live object made from a template copies with what was made under it; assets that are
    // no templates make nothing.
    EXPECT_EQ(Global("copied"), "Card 2 true");
    EXPECT_EQ(Global("notTemplate"), "true");
}

TEST_F(XResLuaTest, ScriptsLoadScenesAndSeeTheActiveOne) {
    ASSERT_TRUE(Run(R"(XRes.LoadScene("Battle", function(ok) scene = tostring(ok) end))"));
    ASSERT_TRUE(WaitFor("scene"));
    // The callback reports false although the scene did load: the active name Battle is compared
    // with the lower-cased battle.
    EXPECT_EQ(Global("scene"), "false");
    EXPECT_TRUE(Run(R"(assert(Engine.SceneManager.GetActiveScene().name == "Battle"))"));
    fixtures::WriteFile(engine::Application::BuiltinPath() / "menu.scene",
                        R"({"type": "Scene", "objects": []})");
    EXPECT_TRUE(Run(R"(XRes.LoadSceneSync("menu"))"));
    // The scene requested by LoadSceneSync is checked after a frame has run.
    engine_.RunFrame();
    EXPECT_TRUE(Run(R"(assert(Engine.SceneManager.GetActiveScene().name == "menu"))"));
}

TEST_F(XResLuaTest, GUtilityHashMembers) {
    // The first value is the standard CRC-32 check value for these nine digits. An absent text
    // gives nil rather than an empty string. The raw literal is split at the end to splice in the
    // path of the packaged index.
    EXPECT_TRUE(Run(R"(
        assert(GUtility.CrcHash("123456789") == 0xCBF43926)
        assert(GUtility.Md5Sum("") == "d41d8cd98f00b204e9800998ecf8427e")
        assert(GUtility.HashString("") == 0x011C9DC5)
        assert(GUtility.LoadTextFromStreamingAssets("absent") == nil)
        assert(#GUtility.LoadBytesFromStreamingAssets("fat") > 0)
        assert(GUtility.ComputeFileChecksum(")" +
                    (engine::Application::PackagedPath() / "fat").string() + R"(") >= 0)
    )"));
}

}  // namespace
