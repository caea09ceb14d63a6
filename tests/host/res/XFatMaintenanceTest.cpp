#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "fixtures/FixtureTree.h"
#include "host/res/XFatTestSupport.h"
#include "host/util/GUtility.h"
#include "support/TempFolder.h"
#include "tools/fatpack/Fatpack.h"

namespace {

namespace fs = std::filesystem;
using namespace res_test;
using Location = XFat::Location;
using fixtures::ReadFile;
using fixtures::WriteFile;

class XFatMaintenanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetFolders(temp / "app", temp / "data");
        fs::create_directories(temp / "data");
        fatpack::Options options;
        options.manifest = fixtures::Tree("basic") / "fatpack.json";
        options.out = temp / "app/packaged";
        packaged = fatpack::Build(options);
        // A previous test may have ended with isExternal true on the shared instance, so the flag
        // is reset along with the tables.
        fat.Clear();
        fat.isExternal = false;
    }
    void TearDown() override { fat.Clear(); }

    fs::path Persistent() const { return temp / "data/fat"; }
    // Takes a file name already joined to its checksum, such as P.42 in bundle or F.7 in files.
    fs::path Downloaded(std::string_view folder, std::string_view file) const {
        return temp / "data" / folder / file;
    }
    // The one-byte content has no relation to the checksum in the name, so tests using it rest on
    // names and existence, not on content.
    void Touch(const fs::path& path) const { WriteFile(path, "x"); }

    support::TempFolder temp;
    XFat& fat = XFat::Instance();
    // What the builder returned, kept apart from the loaded tables so it can serve as the expected
    // value for diffs and saved text.
    XFat::XFatInfo packaged;
};

XFat::XFatInfo OnePackIndex(std::string name, Location location, uint32_t checksum) {
    XFat::XFatInfo info;
    info.packs.push_back(MakePack(std::move(name), location, {"only/member.txt"}, checksum));
    return info;
}

TEST_F(XFatMaintenanceTest, StartUpReadsThePackagedIndexWhateverThePersistentFolderHolds) {
    WriteFile(Persistent(), OnePackIndex("downloaded", Location::Data, 9).ToJson());

    fat.Initialize(false);
    EXPECT_FALSE(fat.isExternal);
    EXPECT_NE(fat.GetPack("ui"), nullptr);
    EXPECT_EQ(fat.GetPack("downloaded"), nullptr);

    engine::LogCapture log;
    fat.Initialize(true);
    EXPECT_TRUE(fat.isExternal);
    // The persistent index replaces the packaged one rather than adding to it, so a packaged pack
    // such as ui is no longer found.
    EXPECT_EQ(fat.GetPack("ui"), nullptr);
    EXPECT_NE(fat.GetPack("downloaded"), nullptr);
    EXPECT_TRUE(log.Contains("...Load Fat in ext path: " + Persistent().string() + "..."));
}

TEST_F(XFatMaintenanceTest, PackagedIndexLocatesScriptsMembersAndScenes) {
    fat.Initialize(false);
    // Scripts are looked up by the MD5 of their name, while the bundle member further down is
    // looked up by its plain path.
    std::optional<XFat::AssetInfo> script = fat.Find(host::GUtility::Md5Sum("auto_update"));
    ASSERT_TRUE(script);
    EXPECT_EQ(script->location, Location::Streaming);
    // The stored bytes equal the source script, and the checksum in the index equals one computed
    // from the stored file.
    fs::path stored = temp / "app/packaged/files" / script->fullName;
    EXPECT_EQ(ReadFile(stored), ReadFile(fixtures::Tree("basic") / "scripts/auto_update.lua"));
    EXPECT_EQ(host::GUtility::ComputeFileChecksum(stored),
              fat.GetFile(host::GUtility::Md5Sum("auto_update"))->checksum);
    EXPECT_TRUE(fat.Find(host::GUtility::Md5Sum("ui+menu")));

    std::optional<XFat::AssetInfo> member = fat.Find("ui/main");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->location, Location::Bundle);
    EXPECT_EQ(member->bundle, "ui");
    EXPECT_TRUE(fs::exists(temp / "app/packaged/bundle" / XFat::StoredName(*fat.GetPack("ui"))));
    EXPECT_EQ(fat.Find("builtin/logo")->location, Location::Resource);
    EXPECT_EQ(fat.GetScene("Battle")->bundle, "battle");
}

