#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/FixtureTree.h"
#include "host/res/BundleExtraCacheInfo.h"
#include "host/res/BundleExtraInfoUtils.h"
#include "host/res/BundleExtraPackageInfo.h"
#include "support/TempFolder.h"

namespace {

using host::BundleExtraCacheInfo;
using host::BundleExtraInfoUtils;
using host::BundleExtraPackageInfo;
using Names = std::vector<std::string>;

TEST(BundleExtraTest, RecordsKeepTheirArraysThroughJsonAndDefaultTheCompressionClasses) {
    BundleExtraCacheInfo cache;
    cache.NotCache = {"battle"};
    cache.CacheInScene = {"ui", "shop"};
    cache.CacheAllTime = {"common"};
    cache.CompressLZ4 = {"stale"};
    cache.ResetCompressToDefault();
    EXPECT_EQ(cache.CompressLZ4, (Names{"ui", "shop"}));
    EXPECT_EQ(cache.NotCompress, (Names{"common"}));
    EXPECT_EQ(cache.CompressLZMA, (Names{"battle"}));
    BundleExtraCacheInfo again = BundleExtraCacheInfo::FromJson(cache.ToJson());
    EXPECT_EQ(again.NotCache, cache.NotCache);
    EXPECT_EQ(again.CacheInScene, cache.CacheInScene);
    EXPECT_EQ(again.CacheAllTime, cache.CacheAllTime);
    EXPECT_EQ(again.NotCompress, cache.NotCompress);
    EXPECT_EQ(again.CompressLZMA, cache.CompressLZMA);
    EXPECT_EQ(again.CompressLZ4, cache.CompressLZ4);

    auto package = BundleExtraPackageInfo::FromJson(
        R"({"PackgesCategory1": ["a"], "PackgesCategory2": null, "PackgesCategory3": ["b", "c"]})");
    EXPECT_EQ(package.PackgesCategory1, Names{"a"});
    EXPECT_TRUE(package.PackgesCategory2.empty());
    EXPECT_EQ(BundleExtraPackageInfo::FromJson(package.ToJson()).PackgesCategory3,
              (Names{"b", "c"}));

    for (const char* bad : {"", "[]", R"({"NotCache": "battle"})", R"({"CacheInScene": [1]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(BundleExtraCacheInfo::FromJson(bad), std::runtime_error);
    }
}

TEST(BundleExtraTest, TextComesFromTheFileElseTheBuiltInResourceElseIsEmpty) {
    support::TempFolder temp;
    engine::Application::SetFolders(temp / "app", temp / "data");
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(BundleExtraInfoUtils::GetBundleExtraText((temp / "none.txt").string()), "");
    EXPECT_TRUE(log.Contains("...BundleExtraInfo not exist..."));

    fixtures::WriteFile(engine::Application::BuiltinPath() / "BundleExtraInfo.txt", "builtin");
    EXPECT_EQ(BundleExtraInfoUtils::GetBundleExtraText((temp / "none.txt").string()), "builtin");
    EXPECT_TRUE(log.Contains("...Load BundleExtraInfo in Resources..."));

    fixtures::WriteFile(temp / "project.txt", "project");
    EXPECT_EQ(BundleExtraInfoUtils::GetBundleExtraText((temp / "project.txt").string()), "project");
    EXPECT_TRUE(log.Contains("...Load BundleExtraInfo in path: " + (temp / "project.txt").string() +
                             "..."));
}

}  // namespace
