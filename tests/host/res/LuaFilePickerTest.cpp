/*
 * Checks how Lua module names turn into script bytes. A name is brought to one spelling and hashed
 * to a key, the key is looked up in the index, and the index entry decides between the packaged
 * folder and the data folder. The last test covers the helpers that read from the packaged folder
 * and what they refuse.
 */
#include <string>

#include "ResFixture.h"
#include "XFatTestSupport.h"
#include "host/res/LuaFilePicker.h"
#include "host/util/GUtility.h"

namespace {

using namespace res_test;
using host::GUtility;
using host::LuaFilePicker;

// The marker keeps a script that was not found apart from one that is empty.
std::string AsText(const std::optional<std::vector<std::byte>>& bytes) {
    if (!bytes) return "<none>";
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

class LuaFilePickerTest : public ResFixture {};

TEST_F(LuaFilePickerTest, PackagedScriptsReadFromTheStreamingFolder) {
    std::string source = fixtures::ReadFile(fixtures::Tree("bundles") / "scripts/auto_update.lua");
    EXPECT_EQ(AsText(LuaFilePicker::Load("auto_update")), source);
    std::string menu = fixtures::ReadFile(fixtures::Tree("bundles") / "scripts/ui/menu.lua");
    EXPECT_EQ(AsText(LuaFilePicker::Load("ui.menu")), menu);
    EXPECT_EQ(AsText(LuaFilePicker::Load("ui/menu")), menu);
    EXPECT_FALSE(LuaFilePicker::Load("UI.menu"));
    EXPECT_FALSE(LuaFilePicker::Load("no.such.module"));
}

TEST_F(LuaFilePickerTest, NamesGiveKeysByDotsSlashesAndPluses) {
    // Dots and slashes both become plus signs before hashing, so a.b, a/b and a+b share one key.
    // Case is kept, and A.b is another module.
    EXPECT_EQ(LuaFilePicker::Key("a.b"), GUtility::Md5Sum("a+b"));
    EXPECT_EQ(LuaFilePicker::Key("a/b"), LuaFilePicker::Key("a.b"));
    EXPECT_EQ(LuaFilePicker::Key("a+b"), LuaFilePicker::Key("a.b"));
    EXPECT_NE(LuaFilePicker::Key("A.b"), LuaFilePicker::Key("a.b"));
    EXPECT_EQ(LuaFilePicker::Key("auto_update"), GUtility::Md5Sum("auto_update"));
}

TEST_F(LuaFilePickerTest, AnUpdatedScriptReadsFromTheDataFolderAndAGoneOneGivesNone) {
    std::string key = LuaFilePicker::Key("auto_update");
    // Emptying the index first leaves the data folder entry as the sole source for this key. Its
    // file is named by key and checksum, so 42 gives the ending ".42". Once that file is gone the
    // load gives nothing; it does not fall back to the packaged script.
    host::XFat::Instance().Clear();
    host::XFat::Instance().Add(MakeFile(key, host::XFat::Location::Data, 42));
    fs::path copy = fs::path(LuaFilePicker::dataBasePath()) / (key + ".42");
    fixtures::WriteFile(copy, "print('downloaded')");
    EXPECT_EQ(AsText(LuaFilePicker::Load("auto_update")), "print('downloaded')");
    fs::remove(copy);
    EXPECT_FALSE(LuaFilePicker::Load("auto_update"));
}

TEST_F(LuaFilePickerTest, PackagedFolderReadsStayInsideIt) {
    std::string index = fixtures::ReadFile(engine::Application::PackagedPath() / "fat");
    EXPECT_EQ(GUtility::LoadTextFromStreamingAssets("fat"), index);
    EXPECT_EQ(GUtility::LoadTextFromStreamingAssets(engine::Application::PackagedPath() / "fat"),
              index);
    EXPECT_EQ(AsText(GUtility::LoadBytesFromStreamingAssets("fat")), index);
    // The file really exists, so the two refusals below come from its place outside the packaged
    // folder and not from its absence. Both the relative and the absolute spelling are tried.
    fixtures::WriteFile(engine::Application::AppPath() / "settings.json", "{}");
    EXPECT_FALSE(GUtility::LoadTextFromStreamingAssets("../settings.json"));
    EXPECT_FALSE(
        GUtility::LoadTextFromStreamingAssets(engine::Application::AppPath() / "settings.json"));
    EXPECT_FALSE(GUtility::LoadTextFromStreamingAssets("absent"));
    EXPECT_FALSE(GUtility::LoadBytesFromStreamingAssets("bundle"));
}

}  // namespace
