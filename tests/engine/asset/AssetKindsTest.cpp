/*
 * Checks what each kind of asset holds once loaded, how assets refer to each other, and how broken
 * files are reported. Every test loads members by path from the fixture's archive, opened afresh
 * in SetUp, where a test component is also registered so that templates can carry custom fields.
 * Pointer comparisons between a referenced asset and one loaded by path show that both are the
 * same shared object. Broken content must give an empty pointer and an error that names the
 * member.
 */
#include <functional>

#include "AssetTestSupport.h"
#include "engine/asset/AudioClip.h"
#include "engine/asset/AudioConfig.h"
#include "engine/asset/BulletConfig.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/EffectConfig.h"
#include "engine/asset/MapData.h"
#include "engine/asset/SpineConfig.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Template.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using namespace asset_test;
using engine::AssetCast;
using engine::AssetPtr;

// Stands in for a game component. Its values come from the function registered in SetUp, and the
// defaults here show when that function did not run.
class Marker : public engine::Component {
  public:
    int count = 0;
    std::string label;
};

class AssetKindsTest : public AssetFixture {
  protected:
    void SetUp() override {
        AssetFixture::SetUp();
        archive_ = engine::AssetArchive::LoadFromFile(archivePath_);
        ASSERT_TRUE(archive_);
        // The registry is reached through static calls and so outlives the fixture object.
        // Registration has to come before a template using this name is instantiated. A key absent
        // from the document leaves 0 or an empty label.
        engine::ComponentRegistry::Register<Marker>("TestMarker",
                                                    [](Marker& m, const nlohmann::json& fields) {
                                                        m.count = fields.value("count", 0);
                                                        m.label = fields.value("label", "");
                                                    });
    }
    // Removes the name again, because the registered entry would otherwise leak into later tests
    // of the same process.
    void TearDown() override { engine::ComponentRegistry::Unregister("TestMarker"); }

    AssetPtr Load(const std::string& path) { return archive_->LoadAsset(Member(path)); }

    // As a member of the derived class it is destroyed before the base's engine and temporary
    // folder, so this pointer is released while both still exist.
    engine::AssetArchive::Ptr archive_;
};

TEST_F(AssetKindsTest, EachKindLoadsByExtensionOrDocumentType) {
    struct Case {
        const char* path;
        const engine::AssetType& type;
        // Called once the asset is known not to be null. A failed ASSERT inside a check leaves
        // just that lambda, and the loop goes on with the next case.
        std::function<void(const AssetPtr&)> check;
    };
    // Three of these files share the .asset extension and still give three different types, so
    // there the document decides and not the file name.
    const Case cases[] = {
        {"text/hello.txt", engine::TextAsset::StaticType(),
         [](const AssetPtr& a) {
             EXPECT_EQ(AssetCast<engine::TextAsset>(a)->text(), "hello");
             // The name drops both folder and extension.
             EXPECT_EQ(a->name(), "hello");
         }},
        {"images/icon.png", engine::Texture2D::StaticType(),
         [](const AssetPtr& a) {
             auto texture = AssetCast<engine::Texture2D>(a);
             EXPECT_EQ(texture->width(), 3);
             EXPECT_EQ(texture->height(), 2);
             // Four bytes per pixel: 3 x 2 x 4 = 24.
             EXPECT_EQ(texture->pixels().size(), 3u * 2u * 4u);
             // An image serves as a texture and also as a sprite covering its full width. The
             // sprite must be the same object on every cast, or comparing sprites by pointer would
             // break.
             auto sprite = AssetCast<engine::Sprite>(a);
             ASSERT_TRUE(sprite);
             EXPECT_EQ(sprite->texture(), texture);
             EXPECT_EQ(sprite->rect().width, 3.0f);
             EXPECT_EQ(AssetCast<engine::Sprite>(a), sprite);
         }},
        {"audio/fire.wav", engine::AudioClip::StaticType(),
         [](const AssetPtr& a) {
             auto clip = AssetCast<engine::AudioClip>(a);
             EXPECT_EQ(clip->frequency(), 22050);
             EXPECT_EQ(clip->channels(), 2);
             // The fixture writes 11025 frames at 22050 Hz, which is half a second. The length
             // counts frames, so having two channels does not double it.
             EXPECT_FLOAT_EQ(clip->length(), 0.5f);
         }},
        {"audio/loop.ogg", engine::AudioClip::StaticType(),
         [](const AssetPtr& a) {
             auto clip = AssetCast<engine::AudioClip>(a);
             EXPECT_EQ(clip->frequency(), 44100);
             EXPECT_EQ(clip->samples(), 88200);
             EXPECT_FLOAT_EQ(clip->length(), 2.0f);
         }},
        {"audio/fire.asset", engine::AudioConfig::StaticType(),
         [](const AssetPtr& a) {
             auto config = AssetCast<engine::AudioConfig>(a);
             EXPECT_TRUE(config->loop);
             EXPECT_EQ(config->volume, engine::AudioConfig::VolumeType::FREQUENT);
             ASSERT_TRUE(config->clip);
             // Half a second again, the length of the generated audio/fire.wav, so the reference
             // was followed to a real clip.
             EXPECT_FLOAT_EQ(config->clip->length(), 0.5f);
         }},
        {"maps/level1.asset", engine::MapData::StaticType(),
         [](const AssetPtr& a) {
             auto map = AssetCast<engine::MapData>(a);
             EXPECT_EQ(map->sceneName, "Level1");
             ASSERT_EQ(map->landLine.size(), 3u);
             EXPECT_EQ(map->landLine[2], engine::Vector3(150, 3, 0));
             // A line without points is an empty list, not a failure of the whole map.
             EXPECT_TRUE(map->landBranchLine.empty());
             EXPECT_EQ(map->towerGroup.size(), 2u);
             EXPECT_TRUE(map->foundation);
             EXPECT_FALSE(map->foundationLock);
         }},
        {"spine/hero.asset", engine::SpineConfig::StaticType(),
         [](const AssetPtr& a) {
             auto config = AssetCast<engine::SpineConfig>(a);
             EXPECT_EQ(AssetCast<engine::TextAsset>(config->data)->text(), "hello");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AssetPtr asset = Load(c.path);
        ASSERT_TRUE(asset);
        EXPECT_TRUE(asset->Type().Is(c.type));
        c.check(asset);
    }
}

TEST_F(AssetKindsTest, ReferencesAreSharedAndAMissingOneIsLoggedAndLeftEmpty) {
    // Opened before both loads, since the warning about the missing prefab appears while the
    // bullet is being loaded.
    engine::LogCapture log;
    auto effect = AssetCast<engine::EffectConfig>(Load("effects/fire.asset"));
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->unscaleTime);
    EXPECT_EQ(effect->sortingOrder, 5);
    // Equality here is between pointers: loading by path returns the object that the configuration
    // already holds.
    EXPECT_EQ(effect->prefab, Load("effects/fire.prefab"));
    EXPECT_EQ(effect->audio, Load("audio/fire.asset"));

    auto bullet = AssetCast<engine::BulletConfig>(Load("bullets/arrow.asset"));
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->fireEffectPrefab, effect->prefab);
    EXPECT_EQ(bullet->hitAudio, effect->audio);
    // One broken reference costs only its own field. The bullet still loads, with its other
    // references filled in.
    EXPECT_FALSE(bullet->flyEffectPrefab);
    EXPECT_FALSE(bullet->hitEffectPrefab);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "effects/nothing.prefab"));
}

