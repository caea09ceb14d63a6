#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "ResFixture.h"
#include "XFatTestSupport.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/SpriteAtlas.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "fixtures/Media.h"
#include "host/res/LuaFilePicker.h"

namespace {

using namespace res_test;
using engine::LogLevel;
using host::XRes;

class XResTest : public ResFixture {
  protected:
    // Starts a load and reports its callback: none while it has not called back.
    std::optional<engine::AssetPtr>& Start(
        const std::string& path, const engine::AssetType& type = engine::Asset::StaticType()) {
        // The slot has two levels: an empty optional means no callback yet, and a null pointer
        // inside it means the load ended without an asset.
        auto& slot = results_.emplace_back();
        XRes::Load(path, type, [&slot](engine::AssetPtr a) { slot = std::move(a); });
        return slot;
    }

    // A deque keeps references to its elements valid when more are appended, and pending callbacks
    // hold such references. Clear it only once the loads have called back.
    std::deque<std::optional<engine::AssetPtr>> results_;
};

TEST_F(XResTest, LoadSyncReadsBuiltInResourcesOnly) {
    engine::LogCapture log;
    EXPECT_EQ(TextOf(XRes::LoadSync("Builtin/Logo", engine::TextAsset::StaticType())), "logo");
    EXPECT_TRUE(log.Contains("[XRes] SyncLoading: (Builtin/Logo : Engine.TextAsset)"));
    EXPECT_TRUE(log.Contains("[XRes] (builtin/logo : Engine.TextAsset) Loaded."));

    // The type is held by reference, which suits the StaticType objects the cases refer to.
    struct Case {
        const char* path;
        const engine::AssetType& type;
        std::vector<const char*> errors;
    };
    // Kept in a named string because the case below stores its c_str(), which must stay valid
    // through the loop.
    std::string script = host::LuaFilePicker::Key("auto_update");
    const Case cases[] = {
        {"builtin/logo",
         engine::Texture2D::StaticType(),
         {"[XRes] Can't find builtin/logo in Resources"}},
        {"nothing/here",
         engine::Asset::StaticType(),
         {"[XRes] Can't find nothing/here in Resources"}},
        {"hud/b",
         engine::Asset::StaticType(),
         {"[XRes] can't load bundle in sync load hud/b",
          "[XRes] Can't find hud/b in Location(Bundle)"}},
        {script.c_str(), engine::Asset::StaticType(), {"in Location(Streaming)"}},
        {"", engine::Asset::StaticType(), {"[XRes.LoadSync] sent empty/null path!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this, a message from an earlier case could satisfy the check for the current
        // one.
        log.Clear();
        EXPECT_FALSE(XRes::LoadSync(c.path, c.type));
        for (const char* error : c.errors)
            EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    }
    // The template form follows the same rule as the typed call: the wrong type gives nothing, the
    // right one gives the asset.
    EXPECT_FALSE(XRes::LoadSync<engine::Texture2D>("builtin/logo"));
    EXPECT_TRUE(XRes::LoadSync<engine::TextAsset>("builtin/logo"));
}

TEST_F(XResTest, LoadCallsBackOnceWithTheObjectOrNone) {
    auto& member = Start("HUD/B");
    auto& builtin = Start("Builtin/Logo", engine::TextAsset::StaticType());
    auto& mismatch = Start("builtin/logo", engine::Texture2D::StaticType());
    auto& absent = Start("nothing/here");
    // None of the four, not even the absent path, has called back before a frame runs.
    EXPECT_FALSE(member || builtin || mismatch || absent);
    // Starting the capture after the Start calls shows that the error for the absent path is
    // logged while frames run.
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return member && builtin && mismatch && absent; }));
    EXPECT_EQ(TextOf(*member), "b");
    EXPECT_EQ(TextOf(*builtin), "logo");
    // The slot itself is set here, as RunUntil waited for it; it is the pointer inside that is
    // null.
    EXPECT_FALSE(*mismatch);
    EXPECT_FALSE(*absent);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[XRes] Can't find nothing/here in Resources"));
}

