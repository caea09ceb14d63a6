#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "BootHarness.h"
#include "SampleArt.h"
#include "SampleSounds.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/Runner.h"
#include "engine/render/GlContext.h"
#include "support/RenderHarness.h"
#include "tools/devserver/DevServer.h"
#include "tools/fatpack/Fatpack.h"

namespace {

namespace fs = std::filesystem;

// A gateway that says the sample's resources are current, so the game goes on to play.
devserver::DevServer CurrentGateway() {
    return devserver::DevServer(devserver::ParseConfig(nlohmann::json::parse(R"({"gateway": {
        "fetch": {"client_ver": "21804", "update_url": "", "profile": {"force": "rv2"}},
        "version": {"MainVersion": 2, "SubVersion": 1804}}})"),
                                                       ""));
}

// Builds the sample game's first version into the app folder `app` the way content_v1 does,
// staging its tree in `stage`.
void BuildSampleApp(const fs::path& stage, const fs::path& app) {
    fs::path source = fs::path(LARKSPIN_SOURCE_DIR) / "content";
    fs::copy(source / "v1", stage, fs::copy_options::recursive);
    content::SampleArt::WriteAll(stage);
    content::SampleSounds::WriteAll(stage);
    fs::create_directories(app / "builtin");
    fs::copy(stage / "builtin", app / "builtin", fs::copy_options::recursive);
    fs::copy(source / "settings.json", app / "settings.json");
    fatpack::Options options;
    options.manifest = stage / "fatpack.json";
    options.out = app / "packaged";
    fatpack::Build(options);
}

// The sample game, built the way content_v1 builds it, runs from boot to its own quit; its
// gateway says the resources are current.
TEST(ContentRun, TheSampleGameBootsLoadsFromPacksAndQuits) {
    boot_test::BootHarness host;
    devserver::DevServer gateway = CurrentGateway();
    gateway.Start();
    engine::Settings::Set("gateway.url", gateway.Origin());
    BuildSampleApp(engine::Application::AppPath().parent_path() / "v1",
                   engine::Application::AppPath());

    app::BuildFirstScene();
    host.RunUntilQuit();
    ASSERT_TRUE(engine::Application::QuitRequested()) << "the game did not quit";
    for (const char* line : {"auto_update: global _ANDROID = true",
                             "update: Finish",
                             "auto_update: version v1",
                             "auto_update: task step 3",
                             "auto_update: task done",
                             "auto_update: title Larkspin Defence",
                             "auto_update: logo 16x8",
                             "auto_update: scene Battle",
                             "auto_update: hud true",
                             "sounds: registered 4",
                             "auto_update: battle shown until frame",
                             "auto_update: battle picture kept",
                             "shop: open",
                             "shop: title Tower Shop",
                             "shop: cards supplies 9, gems 16, levels 5",
                             "shop: supplies from item 500 of 1000",
                             "shop: link rules",
                             "shop: tutorial on",
                             "shop: claimed after 1 link click(s)",
                             "shop: shown until frame"}) {
        EXPECT_TRUE(host.log.Contains(line)) << line;
    }
    EXPECT_FALSE(host.log.Contains(engine::LogLevel::Error, "Lua"));
}

// Where a colour is expected in a picture, and what it must look like there.
struct Spot {
    const char* what;
    int x, y;  // from the top left
    std::function<bool(const std::array<int, 4>&)> looks;
};
using Rgb = std::array<int, 4>;

void ExpectSpots(const support::Image& picture, std::initializer_list<Spot> spots) {
    for (const Spot& spot : spots) {
        auto c = picture.At(spot.x, spot.y);
        EXPECT_TRUE(spot.looks(c)) << spot.what << " at " << spot.x << ", " << spot.y << " is "
                                   << c[0] << ", " << c[1] << ", " << c[2];
    }
}

bool Green(const Rgb& c) {
    return c[1] > c[0] + 30 && c[1] > c[2] + 30;
}
bool Grey(const Rgb& c) {
    return c[0] > 90 && std::abs(c[0] - c[1]) < 25 && std::abs(c[1] - c[2]) < 25;
}
bool Dark(const Rgb& c) {
    return c[0] < 60 && c[1] < 60 && c[2] < 80;
}
bool Red(const Rgb& c) {
    return c[0] > 150 && c[1] < 80 && c[2] < 90;
}
bool Glowing(const Rgb& c) {
    return c[0] > 150 && c[1] > 200 && c[2] > 200;
}
// Additive sparks: red brighter than any ground colour.
bool Spark(const Rgb& c) {
    return c[0] > 220 && c[2] < c[0] - 60;
}

// The battle at 640 x 360: the camera shows 12.8 x 7.2 world units, 50 pixels a unit.
void ExpectBattle(const support::Image& battle) {
    ExpectSpots(battle, {
                            {"the field's grass, bottom left", 45, 330, Green},
                            {"the field's grass, top right", 600, 60, Green},
                            {"the head-up bar over the field", 375, 10, Dark},
                            {"the tower's wall", 180, 255, Grey},
                            {"the enemy", 475, 198, Red},
                            {"the beam halfway", 332, 182, Glowing},
                        });
    // The sparks rise from the crystal on the tower's top: world x -3.1..-1.9, y 0.3..1.8.
    int sparks = 0;
    for (int y = 90; y < 165; ++y) {
        for (int x = 165; x < 225; ++x)
            sparks += Spark(battle.At(x, y)) ? 1 : 0;
    }
    EXPECT_GE(sparks, 20) << "spark pixels above the tower";
    EXPECT_TRUE(support::MatchesReference(battle, "sample_battle"));
}

