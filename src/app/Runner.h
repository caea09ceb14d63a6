#pragma once

#include <functional>

#include "app/CommandLine.h"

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
    int RunFrames();
    // False (with an error line) when the file cannot be written.
    bool WriteScreenshot(const std::filesystem::path& file) const;

    CommandLine line_;
};

}  // namespace app
