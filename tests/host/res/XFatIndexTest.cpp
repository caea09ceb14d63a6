/*
 * Checks the content index: the tables of packs, files and scenes, the fast index that maps an
 * asset key to the place it loads from, and the JSON text form of the whole. Adding a pack or a
 * file fills its table and the fast index, and Find answers from the latter. Parse turns text into
 * an XFatInfo or throws FormatError, and ToJson writes it back in a fixed order of fields. The
 * index is one object per process, so its tests clear it before and after.
 */
#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "host/res/XFatTestSupport.h"

namespace {

using namespace res_test;
using Location = XFat::Location;

class XFatIndexTest : public ::testing::Test {
  protected:
    void SetUp() override { fat.Clear(); }
    void TearDown() override { fat.Clear(); }
    XFat& fat = XFat::Instance();
};

struct Lookup {
    const char* key;
    std::optional<Location> location;  // none: the key is not in the fast index
    const char* bundle;
    const char* fullName;
};

// A pack member is found by its path without the extension, with case kept, and the record names
// its pack and full path. A loose file is found by its own name, and its full name adds the
// checksum: X with 123 gives "X.123". When two packs give the same key the one added later wins,
// so dup/item comes from late. The key shared/key goes to the pack early, although a file of that
// name was added before it.
TEST_F(XFatIndexTest, FastIndexGivesWhereEachKeyLoadsFrom) {
    fat.Add(MakeFile("X", Location::Streaming, 123));
    fat.Add(MakeFile("shared/key", Location::Data, 5));
    fat.Add(MakePack("P", Location::Data, {"ui/main.txt", "a/b.c.d", "a.b/c", "a/b."}));
    fat.Add(MakePack("R", Location::Resource, {"res/logo.png"}));
    fat.Add(MakePack("early", Location::Streaming, {"dup/item.png", "shared/key.txt"}));
    fat.Add(MakePack("late", Location::Streaming, {"dup/item.prefab"}));

    const Lookup cases[] = {
        {"ui/main", Location::Bundle, "P", "ui/main.txt"},
        {"ui/main.txt", std::nullopt, "", ""},
        {"UI/Main", std::nullopt, "", ""},
        {"a/b.c", Location::Bundle, "P", "a/b.c.d"},
        {"a.b/c", Location::Bundle, "P", "a.b/c"},
        {"a/b.", Location::Bundle, "P", "a/b."},
        {"res/logo", Location::Resource, "R", "res/logo.png"},
        {"X", Location::Streaming, "", "X.123"},
        {"dup/item", Location::Bundle, "late", "dup/item.prefab"},
        {"shared/key", Location::Bundle, "early", "shared/key.txt"},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.key);
        std::optional<XFat::AssetInfo> info = fat.Find(c.key);
        ASSERT_EQ(info.has_value(), c.location.has_value());
        // Both sides agree that the key is absent, so there is no record to compare.
        if (!info) continue;
        EXPECT_EQ(info->location, *c.location);
        EXPECT_EQ(info->bundle, c.bundle);
        EXPECT_EQ(info->fullName, c.fullName);
    }
}

// Names are unique within one table, and a refused Add leaves the first entry as it was: alpha
// stays Streaming and Battle stays in zeta. The tables are separate, so the pack zeta is not found
// as a file, and names are matched with their case.
TEST_F(XFatIndexTest, TablesKeepInsertionOrderAndRefuseRepeatedNames) {
    for (const char* n : {"zeta", "alpha", "mid"})
        fat.Add(MakePack(n, Location::Streaming));
    fat.Add(MakeScene("Battle", "zeta"));
    std::vector<std::string> names;
    for (const auto& pack : fat.GetPacks())
        names.push_back(pack->name);
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_THROW(fat.Add(MakePack("alpha", Location::Data)), std::invalid_argument);
    EXPECT_THROW(fat.Add(MakeScene("Battle", "mid")), std::invalid_argument);
    EXPECT_EQ(fat.GetPack("alpha")->location, Location::Streaming);
    EXPECT_EQ(fat.GetScene("Battle")->bundle, "zeta");
    EXPECT_EQ(fat.GetScene("battle"), nullptr);
    EXPECT_EQ(fat.GetFile("zeta"), nullptr);
}

