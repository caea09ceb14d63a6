#include "engine/core/Application.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

struct Folders {
    std::filesystem::path app, data, packaged, builtin;
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

std::atomic<int> targetFrameRate{-1};
std::atomic<int> vsyncCount{0};
std::atomic<bool> quitRequested{false};

struct PlatformAlias {
    std::string_view name;
    RuntimePlatform platform;
};

constexpr std::array<PlatformAlias, 11> kPlatformNames{{
    {"android", RuntimePlatform::Android},
    {"iphoneplayer", RuntimePlatform::IPhonePlayer},
    {"windowsplayer", RuntimePlatform::WindowsPlayer},
    {"osxplayer", RuntimePlatform::OSXPlayer},
    {"windowseditor", RuntimePlatform::WindowsEditor},
    {"other", RuntimePlatform::Other},
    {"ios", RuntimePlatform::IPhonePlayer},
    {"iphone", RuntimePlatform::IPhonePlayer},
    {"windows", RuntimePlatform::WindowsPlayer},
    {"osx", RuntimePlatform::OSXPlayer},
    {"editor", RuntimePlatform::WindowsEditor},
}};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

RuntimePlatform Application::Platform() {
    std::string value = Lower(Settings::Get("platform", "android"));
    for (const PlatformAlias& p : kPlatformNames) {
        if (p.name == value) return p.platform;
    }
    Log::Warning("Unknown platform setting '{0}'; using Android", value);
    return RuntimePlatform::Android;
}

const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::Other:
            break;
    }
    return "Other";
}

void Application::SetPlatform(RuntimePlatform platform) {
    Settings::Set("platform", PlatformName(platform));
}

const std::filesystem::path& Application::PersistentDataPath() {
    return TheFolders().data;
}
const std::filesystem::path& Application::PackagedPath() {
    return TheFolders().packaged;
}
const std::filesystem::path& Application::BuiltinPath() {
    return TheFolders().builtin;
}
const std::filesystem::path& Application::AppPath() {
    return TheFolders().app;
}

void Application::SetFolders(std::filesystem::path app, std::filesystem::path data) {
    Folders& f = TheFolders();
    f.packaged = app / "packaged";
    f.builtin = app / "builtin";
    f.app = std::move(app);
    f.data = std::move(data);
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    targetFrameRate = fps;
}
int Application::VSyncCount() {
    return vsyncCount;
}
void Application::SetVSyncCount(int count) {
    vsyncCount = std::max(0, count);
}

void Application::Quit() {
    quitRequested = true;
}
bool Application::QuitRequested() {
    return quitRequested;
}
void Application::ClearQuitRequest() {
    quitRequested = false;
}

}  // namespace engine
