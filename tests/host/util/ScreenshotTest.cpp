#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Screen.h"
#include "engine/device/PhotoGallery.h"
#include "engine/render/ScreenCapture.h"
#include "tests/host/util/DeviceFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::JavaArgs;
using engine::JavaValue;
using engine::LogLevel;
using engine::Texture2D;
using host::GUtility;
using host::PhoneUtility;
using Results = std::vector<std::pair<int, bool>>;

std::vector<std::byte> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const auto* bytes = reinterpret_cast<const std::byte*>(s.data());
    return {bytes, bytes + s.size()};
}

std::vector<uint8_t> Pixels(const Texture2D& t) {
    std::vector<uint8_t> out;
    for (std::byte b : t.pixels())
        out.push_back(std::to_integer<uint8_t>(b));
    return out;
}

// A small screen, and no render system unless a test sets a frame reader.
class ScreenshotTest : public testing_support::DeviceFixture {
  protected:
    ScreenshotTest() { engine::Screen::SetSize(8, 4); }
    ~ScreenshotTest() override {
        engine::ScreenCapture::SetFrameReader({});
        engine::Screen::SetSize(1280, 720);
    }

    fs::path Gallery(const char* name) const {
        return engine::PhotoGallery::Folder() / PhoneUtility::kGalleryAlbum / name;
    }

    // A 2 x 1 frame: a red and a half-transparent blue pixel.
    static void RenderTwoPixels() {
        engine::ScreenCapture::SetFrameReader([](int& width, int& height) {
            width = 2;
            height = 1;
            return std::vector<std::byte>{std::byte{255}, std::byte{0},  std::byte{0},
                                          std::byte{255}, std::byte{0},  std::byte{0},
                                          std::byte{255}, std::byte{128}};
        });
    }
};

TEST_F(ScreenshotTest, ScreenShotSavesTheFileThenToTheGalleryAtTheEndOfTheFrame) {
    struct Case {
        const char* label;
        const char* gallery;
        const char* local;
        bool denyGallery;
        Results expected;
        bool localSaved;
        bool gallerySaved;
    };
    const Case cases[] = {
        {"both names", "both.png", "shots/both.png", false, {{2, true}, {1, true}}, true, true},
        {"neither name", "", "", false, {}, false, false},
        {"local only", "", "local.png", false, {{2, true}}, true, false},
        {"gallery only", "gallery.png", "", false, {{1, true}}, false, true},
        {"a local path that cannot be written",
         "after.png",
         "blocker/after.png",
         false,
         {{2, false}, {1, true}},
         false,
         true},
        {"gallery not allowed",
         "denied.png",
         "denied.png",
         true,
         {{2, true}, {1, false}},
         true,
         false},
    };
    std::ofstream(Data() / "blocker") << "a file where a folder would go";
    fs::create_directories(Data() / "shots");
    std::ofstream(Data() / "shots" / "both.png") << "an older file";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Settings::Set("device.deny_permissions",
                              c.denyGallery ? "android.permission.WRITE_EXTERNAL_STORAGE" : "");
        log.Clear();
        Results results;
        PhoneUtility::ScreenShot(c.gallery, c.local,
                                 [&](int32_t kind, bool ok) { results.emplace_back(kind, ok); });
        EXPECT_TRUE(results.empty()) << "called back before the frame was drawn";
        engine.RunFrame();

        EXPECT_EQ(results, c.expected);
        EXPECT_EQ(log.Count("the capture is black"), 1u) << "captured once, whatever is saved";
        bool localFails = !c.expected.empty() && c.expected[0] == std::pair{2, false};
        EXPECT_EQ(log.Contains(LogLevel::Error, "Save Failed:"), localFails);
        if (*c.local) {
            fs::path target = Data() / c.local;
            EXPECT_TRUE(log.Contains(LogLevel::Info, "filename = " + target.string()));
            ASSERT_EQ(fs::is_regular_file(target), c.localSaved);
            if (c.localSaved) {
                auto saved = Texture2D::FromPng(ReadFile(target));
                EXPECT_EQ(saved->width(), 8);
                EXPECT_EQ(saved->height(), 4);
            }
        }
        if (*c.gallery) {
            EXPECT_EQ(fs::is_regular_file(Gallery(c.gallery)), c.gallerySaved);
        }
    }
}

TEST_F(ScreenshotTest, ALocalPathOutsideTheDataFolderIsAFailedSave) {
    fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, Data() / "out");
    const std::string escapes[] = {
        "/../.." + (outside / "root.png").string(),
        (outside / "abs.png").string(),
        "../outside/up.png",
        "shots/../../outside/climb.png",
        "out/linked.png",
        "shots/..",
    };
    for (const std::string& local : escapes) {
        SCOPED_TRACE(local);
        log.Clear();
        Results results;
        PhoneUtility::ScreenShot("kept.png", local,
                                 [&](int32_t kind, bool ok) { results.emplace_back(kind, ok); });
        engine.RunFrame();
        EXPECT_EQ(results, (Results{{2, false}, {1, true}}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Save Failed:"));
        EXPECT_TRUE(fs::is_empty(outside));
    }
    EXPECT_TRUE(fs::is_regular_file(Gallery("kept.png")));
}

TEST_F(ScreenshotTest, WithoutACallbackTheFilesAreStillSaved) {
    PhoneUtility::ScreenShot("quiet.png", "quiet.png", nullptr);
    engine.RunFrame();
    EXPECT_TRUE(fs::is_regular_file(Data() / "quiet.png"));
    EXPECT_TRUE(fs::is_regular_file(Gallery("quiet.png")));
}

TEST_F(ScreenshotTest, TheSavedFileIsTheFrameWithoutAlphaAndCanBeShared) {
    OnPlatform("android");
    RenderTwoPixels();
    std::string sharedPath;
    Fake("ShareImageWithSystem", [&](const JavaArgs& args) {
        sharedPath = engine::AndroidJavaBridge::Arg<std::string>(args, 0, "ShareImageWithSystem");
        return JavaValue{0};
    });
    Results results;
    auto record = [&](int32_t kind, bool ok) { results.emplace_back(kind, ok); };
    PhoneUtility::ScreenShot("", "shots/share.png", record);
    engine.RunFrame();
    ASSERT_EQ(results, (Results{{2, true}}));

    auto saved = Texture2D::FromPng(ReadFile(Data() / "shots" / "share.png"));
    EXPECT_EQ(Pixels(*saved), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    std::string path = GUtility::GetPersistentDataPath() + "shots/share.png";
    PhoneUtility::ShareImageWithSystem(path, "Look", record);
    EXPECT_EQ(results, (Results{{2, true}, {1, true}}));
    EXPECT_EQ(sharedPath, path);
}

TEST_F(ScreenshotTest, ScreenShootHandsOverAnOpaqueTextureOfTheFrameAtTheEndOfIt) {
    std::vector<std::shared_ptr<Texture2D>> shots;
    auto keep = [&](std::shared_ptr<Texture2D> t) { shots.push_back(std::move(t)); };
    GUtility::ScreenShoot(keep);
    EXPECT_TRUE(shots.empty());
    engine.RunFrame();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(shots[0]->width(), 8) << "no render system: black, of the screen's size";
    EXPECT_EQ(shots[0]->height(), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the capture is black"));

    RenderTwoPixels();
    GUtility::ScreenShoot(keep);
    GUtility::ScreenShoot(nullptr);
    engine.RunFrame();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(Pixels(*shots[1]), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}))
        << "the half-transparent pixel is opaque";
    EXPECT_EQ(shots[0].use_count(), 1) << "the receiver is the only owner";
}

}  // namespace
