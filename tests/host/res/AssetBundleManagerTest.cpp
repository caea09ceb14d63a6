/*
 * Checks when pack archives open and close as assets are loaded through XRes. A load finds its
 * pack in the index, opens the packs it depends on and then the pack itself, and calls back in a
 * later frame. Packs stay open after a load until a release pass closes those that nothing holds
 * and whose retention class allows it. The tests read the manager's records and the engine's list
 * of open archives to follow this, and use the log to tell failures apart.
 */
#include <vector>

#include "ResFixture.h"
#include "XFatTestSupport.h"
#include "engine/asset/AssetArchive.h"
#include "engine/core/Log.h"

namespace {

using namespace res_test;
using host::AssetBundleManager;
using host::XRes;

class AssetBundleManagerTest : public ResFixture {
  protected:
    // Loads each path through XRes and waits until all have called back.
    std::vector<engine::AssetPtr> LoadAll(const std::vector<std::string>& paths) {
        // The results are filed by request position, so got[i] belongs to paths[i] in whatever
        // order the callbacks arrive.
        std::vector<engine::AssetPtr> got(paths.size());
        size_t calls = 0;
        for (size_t i = 0; i < paths.size(); ++i) {
            XRes::Load(paths[i], engine::Asset::StaticType(),
                       [&got, &calls, i](engine::AssetPtr a) {
                           got[i] = std::move(a);
                           ++calls;
                       });
        }
        EXPECT_TRUE(RunUntil([&] { return calls == paths.size(); }));
        return got;
    }

