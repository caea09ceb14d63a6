/*
 * Shared base for the SDK tests. The members are built before the constructor body runs, so the
 * folder, the engine and the three fakes already exist when the body points the static settings,
 * folders and service slots at them. The destructor body likewise runs before the members go, so
 * the static state is undone while the engine and the fakes still live. Tests script and inspect
 * the fakes through the shared pointers kept here.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeAdMediation.h"
#include "FakeAttribution.h"
#include "FakeFacebookLogin.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "host/boot/CallbackHelp.h"
#include "host/sdk/FacebookSDK.h"
#include "host/sdk/SDKAccount.h"
#include "host/sdk/services/SdkServices.h"
#include "support/TempFolder.h"

namespace sdktest {

// An engine, a fresh data folder, no settings, the fake services installed, the log captured;
// afterwards the static state of the facade is cleared.
class SdkFixture : public ::testing::Test {
  protected:
    SdkFixture() {
        engine::Settings::Clear();
        engine::Application::SetFolders(data.Path(), data.Path());
        host::SdkServices::SetAds(ads);
        host::SdkServices::SetAttribution(attribution);
        host::SdkServices::SetFacebook(facebook);
    }
    // DoAction comes first, while the login actions, the Lua table and the fake services are still
    // in place.
    ~SdkFixture() override {
        host::CallbackHelp::DoAction();
        host::FacebookSDK::loginSuccAction = nullptr;
        host::FacebookSDK::loginFailAction = nullptr;
        host::SDKAccount::_luaTbl.reset();
        host::SdkServices::Reset();
        engine::Settings::Clear();
    }

    support::TempFolder data;
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<host::FakeAdMediation> ads = std::make_shared<host::FakeAdMediation>();
    std::shared_ptr<host::FakeAttribution> attribution = std::make_shared<host::FakeAttribution>();
    std::shared_ptr<host::FakeFacebookLogin> facebook = std::make_shared<host::FakeFacebookLogin>();
};

}  // namespace sdktest