TEST_F(XFatIndexTest, AddAndRemoveOfAnEntryLeaveTheFastIndexAlone) {
    // The pointer type matters here. Through a pointer to the base Entry, Add picks the overload
    // that fills the table alone; with the pointer to Pack that MakePack gives, as used below, the
    // fast index is filled as well.
    std::shared_ptr<const XFat::Entry> pack = MakePack("P", Location::Data, {"ui/main.txt"});
    fat.Add(pack);
    EXPECT_NE(fat.GetPack("P"), nullptr);
    EXPECT_FALSE(fat.Find("ui/main"));

    fat.Clear();
    fat.Add(MakePack("P", Location::Data, {"ui/main.txt"}));
    fat.Add(MakeFile("F", Location::Data));
    fat.Remove(*fat.GetPack("P"));
    fat.Remove(*fat.GetFile("F"));
    EXPECT_EQ(fat.GetPack("P"), nullptr);
    EXPECT_EQ(fat.GetFile("F"), nullptr);
    // The records of removed entries stay valid: the entries are kept until Clear.
    ASSERT_TRUE(fat.Find("ui/main"));
    EXPECT_EQ(fat.Find("ui/main")->bundle, "P");
    EXPECT_EQ(fat.Find("F")->fullName, "F.1");
    // Removal has freed the name, so a second P is accepted where a repeated name would throw, and
    // the table holds just the new one.
    fat.Add(MakePack("P", Location::Streaming, {"other.txt"}));
    EXPECT_EQ(fat.GetPacks().size(), 1u);
}

// Fixes the exact text: fields special to a kind come first, then the common ones, and enums are
// written as numbers, here 2 for Streaming, 1 for Data and 1 for InScene. The checksums 4294967295
// and 2147483648 do not fit a signed 32-bit number, so they show that checksums are handled as
// unsigned.
TEST(XFatInfoTest, WritesTheFileFormatAndReadsItBack) {
    XFat::XFatInfo info;
    auto pack = MakePack("ui", Location::Streaming, {"ui/main.txt", "ui/\"q\".png"}, 4294967295u);
    pack->dependencies = {"common"};
    pack->cacheType = XFat::CacheType::InScene;
    pack->size = 77;
    info.packs.push_back(pack);
    info.files.push_back(MakeFile("abc", Location::Data, 2147483648u));
    auto scene = MakeScene("Battle", "ui");
    scene->location = Location::Streaming;
    info.scenes.push_back(scene);

    std::string text = info.ToJson();
    EXPECT_EQ(text,
              R"({"packs":[{"files":["ui/main.txt","ui/\"q\".png"],"dependencies":["common"],)"
              R"("checksum":4294967295,"name":"ui","location":2,"cacheType":1,"compressionType":0,)"
              R"("size":77}],"files":[{"checksum":2147483648,"name":"abc","location":1,)"
              R"("cacheType":0,"compressionType":0,"size":0}],"scenes":[{"bundle":"ui",)"
              R"("checksum":0,"name":"Battle","location":2,"cacheType":0,"compressionType":0,)"
              R"("size":0}]})");

    // The indented form must read back to the same entries, which is checked by writing them out
    // again in the compact form.
    for (bool pretty : {false, true}) {
        std::optional<XFat::XFatInfo> back = XFat::XFatInfo::Parse(info.ToJson(pretty));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ToJson(), text);
        EXPECT_EQ(back->packs[0]->checksum, 4294967295u);
        EXPECT_EQ(back->packs[0]->files[1], "ui/\"q\".png");
    }
    // Entries sit two levels deep at four spaces a level, hence the eight spaces.
    EXPECT_NE(info.ToJson(true).find("\n        {"), std::string::npos);
}