    // Lists the open archives in the engine's order, which the tests use as the order of opening.
    static std::vector<std::string> OpenPaths() {
        std::vector<std::string> paths;
        for (const auto& archive : engine::AssetArchive::OpenArchives())
            paths.push_back(archive->path().string());
        return paths;
    }
};

TEST_F(AssetBundleManagerTest, RecordsFollowTheIndexWithTheirArchivePaths) {
    auto hud = Record("hud");
    ASSERT_TRUE(hud);
    EXPECT_FALSE(hud->isDone);
    EXPECT_EQ(hud->url(),
              AssetBundleManager::streamBasePath() + "/" + host::XFat::StoredName(*hud->pack));
    EXPECT_TRUE(fs::exists(hud->url()));
    EXPECT_FALSE(Record("nothing"));

    // In the data folder the archive name carries the checksum, so pack p with checksum 42 is the
    // file "p.42". Resource and Bundle entries have no archive file of their own and give an empty
    // path.
    auto data = MakePack("p", host::XFat::Location::Data, {}, 42);
    EXPECT_EQ(AssetBundleManager::AssetBundleInfo(data).url(),
              (fs::path(AssetBundleManager::dataBasePath()) / "p.42").string());
    for (auto location : {host::XFat::Location::Resource, host::XFat::Location::Bundle}) {
        EXPECT_EQ(AssetBundleManager::AssetBundleInfo(MakePack("p", location)).url(), "");
    }
}

TEST_F(AssetBundleManagerTest, ADependencyOpensBeforeItsDependant) {
    // The upper-case request reaches the asset hud/b. Afterwards base lists hud as its dependant,
    // while hud's own count is back at 0: the count covers loads in progress, not the assets
    // already handed out.
    EXPECT_EQ(TextOf(LoadAll({"HUD/B"})[0]), "b");
    auto base = Record("base");
    auto hud = Record("hud");
    EXPECT_TRUE(base->isDone && hud->isDone);
    EXPECT_EQ(base->depended, std::set<std::string>{"hud"});
    EXPECT_EQ(hud->refCount, 0);
    EXPECT_EQ(OpenPaths(), (std::vector<std::string>{base->url(), hud->url()}));
}

TEST_F(AssetBundleManagerTest, LoadsOfOneClosedPackInOneFrameOpenItOnce) {
    uint64_t before = engine::AssetArchive::OpenedCount();
    auto got = LoadAll({"hud/b", "hud/b", "base/a"});
    EXPECT_EQ(TextOf(got[0]), "b");
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(TextOf(got[2]), "a");
    // Three requests touch two archives, hud and its dependency base. The two requests for hud/b
    // share one opening and also get the same asset object.
    EXPECT_EQ(engine::AssetArchive::OpenedCount() - before, 2u);
}

// Five packs are open at the start. The Update pass closes base and hud, and the scene switch
// closes stage, which makes the three log lines counted below. The packs keep and shared outlast
// both passes.
TEST_F(AssetBundleManagerTest, ReleasePassesCloseByRetentionClass) {
    LoadAll({"hud/b", "keep/c", "ui/panel"});
    for (const char* name : {"base", "hud", "shared", "keep", "stage"})
        ASSERT_TRUE(Record(name)->isDone) << name;

    engine::LogCapture log;
    XRes::Update();  // class None: a pack and the dependency only it held close together
    EXPECT_FALSE(Record("base")->isDone);
    EXPECT_FALSE(Record("hud")->isDone);
    EXPECT_TRUE(
        log.Contains("AssetManager.UnloadAssetBundle bundle:base unloaded ref:0 cache type: None"));
    EXPECT_TRUE(
        log.Contains("AssetManager.UnloadAssetBundle bundle:hud unloaded ref:0 cache type: None"));
    EXPECT_TRUE(Record("shared")->isDone);  // held by an AllTime pack
    EXPECT_TRUE(Record("keep")->isDone);
    EXPECT_TRUE(Record("stage")->isDone);

    AssetBundleManager::Instance().ReleaseSceneCachedBundleOnSceneSwitch();
    EXPECT_FALSE(Record("stage")->isDone);
    EXPECT_TRUE(log.Contains("bundle:stage unloaded ref:0 cache type: InScene"));
    EXPECT_TRUE(Record("shared")->isDone);
    EXPECT_TRUE(Record("keep")->isDone);
    EXPECT_EQ(log.Count("AssetManager.UnloadAssetBundle"), 3u);

    // Closed packs open again on the next load.
    EXPECT_EQ(TextOf(LoadAll({"hud/b"})[0]), "b");
}

TEST_F(AssetBundleManagerTest, ALoadInProgressHoldsItsPackThroughAPass) {
    engine::AssetPtr got;
    bool called = false;
    XRes::Load("hud/b", engine::Asset::StaticType(), [&](engine::AssetPtr a) {
        got = std::move(a);
        called = true;
    });
    // The wait stops while the pack's count is 1 and the callback has not yet run, the moment this
    // test needs. Testing called as well ends the wait if the load finishes early, and the next
    // line then reports it.
    ASSERT_TRUE(RunUntil([&] { return Record("hud")->refCount == 1 || called; }));
    ASSERT_FALSE(called);
    XRes::Update();
    EXPECT_TRUE(Record("hud")->isDone);
    EXPECT_TRUE(Record("base")->isDone);  // its dependant is not eligible

    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_EQ(TextOf(got), "b");
    // With the load finished nothing holds hud any more, so this pass closes it together with
    // base.
    XRes::Update();
    EXPECT_FALSE(Record("hud")->isDone);
    EXPECT_FALSE(Record("base")->isDone);
}

TEST_F(AssetBundleManagerTest, ACountBelowZeroIsResetByThePassThatClosesThePack) {
    LoadAll({"base/a"});
    // Puts the count out of balance by hand. The pass treats a negative count like zero: it closes
    // the pack and sets the count to 0, so later loads start level.
    Record("base")->refCount = -3;
    engine::LogCapture log;
    XRes::Update();
    EXPECT_EQ(Record("base")->refCount, 0);
    EXPECT_FALSE(Record("base")->isDone);
    EXPECT_TRUE(log.Contains("bundle:base unloaded ref:0 cache type: None"));
}

TEST_F(AssetBundleManagerTest, AnArchiveThatFailsToOpenIsTriedAgainLater) {
    fs::path file = Record("base")->url();
    std::string good = fixtures::ReadFile(file);
    // A damaged file and a missing one are both reported and give a null asset, but the missing
    // one adds its own reason to the message. Neither leaves the record marked as loading, which
    // is what lets the last load succeed once the good bytes are back.
    fixtures::WriteFile(file, "not an archive");
    engine::LogCapture log;
    EXPECT_EQ(LoadAll({"base/a"})[0], nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "AssetBundleManager.LoadAssetBundle can't async load bundle: base"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[XRes] Can't find base/a in Location(Bundle)"));
    EXPECT_FALSE(Record("base")->isLoading);
    EXPECT_FALSE(Record("base")->isDone);

    fs::remove(file);
    log.Clear();
    EXPECT_EQ(LoadAll({"base/a"})[0], nullptr);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "AssetBundleManager.LoadAssetBundle can't async load bundle: base reason: NOT FOUND!"));

    fixtures::WriteFile(file, good);
    EXPECT_EQ(TextOf(LoadAll({"base/a"})[0]), "a");
}

TEST_F(AssetBundleManagerTest, AMemberOfAPackWithoutARecordIsAFailedLoad) {
    // The pack enters the index after the manager has made its records, so the lookup of late/x
    // succeeds but no record for its pack exists. The load must still call back, with null.
    host::XFat::Instance().Add(MakePack("late", host::XFat::Location::Streaming, {"late/x.txt"}));
    engine::LogCapture log;
    EXPECT_EQ(LoadAll({"late/x"})[0], nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "AssetBundleManager.LoadAsset no bundle named late"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[XRes] Can't find late/x in Location(Bundle)"));
}

TEST_F(AssetBundleManagerTest, InitializeClosesArchivesAndKeepsLoadedAssets) {
    auto got = LoadAll({"hud/b"})[0];
    auto old = Record("hud");
    // Initializing again closes the archives and makes new records. An asset that a caller already
    // holds does not depend on its archive staying open.
    XRes::Initialize(false);
    EXPECT_TRUE(OpenPaths().empty());
    EXPECT_NE(Record("hud"), old);
    EXPECT_FALSE(Record("hud")->isDone);
    EXPECT_EQ(TextOf(got), "b");
}

}  // namespace
