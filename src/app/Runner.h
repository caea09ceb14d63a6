#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace app {

// Brings the engine up as the command line asks, builds the first scene and runs frames
// until the game quits or the asked number of frames is done.
class Runner {
  public:
    using SceneBuilder = std::function<void()>;

    explicit Runner(CommandLine line) : line_(std::move(line)) {}

    // Returns the process exit status.
    int Run(const SceneBuilder& buildFirstScene);

  private:
    void SetUpFolders();
    void LoadSettings();
    bool WantsWindow() const;
    // A RenderSystem on the window's context or a headless one; without a context, one error
    // line says why and the run goes on without rendering.
    static void StartRendering(engine::Engine& engine, const engine::Window* window,
                               std::unique_ptr<engine::GlContext>& headlessContext,
                               std::optional<engine::RenderSystem>& render);
    // The sound device in a window (without one, an info line says why and the run is silent),
    // and the capture file that "audio.capture" names; none of them headless without it.
    void StartSound(bool windowed);
    void StopSound();
    int RunFrames();
    // False (with an error line) when the file cannot be written.
    bool WriteScreenshot(const std::filesystem::path& file) const;

    CommandLine line_;
    std::vector<std::shared_ptr<engine::AudioOutput>> sound_;
};

}  // namespace app