// Entries read from text share one block of storage: each must stay whole after the index and
// the other entries are gone, and a copy must own its lists.
TEST(XFatInfoTest, ReadEntriesOutliveTheirIndexAndCopiesOwnTheirLists) {
    std::shared_ptr<const XFat::Pack> kept;
    {
        auto info = XFat::XFatInfo::Parse(
            R"({"packs":[{"name":"a","files":["x.txt"]},{"name":"b","files":["ui/main.txt",)"
            R"("ui/logo.png"],"dependencies":["a"]}]})");
        ASSERT_TRUE(info);
        kept = info->packs[1];
    }
    // Each step from here drops the previous owner: the entry read from text goes after it is
    // copied, and the copy goes after it is moved from. The names checked at the end can therefore
    // rest on nothing but the moved object's own storage.
    auto copy = std::make_shared<XFat::Pack>(*kept);
    kept.reset();
    XFat::Pack moved = std::move(*copy);
    copy.reset();
    EXPECT_EQ(moved.name, "b");
    EXPECT_EQ(moved.files, (host::NameList{"ui/main.txt", "ui/logo.png"}));
    EXPECT_EQ(moved.dependencies, (host::NameList{"a"}));
}

TEST(XFatInfoTest, ReadsLenientlyWhereTheFormatAllows) {
    // The text null is a valid answer meaning no index: Parse returns an empty optional and does
    // not throw. A byte order mark and blanks around it change nothing.
    EXPECT_FALSE(XFat::XFatInfo::Parse("null"));
    EXPECT_FALSE(XFat::XFatInfo::Parse("\xEF\xBB\xBF null "));

    // Unknown keys are skipped at any depth, and a key counts as known only for the kinds that
    // have it: bundle in a pack and files in a file entry are passed over whatever their type. A
    // checksum of -0 reads as 0, the location 7 is kept as it stands, and a pack and a file may
    // both be called p.
    auto info = XFat::XFatInfo::Parse(
        "\xEF\xBB\xBF{\"extra\":{\"deep\":[[[{\"x\":[1,2.5e3,true,null,\"s\"]}]]]},\"scenes\":[],"
        "\"packs\":[{\"type\":3,\"name\":\"p\",\"location\":7,\"checksum\":-0,\"bundle\":5},"
        "{\"name\":\"q\",\"files\":[\"a\\u00e9\\ud83d\\ude00\",\"x\\u0000y\"]}],"
        "\"files\":[{\"name\":\"p\",\"files\":\"ignored\"}]}");
    ASSERT_TRUE(info);
    ASSERT_EQ(info->packs.size(), 2u);
    EXPECT_EQ(info->packs[0]->Type(), XFat::EntryType::Pack);
    EXPECT_EQ(static_cast<int>(info->packs[0]->location), 7);
    EXPECT_EQ(info->packs[0]->checksum, 0u);
    EXPECT_TRUE(info->packs[0]->files.empty());
    EXPECT_EQ(info->packs[1]->files[0], "a\xC3\xA9\xF0\x9F\x98\x80");
    // The length is given because a zero byte would otherwise end the literal early. Such a byte
    // is allowed in a member path but refused in an entry's name.
    EXPECT_EQ(info->packs[1]->files[1], std::string_view("x\0y", 3));
    EXPECT_EQ(info->files.size(), 1u);
    EXPECT_TRUE(info->scenes.empty());

    auto bare = XFat::XFatInfo::Parse("{}");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->packs.empty() && bare->files.empty() && bare->scenes.empty());
}

