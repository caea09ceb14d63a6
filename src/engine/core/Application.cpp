#include "engine/core/Application.h"

#include <atomic>

namespace engine {

namespace {

struct State {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::filesystem::path data;
    std::filesystem::path packaged;
    std::filesystem::path builtin;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::atomic<bool> quit = false;
};

State& Instance() {
    static State state;
    return state;
}

}  // namespace

RuntimePlatform Application::Platform() {
    return Instance().platform;
}

void Application::SetPlatform(RuntimePlatform p) {
    Instance().platform = p;
}

const std::filesystem::path& Application::PersistentDataPath() {
    return Instance().data;
}

const std::filesystem::path& Application::PackagedPath() {
    return Instance().packaged;
}

const std::filesystem::path& Application::BuiltinPath() {
    return Instance().builtin;
}

void Application::SetFolders(std::filesystem::path app, std::filesystem::path data) {
    auto& s = Instance();
    s.packaged = app / "packaged";
    s.builtin = app / "builtin";
    s.data = std::move(data);
}

int Application::TargetFrameRate() {
    return Instance().targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    Instance().targetFrameRate = fps;
}

int Application::VSyncCount() {
    return Instance().vSyncCount;
}

void Application::SetVSyncCount(int n) {
    Instance().vSyncCount = n;
}

void Application::Quit() {
    Instance().quit = true;
}

bool Application::QuitRequested() {
    return Instance().quit;
}

}  // namespace engine
