/*
 * Carries one run of the game from start to exit status. Run sets up folders and settings, then
 * the clock, engine, window, renderer and sound, and only then builds the scene and loops over
 * frames. Missing sound or rendering is logged and the run goes on, while an unreadable settings
 * file ends it with an exception. The order of the locals in Run matters, since they are destroyed
 * in reverse: the renderer and its context before the window, and the window before the engine.
 */
#include "app/Runner.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavCaptureOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/device/NotificationDelivery.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Window.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Font.h"

namespace app {

namespace {

std::filesystem::path DefaultDataFolder() {
    // An empty variable counts as unset, here and for HOME. With neither set the result is
    // relative to the working folder, and SetUpFolders makes it absolute.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "larkspin";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/larkspin";
}

// The sound device; none, with one info line saying why, when it does not open.
std::shared_ptr<engine::AudioOutput> OpenSoundDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info("larkspin: running without sound: {0}", SDL_GetError());
        return nullptr;
    }
    // SDL's audio part stays up when opening the device throws; StopSound shuts it down later.
    try {
        return engine::SdlAudioOutput::Open();
    } catch (const std::exception& e) {
        engine::Log::Info("larkspin: running without sound: {0}", e.what());
        return nullptr;
    }
}

// The WAV file that "audio.capture" names, in the data folder when relative; none without the
// setting, or with an error line when the file cannot be made.
std::shared_ptr<engine::AudioOutput> OpenCapture() {
    std::filesystem::path file = engine::Settings::Get("audio.capture");
    if (file.empty()) return nullptr;
    file = engine::Application::PersistentDataPath() / file;  // kept when absolute
    try {
        // The setting may name a file in a folder that does not exist yet.
        std::filesystem::create_directories(file.parent_path());
        auto capture = std::make_shared<engine::WavCaptureOutput>(file);
        engine::Log::Info("larkspin: capturing sound to {0}", file.string());
        return capture;
    } catch (const std::exception& e) {
        engine::Log::Error("larkspin: no sound capture: {0}", e.what());
        return nullptr;
    }
}

}  // namespace

int Runner::Run(const SceneBuilder& buildFirstScene) {
    // The folders come first because LoadSettings looks for its file in the app folder; the
    // settings come before all that reads them below.
    SetUpFolders();
    LoadSettings();
    // What the settings give is read again, so a second run in one process sees its own.
    engine::Screen::LoadSettings();
    engine::SortingLayer::Reload();
    engine::RenderAssets::Register();
    engine::Font::RegisterAssetKinds();
    engine::AnimationClip::RegisterAssetKinds();
    engine::SkeletonData::RegisterAssetKinds();
    bool windowed = WantsWindow();
    std::unique_ptr<engine::Clock> clock;
    if (windowed)
        clock = std::make_unique<engine::WallClock>();
    else
        clock = std::make_unique<engine::FixedStepClock>();
    // The engine takes the clock over on the next line, so a plain pointer is kept for setting the
    // refresh rate once the window exists. It is null with the fixed-step clock, and only the
    // windowed branch uses it.
    auto* wallClock = dynamic_cast<engine::WallClock*>(clock.get());
    engine::Engine engine(std::move(clock));
    engine::NotificationDelivery notifications(engine);

    std::optional<engine::Window> window;
    if (windowed) {
        window.emplace(engine, engine::Settings::Get("window.title", "larkspin"),
                       engine::Screen::width(), engine::Screen::height());
        wallClock->SetRefreshRate(window->RefreshRate());
    }
    // Declared after what it draws on, so it goes first.
    std::unique_ptr<engine::GlContext> headlessContext;
    std::optional<engine::RenderSystem> render;
    StartRendering(engine, window ? &*window : nullptr, headlessContext, render);
    engine::Log::Info("larkspin: app {0}, data {1}, {2}", engine::Application::AppPath().string(),
                      engine::Application::PersistentDataPath().string(),
                      windowed ? "windowed" : "headless");
    StartSound(windowed);
    buildFirstScene();
    int status = RunFrames();
    StopSound();
    // Taken while the renderer and its context still exist and before the quit message goes out. A
    // failure changes the exit status to 1 but does not cut the shutdown short.
    if (line_.screenshot && !WriteScreenshot(*line_.screenshot)) status = 1;
    engine.SendApplicationQuit();
    engine::Log::Flush();
    return status;
}