// Keys are matched where the writer puts them first; any other order, keys that only look like
// them and escaped spellings must read the same.
TEST(XFatInfoTest, FieldsAreReadInAnyOrderAndOnlyUnderTheirExactKeys) {
    auto info = XFat::XFatInfo::Parse(
        R"({"packs":[{"size":5,"names":"x","checksum":7,"nam":1,"name":"p","files":["a.b"],)"
        R"("location":2,"sizes":9,"dependencies":["q"],"compressionTyp":1,"cacheType":1,)"
        R"("compressionType":1},{"n\u0061me":"q","checksum":1,"file":["x"]}],)"
        R"("scenes":[{"name":"S","bundle":"p"}],"files":[{"checksum":3,"name":"f","size":4}]})");
    ASSERT_TRUE(info);
    const XFat::Pack& p = *info->packs[0];
    EXPECT_EQ(p.name, "p");
    EXPECT_EQ(p.checksum, 7u);
    EXPECT_EQ(p.size, 5u);
    EXPECT_EQ(p.location, Location::Streaming);
    EXPECT_EQ(p.cacheType, XFat::CacheType::InScene);
    EXPECT_EQ(p.compressionType, XFat::CompressionType::Zip);
    EXPECT_EQ(p.files, (host::NameList{"a.b"}));
    EXPECT_EQ(p.dependencies, (host::NameList{"q"}));
    EXPECT_EQ(info->packs[1]->name, "q");
    EXPECT_TRUE(info->packs[1]->files.empty());
    EXPECT_EQ(info->scenes[0]->bundle, "p");
    EXPECT_EQ(info->files[0]->checksum, 3u);
    EXPECT_EQ(info->files[0]->size, 4u);
}

struct Hostile {
    const char* label;
    std::string text;
};

// Wraps the given fields as the one pack of an otherwise complete index, so that a refusal comes
// from those fields.
std::string OnePack(std::string_view fields) {
    return "{\"packs\":[{" + std::string(fields) + "}],\"files\":[],\"scenes\":[]}";
}

