// The settings file and --set values: a settings.json text, then NUL-separated --set values,
// read as the runner reads them, then every setting of the documented table read by the code
// that uses it.
#include <stdexcept>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/core/SystemInfo.h"
#include "engine/device/Permissions.h"
#include "engine/net/Reachability.h"
#include "host/sdk/SdkKeys.h"
#include "host/sdk/services/DesktopAdMediation.h"
#include "host/sdk/services/TimedWorker.h"
#include "host/update/UpdateRequests.h"
#include "support/FuzzInput.h"

namespace {

void ReadAll() {
    engine::Reachability::Current();
    engine::Application::Platform();
    engine::SystemInfo::systemMemorySize();
    engine::Permissions::HasUserAuthorizedPermission(engine::Permissions::kWriteExternalStorage);
    host::UpdateRequests::StallTimeout();
    host::SdkKeys::Read(host::SdkKeys::kAdsAppKey);
    host::SdkKeys::Read(host::SdkKeys::kAttributionDevKey);
    host::SdkKeys::Read(host::SdkKeys::kAttributionAppId);
    auto timing = host::DesktopAdMediation::ReadTiming();
    // The desktop ad service waits these times on its worker.
    host::TimedWorker worker("fuzz");
    for (double seconds : {timing.rewardedDelay, timing.videoSeconds, timing.interstitialDelay})
        worker.After(seconds, [] {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Application::SetFolders(fuzz::Scratch(), fuzz::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::Parts(fuzz::Text(data, size));
    engine::Settings::Clear();
    auto file = fuzz::Scratch() / "settings.json";
    fuzz::WriteFile(file, parts[0]);
    if (!engine::Settings::LoadFile(file)) return 0;
    std::vector<std::string> args;
    for (size_t i = 1; i < parts.size(); ++i) {
        args.emplace_back("--set");
        args.emplace_back(parts[i]);
    }
    try {
        for (const auto& [key, value] : app::CommandLine::Parse(args).settings)
            engine::Settings::Set(key, value);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    ReadAll();
    return 0;
}
