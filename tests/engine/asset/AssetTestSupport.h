#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/asset/AssetArchive.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "fixtures/FixtureTree.h"
#include "fixtures/Media.h"
#include "support/Frames.h"
#include "support/TempFolder.h"
#include "tools/fatpack/PackArchive.h"

namespace asset_test {

namespace fs = std::filesystem;

// The "assets" fixture tree with its generated media, packed into one archive, and a fresh
// engine whose app folder is a temporary one.
class AssetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        tree_ = fixtures::CopyTree("assets", tmp_ / "tree");
        fixtures::WriteFile(tree_ / "images/icon.png", fixtures::PngFile(3, 2));
        fixtures::WriteFile(tree_ / "sprites/icons.png", fixtures::PngFile(32, 16));
        fixtures::WriteFile(tree_ / "bad/broken.png", fixtures::BrokenPngFile());
        fixtures::WriteFile(tree_ / "audio/fire.wav", fixtures::WavFile(22050, 2, 11025));
        fixtures::WriteFile(tree_ / "audio/loop.ogg", fixtures::OggVorbisFile(44100, 1, 88200));
        fixtures::WriteFile(tree_ / "bad/broken.wav", "RIFF????WAVEfmt ");
        fixtures::WriteFile(tree_ / "bad/broken.ogg", fixtures::WavFile(22050, 1, 10));
        fixtures::WriteFile(tree_ / "misc/data.xyz", "?");
        engine::Application::SetFolders(tmp_ / "app", tmp_ / "data");
        archivePath_ = tmp_ / "pack.zip";
        Pack(tree_, archivePath_);
    }

    static void Pack(const fs::path& tree, const fs::path& archivePath) {
        fatpack::PackArchive archive(true);
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            if (entry.is_regular_file())
                archive.Add(fs::relative(entry.path(), tree).generic_string(), entry.path());
        }
        archive.Write(archivePath);
    }

    static std::string Member(const std::string& path) {
        return std::string(engine::AssetArchive::memberPrefix) + path;
    }

    // Runs frames until the operation is done; the workers run in real time, so this waits
    // up to a few seconds.
    ::testing::AssertionResult RunUntilDone(const engine::AsyncOperationPtr& operation) {
        return support::RunFramesUntil(
            engine_, [&] { return operation->isDone(); },
            {.wall = std::chrono::seconds(5), .pause = std::chrono::microseconds(200)},
            "the operation being done");
    }

    support::TempFolder tmp_;
    engine::Engine engine_;
    fs::path tree_;
    fs::path archivePath_;
};

}  // namespace asset_test
