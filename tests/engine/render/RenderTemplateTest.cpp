/*
 * Loads prefabs from a test archive and checks the sprite and line renderers that come out of
 * them, including what is logged when a field is bad. SetUp registers the component and asset
 * types first, since loading a prefab needs them, and then opens the archive; TearDown takes the
 * two component types out of the static registry again. A reference to a missing sprite gives a
 * warning and an empty field, a field of the wrong type loses its component, and a reference that
 * is not a path fails the whole load.
 */
#include "engine/asset/AssetTestSupport.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RendererTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::AssetCast;

class RenderTemplateTest : public asset_test::AssetFixture {
  protected:
    void SetUp() override {
        engine::RegisterRendererTypes();
        engine::RenderAssets::Register();
        AssetFixture::SetUp();
        archive_ = engine::AssetArchive::LoadFromFile(archivePath_);
        // A fatal failure here keeps the test body from running with an empty archive.
        ASSERT_TRUE(archive_);
    }
    void TearDown() override {
        engine::ComponentRegistry::Unregister("SpriteRenderer");
        engine::ComponentRegistry::Unregister("LineRenderer");
    }

    engine::AssetPtr Load(const std::string& path) { return archive_->LoadAsset(Member(path)); }

    // Returns null when the parent has no child of that name. The test uses the result directly,
    // so its names must be in the prefab.
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::Transform* found = parent->transform()->Find(name);
        return found ? found->gameObject() : nullptr;
    }

    engine::AssetArchive::Ptr archive_;
};

TEST_F(RenderTemplateTest, RenderersComeFromTemplatesWithTheirFieldsAndSprites) {
    // Started before the load so that the warnings of loading are caught too.
    engine::LogCapture log;
    auto prefab = AssetCast<engine::Template>(Load("render/tower.prefab"));
    ASSERT_TRUE(prefab);
    // The sprite reference was resolved when the template loaded; the missing one warned then.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "sprites/icons.asset#nope"));
    engine::GameObject* tower = prefab->Instantiate();

    auto* sprite = tower->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->sprite());
    EXPECT_EQ(sprite->sprite()->name(), "panel");
    EXPECT_EQ(sprite->color(), engine::Color::red());
    EXPECT_TRUE(sprite->flipX());
    EXPECT_FALSE(sprite->flipY());
    EXPECT_EQ(sprite->drawMode(), engine::SpriteDrawMode::Sliced);
    // Sliced keeps a size of its own, while Base below, drawn as Simple, takes its sprite's.
    EXPECT_EQ(sprite->size(), engine::Vector2(3, 2));
    EXPECT_EQ(sprite->sortingOrder(), 4);

    auto* base = Child(tower, "Base")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(base && base->sprite());
    EXPECT_EQ(base->sprite()->name(), "icons");
    EXPECT_EQ(base->size(), engine::Vector2(0.32f, 0.16f));  // Simple: the sprite's size
    EXPECT_FALSE(Child(tower, "Missing")->GetComponent<engine::SpriteRenderer>()->sprite());

    // The second line's field has the wrong type: logged, and that component is not added.
    std::vector<engine::LineRenderer*> lines =
        Child(tower, "Beam")->GetComponents<engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "startWidth"));
    engine::LineRenderer* beam = lines[0];
    EXPECT_EQ(beam->positionCount(), 2);
    EXPECT_EQ(beam->GetPosition(1), engine::Vector3(5, 0, 0));
    EXPECT_FALSE(beam->useWorldSpace);
    EXPECT_EQ(beam->startWidth, 0.5f);
    EXPECT_EQ(beam->endWidth, 0.25f);
    EXPECT_EQ(beam->widthMultiplier, 2.0f);
    EXPECT_EQ(beam->startColor, engine::Color(1, 1, 0, 0.5f));
    EXPECT_EQ(beam->endColor, engine::Color::blue());
    EXPECT_FALSE(beam->enabled());
    ASSERT_TRUE(beam->sharedMaterial());
    // Loading the path again gives the same object, so the beam shares the material and holds no
    // copy of its own.
    EXPECT_EQ(beam->sharedMaterial(), AssetCast<engine::Material>(Load("render/glow.asset")));
    EXPECT_FALSE(sprite->sharedMaterial());
}

TEST_F(RenderTemplateTest, AReferenceFieldThatIsNotAPathFailsTheLoad) {
    engine::LogCapture log;
    EXPECT_FALSE(Load("bad/notapath.prefab"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"sprite\" is not a path"));
}

}  // namespace