void Runner::SetUpFolders() {
    auto data = line_.dataFolder.value_or(DefaultDataFolder());
    std::filesystem::create_directories(data);
    // Absolute paths keep pointing to the same folders if the working folder changes later.
    engine::Application::SetFolders(std::filesystem::absolute(line_.appFolder),
                                    std::filesystem::absolute(data));
    engine::Log::OpenFile(engine::Application::PersistentDataPath() / "logs" / "larkspin.log");
}

void Runner::LoadSettings() {
    auto file = engine::Application::AppPath() / "settings.json";
    // A missing file is accepted and the run goes on without it; a file that exists but does not
    // load stops the run.
    if (std::filesystem::exists(file) && !engine::Settings::LoadFile(file)) {
        throw std::runtime_error("cannot read the settings in " + file.string());
    }
    // Applied after the file, so a --set value replaces the one from settings.json. A key given
    // twice is set twice, in command-line order.
    for (const auto& [key, value] : line_.settings)
        engine::Settings::Set(key, value);
}

void Runner::StartRendering(engine::Engine& engine, const engine::Window* window,
                            std::unique_ptr<engine::GlContext>& headlessContext,
                            std::optional<engine::RenderSystem>& render) {
    // Returning early here or below leaves `render` empty, which is how a run without rendering
    // looks to Run.
    if (!engine::RenderSystem::Enabled()) {
        engine::Log::Info("larkspin: rendering is off (render.enabled)");
        return;
    }
    std::string why;
    // A window brings its own context, so a headless one is created only when there is no window.
    // It is stored in the caller's pointer because it has to outlive this call.
    if (window && !window->hasContext()) {
        why = window->contextError();
    } else if (!window && !(headlessContext = engine::GlContext::CreateHeadless(why))) {
        why = "no headless OpenGL ES 3 context: " + why;
    }
    if (!why.empty()) {
        engine::Log::Error("larkspin: running without rendering: {0}", why);
        return;
    }
    render.emplace(engine);
    engine::Log::Info("larkspin: rendering on {0}", engine::GlContext::Describe());
}

void Runner::StartSound(bool windowed) {
    if (windowed) sound_.push_back(OpenSoundDevice());
    sound_.push_back(OpenCapture());
    // Both openers return null when they have nothing to offer, so the nulls are dropped before
    // the mixer is given the outputs.
    std::erase(sound_, nullptr);
    for (const auto& output : sound_)
        engine::AudioMixer::Current().AddOutput(output);
}

// Before the window and the engine go: the device stops pulling and the capture is complete.
void Runner::StopSound() {
    // The mixer is told by plain pointer, so each output is removed while `sound_` still holds it.
    // Only then are the references dropped, and SDL's audio is shut down last.
    for (const auto& output : sound_)
        engine::AudioMixer::Current().RemoveOutput(output.get());
    sound_.clear();
    // SDL is asked instead of `sound_`, because its audio part can be up although no device
    // opened, and is not started here in a headless run.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Runner::WantsWindow() const {
    // A run also becomes headless, with the fixed-step clock, when no window is available.
    return !line_.headless && engine::Window::Available();
}

int Runner::RunFrames() {
    long done = 0;
    // Both conditions are tested between frames, so the frame that asks to quit is still finished.
    // With --frames 3 the body runs for `done` 0, 1 and 2; with 0 it never runs, and without the
    // option only a quit request ends the loop.
    while (!engine::Application::QuitRequested() && (!line_.frames || done < *line_.frames)) {
        engine::Engine::Current().RunFrame();
        ++done;
    }
    return 0;
}

bool Runner::WriteScreenshot(const std::filesystem::path& file) const {
    // The exception is turned into a result so that Run can still go through the rest of its
    // shutdown.
    try {
        engine::ScreenCapture::SaveAsPng(file);
        engine::Log::Info("larkspin: screenshot {0}", file.string());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("larkspin: cannot write the screenshot {0}: {1}", file.string(),
                           e.what());
        return false;
    }
}

}  // namespace app