// An entry name ends up in a file name under a base folder, so it must not be empty, be a dot or
// two dots, or hold a slash, a backslash or a control character. Numbers must be plain integers
// within 32 bits, which rules out 1e3 even though its value is whole. A known key may be left out
// but may not be null. Bytes must be valid UTF-8: C0 AF is an overlong slash and ED A0 80 encodes
// a surrogate.
TEST(XFatInfoTest, RefusesTextThatIsNotASafeIndex) {
    const Hostile cases[] = {
        {"empty text", ""},
        {"not JSON", "fat"},
        {"truncated", "{\"packs\":[{\"name\":\"a\""},
        {"trailing text", "{} {}"},
        {"bracket mismatch", "{\"packs\":[}"},
        {"top-level array", "[]"},
        {"top-level string", "\"fat\""},
        {"null then text", "null x"},
        {"empty name", OnePack(R"("name":"")")},
        {"missing name", OnePack(R"("checksum":1)")},
        {"dot name", OnePack(R"("name":".")")},
        {"dot-dot name", OnePack(R"("name":"..")")},
        {"slash in name", OnePack(R"("name":"../x")")},
        {"backslash in name", OnePack(R"("name":"a\\b")")},
        {"NUL in name", OnePack(R"("name":"a\u0000b")")},
        {"newline in name", OnePack(R"("name":"a\nb")")},
        {"DEL in name", OnePack(R"("name":"a\u007f")")},
        {"C1 control in name", OnePack(R"("name":"a\u0085")")},
        {"unsafe file name", R"({"files":[{"name":"x/y"}]})"},
        {"unsafe scene name", R"({"scenes":[{"name":"..","bundle":"p"}]})"},
        {"raw control character", OnePack("\"name\":\"a\tb\"")},
        {"invalid UTF-8", OnePack("\"name\":\"a\xC0\xAF\"")},
        {"UTF-8 surrogate", OnePack("\"name\":\"a\xED\xA0\x80\"")},
        {"lone surrogate escape", OnePack(R"("name":"a\ud800")")},
        {"bad escape", OnePack(R"("name":"a\x")")},
        {"duplicate pack", R"({"packs":[{"name":"a"},{"name":"a"}]})"},
        {"duplicate file", R"({"files":[{"name":"a"},{"name":"b"},{"name":"a"}]})"},
        {"duplicate scene", R"({"scenes":[{"name":"S"},{"name":"S"}]})"},
        {"checksum past 32 bits", OnePack(R"("name":"a","checksum":4294967296)")},
        {"huge checksum", OnePack(R"("name":"a","checksum":123456789012345678901234567890)")},
        {"negative checksum", OnePack(R"("name":"a","checksum":-1)")},
        {"fractional size", OnePack(R"("name":"a","size":1.5)")},
        {"exponent size", OnePack(R"("name":"a","size":1e3)")},
        {"null checksum", OnePack(R"("name":"a","checksum":null)")},
        {"string checksum", OnePack(R"("name":"a","checksum":"12")")},
        {"location past 32 bits", OnePack(R"("name":"a","location":2147483648)")},
        {"null name", OnePack(R"("name":null)")},
        {"numeric name", OnePack(R"("name":5)")},
        {"files not an array", OnePack(R"("name":"a","files":"x")")},
        {"files of numbers", OnePack(R"("name":"a","files":[1])")},
        {"null files", OnePack(R"("name":"a","files":null)")},
        {"null dependencies", OnePack(R"("name":"a","dependencies":null)")},
        {"packs an object", R"({"packs":{}})"},
        {"packs null", R"({"packs":null})"},
        {"entry not an object", R"({"packs":[1]})"},
        {"entry null", R"({"files":[null]})"},
        {"leading zero", OnePack(R"("name":"a","size":01)")},
        {"unknown key bad JSON", R"({"x":[1,}]})"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(XFat::XFatInfo::Parse(c.text), XFat::FormatError);
    }
}

// The message gives the path to the faulty value, counting from zero, so packs[1].checksum is the
// second pack's. If Parse does not throw, FAIL ends the test.
TEST(XFatInfoTest, ErrorsSayWhereTheTextWentWrong) {
    try {
        XFat::XFatInfo::Parse(R"({"packs":[{"name":"a"},{"name":"b","checksum":-5}]})");
        FAIL();
    } catch (const XFat::FormatError& e) {
        EXPECT_STREQ(e.what(),
                     "index text is not an index: packs[1].checksum: number out of the unsigned "
                     "32-bit range");
    }
    try {
        XFat::XFatInfo::Parse(R"({"files":[{"name":"a\u0001"}]})");
        FAIL();
    } catch (const XFat::FormatError& e) {
        // The refused name is shown in its escaped form, so the control character itself does not
        // reach the message.
        EXPECT_STREQ(e.what(),
                     R"(index text is not an index: files[0].name: unsafe name "a\u0001")");
    }
}

// Damaged variants of a sound index: wherever the JSON library rejects the text, so does the
// index reader; where the library accepts it, the reader may only object to the shape.
TEST(XFatInfoTest, AgreesWithTheJsonLibraryOnWhatIsJson) {
    const std::string sound =
        R"({"packs":[{"files":["ui/a.txt","b\u00e9"],"dependencies":["c"],"checksum":42,)"
        R"("name":"ui","location":2,"cacheType":1,"compressionType":0,"size":9}],)"
        R"("files":[{"checksum":1,"name":"f","location":1,"extra":[{"k":null},true,-1.5e-3]}],)"
        R"("scenes":[{"bundle":"ui","name":"S"}]})";
    // The undamaged text must pass, or the rounds below would say nothing about the edits.
    ASSERT_TRUE(XFat::XFatInfo::Parse(sound));
    // Made of characters that matter to JSON (brackets, quotes, digits, letters of escapes and
    // keywords) plus a control byte and bytes from 0x80 up, so that edits often hit the edges of
    // the grammar.
    const std::string alphabet = "{}[]\",:0123456789-+.eE\\u tfnrl\x01\x80\xC3\xA9\xFF";
    // A fixed seed, with values taken straight from the generator, repeats the same 5000 texts on
    // each run, so a failure can be reproduced.
    std::mt19937 random(20240101);
    for (int round = 0; round < 5000; ++round) {
        std::string text = sound;
        int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // The position may be one past the last byte. An insertion there appends, while
            // erasing and replacing have no byte to work on and leave the text as it is.
            size_t at = random() % (text.size() + 1);
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text.insert(text.begin() + static_cast<ptrdiff_t>(at), c);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = c;
            }
        }
        bool json = nlohmann::json::accept(text);
        try {
            XFat::XFatInfo::Parse(text);
            EXPECT_TRUE(json) << "accepted text that is not JSON: " << text;
        } catch (const XFat::FormatError& e) {
            // The start of the message divides the two kinds of refusal. Text that breaks the JSON
            // grammar must be reported as not JSON, and text that the library accepts must be
            // refused for its shape alone, so the two flags have to match in each caught case.
            bool notJson = std::string_view(e.what()).starts_with("index text is not JSON");
            EXPECT_EQ(notJson, !json) << e.what() << "\n" << text;
        }
    }
}

