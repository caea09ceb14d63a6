#include "app/Runner.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/device/NotificationDelivery.h"
#include "engine/render/ParticleSystemFormat.h"
#include "engine/render/Window.h"

namespace app {

namespace {

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "larkspin";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/larkspin";
}

}  // namespace

int Runner::Run(const SceneBuilder& buildFirstScene) {
    SetUpFolders();
    LoadSettings();
    bool windowed = WantsWindow();
    std::unique_ptr<engine::Clock> clock;
    if (windowed)
        clock = std::make_unique<engine::WallClock>();
    else
        clock = std::make_unique<engine::FixedStepClock>();
    auto* wallClock = dynamic_cast<engine::WallClock*>(clock.get());
    engine::Engine engine(std::move(clock));
    engine::NotificationDelivery notifications(engine);

    std::optional<engine::Window> window;
    if (windowed) {
        window.emplace(engine, "larkspin", 1280, 720);
        wallClock->SetRefreshRate(window->RefreshRate());
    }
    engine::Log::Info("larkspin: app {0}, data {1}, {2}", engine::Application::AppPath().string(),
                      engine::Application::PersistentDataPath().string(),
                      windowed ? "windowed" : "headless");
    engine::ParticleSystemFormat::Register();
    buildFirstScene();
    int status = RunFrames();
    engine.SendApplicationQuit();
    engine::Log::Flush();
    return status;
}

void Runner::SetUpFolders() {
    auto data = line_.dataFolder.value_or(DefaultDataFolder());
    std::filesystem::create_directories(data);
    engine::Application::SetFolders(std::filesystem::absolute(line_.appFolder),
                                    std::filesystem::absolute(data));
    engine::Log::OpenFile(engine::Application::PersistentDataPath() / "logs" / "larkspin.log");
}

void Runner::LoadSettings() {
    auto file = engine::Application::AppPath() / "settings.json";
    if (std::filesystem::exists(file) && !engine::Settings::LoadFile(file)) {
        throw std::runtime_error("cannot read the settings in " + file.string());
    }
    for (const auto& [key, value] : line_.settings)
        engine::Settings::Set(key, value);
}

bool Runner::WantsWindow() const {
    return !line_.headless && engine::Window::Available();
}

int Runner::RunFrames() {
    long done = 0;
    while (!engine::Application::QuitRequested() && (!line_.frames || done < *line_.frames)) {
        engine::Engine::Current().RunFrame();
        ++done;
    }
    return 0;
}

}  // namespace app
