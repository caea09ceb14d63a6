/*
 * Keeps the process-wide settings in one State object that the accessors reach through Get. They
 * are plain stored values: nothing here acts on the frame rate, the vsync count or a quit request.
 */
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
    int vsync = 1;
    // Atomic, so a quit request may come from another thread; the other fields have no such guard.
    std::atomic<bool> quit = false;
};

// Built on first use, so a call during static initialization already finds a ready State.
State& Get() {
    static State state;
    return state;
}

}  // namespace

RuntimePlatform Application::Platform() {
    return Get().platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    Get().platform = p;
}
const std::filesystem::path& Application::PersistentDataPath() {
    return Get().data;
}
const std::filesystem::path& Application::PackagedPath() {
    return Get().packaged;
}
const std::filesystem::path& Application::BuiltinPath() {
    return Get().builtin;
}

// An app folder "/a" gives "/a/packaged" and "/a/builtin", while data is kept as given. References
// returned earlier show the new paths.
void Application::SetFolders(std::filesystem::path app, std::filesystem::path data) {
    Get().packaged = app / "packaged";
    Get().builtin = app / "builtin";
    Get().data = std::move(data);
}

int Application::TargetFrameRate() {
    return Get().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Get().targetFrameRate = fps;
}
int Application::VSyncCount() {
    return Get().vsync;
}
void Application::SetVSyncCount(int n) {
    Get().vsync = n;
}
void Application::Quit() {
    Get().quit = true;
}
bool Application::QuitRequested() {
    return Get().quit;
}

}  // namespace engine