TEST(XFatTest, PlatformFoldersAndLocalUrls) {
    using engine::RuntimePlatform;
    EXPECT_EQ(XFat::GetPlatformFolder(RuntimePlatform::Android), "android");
    EXPECT_EQ(XFat::GetPlatformFolder(RuntimePlatform::IPhonePlayer), "ios");
    EXPECT_EQ(XFat::GetPlatformFolder(RuntimePlatform::OSXPlayer), "osx");
    EXPECT_EQ(XFat::GetPlatformFolder(RuntimePlatform::WindowsPlayer), "windows");
    EXPECT_EQ(XFat::GetPlatformFolder(RuntimePlatform::WindowsEditor), std::nullopt);
    EXPECT_EQ(XFat::GetPlatformFolder(RuntimePlatform::Other), std::nullopt);

    // The platform is shared state that the paths depend on, so it is set before each group of
    // checks. The editor has no platform folder, and its output path ends at build/bundle/, the 13
    // characters compared below; Android adds its own folder.
    engine::Application::SetPlatform(RuntimePlatform::WindowsEditor);
    // The address has three slashes either way: a drive path gets one added, while /data/x already
    // brings its own.
    EXPECT_EQ(XFat::GetLocalFileUrl("C:/x"), "file:///C:/x");
    EXPECT_EQ(XFat::resOutputPath().substr(XFat::resOutputPath().size() - 13), "build/bundle/");
    engine::Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(XFat::GetLocalFileUrl("/data/x"), "file:///data/x");
    EXPECT_TRUE(XFat::fatOutputPath().ends_with("build/bundle/android/fat"));
    EXPECT_TRUE(XFat::updateRenameResOutputPath().ends_with("build/update/android"));
}

// The cut is made at the last dot after the last slash, so x.y.z loses just .z and the dots in
// v2.final stay. A dot at the very end is no extension and is kept, as in "a.", but a leading dot
// does count, which leaves nothing of ".hidden".
TEST(XFatTest, StripExtensionLooksOnlyAtTheLastComponent) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"a.b", "a"},
        {".hidden", ""},
        {"a.", "a."},
        {"a/b", "a/b"},
        {"ui/panel_00001/item_02.prefab", "ui/panel_00001/item_02"},
        {"name.with_a_long_extension", "name"},
        {"levels.v2/background_music", "levels.v2/background_music"},
        {"levels/v2.final/background_music", "levels/v2.final/background_music"},
        {"a_long_folder_name/x.y.z", "a_long_folder_name/x.y"},
        {"no_dot_or_slash_in_a_long_key", "no_dot_or_slash_in_a_long_key"},
    };
    for (const auto& [path, key] : cases)
        EXPECT_EQ(XFat::StripExtension(path), key) << path;
}

TEST(XFatTest, RetentionClassFromThePackBuildingLists) {
    const std::vector<std::string> inScene = {"ui"};
    const std::vector<std::string> allTime = {"ui", "common"};
    auto ui = MakePack("ui", Location::Streaming);
    auto common = MakePack("common", Location::Streaming);
    auto other = MakePack("other", Location::Streaming);
    // A class other than the one wanted from the lists is set beforehand, to show that a pack
    // named in neither list keeps what it had. The pack ui is in both lists and ends as InScene,
    // so that list goes first.
    other->cacheType = XFat::CacheType::AllTime;
    for (auto* pack : {ui.get(), common.get(), other.get()}) {
        XFat::SetupBundleCacheType(*pack, inScene, allTime);
    }
    EXPECT_EQ(ui->cacheType, XFat::CacheType::InScene);
    EXPECT_EQ(common->cacheType, XFat::CacheType::AllTime);
    EXPECT_EQ(other->cacheType, XFat::CacheType::AllTime);
}

}  // namespace