TEST_F(XResTest, LoadsThatNeedNoWaitingCallBackBeforeReturning) {
    engine::LogCapture log;
    // A script key resolves to Streaming, which Load does not serve, so the callback comes at once
    // with null.
    auto& script = Start(host::LuaFilePicker::Key("auto_update"));
    ASSERT_TRUE(script);
    EXPECT_FALSE(*script);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in Location(Streaming)"));

    // An empty path is logged and gets no callback, even after several frames, so a caller must
    // not wait for one.
    bool called = false;
    XRes::Load("", engine::Asset::StaticType(), [&](engine::AssetPtr) { called = true; });
    engine_.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[XRes.Load] sent empty/null path!"));
    // No callback is fine.
    XRes::Load("base/a", engine::Asset::StaticType(), XRes::Callback{});
    // With no callback to observe, the pack's own record is what shows that the load went through.
    ASSERT_TRUE(RunUntil([] { return Record("base")->isDone; }));
}

TEST_F(XResTest, LoadLowersTheWholePathAsFatpackRequiresMembersToBe) {
    struct Case {
        const char* member;
        const char* path;
    };
    const Case cases[] = {
        {"intl/\u00E9cran.txt", "Intl/\u00C9CRAN"},
        {"intl/\u03C9\u03BC\u03AD\u03B3\u03B1.txt", "INTL/\u03A9\u039C\u0388\u0393\u0391"},
        {"intl/\u0436.txt", "intl/\u0416"},
        {"intl/\U00010428.txt", "intl/\U00010400"},
    };
    fs::path tree = tmp_ / "intl-tree";
    std::string members;
    for (const Case& c : cases) {
        fixtures::WriteFile(tree / c.member, c.member);
        members += (members.empty() ? "\"" : ",\"") + std::string(c.member) + "\"";
    }
    fixtures::WriteFile(tree / "fatpack.json",
                        R"({"packs":[{"name":"intl","members":[)" + members + "]}]}");
    fatpack::Options options;
    options.manifest = tree / "fatpack.json";
    options.out = engine::Application::PackagedPath();
    fatpack::Build(options);
    XRes::Initialize(false);
    std::vector<std::optional<engine::AssetPtr>*> loads;
    for (const Case& c : cases)
        loads.push_back(&Start(c.path));
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(loads.begin(), loads.end(),
                           [](auto* load) { return load->has_value(); });
    }));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TextOf(**loads[i]), cases[i].member) << cases[i].path;
}

// A pack member comes as what the load asked for when it holds one: a PNG's sprite, an atlas's
// first sprite; otherwise as it is.
TEST_F(XResTest, LoadsFromPacksHandOnTheRequestedTypeOfTheMember) {
    fs::path tree = tmp_ / "sprite-tree";
    fixtures::WriteFile(tree / "ui/panel.png", fixtures::PngFile(8, 4));
    fixtures::WriteFile(tree / "ui/icons.asset",
                        R"({"type":"SpriteAtlas","texture":"ui/panel.png","sprites":[)"
                        R"({"name":"left","rect":[0,0,4,4]},{"name":"right","rect":[4,0,4,4]}]})");
    fixtures::WriteFile(tree / "fatpack.json",
                        R"({"packs":[{"name":"ui","members":["ui/panel.png","ui/icons.asset"]}]})");
    fatpack::Options options;
    options.manifest = tree / "fatpack.json";
    options.out = engine::Application::PackagedPath();
    fatpack::Build(options);
    XRes::Initialize(false);
    auto& sprite = Start("ui/panel", engine::Sprite::StaticType());
    auto& texture = Start("ui/panel", engine::Texture2D::StaticType());
    auto& first = Start("ui/icons", engine::Sprite::StaticType());
    auto& atlas = Start("ui/icons");
    ASSERT_TRUE(RunUntil([&] { return sprite && texture && first && atlas; }));
    // What scripts get is the object itself, of its own type.
    auto is = [](const engine::AssetPtr& a, const engine::AssetType& type) {
        return a && &a->Type() == &type;
    };
    ASSERT_TRUE(is(*sprite, engine::Sprite::StaticType()));
    EXPECT_EQ(std::static_pointer_cast<engine::Sprite>(*sprite)->rect().width, 8);
    EXPECT_TRUE(is(*texture, engine::Texture2D::StaticType()));
    ASSERT_TRUE(is(*first, engine::Sprite::StaticType()));
    EXPECT_EQ((*first)->name(), "left");
    EXPECT_TRUE(is(*atlas, engine::SpriteAtlas::StaticType()));
}