TEST_F(AssetKindsTest, TemplatesInstantiateWithComponentFields) {
    engine::LogCapture log;
    auto prefab = AssetCast<engine::Template>(Load("effects/fire.prefab"));
    ASSERT_TRUE(prefab);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The offset parent tells local from world placement: the instance must keep (1, 2, 3) as its
    // local position and not be shifted by 10.
    parent->transform()->SetLocalPosition({10, 0, 0});

    engine::GameObject* fire = prefab->Instantiate(parent->transform());
    EXPECT_EQ(fire->name(), "Fire");
    EXPECT_EQ(fire->layer(), 5);
    EXPECT_EQ(fire->transform()->parent(), parent->transform());
    EXPECT_EQ(fire->transform()->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(fire->transform()->localScale(), engine::Vector3(2, 2, 2));
    auto* marker = fire->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->count, 3);
    EXPECT_EQ(marker->label, "hot");
    ASSERT_EQ(fire->transform()->childCount(), 1);
    engine::GameObject* sparks = fire->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(sparks->name(), "Sparks");
    EXPECT_FALSE(sparks->activeSelf());
    // An unknown component is skipped with a warning, and the rest of the object and its children
    // are built all the same.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NoSuchComponent"));

    // Each instance is its own object tree.
    engine::GameObject* second = prefab->Instantiate();
    EXPECT_NE(second, fire);
    EXPECT_EQ(second->transform()->parent(), nullptr);
}

TEST_F(AssetKindsTest, BadFilesAreLoggedFailuresNeverCrashes) {
    const char* bad[] = {"bad/broken.png", "bad/broken.asset",     "bad/unknown.asset",
                         "bad/broken.wav", "bad/wrongfield.asset", "bad/rect.prefab",
                         "bad/broken.ogg", "misc/data.xyz"};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        // One capture per path, so each file has to log its own name.
        engine::LogCapture log;
        EXPECT_FALSE(Load(path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
    }
    // The captures of the loop are gone, so these messages must come from loading the files a
    // second time. A failure is therefore reported on each attempt, not just the first.
    engine::LogCapture reasons;
    Load("bad/rect.prefab");
    EXPECT_TRUE(reasons.Contains(engine::LogLevel::Error, "\"rect.sizeDelta\" is not [x, y]"));
    // A sound that does not decode names itself and the decoder's reason.
    Load("bad/broken.ogg");
    EXPECT_TRUE(reasons.Contains(engine::LogLevel::Error, "bad/broken.ogg: not Ogg Vorbis data"));
    engine::LogCapture log;
    // A member that is not in the archive gives an empty pointer without an error, unlike one that
    // is there but cannot be read.
    EXPECT_FALSE(Load("text/absent.txt"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "absent"));
}

}  // namespace
