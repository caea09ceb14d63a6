/*
 * Checks loading from the built-in folder, where files lie loose and are addressed by path without
 * extension. The fixture fills that folder with text, images, configurations and a scene, then the
 * tests load from it directly, through requests, and by scene name. Failed lookups give null or
 * false, and are checked beside the successful ones.
 */
#include "AssetTestSupport.h"
#include "engine/asset/EffectConfig.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneLoader.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

using namespace asset_test;
using engine::AssetCast;
using engine::Resources;

class ResourcesTest : public AssetFixture {
  protected:
    void SetUp() override {
        AssetFixture::SetUp();
        fs::path builtin = engine::Application::BuiltinPath();
        fixtures::WriteFile(builtin / "ui/logo.txt", "logo text");
        fixtures::WriteFile(builtin / "ui/logo.png", fixtures::PngFile(8, 4));
        // Copied after the writes above, because this copy creates the effects folder but not the
        // folders over it.
        fs::copy(tree_ / "effects", builtin / "effects");
        fs::copy(tree_ / "audio", builtin / "audio");
        fixtures::WriteFile(builtin / "scenes/Menu.scene",
                            R"({"type": "Scene", "objects": [{"name": "Title"}]})");
        // A real file outside the built-in folder gives the path test something that must stay out
        // of reach.
        fixtures::WriteFile(tmp_ / "app/secret.txt", "outside");
    }
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndByType) {
    auto untyped = Resources::Load("ui/logo");
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->Type().name, "Texture2D");  // "logo.png" sorts before "logo.txt"
    // Two files share the name ui/logo. The requested type picks between them, so the text is
    // found even though the image sorts first.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("ui/logo")->text(), "logo text");
    EXPECT_EQ(Resources::Load<engine::Sprite>("ui/logo")->texture()->width(), 8);
    // Neither file can serve as an effect, so the result is null and not the nearest match.
    EXPECT_FALSE(Resources::Load<engine::EffectConfig>("ui/logo"));
    // The extension is not part of the path, and on the next line the case must match too.
    EXPECT_FALSE(Resources::Load("ui/logo.txt"));
    EXPECT_FALSE(Resources::Load("UI/Logo"));

    auto effect = Resources::Load<engine::EffectConfig>("effects/fire");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->prefab);
    ASSERT_TRUE(effect->audio);
    EXPECT_TRUE(effect->audio->clip);
}

TEST_F(ResourcesTest, PathsOutsideTheFolderFindNothing) {
    // The third path starts inside the folder and then climbs out, so checking only how a path
    // begins would not be enough.
    for (const char* path : {"../secret", "/etc/passwd", "ui/../../secret", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::Load(path));
    }
}

TEST_F(ResourcesTest, AsyncLoadCompletesInALaterFrame) {
    auto request = Resources::LoadAsync("ui/logo", engine::TextAsset::StaticType());
    EXPECT_FALSE(request->isDone());
    RunUntilDone(request);
    EXPECT_EQ(AssetCast<engine::TextAsset>(request->result())->text(), "logo text");
    // A path that matches nothing still yields a request, which completes with a null result.
    auto none = Resources::LoadAsync("ui/none");
    RunUntilDone(none);
    // RunUntilDone gives up after five seconds, so this check tells a finished request with no
    // result from one that never finished.
    EXPECT_TRUE(none->isDone());
    EXPECT_FALSE(none->result());
}

TEST_F(ResourcesTest, BuiltInScenesLoadSynchronouslyAtTheEndOfTheFrame) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::SceneLoader::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
    // The failed load must leave nothing pending, so the active scene has to be the same after a
    // full frame.
    std::string before = engine::SceneManager::GetActiveScene().name();
    engine_.RunFrame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), before);

    // True means only that the scene was found and the change accepted; the next frame carries it
    // out.
    EXPECT_TRUE(engine::SceneLoader::LoadScene("Menu"));
    engine_.RunFrame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(engine::GameObject::Find("Title"), nullptr);
}

}  // namespace
