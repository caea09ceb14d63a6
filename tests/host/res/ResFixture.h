#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/asset/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "fixtures/FixtureTree.h"
#include "host/res/AssetBundleManager.h"
#include "host/res/XRes.h"
#include "support/Frames.h"
#include "support/TempFolder.h"
#include "tools/fatpack/Fatpack.h"

namespace res_test {

namespace fs = std::filesystem;

// The "bundles" fixture built by fatpack into a temporary app's packaged folder, the resource
// system initialised from it, and a fresh engine.
class ResFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetFolders(tmp_ / "app", tmp_ / "data");
        fs::create_directories(tmp_ / "data");
        fatpack::Options options;
        options.manifest = fixtures::Tree("bundles") / "fatpack.json";
        options.out = engine::Application::PackagedPath();
        fatpack::Build(options);
        fixtures::WriteFile(engine::Application::BuiltinPath() / "builtin/logo.txt", "logo");
        host::XRes::Initialize(false);
    }

    // Runs frames until `done` holds; workers run in real time, so this waits up to 5 seconds.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done) {
        return support::RunFramesUntil(
            engine_, done,
            {.wall = std::chrono::seconds(5), .pause = std::chrono::microseconds(200)});
    }

    static host::AssetBundleManager::InfoPtr Record(std::string_view name) {
        return host::AssetBundleManager::Instance().GetAssetBundleInfo(name);
    }

    static std::string TextOf(const engine::AssetPtr& asset) {
        auto text = engine::AssetCast<engine::TextAsset>(asset);
        return text ? text->text() : "<none>";
    }

    support::TempFolder tmp_;
    engine::Engine engine_;
};

}  // namespace res_test
