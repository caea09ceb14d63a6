/*
 * Checks that saving an image to the photo gallery depends on the storage permission and on
 * harmless names. Permissions are simulated by a setting that lists the denied ones, and the
 * gallery is a plain folder tree below the application's data folder, which the fixture points at
 * a temporary folder. The tests therefore inspect the files on disk as well as the returned
 * result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/device/Permissions.h"
#include "engine/device/PhotoGallery.h"
#include "support/TempFolder.h"

namespace {

using engine::Permissions;
using engine::PhotoGallery;

class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::SetFolders(data.Path(), data.Path()); }
    void TearDown() override { engine::Settings::Clear(); }

    support::TempFolder data;
    // The zero byte in the middle would cut the file short if the data were ever handled as a C
    // string.
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0, 1, 2};
};

TEST_F(GalleryTest, PermissionsAreGrantedUnlessTheSettingDeniesThem) {
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::kWriteExternalStorage));
    // Names are separated by commas, with blanks around them ignored, and are compared whole:
    // CAMERA is denied while CAMERA_X, which merely begins with it, stays granted.
    engine::Settings::Set("device.deny_permissions",
                          "android.permission.CAMERA , android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(Permissions::kWriteExternalStorage));
    EXPECT_FALSE(Permissions::RequestUserPermission(Permissions::kWriteExternalStorage));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("android.permission.CAMERA"));
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("android.permission.CAMERA_X"));
}

TEST_F(GalleryTest, AnImageIsSavedInItsAlbumFolder) {
    auto result = PhotoGallery::SaveImage(png, "Mossgrave", "shot 1.png");
    EXPECT_TRUE(result.permissionGranted);
    EXPECT_TRUE(result.saved) << result.error;
    std::ifstream in(data / "gallery" / "Mossgrave" / "shot 1.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), std::string(png.begin(), png.end()));
}

TEST_F(GalleryTest, NamesThatCouldLeaveTheAlbumAreRejected) {
    // Covers empty names, separators of both kinds, ".." anywhere in the name and control
    // characters. The length 4 keeps the zero byte, as a string built from the bare literal would
    // end before it.
    const std::string bad[] = {"",       "a/b",  "..",    "../x", "x..y",
                               "a\\b",   "/abs", "tab\t", "nl\n", std::string("nul\0", 4),
                               "del\x7f"};
    for (const auto& name : bad) {
        EXPECT_FALSE(PhotoGallery::IsValidName(name)) << name;
        auto asAlbum = PhotoGallery::SaveImage(png, name, "x.png");
        auto asFile = PhotoGallery::SaveImage(png, "Mossgrave", name);
        EXPECT_FALSE(asAlbum.saved || asFile.saved) << name;
    }
    // A single leading dot, spaces and non-ASCII bytes are fine, so the check must not be narrowed
    // to plain letters and digits.
    for (const char* good : {"Mossgrave", "shot 2024-05-01.png", ".hidden", "é"}) {
        EXPECT_TRUE(PhotoGallery::IsValidName(good)) << good;
    }
    std::error_code ec;
    size_t entries = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(data.Path(), ec);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        // Counts regular files alone, so an empty album folder would not fail the test, but an
        // image written under any of the bad names inside the data folder would.
        if (it->is_regular_file()) ++entries;
    }
    EXPECT_EQ(entries, 0u);
}

TEST_F(GalleryTest, WithoutPermissionNothingIsWritten) {
    engine::Settings::Set("device.deny_permissions",
                          std::string(Permissions::kWriteExternalStorage));
    auto result = PhotoGallery::SaveImage(png, "Mossgrave", "shot.png");
    EXPECT_FALSE(result.permissionGranted);
    EXPECT_FALSE(result.saved);
    // The permission is checked before the folders are made, so a refusal leaves no empty gallery
    // behind.
    EXPECT_FALSE(std::filesystem::exists(data / "gallery"));
}

}  // namespace
