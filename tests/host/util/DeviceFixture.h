#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/device/AndroidJavaBridge.h"
#include "host/boot/AndroidBackKey.h"
#include "host/util/GUtility.h"
#include "host/util/PhoneUtility.h"
#include "support/Frames.h"
#include "support/TempFolder.h"

namespace testing_support {

// A running engine over fresh app and data folders, the log captured, no plug-in classes, and
// the utilities' cached state cleared before and after each test.
class DeviceFixture : public ::testing::Test {
  protected:
    DeviceFixture() {
        std::filesystem::create_directories(Data());
        engine::Application::SetFolders(dir_ / "app", Data());
        Reset();
    }
    ~DeviceFixture() override { Reset(); }

    std::filesystem::path Data() const { return dir_ / "data"; }

    void OnPlatform(const char* platform) { engine::Settings::Set("platform", platform); }

    // A fake plug-in method of the NativeExtension class that counts its calls.
    void Fake(const std::string& method, engine::AndroidJavaBridge::StaticMethod fn,
              const char* className = host::PhoneUtility::kNativeExtension) {
        engine::AndroidJavaBridge::RegisterStatic(
            className, method, [this, method, fn = std::move(fn)](const engine::JavaArgs& args) {
                ++calls[method];
                return fn(args);
            });
    }

    // Runs frames until `done` holds, at most 15 s of wall time.
    ::testing::AssertionResult RunFramesUntil(const std::function<bool()>& done) {
        return support::RunFramesUntil(
            engine, done,
            {.wall = std::chrono::seconds(15), .pause = std::chrono::milliseconds(1)});
    }

    support::TempFolder dir_;
    engine::Engine engine;
    engine::LogCapture log;
    std::map<std::string, int> calls;

  private:
    static void Reset() {
        engine::AndroidJavaBridge::UnregisterClass(host::PhoneUtility::kNativeExtension);
        engine::AndroidJavaBridge::UnregisterClass(host::PhoneUtility::kFixAndroidOCrash);
        engine::Settings::Clear();
        host::PhoneUtility::udid.clear();
        host::GUtility::SetDevice32BitCryptKey("");
        host::GUtility::SetDeviceIdentifierSource(nullptr);
        host::AndroidBackKey::handler = nullptr;
    }
};

}  // namespace testing_support