TEST_F(XFatMaintenanceTest, DamagedPersistentIndexIsDeletedAndThePackagedOneServes) {
    // The cases run from text that does not parse to valid JSON that is refused as an index: an
    // array at the root, a name used twice, and a name whose ../ parts would lead out of the asset
    // folder.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"byte-order mark only", "\xEF\xBB\xBF"},
        {"not JSON", "{\"packs\":["},
        {"not an index", "[1,2]"},
        {"name twice", R"({"files":[{"name":"a"},{"name":"a"}]})"},
        {"unsafe name", R"({"packs":[{"name":"../../x"}]})"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        // Written anew in each round, because the previous Initialize deleted the file.
        WriteFile(Persistent(), text);
        engine::LogCapture log;
        fat.Initialize(true);
        EXPECT_TRUE(
            log.Contains("...ext Fat damaged, delete now: " + Persistent().string() + "..."));
        EXPECT_FALSE(fs::exists(Persistent()));
        EXPECT_FALSE(fat.isExternal);
        EXPECT_NE(fat.GetPack("ui"), nullptr);
        EXPECT_TRUE(fat.Verify());
    }
}

TEST_F(XFatMaintenanceTest, MissingOrBrokenIndexLeavesEmptyTablesWithoutThrowing) {
    fs::path packagedFat = temp / "app/packaged/fat";
    fs::remove(packagedFat);
    {
        // A missing packaged index is logged at Info level, while an unreadable one below is an
        // Error; either way the pack table ends up empty.
        engine::LogCapture log;
        fat.Initialize(false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "...Manifest not exist..."));
        EXPECT_TRUE(fat.GetPacks().empty());
    }
    // The first text is valid JSON with no index in it, the second is cut short; both give the
    // same error.
    for (const char* text : {"null", "{\"packs\":"}) {
        SCOPED_TRACE(text);
        WriteFile(packagedFat, text);
        engine::LogCapture log;
        EXPECT_NO_THROW(fat.Initialize(false));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "...Parse FAT info failed..."));
        EXPECT_TRUE(fat.GetPacks().empty());
    }
    // A persistent null is an index with nothing in it, not damage.
    WriteFile(Persistent(), "null");
    // The packaged file still holds the cut-off text here. That isExternal is true and the
    // persistent file survives shows that no fallback took place.
    engine::LogCapture log;
    fat.Initialize(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "...Parse FAT info failed..."));
    EXPECT_TRUE(fat.isExternal);
    EXPECT_TRUE(fs::exists(Persistent()));
}

TEST_F(XFatMaintenanceTest, VerifyLooksForTheDownloadedFilesOfDataEntries) {
    // P and F are Data entries and need P.42 and F.7 on disk. S is a Streaming entry whose file is
    // absent throughout, yet the check passes once the other two exist.
    XFat::XFatInfo info = OnePackIndex("P", Location::Data, 42);
    info.packs.push_back(MakePack("S", Location::Streaming, {}, 5));
    info.files.push_back(MakeFile("F", Location::Data, 7));
    WriteFile(Persistent(), info.ToJson());

    fat.Initialize(false);
    EXPECT_TRUE(fat.Verify());
    fat.Initialize(true);
    EXPECT_FALSE(fat.Verify());
    Touch(Downloaded("bundle", "P.42"));
    EXPECT_FALSE(fat.Verify());
    Touch(Downloaded("files", "F.7"));
    EXPECT_TRUE(fat.Verify());
    fs::remove(Downloaded("bundle", "P.42"));
    // The right name with another checksum does not count: P.41 cannot stand in for P.42.
    Touch(Downloaded("bundle", "P.41"));
    EXPECT_FALSE(fat.Verify());
}

