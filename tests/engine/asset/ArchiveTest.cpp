/*
 * Exercises asset archives end to end: opening them, loading members and scenes from them, and
 * failing cleanly on damaged ones. The fixture packs one shared archive before each test, while
 * the tests of damaged, lying or deeply nested input build their own zips in a second temporary
 * folder. Failures are checked from two sides, an empty result and an error line in a log capture,
 * so the capture has to exist before the load it watches. Asynchronous requests finish only while
 * the test runs frames, which is why they are passed to RunUntilDone before their results are
 * read.
 */
#include "AssetTestSupport.h"
#include "engine/asset/EffectConfig.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneLoader.h"
#include "engine/asset/Template.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "fixtures/ZipHeaders.h"
#include "support/TempFolder.h"

namespace {

using namespace asset_test;
using engine::AssetArchive;
using engine::AssetCast;

// A document whose objects nest `depth` levels below its first one.
std::string NestedDocument(const std::string& head, int depth, const std::string& tail) {
    // The first loop opens an object and its children array per level, and the last one closes
    // them in reverse. A depth of 2 gives n, n and leaf, so the chain is always one object longer
    // than the depth.
    std::string text = head;
    for (int i = 0; i < depth; ++i)
        text += R"({"name":"n","children":[)";
    text += R"({"name":"leaf"})";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + tail;
}

class ArchiveTest : public AssetFixture {
  protected:
    // Null comes back in two cases: no request was made at all, or the request ran and ended
    // without an archive. The check before the frames pins that a request never completes inside
    // the call that made it.
    AssetArchive::Ptr OpenAsync(const fs::path& path) {
        auto request = AssetArchive::LoadFromFileAsync(path);
        if (!request) return nullptr;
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
    // The member load follows the same protocol as the open: pending on return, finished by
    // frames.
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
    // Only a weak pointer is kept here, while the effect is held by a shared one. That difference
    // decides which of the two survives the unload below.
    std::weak_ptr<engine::Asset> dropped = archive->LoadAsset(Member("text/hello.txt"));
    archive->Unload();
    EXPECT_FALSE(archive->isOpen());
    // A closed archive still accepts the call but yields nothing, even for a member it loaded a
    // moment ago.
    EXPECT_FALSE(archive->LoadAsset(Member("text/hello.txt")));
    archive.reset();

    ASSERT_TRUE(effect);
    EXPECT_FALSE(dropped.expired());  // kept until unused assets are unloaded
    // The unload is already complete when it returns, so the weak pointer can be checked without
    // running a frame.
    auto unload = engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(dropped.expired());
    // The configuration still holds its template and sound through the unload.
    auto config = AssetCast<engine::EffectConfig>(effect);
    ASSERT_TRUE(config && config->prefab && config->audio && config->audio->clip);
    EXPECT_EQ(config->prefab->root().name, "Fire");
}

TEST_F(ArchiveTest, MissingAndCorruptArchivesFailWithoutCrashing) {
    // A file that does not exist yields no request, whereas the garbage file below yields one that
    // ends empty and logs its name.
    EXPECT_FALSE(AssetArchive::LoadFromFileAsync(tmp_ / "absent.zip"));
    fixtures::WriteFile(tmp_ / "garbage.zip", "this is not a zip archive at all");
    engine::LogCapture log;
    EXPECT_FALSE(OpenAsync(tmp_ / "garbage.zip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "garbage.zip"));

    // A stored member whose bytes were damaged fails its CRC check when read.
    support::TempFolder small;
    fixtures::WriteFile(small / "tree/text/unique.txt", "QQQQZZZZQQQQ");
    // The member is stored uncompressed so that its text can be found, and altered, directly in
    // the zip's bytes.
    fatpack::PackArchive stored(false);
    stored.Add("text/unique.txt", small / "tree/text/unique.txt");
    stored.Write(small / "stored.zip");
    std::string bytes = fixtures::ReadFile(small / "stored.zip");
    size_t at = bytes.find("QQQQZZZZQQQQ");
    ASSERT_NE(at, std::string::npos);
    // QQQQZZZZQQQQ becomes QQQQYZZZQQQQ. The length stays the same, so sizes and offsets in the
    // zip still agree and just the checksum is wrong.
    bytes[at + 4] = 'Y';
    fixtures::WriteFile(small / "damaged.zip", bytes);
    AssetArchive::Ptr damaged = AssetArchive::LoadFromFile(small / "damaged.zip");
    // Opening succeeds because the damage lies in a member's data, which is checked when that
    // member is loaded.
    ASSERT_TRUE(damaged);
    // Drops the lines logged for the garbage archive, so the check below sees messages of this
    // load alone.
    log.Clear();
    EXPECT_FALSE(damaged->LoadAsset(Member("text/unique.txt")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
}

TEST_F(ArchiveTest, ScenesLoadByNameFromOpenArchivesKeepingSurvivors) {
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::Object::DontDestroyOnLoad(kept);
    engine::GameObject::Create("Dropped");
    engine::LogCapture log;
    // No archive is open yet, so the name cannot be resolved. The request comes back already done
    // and empty instead of being null, and callers can treat both outcomes alike.
    auto missing = engine::SceneLoader::LoadSceneAsync("Arena");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->result());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Arena' couldn't be loaded"));

    AssetArchive::Ptr archive = AssetArchive::LoadFromFile(archivePath_);
    // The archive is not passed in: the loader finds the scene by name among the open archives, so
    // the variable above must stay alive during the load.
    auto request = engine::SceneLoader::LoadSceneAsync("Arena");
    RunUntilDone(request);
    ASSERT_TRUE(request->result());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Arena");
    EXPECT_NE(engine::GameObject::Find("Tower/Gun"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Dropped"), nullptr);
    // Comparing pointers shows that the very same object survived, not a copy of it.
    EXPECT_EQ(engine::GameObject::Find("Kept"), kept);
}

TEST_F(ArchiveTest, DeepDocumentsFailNamingTheAssetInsteadOfExhaustingTheStack) {
    struct Case {
        const char* path;
        std::string text;
        int chain;  // objects from the root down to the leaf; 0: the load fails
    };
    const std::string prefab = R"({"type":"Template","root":)";
    // 200 wrappers plus the leaf make the 201 objects of the first case. The last case is a single
    // object whose name is a quote followed by 5000 brackets, so a depth check that ignored string
    // quoting would reject it.
    const Case cases[] = {
        {"deep/ok.prefab", NestedDocument(prefab, 200, "}"), 201},
        {"deep/tower.prefab", NestedDocument(prefab, 5000, "}"), 0},
        {"deep/Abyss.scene", NestedDocument(R"({"type":"Scene","objects":[)", 20000, "]}"), 0},
        // Brackets inside strings, escaped quotes included, do not count as nesting.
        {"deep/names.prefab", prefab + R"({"name":"\")" + std::string(5000, '[') + R"("})" + "}",
         1},
    };
    support::TempFolder small;
    for (const Case& c : cases)
        fixtures::WriteFile(small / "tree" / c.path, c.text);
    Pack(small / "tree", small / "deep.zip");
    AssetArchive::Ptr archive = AssetArchive::LoadFromFile(small / "deep.zip");
    ASSERT_TRUE(archive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture per case keeps one document's error from satisfying the check of the
        // next.
        engine::LogCapture log;
        engine::AssetPtr asset = archive->LoadAsset(Member(c.path));
        if (c.chain == 0) {
            EXPECT_FALSE(asset);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.path));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nests deeper than"));
            continue;
        }
        auto tree = AssetCast<engine::Template>(asset);
        ASSERT_TRUE(tree);
        engine::Transform* t = tree->Instantiate()->transform();
        // Counting starts at 1 for the root and adds one per step down, so 200 steps give 201. The
        // loop also stops at a node with several children, and the check for no children after it
        // rules that out.
        int chain = 1;
        for (; t->childCount() == 1; ++chain)
            t = t->GetChild(0);
        EXPECT_EQ(chain, c.chain);
        EXPECT_EQ(t->childCount(), 0);
    }
    // The scene loader reports the document it could not read.
    engine::LogCapture log;
    EXPECT_FALSE(engine::SceneLoader::LoadScene("Abyss"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "deep/Abyss.scene"));
}

TEST_F(ArchiveTest, AMemberWhoseHeaderLiesAboutItsSizeFailsNamingItWithoutTheAllocation) {
    struct Case {
        const char* name;
        uint32_t declared;
    };
    // The member holds 4096 bytes; 1.5 GB or a few bytes is what its headers claim.
    const Case cases[] = {{"claims 1.5 GB", 0x60000000u}, {"claims 10 bytes", 10}};
    support::TempFolder small;
    fixtures::WriteFile(small / "tree/text/big.txt", std::string(4096, 'x'));
    fatpack::PackArchive packed(true);
    packed.Add("text/big.txt", small / "tree/text/big.txt");
    packed.Write(small / "honest.zip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The honest file is read again for each case, so the second size is written into
        // untouched bytes and not over the first lie.
        std::string bytes = fixtures::ReadFile(small / "honest.zip");
        fixtures::DeclareEntrySize(bytes, c.declared);
        fixtures::WriteFile(small / "lying.zip", bytes);
        AssetArchive::Ptr archive = AssetArchive::LoadFromFile(small / "lying.zip");
        ASSERT_TRUE(archive);
        engine::LogCapture log;
        // A peak never falls, so the difference is what this load added to it. The bound is 64 MB,
        // far below the 1.5 GB claimed.
        long before = fixtures::PeakResidentKilobytes();
        EXPECT_FALSE(archive->LoadAsset(Member("text/big.txt")));
        EXPECT_LT(fixtures::PeakResidentKilobytes() - before, 64 * 1024);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "text/big.txt"));
        // A claim that is too small must be reported just like one that is too large.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
    }
}

}  // namespace