TEST_F(XResTest, LoadMultiKeepsThePathOrderWhateverOrderTheLoadsEnd) {
    std::optional<std::vector<engine::AssetPtr>> empty;
    XRes::LoadMulti({}, [&](std::vector<engine::AssetPtr> list) { empty = std::move(list); });
    // An empty list calls back before LoadMulti returns, with an empty result.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    // Slowest first: two archives in turn, then one archive, then a built-in file.
    std::optional<std::vector<engine::AssetPtr>> got;
    // The empty path keeps its place as a null entry, so four paths give four results and
    // positions still match.
    XRes::LoadMulti({"hud/b", "shared/d", "", "builtin/logo"},
                    [&](std::vector<engine::AssetPtr> list) { got = std::move(list); });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 4u);
    EXPECT_EQ(TextOf((*got)[0]), "b");
    EXPECT_EQ(TextOf((*got)[1]), "d");
    EXPECT_FALSE((*got)[2]);
    EXPECT_EQ(TextOf((*got)[3]), "logo");
}

TEST_F(XResTest, LoadSceneFromItsPackComparesTheLowerCasedActiveName) {
    auto& panel = Start("ui/panel");
    ASSERT_TRUE(RunUntil([&] { return panel.has_value(); }));
    // Capturing starts after the panel has loaded, so the unload message checked next can come
    // only from LoadScene.
    engine::LogCapture log;
    std::optional<bool> result;
    XRes::LoadScene("Battle", [&](bool ok) { result = ok; });
    EXPECT_TRUE(log.Contains("bundle:stage unloaded"));  // the InScene pass runs at once
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);  // "battle" is active, "Battle" was asked for
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Battle");
    // An object from the scene exists, which confirms that it loaded despite the false result.
    EXPECT_NE(engine::GameObject::Find("Field"), nullptr);
    for (const char* line :
         {"XRes.LoadScene loading: Battle", "XRes.LoadScene bundle loading: Battle",
          "XRes.LoadScene battle loaded"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The reference count of stage is back at zero once the scene has loaded.
    EXPECT_EQ(Record("stage")->refCount, 0);
}

TEST_F(XResTest, ScenesOutsideTheIndexLoadNatively) {
    fixtures::WriteFile(engine::Application::BuiltinPath() / "scenes/menu.scene",
                        R"({"type": "Scene", "objects": [{"name": "Title"}]})");
    engine::LogCapture log;
    std::optional<bool> result;
    XRes::LoadScene("menu", [&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    // The name menu is already in lower case, so the comparison with the active scene holds and
    // the result is true.
    EXPECT_TRUE(*result);
    EXPECT_TRUE(log.Contains("XRes.LoadScene native loading: menu"));

    // Battle is in the index and lives in a pack, which the synchronous call refuses with an
    // error.
    XRes::LoadSceneSync("Battle");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[XRes] can't load scene in sync load Battle"));
    // Title already exists from the first load and would not show a second one. Marker is created
    // in between, and its absence after the frame proves that the scene was replaced.
    engine::GameObject::Create("Marker");
    XRes::LoadSceneSync("menu");
    EXPECT_TRUE(log.Contains("XRes.LoadSceneSync loading: menu"));
    engine_.RunFrame();
    EXPECT_EQ(engine::GameObject::Find("Marker"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Title"), nullptr);
}

TEST_F(XResTest, AScenePackAtResourceIsRefused) {
    // The scene refers to its pack by name, so both entries go into the shared index.
    host::XFat::Instance().Add(MakePack("respack", host::XFat::Location::Resource));
    host::XFat::Instance().Add(MakeScene("Town", "respack"));
    engine::LogCapture log;
    std::optional<bool> result;
    XRes::LoadScene("Town", [&](bool ok) { result = ok; });
    // No frame has run yet, so the refusal must have called back from within LoadScene.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "XRes.LoadScene can't load bundled scene Town in resource!"));
    XRes::LoadSceneSync("Town");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "XRes.LoadSceneSync can't load bundled scene Town in resource!"));
}

TEST_F(XResTest, UnloadUnusedAssetsDropsWhatNothingHolds) {
    std::weak_ptr<engine::Asset> held;
    {
        auto& got = Start("base/a");
        ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
        held = *got;
        // Drops the test's own strong reference, leaving just the weak one. The callback has
        // already run, so nothing will write to the freed slot.
        results_.clear();
    }
    XRes::Update();
    EXPECT_FALSE(held.expired());  // closing an archive keeps its assets
    // The operation is already done when returned, so the asset can be checked without running a
    // frame.
    EXPECT_TRUE(XRes::UnloadUnusedAssets()->isDone());
    EXPECT_TRUE(held.expired());
}

}  // namespace