TEST_F(XFatMaintenanceTest, DiffListsNewAndChangedEntriesPacksThenFilesThenScenes) {
    fat.Initialize(false);
    EXPECT_TRUE(fat.GenerateFatDiff(packaged).empty());

    XFat::XFatInfo remote = packaged;
    // Copying an XFatInfo copies pointers, so remote shares its entries with packaged. An entry is
    // therefore cloned, edited and swapped in, as an edit in place would change packaged too.
    auto changed = [](const auto& entry, auto edit) {
        auto copy = std::make_shared<std::remove_cvref_t<decltype(*entry)>>(*entry);
        edit(*copy);
        return copy;
    };
    // Returns an iterator so the caller can replace the pointer in the list. The name must be
    // present, since the result is dereferenced unchecked.
    auto named = [](auto& list, std::string_view n) {
        return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->name == n; });
    };
    auto ui = named(remote.packs, "ui");
    *ui = changed(*ui, [](XFat::Pack& p) { p.checksum += 1; });
    // Location, size and cache type change but the checksum does not, so common is absent from the
    // expected diffs.
    auto common = named(remote.packs, "common");
    *common = changed(*common, [](XFat::Pack& p) {
        p.location = Location::Data;
        p.size += 10;
        p.cacheType = XFat::CacheType::None;
    });
    // Inserting may invalidate iterators into packs, so the assignments through ui and common come
    // first. Being at the front, extra also leads the expected order.
    remote.packs.insert(remote.packs.begin(), MakePack("extra", Location::Streaming));
    // Flipping just the top bit makes sure the comparison covers the full 32 bits of the checksum.
    auto config = named(remote.files, "config");
    *config = changed(*config, [](XFat::File& f) { f.checksum ^= 0x80000000u; });
    // A different bundle is enough to make a scene count as changed.
    auto battle = named(remote.scenes, "Battle");
    *battle = changed(*battle, [](XFat::Scene& s) { s.bundle = "ui"; });
    remote.scenes.push_back(MakeScene("Menu", "ui"));

    std::deque<XFat::EntryDiff> diffs = fat.GenerateFatDiff(remote);
    // The last field tells whether a local entry exists: false for the additions extra and Menu,
    // true for the changed entries.
    std::vector<std::tuple<XFat::EntryType, std::string, bool>> seen;
    for (const auto& d : diffs)
        seen.emplace_back(d.type, d.remote->name, d.local != nullptr);
    using T = XFat::EntryType;
    EXPECT_EQ(seen, (std::vector<std::tuple<T, std::string, bool>>{{T::Pack, "extra", false},
                                                                   {T::Pack, "ui", true},
                                                                   {T::File, "config", true},
                                                                   {T::Scene, "Battle", true},
                                                                   {T::Scene, "Menu", false}}));
    // Index 1 is ui, after extra. Its local side must be the loaded entry itself, not an equal
    // copy.
    EXPECT_EQ(diffs[1].local, fat.GetPack("ui"));
    EXPECT_EQ(fat.GetPack("ui")->checksum + 1, diffs[1].remote->checksum);
}

