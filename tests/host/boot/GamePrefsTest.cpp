/*
 * Checks that preferences survive saving and loading, and that a damaged file or a failed save
 * loses as little as possible. GamePrefs keeps an integer map and a string map in static memory;
 * Load fills them from the "preferences" file in the data folder and Save writes them there. The
 * fixture gives each test its own folder, empties the maps and captures the log. Many tests place
 * a file by hand, call Load, then look at the maps, the folder and the log together.
 */
#include "host/boot/GamePrefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using host::GamePrefs;

// A file that cannot be opened reads as empty text, so tests that must tell the two apart also
// check that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GamePrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "data");
        engine::Application::SetFolders(root_ / "app", root_ / "data");
        // An empty file's load leaves the maps as a fresh install has them.
        WriteFile(File(), "{}");
        GamePrefs::Load();
        // Tests begin with no file and no log lines, so the file and the lines made by this set-up
        // must not be counted as theirs.
        fs::remove(File());
        log_.Clear();
    }

    fs::path File() const { return root_ / "data" / "preferences"; }
    // Names the n-th damaged file that was set aside; the numbers start at 1.
    fs::path Aside(int n) const {
        return root_ / "data" / ("preferences.corrupt." + std::to_string(n));
    }
    // Counts by the start of the name, so an aside file with an unexpected ending is noticed too.
    int AsideCount() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(root_ / "data"))
            count += entry.path().filename().string().starts_with("preferences.corrupt");
        return count;
    }
    fs::path Temp() const { return root_ / "data" / "preferences.tmp"; }

    support::TempFolder root_;
    engine::LogCapture log_;
};

// A missing file is the normal first start: it logs the path once, as information, and nothing
// else.
TEST_F(GamePrefsTest, FreshInstallGivesDefaults) {
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 0);
    EXPECT_EQ(GamePrefs::GetString("name", "none"), "none");
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Load gamePrefs path:" + File().string()));
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// Load replaces the maps instead of merging into them. "Version" goes back to the saved 21804, and
// "unsaved", which is not in the file, falls back to the given default.
TEST_F(GamePrefsTest, UnsavedChangesAreGoneAfterReload) {
    GamePrefs::SetInt("Version", 21804);
    ASSERT_TRUE(GamePrefs::Save());
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Save gamePrefs path:" + File().string()));

    GamePrefs::SetInt("Version", 21900);
    GamePrefs::SetInt("unsaved", 1);
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 21900);
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 21804);
    EXPECT_EQ(GamePrefs::GetInt("unsaved", -1), -1);
}

// The missing "IntPrefs" key must empty the integer map. Without that, the 21804 set just before
// would survive a load from a file that does not hold it.
TEST_F(GamePrefsTest, FileWithOnlyStringsLoadsEmptyIntegers) {
    GamePrefs::SetInt("Version", 21804);
    WriteFile(File(), R"({"StrPrefs": {"lang": "fr"}})");
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 0);
    EXPECT_EQ(GamePrefs::GetString("lang", ""), "fr");
}

TEST_F(GamePrefsTest, SameKeyInBothMapsIsIndependent) {
    GamePrefs::SetInt("k", 7);
    GamePrefs::SetString("k", "seven");
    ASSERT_TRUE(GamePrefs::Save());
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("k", 0), 7);
    EXPECT_EQ(GamePrefs::GetString("k", ""), "seven");
}

// Compares the text byte for byte: two spaces of indent, no newline at the end, both maps present
// even when empty, and "ë" kept as UTF-8 while quotes are escaped.
TEST_F(GamePrefsTest, SavedFileLayout) {
    ASSERT_TRUE(GamePrefs::Save());
    EXPECT_EQ(ReadFile(File()), "{\n  \"IntPrefs\": {},\n  \"StrPrefs\": {}\n}");

    GamePrefs::SetString("name", "Zoë \"Z\"");
    GamePrefs::SetInt("Version", 21804);
    GamePrefs::SetInt("low", -2147483648);
    ASSERT_TRUE(GamePrefs::Save());
    EXPECT_EQ(ReadFile(File()),
              "{\n"
              "  \"IntPrefs\": {\n"
              "    \"Version\": 21804,\n"
              "    \"low\": -2147483648\n"
              "  },\n"
              "  \"StrPrefs\": {\n"
              "    \"name\": \"Zoë \\\"Z\\\"\"\n"
              "  }\n"
              "}");
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(GamePrefsTest, StringThatIsNotUtf8IsSavedWithReplacementCharacter) {
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one. The lone FF byte is not valid UTF-8 and comes back as the three bytes of U+FFFD.
    GamePrefs::SetString("bad",
                         "a\xFF"
                         "b");
    ASSERT_TRUE(GamePrefs::Save());
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetString("bad", ""),
              "a\xEF\xBF\xBD"
              "b");
}