// The claim button's green, not dimmed.
bool Lit(const Rgb& c) {
    return c[1] > 150 && c[0] < 90 && c[2] < 110;
}
// The screen's navy background under the tutorial's half-dark layer: half its blue of 38.
bool DimmedNavy(const Rgb& c) {
    return c[2] < 28 && c[2] > c[0] && c[0] < 16;
}
// The title bar's lighter navy, dimmed.
bool DimmedBar(const Rgb& c) {
    return c[2] > 30 && c[2] < 55 && c[2] > c[0] + 12;
}
// A card of the lists, dimmed: its navy is lighter than the list's background.
bool DimmedCard(const Rgb& c) {
    return c[2] > 45 && c[2] < 70 && c[2] > c[0] + 15;
}
// The purple and blue tints of the lists' gems, dimmed.
bool Purple(const Rgb& c) {
    return c[2] > 70 && c[0] > c[1] + 15 && c[2] > c[0] + 15;
}
bool Blue(const Rgb& c) {
    return c[2] > 70 && c[1] > c[0] + 15 && c[2] > c[1] + 15;
}
// The coin's gold, dimmed.
bool Gold(const Rgb& c) {
    return c[0] > 80 && c[0] > c[1] && c[1] > c[2] + 30;
}

// The shop at 640 x 360: it is laid out for 1280 x 720, so a pixel is two of its units. The
// supplies list shows item 500 first (item n has the n-th of four tints, purple for 500), the
// gems grid rows of four.
void ExpectShop(const support::Image& shop) {
    ExpectSpots(shop, {
                          {"the claim button, lit through the tutorial's hole", 487, 300, Lit},
                          {"the background just left of the hole", 465, 300, DimmedNavy},
                          {"the background just above the hole", 530, 280, DimmedNavy},
                          {"the title bar under the dimmed layer", 50, 18, DimmedBar},
                          {"the coin drawn in the news text", 568, 153, Gold},
                          {"the supplies' first card, item 500", 100, 80, DimmedCard},
                          {"item 500's purple gem", 40, 92, Purple},
                          {"item 501's blue gem", 40, 128, Blue},
                          {"the grid's first gem, blue", 237, 98, Blue},
                          {"the grid's fourth gem, purple", 387, 98, Purple},
                          {"the first level's star", 243, 285, Gold},
                      });
    EXPECT_TRUE(support::MatchesReference(shop, "sample_shop"));
}

// Reads a picture the run wrote, of the run's screen size, and checks it.
void ExpectPicture(const fs::path& file, void (*check)(const support::Image&)) {
    SCOPED_TRACE(file.string());
    std::optional<support::Image> picture = support::ReadPng(file);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 360);
    check(*picture);
}

// The 16-bit samples of a WAV file's "data" chunk; none when it is not a 16-bit WAV.
std::optional<std::vector<int16_t>> ReadWavSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
        if (bytes.compare(at, 4, "data") != 0) continue;
        size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
        std::vector<int16_t> samples(size / 2);
        std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
        return samples;
    }
    return std::nullopt;
}

// `make run`'s headless pass, small: the host runs the sample game to its quit. On the way the
// game keeps a picture of the battle (the field, the tower, the enemy, the beam and the tower's
// sparks under the head-up bar); its last frame is the shop over the battle, its lists filled
// and its tutorial on. Both look as the reference pictures do. The sound of the run, captured,
// is as long as the run and not silence: the battle's alarm, the shop's clicks and ambience.
TEST(ContentRun, TheBattleAndTheShopLookAsTheyShould) {
    std::string why;
    if (!engine::GlContext::CreateHeadless(why)) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
    support::TempFolder dir;
    BuildSampleApp(dir / "v1", dir / "app");
    devserver::DevServer gateway = CurrentGateway();
    gateway.Start();
    fs::path shot = dir / "screenshot.png";
    app::CommandLine line = app::CommandLine::Parse(
        {"--app", (dir / "app").string(), "--data", (dir / "data").string(), "--headless", "--set",
         "screen.width=640", "--set", "screen.height=360", "--set",
         "gateway.url=" + gateway.Origin(), "--screenshot", shot.string(), "--set",
         "audio.capture=audio.wav"});
    app::InstallDesktopPlatform();
    engine::LogCapture log;
    EXPECT_EQ(app::Runner(line).Run(app::BuildFirstScene), 0);
    host::SdkServices::Reset();
    engine::Settings::Clear();
    engine::Application::ClearQuitRequest();
    ASSERT_TRUE(log.Contains("shop: shown until frame"));
    for (auto level : {engine::LogLevel::Warning, engine::LogLevel::Error})
        EXPECT_FALSE(log.Contains(level, "")) << "a warning or an error on the way to the shop";

    ExpectPicture(dir / "data" / "shots" / "battle.png", ExpectBattle);
    ExpectPicture(shot, ExpectShop);

    std::optional<std::vector<int16_t>> sound = ReadWavSamples(dir / "data" / "audio.wav");
    ASSERT_TRUE(sound) << "no 16-bit capture in the data folder";
    // Stereo at 48 kHz: at least the battle's 2 s and the shop's 3 s.
    EXPECT_GE(sound->size(), size_t{2 * 48000 * 5});
    int peak = 0;
    for (int16_t sample : *sound)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 3000) << "the capture is (nearly) silent";
}

}  // namespace
