#include "engine/core/Application.h"

#include <atomic>

namespace engine {

namespace {

struct Facts {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::filesystem::path data;
    std::filesystem::path packaged;
    std::filesystem::path builtin;
    int targetFrameRate = -1;
    int vSyncCount = 0;
    std::atomic<bool> quit = false;
};

Facts& State() {
    static Facts facts;
    return facts;
}

}  // namespace

RuntimePlatform Application::Platform() {
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform p) {
    State().platform = p;
}

const std::filesystem::path& Application::PersistentDataPath() {
    return State().data;
}

const std::filesystem::path& Application::PackagedPath() {
    return State().packaged;
}

const std::filesystem::path& Application::BuiltinPath() {
    return State().builtin;
}

void Application::SetFolders(std::filesystem::path app, std::filesystem::path data) {
    State().packaged = app / "packaged";
    State().builtin = app / "builtin";
    State().data = std::move(data);
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

int Application::VSyncCount() {
    return State().vSyncCount;
}

void Application::SetVSyncCount(int n) {
    State().vSyncCount = n;
}

void Application::Quit() {
    State().quit = true;
}

bool Application::QuitRequested() {
    return State().quit;
}

}  // namespace engine
