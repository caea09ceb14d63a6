/*
 * Builds packages from small source trees and compares what lands on disk with the index, the
 * manifest and the expected messages. Many tests copy the "basic" fixture into a TempFolder,
 * change one thing and call fatpack::Build with options from Packaged; Contents takes snapshots by
 * which two outputs are compared byte for byte. Bad input must raise fatpack::Error with a message
 * that names the place. The command line is tested through RunCommand, which returns the exit
 * status and writes to the streams it is given.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/asset/ZipReader.h"
#include "fixtures/FixtureTree.h"
#include "host/util/GUtility.h"
#include "support/TempFolder.h"
#include "tools/fatpack/Command.h"
#include "tools/fatpack/Fatpack.h"
#include "tools/fatpack/PackArchive.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WriteFile;
using host::XFat;

// Remote and group keep their defaults, which puts fat, bundle and files directly under `out`.
fatpack::Options Packaged(fs::path manifest, fs::path out) {
    fatpack::Options options;
    options.manifest = std::move(manifest);
    options.out = std::move(out);
    return options;
}

// Every file below `root` by relative path, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root) {
    // The map sorts by path, so two snapshots compare equal whatever order the file system lists
    // them in. Folders are not recorded, so an empty one goes unnoticed.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[e.path().lexically_relative(root).string()] = ReadFile(e.path());
    }
    return files;
}

// Names come in the order of the archive's entries, so comparing the list also checks that order.
std::vector<std::string> ArchiveMembers(const fs::path& archive) {
    engine::ZipReader zip = engine::ZipReader::Open(archive);
    std::vector<std::string> names;
    for (uint64_t i = 0; i < zip.EntryCount(); ++i)
        names.emplace_back(zip.NameAt(i).value());
    return names;
}

TEST(FatpackTest, PackagedFolderHoldsTheIndexAndEveryStoredFileUnderItsChecksumName) {
    support::TempFolder temp;
    XFat::XFatInfo info =
        fatpack::Build(Packaged(fixtures::Tree("basic") / "fatpack.json", temp / "out"));
    // The index on disk must be the very text of the returned info, and it must parse again.
    EXPECT_EQ(ReadFile(temp / "out/fat"), info.ToJson());
    ASSERT_TRUE(XFat::XFatInfo::Parse(ReadFile(temp / "out/fat")));

    std::vector<std::string> packs;
    for (const auto& pack : info.packs) {
        packs.push_back(pack->name);
        EXPECT_EQ(pack->compressionType, XFat::CompressionType::None);
        // A pack without a bundle has checksum 0 and no stored file to look up.
        if (pack->NoBundle()) {
            EXPECT_EQ(pack->checksum, 0u);
            continue;
        }
        fs::path stored = temp / "out/bundle" / XFat::StoredName(*pack);
        ASSERT_TRUE(fs::exists(stored)) << stored;
        EXPECT_EQ(host::GUtility::ComputeFileChecksum(stored), pack->checksum);
        EXPECT_EQ(fs::file_size(stored), pack->size);
    }
    // The indexes used below rest on this order: 1 is "ui", 2 is "builtin" and 3 is "battle".
    EXPECT_EQ(packs, (std::vector<std::string>{"common", "ui", "builtin", "battle"}));
    // One of the four packs has no bundle, so three stored files are expected and a fourth would
    // be a stray.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "out/bundle"), fs::directory_iterator()),
              3);
    EXPECT_EQ(info.packs[1]->cacheType, XFat::CacheType::InScene);
    EXPECT_EQ(info.packs[2]->location, XFat::Location::Resource);
    // The archive holds icon.txt before main.txt, while the index further down lists main.txt
    // first. Archive names also carry the prefix "assets/resources/", which the index leaves out.
    EXPECT_EQ(
        ArchiveMembers(temp / "out/bundle" / XFat::StoredName(*info.packs[1])),
        (std::vector<std::string>{"assets/resources/ui/icon.txt", "assets/resources/ui/main.txt"}));
    // A scene document keeps its capital letters, although the same path is refused when it is
    // listed as a pack member.
    EXPECT_EQ(ArchiveMembers(temp / "out/bundle" / XFat::StoredName(*info.packs[3])),
              (std::vector<std::string>{"assets/resources/battle/Battle.scene"}));
    EXPECT_EQ(std::vector<std::string>(info.packs[1]->files.begin(), info.packs[1]->files.end()),
              (std::vector<std::string>{"ui/main.txt", "ui/icon.txt"}));

    // Scripts first, sorted by module path, then the loose files of the manifest.
    ASSERT_EQ(info.files.size(), 3u);
    // A script is listed under the MD5 of its module path, with "+" between folders:
    // scripts/ui/menu.lua becomes the sum of "ui+menu". Loose files keep their manifest name.
    EXPECT_EQ(info.files[0]->name, host::GUtility::Md5Sum("auto_update"));
    EXPECT_EQ(info.files[1]->name, host::GUtility::Md5Sum("ui+menu"));
    EXPECT_EQ(info.files[2]->name, "config");
    for (const auto& file : info.files) {
        fs::path stored = temp / "out/files" / XFat::StoredName(*file);
        EXPECT_EQ(host::GUtility::ComputeFileChecksum(stored), file->checksum);
    }
    ASSERT_EQ(info.scenes.size(), 1u);
    EXPECT_EQ(info.scenes[0]->bundle, "battle");
}

TEST(FatpackTest, SameInputGivesTheSameBytes) {
    support::TempFolder temp;
    fs::path tree = fixtures::CopyTree("basic", temp / "tree");
    fatpack::Build(Packaged(tree / "fatpack.json", temp / "first"));
    // Source times and build times must not reach the output.
    fs::last_write_time(tree / "ui/main.txt",
                        fs::file_time_type::clock::now() - std::chrono::hours(50));
    fatpack::Build(Packaged(tree / "fatpack.json", temp / "second"));
    auto first = Contents(temp / "first");
    // Seven files: the index, three bundles and three entries under files.
    EXPECT_EQ(first.size(), 7u);
    EXPECT_EQ(first, Contents(temp / "second"));

    WriteFile(tree / "ui/main.txt", "changed\n");
    // Builds over the first output, whose old state is still held in the snapshot `first`.
    XFat::XFatInfo changed = fatpack::Build(Packaged(tree / "fatpack.json", temp / "first"));
    EXPECT_NE(ReadFile(temp / "first/fat"), first.at("fat"));
    // The changed bundle gets a new checksum and so a new name. The count stays at seven only if
    // the old bundle is gone.
    EXPECT_EQ(Contents(temp / "first").size(), 7u);
    EXPECT_TRUE(fs::exists(temp / "first/bundle" / XFat::StoredName(*changed.packs[1])));
}

TEST(FatpackTest, RemoteTreeSitsInThePlatformFolderWithItsGroupIndex) {
    support::TempFolder temp;
    // Another platform's folder is already there and must come through untouched.
    fs::create_directories(temp / "server/ios");
    WriteFile(temp / "server/ios/fat", "{}");
    fatpack::Options options = Packaged(fixtures::Tree("basic") / "fatpack.json", temp / "server");
    options.remote = "android";
    options.group = 7;
    fatpack::Build(options);
    // The second build meets its own earlier output and must replace it without complaint.
    fatpack::Build(options);
    // The group index is a copy of fat with the group number as its suffix, here fat.7.
    EXPECT_EQ(ReadFile(temp / "server/android/fat.7"), ReadFile(temp / "server/android/fat"));
    EXPECT_TRUE(fs::is_directory(temp / "server/android/bundle"));
    EXPECT_TRUE(fs::is_directory(temp / "server/android/files"));
    EXPECT_EQ(ReadFile(temp / "server/ios/fat"), "{}");
    // Only ios and android may remain; a third entry would be a leftover of the build.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "server"), fs::directory_iterator()), 2);
}

struct BadManifest {
    const char* label;
    std::string manifest;
    std::vector<std::string> fragments;  // each must appear in the message
    std::string cacheInfo = {};          // written as "cache.json" beside the manifest
};

// `rest` goes in after the packs array and must bring its own comma: an empty `packs` with
// ,"files":[] gives {"packs":[],"files":[]}.
std::string Manifest(std::string_view packs, std::string_view rest = "") {
    return "{\"packs\":[" + std::string(packs) + "]" + std::string(rest) + "}";
}

TEST(FatpackTest, BadManifestsAreClearErrorsAndLeaveTheTargetAsItWas) {
    const BadManifest cases[] = {
        {"not JSON", "{\"packs\": [", {"fatpack.json", "not JSON"}},
        {"unknown top key",
         Manifest("", ",\"bundles\":[]"),
         {"fatpack.json", "unknown key \"bundles\""}},
        {"unknown pack key",
         Manifest(R"({"name":"ui","cachetype":"None"})"),
         {"packs[0]", "unknown key \"cachetype\""}},
        {"missing member",
         Manifest(R"({"name":"ui","members":["ui/none.txt"]})"),
         {"packs[0] \"ui\"", "member \"ui/none.txt\" does not exist"}},
        {"member outside the tree",
         Manifest(R"({"name":"ui","members":["../basic/ui/main.txt"]})"),
         {"member \"../basic/ui/main.txt\" is not a relative path"}},
        {"absolute member",
         Manifest(R"({"name":"ui","members":["/etc/hostname"]})"),
         {"is not a relative path"}},
        {"upper-case member",
         Manifest(R"({"name":"b","members":["battle/Battle.scene"]})"),
         {"member \"battle/Battle.scene\" has upper-case letters"}},
        {"member twice",
         Manifest(R"({"name":"ui","members":["ui/main.txt","ui/main.txt"]})"),
         {"listed twice"}},
        {"unknown dependency",
         Manifest(R"({"name":"ui","dependencies":["common"]})"),
         {"packs[0] \"ui\"", "dependency \"common\" is not a pack"}},
        {"dependency cycle",
         Manifest(R"({"name":"a","dependencies":["b"]},{"name":"b","dependencies":["c"]},)"
                  R"({"name":"c","dependencies":["a"]})"),
         {"dependency cycle \"a\" -> \"b\" -> \"c\" -> \"a\""}},
        {"self dependency",
         Manifest(R"({"name":"a","dependencies":["a"]})"),
         {"dependency cycle \"a\" -> \"a\""}},
        {"duplicate pack",
         Manifest(R"({"name":"a"},{"name":"a"})"),
         {"packs[1]", "duplicate pack name \"a\""}},
        {"bad pack name", Manifest(R"({"name":"ui/x"})"), {"packs[0]", "bad name \"ui/x\""}},
        {"dot-dot pack name", Manifest(R"({"name":".."})"), {"bad name \"..\""}},
        {"control in name", Manifest(R"({"name":"a\u0007"})"), {"bad name \"a\\u0007\""}},
        {"bad file name",
         Manifest("", R"(,"files":[{"name":"a\\b","path":"data/config.json"}])"),
         {"files[0]", "bad name"}},
        {"duplicate file",
         Manifest("", R"(,"files":[{"name":"c","path":"data/config.json"},)"
                      R"({"name":"c","path":"data/config.json"}])"),
         {"files[1]", "duplicate file name \"c\""}},
        {"bad cache type",
         Manifest(R"({"name":"a","cacheType":"Forever"})"),
         {"key \"cacheType\" is \"Forever\"", "\"AllTime\""}},
        {"data location",
         Manifest(R"({"name":"a","location":"Data"})"),
         {"key \"location\" is \"Data\""}},
        {"scene of an unknown pack",
         Manifest("",
                  R"(,"scenes":[{"name":"Battle","pack":"x","document":"battle/Battle.scene"}])"),
         {"scenes[0] \"Battle\"", "pack \"x\" is not a pack"}},
        {"scene named otherwise",
         Manifest(R"({"name":"p"})",
                  R"(,"scenes":[{"name":"Menu","pack":"p","document":"battle/Battle.scene"}])"),
         {"must be named after the scene"}},
        {"missing scripts folder",
         Manifest("", R"(,"scripts":{"folder":"lua"})"),
         {"scripts", "folder \"lua\" does not exist"}},
        {"members not strings",
         Manifest(R"({"name":"a","members":[1]})"),
         {"key \"members\" must be an array of strings"}},
        {"missing cache info",
         Manifest(R"({"name":"ui"})", R"(,"cacheInfo":"none.json")"),
         {"cacheInfo", "file \"none.json\" does not exist"}},
        {"cache info not an object",
         Manifest(R"({"name":"ui"})", R"(,"cacheInfo":"cache.json")"),
         {"cacheInfo", "\"cache.json\"", "not a JSON object"},
         "[\"ui\"]"},
        {"cache list not names",
         Manifest(R"({"name":"ui"})", R"(,"cacheInfo":"cache.json")"),
         {"\"CacheInScene\" is not an array of names"},
         R"({"CacheInScene":[1]})"},
        {"cache info names an unknown pack",
         Manifest(R"({"name":"ui"})", R"(,"cacheInfo":"cache.json")"),
         {"\"CacheAllTime\" of \"cache.json\" names \"shop\", which is not a pack"},
         R"({"CacheAllTime":["shop"]})"},
        {"pack in two cache lists",
         Manifest(R"({"name":"ui"})", R"(,"cacheInfo":"cache.json")"),
         {"\"ui\" is in both \"NotCache\" and \"CacheAllTime\""},
         R"({"NotCache":["ui"],"CacheAllTime":["ui"]})"},
        {"cache info contradicts the pack",
         Manifest(R"({"name":"a"},{"name":"ui","cacheType":"AllTime"})",
                  R"(,"cacheInfo":"cache.json")"),
         {"packs[1] \"ui\"", "\"cacheType\" contradicts \"CacheInScene\""},
         R"({"CacheInScene":["ui"]})"},
    };
    for (const BadManifest& c : cases) {
        SCOPED_TRACE(c.label);
        support::TempFolder temp;
        fs::path tree = fixtures::CopyTree("basic", temp / "tree");
        // A good build comes first, so that the failing one has a finished target that it could
        // damage.
        fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));
        auto before = Contents(temp / "out");
        WriteFile(tree / "fatpack.json", c.manifest);
        // Most rows need no such file, and one of them relies on a named file being absent.
        if (!c.cacheInfo.empty()) WriteFile(tree / "cache.json", c.cacheInfo);
        try {
            fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));
            ADD_FAILURE() << "no error";
        } catch (const fatpack::Error& e) {
            for (const std::string& fragment : c.fragments) {
                EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
            }
            // Whatever the error is, the message must also give the full path of the manifest.
            EXPECT_NE(std::string(e.what()).find((tree / "fatpack.json").string()),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Contents(temp / "out"), before);
        // Just tree and out: a failed build must not leave a working folder beside its target.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 2);
    }
}

TEST(FatpackTest, ThePackBuildingConfigurationSetsRetentionClasses) {
    support::TempFolder temp;
    fs::path tree = fixtures::CopyTree("basic", temp / "tree");
    std::string manifest = ReadFile(tree / "fatpack.json");
    // The new key goes right after the opening brace, so its trailing comma joins it to the keys
    // already there.
    manifest.insert(manifest.find('{') + 1, R"("cacheInfo": "editor/cache.json",)");
    WriteFile(tree / "fatpack.json", manifest);
    // "common" agrees with its own AllTime; "ui" is named nowhere and keeps InScene.
    WriteFile(tree / "editor/cache.json", R"({"NotCache": null, "CacheInScene": ["battle"],
        "CacheAllTime": ["builtin", "common"], "CompressLZ4": ["ui"]})");
    fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));

    // The classes are read from the index on disk, which shows that they were written and not just
    // held in the returned info.
    auto info = XFat::XFatInfo::Parse(ReadFile(temp / "out/fat"));
    ASSERT_TRUE(info);
    std::map<std::string, XFat::CacheType> classes;
    for (const auto& pack : info->packs)
        classes[pack->name] = pack->cacheType;
    EXPECT_EQ(classes,
              (std::map<std::string, XFat::CacheType>{{"common", XFat::CacheType::AllTime},
                                                      {"ui", XFat::CacheType::InScene},
                                                      {"builtin", XFat::CacheType::AllTime},
                                                      {"battle", XFat::CacheType::InScene}}));
}

TEST(FatpackTest, ScriptsThatTheLoaderCannotTellApartAreAnError) {
    support::TempFolder temp;
    fs::path tree = fixtures::CopyTree("basic", temp / "tree");
    // Dots and slashes both separate the parts of a module path, so this file and
    // scripts/ui/menu.lua would share one name.
    WriteFile(tree / "scripts/ui.menu.lua", "return 1\n");
    try {
        fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));
        FAIL();
    } catch (const fatpack::Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"scripts/ui.menu.lua\" and \"scripts/ui/menu.lua\""),
                  std::string::npos)
            << e.what();
    }
    // With that clash removed, the next one is between kinds: a loose file takes the MD5 name
    // under which the script auto_update is stored.
    fs::remove(tree / "scripts/ui.menu.lua");
    WriteFile(tree / "fatpack.json", R"({"scripts":{"folder":"scripts"},"files":[{"name":")" +
                                         host::GUtility::Md5Sum("auto_update") +
                                         R"(","path":"data/config.json"}]})");
    EXPECT_THROW(fatpack::Build(Packaged(tree / "fatpack.json", temp / "out")), fatpack::Error);
}

TEST(FatpackTest, RefusesToReplaceAFolderItDidNotWrite) {
    support::TempFolder temp;
    // The target holds a file but no index, so nothing marks it as an earlier output that may be
    // replaced.
    WriteFile(temp / "home/notes.txt", "keep me");
    EXPECT_THROW(fatpack::Build(Packaged(fixtures::Tree("basic") / "fatpack.json", temp / "home")),
                 fatpack::Error);
    EXPECT_EQ(ReadFile(temp / "home/notes.txt"), "keep me");
}

TEST(FatpackTest, LongDependencyChainsAreChecked) {
    // A check that called itself once for each pack could run out of stack at this depth.
    constexpr int kPacks = 50000;
    auto chain = [&](bool closed) {
        std::string packs;
        for (int i = 0; i < kPacks; ++i) {
            // Each pack depends on the next, and -1 stands for no dependency. With three packs the
            // closed chain is 0, 1, 2, 0, while the open one ends at 2 with an empty list.
            int next = i + 1 < kPacks ? i + 1 : closed ? 0 : -1;
            // Doubled braces are fmt's way to write a single literal one.
            packs += fmt::format("{}{{\"name\":\"p{}\",\"dependencies\":[{}]}}", i ? "," : "", i,
                                 next < 0 ? "" : fmt::format("\"p{}\"", next));
        }
        return Manifest(packs);
    };
    support::TempFolder temp;
    WriteFile(temp / "fatpack.json", chain(false));
    // Loading alone runs the dependency check, so no output has to be built for 50000 packs.
    EXPECT_EQ(fatpack::Manifest::Load(temp / "fatpack.json").packs.size(), size_t{kPacks});
    WriteFile(temp / "fatpack.json", chain(true));
    try {
        fatpack::Manifest::Load(temp / "fatpack.json");
        ADD_FAILURE() << "no error";
    } catch (const fatpack::Error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("dependency cycle \"p0\" -> \"p1\" -> "), std::string::npos);
        // The message names every pack of the cycle, so only its two ends are compared and a
        // failure prints just the first 200 characters.
        EXPECT_TRUE(message.ends_with("\"p49999\" -> \"p0\"")) << message.substr(0, 200);
    }
}

// Sets the process's umask for the life of the guard.
class Umask {
  public:
    // umask returns the previous mask as it sets the new one, and the destructor puts that back.
    // The mask belongs to the whole process, not to one thread.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { ::umask(old_); }

  private:
    mode_t old_;
};

// "0644": the permission bits, for readable failures.
std::string Mode(const fs::path& path) {
    // perms::mask also keeps the set-id and sticky bits, which would show in the first digit.
    return fmt::format("{:04o}",
                       static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask));
}

TEST(FatpackTest, OutputModesComeFromTheUmaskNotFromTheTemporaryFolderOrTheSources) {
    struct Case {
        mode_t umask;
        const char* file;
        const char* folder;
    };
    // Files start from 0666 and folders from 0777, less the bits of the mask: 0666 without 022 is
    // 0644, and 0777 without 027 is 0750.
    const Case cases[] = {{022, "0644", "0755"}, {027, "0640", "0750"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("umask {:03o}", c.umask));
        support::TempFolder temp;
        fs::path tree = fixtures::CopyTree("basic", temp / "tree");
        for (const auto& e : fs::recursive_directory_iterator(tree)) {
            // No expected file mode is 0600, so a mode copied from a source would be noticed. The
            // 0700 that mkdtemp gives a folder would stand out likewise.
            if (e.is_regular_file()) fs::permissions(e.path(), fs::perms(0600));
        }
        // Set only after the tree is copied, and restored at the end of each row, before its
        // folder is removed.
        Umask mask(c.umask);
        fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));
        fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));  // replacing it too
        EXPECT_EQ(Mode(temp / "out"), c.folder);
        int files = 0;
        for (const auto& e : fs::recursive_directory_iterator(temp / "out")) {
            files += e.is_regular_file();
            EXPECT_EQ(Mode(e.path()), e.is_directory() ? c.folder : c.file) << e.path();
        }
        // Shows that the loop above really met the whole output.
        EXPECT_EQ(files, 7);
    }
}

// A regular file whose reads fail, even for root: the build meets it only when it reads the
// bytes, as it meets a source that vanished or became unreadable after the manifest was checked.
constexpr const char* kUnreadable = "/proc/self/mem";

TEST(FatpackTest, ASourceThatCannotBeReadIsNamedWithItsMember) {
    struct Case {
        const char* label;
        const char* source;  // replaced by a link to kUnreadable
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"pack member", "ui/main.txt", {"pack \"ui\": member \"ui/main.txt\": ", "cannot read"}},
        {"loose file", "data/config.json", {"file \"config\": ", "cannot read"}},
        {"script", "scripts/ui/menu.lua", {"cannot read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        support::TempFolder temp;
        fs::path tree = fixtures::CopyTree("basic", temp / "tree");
        fs::remove(tree / c.source);
        // Checks that follow the link see a regular file, so the manifest passes and the failure
        // comes only when the bytes are read.
        fs::create_symlink(kUnreadable, tree / c.source);
        try {
            fatpack::Build(Packaged(tree / "fatpack.json", temp / "out"));
            ADD_FAILURE() << "no error";
        } catch (const fatpack::Error& e) {
            std::string message = e.what();
            for (const std::string& fragment : c.fragments)
                EXPECT_NE(message.find(fragment), std::string::npos) << message;
            EXPECT_NE(message.find((tree / c.source).string()), std::string::npos) << message;
            // The message must point to the source that the user knows, not to a working path of
            // the build.
            EXPECT_EQ(message.find(".fatpack-"), std::string::npos) << message;
        }
        // This was the first build into `out`, so a failure must leave no folder there at all.
        EXPECT_FALSE(fs::exists(temp / "out"));
    }
}

// Root reads every folder, so the build runs in a child that gives root up first.
TEST(FatpackTest, AScriptsFolderThatCannotBeListedIsAnErrorNotACrash) {
    support::TempFolder temp;
    fs::path tree = fixtures::CopyTree("basic", temp / "tree");
    // The child may run as another user and still has to create files here, but mkdtemp opens the
    // folder to its owner only.
    fs::permissions(temp.Path(), fs::perms::all);
    fs::permissions(tree / "scripts/ui", fs::perms::none);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first, since a process that has given up root may no longer change
        // it. Status 3 tells a failure here from the 1 expected of the command.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::ostringstream output, errors;
        std::string manifest = (tree / "fatpack.json").string();
        std::string out = (temp / "out").string();
        const std::string_view args[] = {"--manifest", manifest, "--out", out};
        int status = fatpack::RunCommand(args, output, errors);
        // The parent cannot see the child's streams, so the text travels through a file. _exit
        // then ends the child without returning into the test, whose TempFolder would otherwise be
        // removed under the parent.
        fixtures::WriteFile(temp / "errors.txt", errors.str());
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Given back before the assertions that follow, so that the folder can be cleaned up even if
    // one of them ends the test.
    fs::permissions(tree / "scripts/ui", fs::perms::owner_all);
    // An exception that nobody caught would abort the child, which shows as a signal and not as an
    // exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the build did not end by itself: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFile(temp / "errors.txt"),
              fmt::format("fatpack: {}: scripts: {}: cannot be listed: Permission denied\n",
                          (tree / "fatpack.json").string(), (tree / "scripts/ui").string()));
}

TEST(FatpackTest, APackMemberWhoseSourceVanishedIsNamed) {
    support::TempFolder temp;
    fatpack::PackArchive archive(true);
    archive.Add("ui/here.txt", fixtures::Tree("basic") / "ui/main.txt");
    // Adding a source that does not exist is accepted; the error is due only in Write, which reads
    // the bytes.
    archive.Add("ui/gone.txt", temp / "gone.txt");
    try {
        archive.Write(temp / "p.zip");
        ADD_FAILURE() << "no error";
    } catch (const fatpack::Error& e) {
        EXPECT_STREQ(
            e.what(),
            fmt::format("member \"ui/gone.txt\": {}: cannot read: No such file or directory",
                        (temp / "gone.txt").string())
                .c_str());
    }
    // The first member could be read, yet no partly written archive may stay behind.
    EXPECT_FALSE(fs::exists(temp / "p.zip"));
}

TEST(FatpackTest, MembersMustBeInTheLowerCaseThatPathsAreLookedUpIn) {
    struct Case {
        const char* member;
        bool accepted;
    };
    // The rule covers letters outside ASCII, even those beyond the 16-bit range such as U+10400.
    // The title-case letter U+01C5 counts as upper case, while U+00DF is lower case and accepted.
    const Case cases[] = {
        {"ui/\u00E9cran.txt", true}, {"ui/\u00C9cran.txt", false}, {"ui/\u03C9.txt", true},
        {"ui/\u03A9.txt", false},    {"ui/\u00DF.txt", true},      {"ui/\u0130.txt", false},
        {"ui/\u01C5.txt", false},    {"ui/\U00010428.txt", true},  {"ui/\U00010400.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        support::TempFolder temp;
        WriteFile(temp / c.member, "x");
        // The member exists under exactly this name, so a refusal can only be about its letters.
        WriteFile(temp / "fatpack.json",
                  Manifest(fmt::format(R"({{"name":"ui","members":["{}"]}})", c.member)));
        if (c.accepted) {
            EXPECT_NO_THROW(fatpack::Build(Packaged(temp / "fatpack.json", temp / "out")));
        } else {
            try {
                fatpack::Build(Packaged(temp / "fatpack.json", temp / "out"));
                ADD_FAILURE() << "no error";
            } catch (const fatpack::Error& e) {
                EXPECT_NE(std::string(e.what()).find("has upper-case letters"), std::string::npos)
                    << e.what();
            }
        }
    }
}

struct CommandCase {
    std::vector<std::string_view> args;
    int status;
    const char* output;  // expected in stdout or stderr
};

TEST(FatpackCommandTest, ReportsUsageErrorsAndResults) {
    support::TempFolder temp;
    // The table below holds views into these two strings, so they must stay alive and unchanged
    // while it is used.
    std::string manifest = (fixtures::Tree("basic") / "fatpack.json").string();
    std::string out = (temp / "out").string();
    // Status 2 stands for a command line that cannot be understood, 1 for a request that fails
    // afterwards. So "--group x" gives 2, while a valid number without a remote tree gives 1. All
    // rows share one target, and only the last builds it.
    const CommandCase cases[] = {
        {{"--help"}, 0, "usage: fatpack --manifest FILE --out DIR"},
        {{"--manifest", manifest}, 2, "--out"},
        {{"--out", out}, 2, "--manifest"},
        {{"--manifest"}, 2, "--manifest"},
        {{"--manifest", manifest, "--out", out, "--fast"}, 2, "--fast"},
        {{"--manifest", manifest, "--out", out, "--remote", "web"},
         1,
         "unknown platform folder \"web\""},
        {{"--manifest", manifest, "--out", out, "--group", "3"},
         1,
         "a group index belongs to a remote tree"},
        {{"--manifest", manifest, "--out", out, "--remote", "ios", "--group", "x"},
         2,
         "is not a number"},
        {{"--manifest", "/nonexistent/fatpack.json", "--out", out},
         1,
         "/nonexistent/fatpack.json: cannot be read"},
        {{"--manifest", manifest, "--out", out}, 0, "(4 packs, 3 files, 1 scenes)"},
    };
    for (const CommandCase& c : cases) {
        std::ostringstream output, errors;
        int status = fatpack::RunCommand(c.args, output, errors);
        SCOPED_TRACE(c.output);
        EXPECT_EQ(status, c.status) << errors.str();
        // Both streams are searched together, so a row need not say which one it expects.
        EXPECT_NE((output.str() + errors.str()).find(c.output), std::string::npos)
            << output.str() << errors.str();
    }
}

}  // namespace
