#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "fixtures/FixtureTree.h"
#include "host/sdk/services/SdkServices.h"
#include "support/TempFolder.h"
#include "tests/host/sdk/FakeAttribution.h"

namespace boot_test {

// Writes a script module under content/scripts (a dotted or slashed module name).
void WriteScript(const std::filesystem::path& content, const std::string& module,
                 const std::string& source);
// Builds the packaged folder `packaged` from the scripts under content/scripts.
void PackageScripts(const std::filesystem::path& content, const std::filesystem::path& packaged);

// A fresh app and data folder whose packaged index holds the given scripts, an engine on the
// fixed clock, and the desktop platform; the test builds the first scene and runs frames.
class BootHarness {
  public:
    BootHarness();
    ~BootHarness();

    // Writes a script module of the content tree (a dotted or slashed module name).
    void Script(const std::string& module, const std::string& source);
    // Builds the packaged folder from the scripts written so far.
    void Package();
    // Runs frames until the game asks to quit or `limit` has passed.
    ::testing::AssertionResult RunUntilQuit(std::chrono::seconds limit = std::chrono::seconds(10));

    engine::LogCapture log;
    std::shared_ptr<host::FakeAttribution> attribution = std::make_shared<host::FakeAttribution>();
    engine::Engine engine;

  private:
    support::TempFolder tmp_;
};

}  // namespace boot_test
