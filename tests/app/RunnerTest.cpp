/*
 * Runs app::Runner headless for a few frames and looks at what each run leaves behind. One test
 * passes state between runs through the notification file in the data folder; the other passes it
 * out of the scene through static fields, since Run builds the scene itself. Log captures count
 * the messages of a run.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/Runner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/LocalNotifications.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// A notification that fell due while the host was not running is shown when it starts, and the
// schedule on disk no longer holds it, so the next start does not show it again.
TEST(Runner, ShowsTheNotificationsThatFellDueWhileItWasNotRunning) {
    support::TempFolder dir;
    auto file = dir / "data" / engine::LocalNotifications::kFileName;
    {
        // The block ends this schedule's life before a Runner starts, so the notification reaches
        // the host through the file alone.
        engine::LocalNotifications schedule(file);
        schedule.RegisterChannel({"tower_channel", "Default Channel", "Generic notifications",
                                  engine::NotificationImportance::High});
        // Its time is an hour in the past, so it is already due when the first run begins.
        schedule.Send({"", "Your towers miss you", std::chrono::system_clock::now() - 1h, 0s},
                      "tower_channel");
    }
    app::CommandLine line;
    line.appFolder = dir / "app";
    line.dataFolder = dir / "data";
    line.headless = true;
    line.frames = 3;
    // Both runs use the same data folder. The first must log the text once and the second not at
    // all.
    for (int run = 0; run < 2; ++run) {
        engine::LogCapture log;
        EXPECT_EQ(app::Runner(line).Run([] {}), 0);
        EXPECT_EQ(log.Count("text \"Your towers miss you\""), run == 0 ? 1u : 0u) << "run " << run;
    }
    EXPECT_TRUE(engine::LocalNotifications(file).Scheduled().empty());
}

// Reads back, every frame, what the frame before rendered.
class FrameWatcher : public engine::Behaviour {
  public:
    // Static, because the test has no pointer to the component and reads the values after Run has
    // returned.
    static inline int width = 0, height = 0;
    static inline std::vector<std::byte> rgba;

    void Update() override {
        if (auto* render = engine::RenderSystem::Current()) rgba = render->ReadFrame(width, height);
    }
};

TEST(Runner, RendersHeadlessAtTheScreenSettingsSizeUnlessRenderingIsOff) {
    std::string why;
    // The result is just tested, not kept: it tells whether this machine can render at all before
    // the real runs begin.
    if (!engine::GlContext::CreateHeadless(why)) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
    support::TempFolder dir;
    app::CommandLine line;
    line.appFolder = dir / "app";
    line.dataFolder = dir / "data";
    line.headless = true;
    line.frames = 3;
    line.settings = {{"screen.width", "96"}, {"screen.height", "40"}};
    auto scene = [] {
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::red();
        engine::GameObject::Create("watcher")->AddComponent<FrameWatcher>();
    };
    // The buffer outlives a run, so it is emptied before each one; old pixels would otherwise pass
    // for new ones.
    FrameWatcher::rgba.clear();
    EXPECT_EQ(app::Runner(line).Run(scene), 0);
    ASSERT_FALSE(FrameWatcher::rgba.empty());
    EXPECT_EQ(FrameWatcher::width, 96);
    EXPECT_EQ(FrameWatcher::height, 40);
    // The first pixel's red and green bytes: the camera clears to red and nothing is drawn over
    // it.
    EXPECT_EQ(FrameWatcher::rgba[0], std::byte{255});
    EXPECT_EQ(FrameWatcher::rgba[1], std::byte{0});

    line.settings.emplace_back("render.enabled", "false");
    FrameWatcher::rgba.clear();
    engine::LogCapture log;
    EXPECT_EQ(app::Runner(line).Run(scene), 0);
    EXPECT_TRUE(FrameWatcher::rgba.empty());
    EXPECT_EQ(log.Count("rendering is off"), 1u);
}

}  // namespace