// A file with one bad entry is rejected whole. It is moved under the first aside name with its
// text unchanged, the maps are emptied and an error names the new place. 3e9 is a whole number,
// but it is rejected for lying above the int32_t range.
TEST_F(GamePrefsTest, CorruptFileIsSetAsideAndMapsStartEmpty) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", R"({"IntPrefs": {"Version": 21804})"},
        {"empty file", ""},
        {"fraction", R"({"IntPrefs": {"Version": 1.5}})"},
        {"whole number above int32", R"({"IntPrefs": {"Version": 3e9}})"},
        {"number under StrPrefs", R"({"StrPrefs": {"lang": 5}})"},
        {"above int32", R"({"IntPrefs": {"Version": 2147483648}})"},
        {"below int32", R"({"IntPrefs": {"Version": -2147483649}})"},
        {"string under IntPrefs", R"({"IntPrefs": {"Version": "21804"}})"},
        {"map not an object", R"({"IntPrefs": [1, 2]})"},
        {"null map", R"({"StrPrefs": null})"},
        {"not an object", "[1, 2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        // Removing the last case's file lets each case be set aside under number 1 again.
        fs::remove(Aside(1));
        GamePrefs::SetInt("kept", 1);
        GamePrefs::SetString("kept", "x");
        WriteFile(File(), c.text);

        GamePrefs::Load();

        EXPECT_EQ(GamePrefs::GetInt("kept", 0), 0);
        EXPECT_EQ(GamePrefs::GetString("kept", ""), "");
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(ReadFile(Aside(1)), c.text);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "kept as " + Aside(1).string()));
    }
}

// Numbers go on rising and are not reused. After seven bad loads, 1 and 2 have been deleted and 3
// to 7 remain, each with its own text.
TEST_F(GamePrefsTest, EveryCorruptFileIsKeptUpToTheNewestFive) {
    for (int i = 1; i <= 7; ++i) {
        WriteFile(File(), "corrupt " + std::to_string(i));
        GamePrefs::Load();
    }
    EXPECT_EQ(AsideCount(), 5);
    EXPECT_FALSE(fs::exists(Aside(2)));
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(ReadFile(Aside(i)), "corrupt " + std::to_string(i));
}

TEST_F(GamePrefsTest, WholeNumbersWrittenWithAFractionPartAreIntegers) {
    WriteFile(File(), R"({"IntPrefs": {"Version": 1.0, "big": 2.1e4, "low": -2147483648.0}})");
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 1);
    EXPECT_EQ(GamePrefs::GetInt("big", 0), 21000);
    EXPECT_EQ(GamePrefs::GetInt("low", 0), -2147483648);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(AsideCount(), 0);
}

// A document that is just null leaves the file and the maps alone, unlike a null under "StrPrefs",
// which counts as corrupt.
TEST_F(GamePrefsTest, NullTextKeepsTheMaps) {
    GamePrefs::SetInt("Version", 21804);
    WriteFile(File(), " null \n");
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 21804);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

// The three bytes EF BB BF are not JSON, so they have to be dropped before parsing or the file
// would be set aside.
TEST_F(GamePrefsTest, ByteOrderMarkIsSkipped) {
    WriteFile(File(), "\xEF\xBB\xBF{\"IntPrefs\": {\"Version\": 3}}");
    GamePrefs::Load();
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 3);
    EXPECT_EQ(AsideCount(), 0);
}

TEST_F(GamePrefsTest, SaveFailureIsLoggedAndReturnsFalse) {
    // A directory under the file's name makes the save fail for any user, where file permissions
    // would not stop root.
    fs::create_directory(File());
    GamePrefs::SetInt("Version", 21804);
    EXPECT_FALSE(GamePrefs::Save());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "GamePrefs Save Exception : "));
    EXPECT_EQ(GamePrefs::GetInt("Version", 0), 21804);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(Temp()));
}

// A write cut off midway (here by the file size limit, as a full disk would) leaves the old
// file whole under its name.
TEST_F(GamePrefsTest, WriteCutOffMidwayLeavesTheOldFile) {
    GamePrefs::SetInt("Version", 21804);
    ASSERT_TRUE(GamePrefs::Save());
    const auto old = ReadFile(File());
    // These entries make the new text far longer than the old one, so the limit set below is sure
    // to cut the write short.
    for (int i = 0; i < 200; ++i)
        GamePrefs::SetString("key" + std::to_string(i), "value");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error that Save can report.
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered, because a process without privileges may raise it again up
    // to the hard limit.
    tiny.rlim_cur = old.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is held until the limit and the handler are back, so that a failure message
    // written to a file is not cut off as well.
    bool saved_ok = GamePrefs::Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "GamePrefs Save Exception : "));
    EXPECT_EQ(ReadFile(File()), old);
    EXPECT_FALSE(fs::exists(Temp()));
}

}  // namespace