TEST_F(XFatMaintenanceTest, ReplaceTakesLocationsFromTheDiskAndWritesThePersistentIndex) {
    // The locations given here are mostly wrong on purpose. B (checksum 5) and F (checksum 9) have
    // B.5 and F.9 on disk and become Data. A has checksum 1 but just A.2 on disk, and R has no
    // file, so both become Streaming.
    XFat::XFatInfo next;
    next.packs.push_back(MakePack("A", Location::Data, {"a.txt"}, 1));
    next.packs.push_back(MakePack("B", Location::Streaming, {"b.txt"}, 5));
    next.packs.push_back(MakePack("R", Location::Resource, {"r.txt"}, 0));
    next.files.push_back(MakeFile("F", Location::Resource, 9));
    auto scene = MakeScene("S", "B");
    // A scene keeps the location it came with, so this one is still Resource after the
    // replacement.
    scene->location = Location::Resource;
    next.scenes.push_back(scene);
    Touch(Downloaded("bundle", "B.5"));
    Touch(Downloaded("bundle", "A.2"));
    Touch(Downloaded("files", "F.9"));

    fat.Initialize(false);
    fat.RepleaceWith(next);
    EXPECT_EQ(fat.GetPack("A")->location, Location::Streaming);
    EXPECT_EQ(fat.GetPack("B")->location, Location::Data);
    EXPECT_EQ(fat.GetPack("R")->location, Location::Streaming);
    EXPECT_EQ(fat.GetFile("F")->location, Location::Data);
    EXPECT_EQ(fat.GetScene("S")->location, Location::Resource);
    EXPECT_EQ(fat.GetPack("ui"), nullptr);
    // Member b.txt is found without its extension, and its location is Bundle although pack B
    // itself is at Data.
    EXPECT_EQ(fat.Find("b")->location, Location::Bundle);
    // Writing the persistent file does not by itself mark the loaded index as external.
    EXPECT_FALSE(fat.isExternal);

    // The file holds the corrected locations, not those passed in: B, at index 1, came in as
    // Streaming.
    std::optional<XFat::XFatInfo> written = XFat::XFatInfo::Parse(ReadFile(Persistent()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->packs[1]->location, Location::Data);
    fat.Initialize(true);
    EXPECT_EQ(XFat::XFatInfo::Parse(ReadFile(Persistent()))->ToJson(), written->ToJson());
}

TEST_F(XFatMaintenanceTest, ReplaceWithAnUnsoundIndexKeepsTheLoadedOne) {
    fat.Initialize(false);
    // Two files share a name. The exception must leave tables and disk as they were, so the
    // packaged packs are still found and no persistent index appears.
    XFat::XFatInfo twice;
    twice.files = {MakeFile("same", Location::Data), MakeFile("same", Location::Data)};
    EXPECT_THROW(fat.RepleaceWith(twice), std::invalid_argument);
    EXPECT_NE(fat.GetPack("ui"), nullptr);
    EXPECT_TRUE(fat.Find("ui/main"));
    EXPECT_FALSE(fs::exists(Persistent()));
}

TEST_F(XFatMaintenanceTest, ClearUnuseAssetDeletesFilesTheIndexDoesNotNameInThatVersion) {
    XFat::XFatInfo info = OnePackIndex("P", Location::Data, 3);
    info.files.push_back(MakeFile("abc", Location::Data, 12));
    WriteFile(Persistent(), info.ToJson());
    fat.Initialize(true);
    // With abc at checksum 12, the files abc.13, abc.x, abc.12x and zzz.12 are deleted. The names
    // abc, without a suffix, and abc.12.temp, with one more, are left alone.
    for (const char* f : {"abc.12", "abc.13", "abc.x", "abc", "abc.12.temp", "zzz.12", "abc.12x"}) {
        Touch(Downloaded("files", f));
    }
    for (const char* f : {"P.3", "P.4", "Q.3"})
        Touch(Downloaded("bundle", f));
    // A directory is kept even when its name looks like an outdated pack, here P.9 against the
    // index's P.3.
    fs::create_directories(Downloaded("bundle", "P.9"));

    engine::LogCapture log;
    fat.ClearUnuseAsset();
    auto left = [&](std::string_view folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(temp / "data" / folder)) {
            names.insert(e.path().filename().string());
        }
        return names;
    };
    EXPECT_EQ(left("files"), (std::set<std::string>{"abc.12", "abc", "abc.12.temp"}));
    EXPECT_EQ(left("bundle"), (std::set<std::string>{"P.3", "P.9"}));
    EXPECT_TRUE(log.Contains("delete file:abc.13"));
    EXPECT_TRUE(log.Contains("delete bundle:Q.3"));
    // The line break matters: "delete file:abc.12x" is logged and would match a search for abc.12
    // without it.
    EXPECT_FALSE(log.Contains("delete file:abc.12\n"));
}

TEST_F(XFatMaintenanceTest, SaveWritesAtomicallyAndDeleteLocalAlwaysLogs) {
    fat.Initialize(false);
    fat.Save();
    EXPECT_EQ(ReadFile(Persistent()), packaged.ToJson());
    fs::path pretty = temp / "data/pretty/fat";
    fat.Save(pretty, temp / "ignored", true);
    // Parsing and writing again evens out the layout of the pretty form, so the content is
    // compared rather than the text.
    EXPECT_EQ(XFat::XFatInfo::Parse(ReadFile(pretty))->ToJson(), packaged.ToJson());
    for (const auto& e : fs::directory_iterator(temp / "data")) {
        EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
    }
    fat.Initialize(true);
    EXPECT_TRUE(fat.isExternal);
    EXPECT_EQ(ReadFile(Persistent()), packaged.ToJson());

    // In the second round the file is already gone and the path must still be logged. A new
    // capture per round keeps the first message from counting twice.
    for (bool present : {true, false}) {
        engine::LogCapture log;
        fat.DeleteLocal();
        EXPECT_FALSE(fs::exists(Persistent()));
        EXPECT_TRUE(log.Contains("[XFat.DeleteLocal] " + Persistent().string())) << present;
    }
}

}  // namespace
