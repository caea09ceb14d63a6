/*
 * Exercises the life of an archive: opening it, loading members, closing it, and finding scenes in
 * it by name. The tests share the packed fixture tree and engine from the base fixture, and drive
 * asynchronous requests by running frames until they finish. Between them they fix what a caller
 * gets back on success and on failure, and how long assets and objects live on after an archive
 * closes or a scene is replaced.
 */
#include "AssetTestSupport.h"
#include "engine/asset/EffectConfig.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneLoader.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace {

using namespace asset_test;
using engine::AssetArchive;
using engine::AssetCast;

class ArchiveTest : public AssetFixture {
  protected:
    // Null can mean two things here: the request was refused at once, or it ran and ended without
    // an archive. A test that must tell them apart calls LoadFromFileAsync itself.
    AssetArchive::Ptr OpenAsync(const fs::path& path) {
        auto request = AssetArchive::LoadFromFileAsync(path);
        if (!request) return nullptr;
        // The request must still be pending on return, even for a small file, so callers can rely
        // on the result coming in a later frame.
        EXPECT_FALSE(request->isDone());
        RunUntilDone(request);
        EXPECT_TRUE(request->isDone());
        return request->result();
    }
};

TEST_F(ArchiveTest, OpenAndLoadRunOnWorkersAndCompleteInAFrame) {
    AssetArchive::Ptr archive = OpenAsync(archivePath_);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->isOpen());
    auto request = archive->LoadAssetAsync(Member("text/hello.txt"));
    EXPECT_FALSE(request->isDone());
    RunUntilDone(request);
    auto text = AssetCast<engine::TextAsset>(request->result());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    // The same member again is the same shared asset.
    EXPECT_EQ(archive->LoadAsset(Member("text/hello.txt")), text);
}

TEST_F(ArchiveTest, AnAssetStaysValidAfterItsArchiveClosesUntilNothingHoldsIt) {
    AssetArchive::Ptr archive = AssetArchive::LoadFromFile(archivePath_);
    ASSERT_TRUE(archive);
    auto effect = archive->LoadAsset(Member("effects/fire.asset"));
    // The shared pointer returned here dies at the end of the statement and leaves only a weak
    // one. From then on the test itself does not keep the text alive, so its expiry shows when the
    // engine lets go.
    std::weak_ptr<engine::Asset> dropped = archive->LoadAsset(Member("text/hello.txt"));
    archive->Unload();
    EXPECT_FALSE(archive->isOpen());
    // Closing stops further loads, even of a member that was loaded before and is still in memory.
    EXPECT_FALSE(archive->LoadAsset(Member("text/hello.txt")));
    archive.reset();

    ASSERT_TRUE(effect);
    EXPECT_FALSE(dropped.expired());  // kept until unused assets are unloaded
    auto unload = engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(dropped.expired());
    // The configuration still holds its template and sound through the unload.
    auto config = AssetCast<engine::EffectConfig>(effect);
    ASSERT_TRUE(config && config->prefab && config->audio && config->audio->clip);
    EXPECT_EQ(config->prefab->root().name, "Fire");
}

TEST_F(ArchiveTest, MissingAndCorruptArchivesFailWithoutCrashing) {
    // A missing file gives no request at all, while the garbage file below gives one that
    // completes with a null result and a logged error.
    EXPECT_FALSE(AssetArchive::LoadFromFileAsync(tmp_ / "absent.zip"));
    fixtures::WriteFile(tmp_ / "garbage.zip", "this is not a zip archive at all");
    engine::LogCapture log;
    EXPECT_FALSE(OpenAsync(tmp_ / "garbage.zip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "garbage.zip"));

    // A stored member whose bytes were damaged fails its CRC check when read.
    fixtures::TempFolder small;
    fixtures::WriteFile(small / "tree/text/unique.txt", "QQQQZZZZQQQQ");
    // Packed with false, unlike the fixture's archive, so the member's bytes appear unchanged in
    // the file and the search below can find them.
    fatpack::PackArchive stored(false);
    stored.Add("text/unique.txt", small / "tree/text/unique.txt");
    stored.Write(small / "stored.zip");
    std::string bytes = fixtures::ReadFile(small / "stored.zip");
    size_t at = bytes.find("QQQQZZZZQQQQ");
    ASSERT_NE(at, std::string::npos);
    // Offset 4 is the first Z, so the text becomes QQQQYZZZQQQQ. The length stays the same and the
    // archive's offsets still hold; just the checksum disagrees.
    bytes[at + 4] = 'Y';
    fixtures::WriteFile(small / "damaged.zip", bytes);
    AssetArchive::Ptr damaged = AssetArchive::LoadFromFile(small / "damaged.zip");
    // Opening succeeds because the damage is in a member's data; it shows up when that member is
    // read.
    ASSERT_TRUE(damaged);
    // Clearing here ties the error found below to the load, not to the opening.
    log.Clear();
    EXPECT_FALSE(damaged->LoadAsset(Member("text/unique.txt")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
}

TEST_F(ArchiveTest, ScenesLoadByNameFromOpenArchivesKeepingSurvivors) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::Object::DontDestroyOnLoad(kept);
    engine::GameObject::Create("Dropped");
    engine::LogCapture log;
    // Arena exists only in the archive, which is not open yet. The request comes back already done
    // with a null result, so a caller need not run a frame to learn of the failure.
    auto missing = engine::SceneLoader::LoadSceneAsync("Arena");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->result());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Arena' couldn't be loaded"));

    // The archive is never handed to the loader: being open is enough for its scenes to be found
    // by name.
    AssetArchive::Ptr archive = AssetArchive::LoadFromFile(archivePath_);
    auto request = engine::SceneLoader::LoadSceneAsync("Arena");
    RunUntilDone(request);
    ASSERT_TRUE(request->result());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Arena");
    EXPECT_NE(engine::GameObject::Find("Tower/Gun"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Dropped"), nullptr);
    // The same pointer as before, so the survivor was carried over and not rebuilt.
    EXPECT_EQ(engine::GameObject::Find("Kept"), kept);
}

}  // namespace
