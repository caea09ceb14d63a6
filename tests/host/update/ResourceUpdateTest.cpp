/*
 * Runs whole resource updates against a local test server and checks the stages reported, the
 * requests made, the files left in the data folder and the version stored. A test publishes remote
 * content, starts the server with Serve, optionally adds faults, and runs a pass. A pass that
 * succeeds places the files, then writes the index "fat", then the version; the tests on failures
 * check that the later steps did not happen. Reports, requests and log lines accumulate across
 * passes, so tests with several passes clear those they check again.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "UpdateFixture.h"
#include "engine/core/Settings.h"
#include "fixtures/ZipHeaders.h"
#include "host/boot/GameConfig.h"
#include "host/util/GUtility.h"
#include "host/util/ZipArchive.h"

namespace update_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The remote entries whose checksum the packaged v1 does not have, packs first.
std::vector<std::string> Changed(const XFat::XFatInfo& remote) {
    // Compares with the index currently loaded, so it has to be called before the pass: once an
    // update is committed the loaded index is the new one and the list would come out empty. An
    // entry with no local counterpart counts as changed.
    std::vector<std::string> paths;
    auto collect = [&](const auto& entries, auto find) {
        for (const auto& entry : entries) {
            auto local = find(entry->name);
            if (!local || local->checksum != entry->checksum) paths.push_back(RemotePath(*entry));
        }
    };
    collect(remote.packs, [](const std::string& n) { return XFat::Instance().GetPack(n); });
    collect(remote.files, [](const std::string& n) { return XFat::Instance().GetFile(n); });
    return paths;
}

// A missing folder gives an empty list; without the check the iterator's constructor would throw.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::exists(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

// Looks at the last suffix, so "shop.99.temp" counts while "fat.tmp", the name used when the index
// is written, does not.
bool AnyTemporaryFile(const fs::path& data) {
    auto files = FilesBelow(data);
    return std::ranges::any_of(files, [](const fs::path& p) { return p.extension() == ".temp"; });
}

TEST_F(UpdateTest, ResourceUpdateDownloadsWhatChangedAndCommitsTheNewIndex) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::vector<std::string> expected = Changed(v2);
    ASSERT_EQ(expected.size(), 4u);  // ui, shop, ui/menu, new/added
    // Files of an earlier update that the new index does not name.
    fixtures::WriteFile(DataPath("bundle/ui.12345"), "old ui");
    fixtures::WriteFile(DataPath("files/0123456789abcdef0123456789abcdef.7"), "old script");
    Serve();

    RunPass();

    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::FetchVersion,
                                      Stage::FetchManifest, Stage::DownloadRes, Stage::Finish));
    EXPECT_THAT(FileRequests(), ElementsAreArray(expected));
    EXPECT_THAT(RequestedPaths("/res/android/fat"), ElementsAre("/res/android/fat"));

    // Reports: the manifest from 0.5 to 1, the downloads from 0 to 1 without passing it.
    auto first = std::ranges::find(reports, Stage::FetchManifest, &Report::stage);
    EXPECT_EQ(first->progress, 0.5f);
    auto start = std::ranges::find(reports, Stage::DownloadRes, &Report::stage);
    // Must hold before the lines below, which dereference `start` and step back from it to the
    // last manifest report.
    ASSERT_NE(start, reports.end());
    EXPECT_EQ(std::prev(start)->progress, 1.0f);
    EXPECT_EQ(start->progress, 0.0f);
    EXPECT_EQ(start->info, "0.00M");
    // The expected total covers the changed entries alone, packs and files together; unchanged
    // ones are not part of the handler's byte counts.
    uint32_t total = 0;
    for (const auto& entry : v2.packs)
        if (std::ranges::count(expected, RemotePath(*entry))) total += entry->size;
    for (const auto& entry : v2.files)
        if (std::ranges::count(expected, RemotePath(*entry))) total += entry->size;
    EXPECT_EQ(hander->TotalByte(), total);
    EXPECT_EQ(hander->DownloadedByte(), total);
    float last = 0;
    // Walks the unbroken run of download reports. Progress may repeat a value but must not fall,
    // and it must not pass 1.
    for (auto it = start; it != reports.end() && it->stage == Stage::DownloadRes; ++it) {
        EXPECT_GE(it->progress, last);
        EXPECT_LE(it->progress, 1.0f);
        last = it->progress;
    }
    EXPECT_EQ(log.Count(" download done."), 4u);
    // The last report is Finish, so `end` is the closing download report with progress 1 and empty
    // info, and the one before it belongs to the last download attempt.
    auto end = reports.end() - 2;
    EXPECT_TRUE((end - 1)->info.ends_with(" "));  // the report after the last attempt
    EXPECT_EQ(end->stage, Stage::DownloadRes);
    EXPECT_EQ(end->progress, 1.0f);
    EXPECT_EQ(end->info, "");

    // The new index, with the downloaded files at Data, and the version after it.
    auto stored = XFat::XFatInfo::Parse(fixtures::ReadFile(DataPath("fat")));
    ASSERT_TRUE(stored);
    for (const auto& pack : stored->packs) {
        bool downloaded = std::ranges::count(expected, RemotePath(*pack)) > 0;
        // Entries that did not change keep their place in the packaged content, so the stored
        // index mixes both locations.
        EXPECT_EQ(pack->location, downloaded ? XFat::Location::Data : XFat::Location::Streaming)
            << pack->name;
        if (downloaded) {
            EXPECT_TRUE(fs::exists(DataPath("bundle/" + XFat::StoredName(*pack))));
        }
    }
    EXPECT_EQ(stored->files.size(), v2.files.size());
    EXPECT_EQ(StoredVersion(), 21805);
    EXPECT_EQ(host::GameConfig::version.GetVersionCode(), 21805);
    // The new index is also the one in use now, without a restart.
    EXPECT_TRUE(XFat::Instance().isExternal);
    EXPECT_EQ(XFat::Instance().Find("ui/main")->bundle, "ui");

    EXPECT_FALSE(fs::exists(DataPath("bundle/ui.12345")));
    EXPECT_FALSE(fs::exists(DataPath("files/0123456789abcdef0123456789abcdef.7")));
    EXPECT_TRUE(log.Contains("delete bundle:ui.12345"));
    EXPECT_FALSE(AnyTemporaryFile(data));

    // The next pass finds everything up to date.
    reports.clear();
    server->ClearRequests();
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::FetchVersion, Stage::Finish));
    EXPECT_THAT(RequestedPaths(), IsEmpty());
}

// The files of "bundle" and "files", as "bundle/<name>".
std::set<std::string> DataFiles(const fs::path& data) {
    std::set<std::string> names;
    // Either folder may be missing, since it is there only once something has been stored in it; a
    // missing one adds no names.
    for (std::string_view folder : {XFat::bundleFolder, XFat::luaFolder}) {
        if (!fs::exists(data / folder)) continue;
        for (const auto& e : fs::directory_iterator(data / folder))
            names.insert(std::string(folder) + "/" + e.path().filename().string());
    }
    return names;
}

// The stored names of what `index` places in the data folder.
std::set<std::string> NamedAtData(const XFat::XFatInfo& index) {
    std::set<std::string> names;
    auto collect = [&](const auto& entries, std::string_view folder) {
        for (const auto& entry : entries)
            if (entry->location == XFat::Location::Data)
                names.insert(std::string(folder) + "/" + XFat::StoredName(*entry));
    };
    collect(index.packs, XFat::bundleFolder);
    collect(index.files, XFat::luaFolder);
    return names;
}

// Leftovers of passes cut short (during a clean-up or a download) go with the next pass that
// finishes, whether it downloads anything or not; a name the clean-up's rule keeps stays.
TEST_F(UpdateTest, EveryFinishedPassLeavesOnlyWhatItsIndexNames) {
    const std::vector<std::string> leftovers = {
        "bundle/ui.12345", "files/0123456789abcdef0123456789abcdef.7", "bundle/shop.99.temp",
        "files/0123456789abcdef0123456789abcdef.8.temp", "bundle/notes"};
    Serve();
    // The first round downloads and commits, the second finds the version current. The leftovers
    // are written again before each round, so the second shows that cleaning up does not depend on
    // a download.
    for (const char* pass : {"an update", "nothing to update"}) {
        SCOPED_TRACE(pass);
        for (const auto& name : leftovers)
            fixtures::WriteFile(DataPath(name), "left over");
        reports.clear();
        RunPass();
        ASSERT_EQ(reports.back().stage, Stage::Finish);
        auto index = XFat::XFatInfo::Parse(fixtures::ReadFile(DataPath("fat")));
        ASSERT_TRUE(index);
        std::set<std::string> expected = NamedAtData(*index);
        // The same four downloaded files are expected in both rounds, because the second leaves
        // the index of the first in place.
        EXPECT_EQ(expected.size(), 4u);
        // This name carries neither a numeric suffix nor ".temp", so it survives and has to be
        // added to the expected set.
        expected.insert("bundle/notes");
        EXPECT_EQ(DataFiles(data), expected);
    }
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::FetchVersion, Stage::Finish));
    EXPECT_TRUE(log.Contains("delete temp file:shop.99.temp"));
}

TEST_F(UpdateTest, RemoteIndexEqualToTheLocalOneCommitsAtOnce) {
    // The content equals the packaged one but the version is still newer, so the index is fetched,
    // no difference is found, and index and version are written all the same.
    Publish(Content::V1());
    Serve();
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::FetchVersion,
                                      Stage::FetchManifest, Stage::DownloadRes, Stage::Finish));
    auto downloads = std::ranges::count(reports, Stage::DownloadRes, &Report::stage);
    EXPECT_EQ(downloads, 1);  // only the final report, no start at 0
    EXPECT_EQ((reports.end() - 2)->progress, 1.0f);
    EXPECT_TRUE(log.Contains("diff count = 0"));
    EXPECT_THAT(FileRequests(), IsEmpty());
    EXPECT_EQ(StoredVersion(), 21805);
    EXPECT_TRUE(fs::exists(DataPath("fat")));
}

TEST_F(UpdateTest, FilesAlreadyInPlaceAreNotDownloadedAgain) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::vector<std::string> expected = Changed(v2);
    for (const auto& pack : v2.packs) {
        // Puts the right bytes under the stored name before the pass, as an earlier pass that was
        // cut short would have left them. The entry is then dropped from the expected requests.
        if (pack->name == "ui") {
            fs::create_directories(DataPath("bundle"));
            fs::copy_file(remote / "android/bundle" / XFat::StoredName(*pack),
                          DataPath("bundle/" + XFat::StoredName(*pack)));
            std::erase(expected, RemotePath(*pack));
        }
    }
    Serve();
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    EXPECT_THAT(FileRequests(), ElementsAreArray(expected));
    EXPECT_TRUE(
        log.Contains("DownloadResourceList file have downloaded:" + DataPath("bundle").string()));
}

// A verified file that cannot be moved into place is a local failure: nothing is committed,
// and the next pass downloads only that file.
TEST_F(UpdateTest, AFileThatCannotBeStoredCommitsNothing) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    // Entries are picked by position, so the name is asserted at once to catch a change in the
    // fixture's order.
    const XFat::Entry& ui = *v2.packs[1];
    ASSERT_EQ(ui.name, "ui");
    fs::path blocker = DataPath("bundle/" + XFat::StoredName(ui));
    Serve();
    // Made after the pruning step, so the pass downloads the file and only its rename fails.
    auto record = hander->onUpdateStageChanged;
    // Records first, then blocks the target name on the first download report. The folder is not
    // empty, so a file cannot be renamed over it. The existence check keeps later reports from
    // creating it again.
    hander->onUpdateStageChanged = [&, record](Stage stage) {
        record(stage);
        if (stage == Stage::DownloadRes && !fs::exists(blocker)) {
            fs::create_directories(blocker / "in-the-way");
        }
    };
    RunPass();
    EXPECT_TRUE(log.Contains("UpdateResource: ui cannot be stored"));
    EXPECT_EQ(reports.back().stage, Stage::Unknow);
    EXPECT_FALSE(fs::exists(DataPath("fat")));
    EXPECT_EQ(StoredVersion(), 21804);
    EXPECT_FALSE(AnyTemporaryFile(data));
    // The next pack was stored although the pass failed. It stays in place, which is why the
    // second pass requests nothing but ui.
    EXPECT_TRUE(fs::is_regular_file(DataPath("bundle/" + XFat::StoredName(*v2.packs[2]))));

    // The plain recorder has to come back before the second pass, or the wrapper would create the
    // blocker again.
    hander->onUpdateStageChanged = record;
    fs::remove_all(blocker);
    server->ClearRequests();
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    EXPECT_THAT(FileRequests(), ElementsAre(RemotePath(ui)));
    EXPECT_EQ(StoredVersion(), 21805);
}

// A failing index request ends the pass with Unknow and commits nothing.
TEST_F(UpdateTest, IndexFailuresEndWithUnknow) {
    struct Case {
        const char* name;
        std::optional<std::string> index;  // the served text; none: missing
        const char* logged;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "UpdaterResource: fetch Manifest failed. HTTP/1.1 404"},
        {"not an index", "[1, 2]", "Updater.UpdateResource: parse manifest failed."},
    };
    Serve();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without an index on the server, so the first case gets a 404 and the
        // second serves its own text.
        fs::remove(remote / "android/fat");
        if (c.index) fixtures::WriteFile(remote / "android/fat", *c.index);
        reports.clear();
        log.Clear();
        RunPass();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().stage, Stage::Unknow);
        // A failed pass also ends with progress 1, so only the stage tells it apart from success.
        EXPECT_EQ(reports.back().progress, 1.0f);
        EXPECT_EQ(std::ranges::count(reports, Stage::Finish, &Report::stage), 0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(fs::exists(DataPath("fat")));
        EXPECT_EQ(StoredVersion(), 21804);
    }
}

TEST_F(UpdateTest, NullIndexChangesNothingAndFinishes) {
    Serve();
    // The text "null" parses but holds no index, so the pass ends in Finish with nothing written.
    // Compare "[1, 2]" above, which counts as a parse failure and ends in Unknow.
    fixtures::WriteFile(remote / "android/fat", "null");
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    EXPECT_FALSE(fs::exists(DataPath("fat")));
    EXPECT_EQ(StoredVersion(), 21804);
}

TEST_F(UpdateTest, ChecksumGroupNamesTheIndexOutsideTheInnerArea) {
    Publish(Content::V2(), 7);
    Serve({{"version", {{"FatChecksumGroup", 7}}}});
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    // The argument works as a prefix, which is how asking for "fat" finds the request for "fat.7".
    EXPECT_THAT(RequestedPaths("/res/android/fat"), ElementsAre("/res/android/fat.7"));
    EXPECT_TRUE(log.Contains("Fat Sum 7"));

    // The group stays 7 and the area becomes inner, and then the plain name is requested. Clearing
    // the requests keeps the earlier "fat.7" out of the comparison.
    server->UpdateGateway(Answers({{"version", {{"FatChecksumGroup", 7}, {"area", "inner"}}}}));
    server->ClearRequests();
    RunPass();
    EXPECT_THAT(RequestedPaths("/res/android/fat"), ElementsAre("/res/android/fat"));
}

// A file that keeps failing is retried twice at the back of the queue, then the user is asked.
TEST_F(UpdateTest, WrongBytesAreRetriedTwiceThenTheUserIsAsked) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::string ui = RemotePath(*v2.packs[1]);
    ASSERT_EQ(v2.packs[1]->name, "ui");
    Serve();
    SetFaults({{{"path", ui}, {"corrupt", true}}});
    std::vector<std::string> questions;
    hander->onHandleComfirm = [&](const std::string& question) {
        questions.push_back(question + " " + hander->LastInfo());
        hander->currentConfirmResult = UpdaterHander::ConfirmResult::CANCEL;
    };

    RunPass();

    EXPECT_THAT(questions, ElementsAre("RETRY_DOWNLOAD_FILE ui"));
    std::vector<std::string> requests = FileRequests();
    // One first attempt and two retries make three. With one request for each of the other three
    // files that is six, and the last is ui because retries go to the back of the queue.
    EXPECT_EQ(std::ranges::count(requests, ui), 3);
    EXPECT_EQ(requests.size(), 6u);  // ui, shop, two scripts, then ui twice more
    EXPECT_EQ(requests.front(), ui);
    EXPECT_EQ(requests.back(), ui);
    EXPECT_EQ(log.Count("UpdateResource: ui checksum error"), 3u);
    EXPECT_TRUE(log.Contains("download failed"));
    // Cancelled: nothing committed and nothing more reported after the last attempt.
    EXPECT_EQ(reports.back().stage, Stage::DownloadRes);
    EXPECT_TRUE(reports.back().info.ends_with(" "));
    EXPECT_FALSE(fs::exists(DataPath("fat")));
    EXPECT_EQ(StoredVersion(), 21804);
    EXPECT_FALSE(AnyTemporaryFile(data));
    // Failed attempts count nothing.
    EXPECT_EQ(hander->DownloadedByte(), hander->TotalByte() - v2.packs[1]->size);
    for (const auto& r : reports)
        EXPECT_LE(r.progress, 1.0f);
}

TEST_F(UpdateTest, RetryAnsweredOkGoesOnSilentlyAgain) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::string ui = RemotePath(*v2.packs[1]);
    Serve();
    // Four failures: three before the question, one silent after it; the fifth attempt works.
    SetFaults({{{"path", ui}, {"corrupt", true}, {"count", 4}}});
    int asked = 0;
    hander->onHandleComfirm = [&](const std::string&) {
        ++asked;
        hander->currentConfirmResult = UpdaterHander::ConfirmResult::OK;
    };
    RunPass();
    EXPECT_EQ(asked, 1);
    // Four corrupted answers and one good one. The byte count below still equals the total, so the
    // failed attempts added nothing to it.
    EXPECT_EQ(std::ranges::count(FileRequests(), ui), 5);
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    EXPECT_EQ(hander->DownloadedByte(), hander->TotalByte());
    EXPECT_EQ(StoredVersion(), 21805);
}

TEST_F(UpdateTest, ClearDuringADownloadCancelsItAndCommitsNothing) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::string ui = RemotePath(*v2.packs[1]);
    Serve();
    // The transfer stops after four bytes for twenty seconds, which leaves a wide window to call
    // Clear while the download is under way.
    SetFaults({{{"path", ui}, {"stall_after", 4}, {"stall_ms", 20000}}});
    Updater::BeginUpdate(false);
    // Waits until bytes have been sent and the temporary file is on disk; otherwise Clear could
    // run before there is anything to cancel, and the checks would prove nothing.
    ASSERT_TRUE(RunUntil([&] {
        auto request = server->LastRequest(ui);
        return request && request->bytes > 0 &&
               fs::exists(DataPath("bundle/" + XFat::StoredName(*v2.packs[1]) + ".temp"));
    }));
    Updater::Clear();
    // No frame runs between Clear and these checks, so the stop and the removal of the temporary
    // file have to happen inside the call.
    EXPECT_FALSE(Updater::Running());
    EXPECT_FALSE(AnyTemporaryFile(data));
    size_t seen = reports.size();
    // The condition is never true, so this just runs for a second to let a late callback show
    // itself as an extra report.
    RunUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(reports.size(), seen);
    EXPECT_FALSE(fs::exists(DataPath("fat")));
    EXPECT_EQ(StoredVersion(), 21804);
    EXPECT_THAT(FileRequests(), ElementsAre(ui));
}

TEST_F(UpdateTest, LargeDownloadOnACarrierNetworkAsksFirst) {
    Content big = Content::V2();
    big.files["data/movie.bin"] = host::GUtility::Md5Sum("seed");
    std::string& bytes = big.files["data/movie.bin"];
    // Doubling stops at the first size of at least 26214400 bytes. Starting from 32 characters
    // that takes 20 doublings and gives 33554432, clearly above the 20 MB checked below.
    while (bytes.size() < 25u * 1048576u)
        bytes += bytes;
    big.manifest["files"].push_back({{"name", "movie"}, {"path", "data/movie.bin"}});
    Publish(big);
    Serve();
    engine::Settings::Set("net.reachability", "carrier");
    std::vector<Report> atQuestion;
    hander->onHandleComfirm = [&](const std::string& question) {
        EXPECT_EQ(question, "DOWNLOAD_WITHOUT_WIFI");
        // Keeps the last report made before the question, which shows that the download stage is
        // announced at progress 0 before the user is asked.
        atQuestion.push_back(reports.back());
        hander->currentConfirmResult = UpdaterHander::ConfirmResult::CANCEL;
    };
    RunPass();
    ASSERT_EQ(atQuestion.size(), 1u);
    EXPECT_EQ(atQuestion[0].stage, Stage::DownloadRes);
    EXPECT_EQ(atQuestion[0].progress, 0.0f);
    EXPECT_GT(hander->TotalMegabyte(), 20.0f);
    EXPECT_EQ(reports.back().stage, Stage::DownloadRes);  // nothing after the answer
    EXPECT_THAT(FileRequests(), IsEmpty());
    EXPECT_EQ(StoredVersion(), 21804);

    // The same on a local network starts at once.
    engine::Settings::Set("net.reachability", "lan");
    atQuestion.clear();
    RunPass();
    EXPECT_THAT(atQuestion, IsEmpty());
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    EXPECT_EQ(StoredVersion(), 21805);
}

TEST_F(UpdateTest, StalledTransfersFailAfterTheStallTime) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::string ui = RemotePath(*v2.packs[1]);
    Serve();
    engine::Settings::Set("update.stall_timeout_s", "1");
    // The fault applies once, so the first attempt runs into the one-second limit and the retry
    // succeeds without a question.
    SetFaults({{{"path", ui}, {"stall_after", 4}, {"stall_ms", 20000}, {"count", 1}}});
    RunPass();
    EXPECT_TRUE(
        log.Contains("UpdateResource: ui download failed, reason : No data received for 1"));
    EXPECT_EQ(std::ranges::count(FileRequests(), ui), 2);
    EXPECT_EQ(reports.back().stage, Stage::Finish);

    SetFaults({{{"path", "/res/android/fat"}, {"stall_after", 0}, {"stall_ms", 20000}}});
    // The first pass stored 21805, so a newer version is needed to make the second pass fetch the
    // index. An index that stalls ends the pass, with Unknow as the last stage.
    server->UpdateGateway(Answers({{"version", {{"SubVersion", 1806}}}}));
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Unknow);
    EXPECT_TRUE(log.Contains("UpdaterResource: fetch Manifest failed. No data received for 1"));
}

// Interruptions between the commit steps, made by a write that fails: the next pass repairs.
TEST_F(UpdateTest, InterruptedCommitIsRepairedByTheNextPass) {
    struct Case {
        const char* name;
        const char* blocked;  // made a folder, so the atomic write into it fails
        bool indexWritten;
    };
    const Case cases[] = {
        {"before the index", "fat.tmp", false},
        {"after the index, before the version", "preferences.tmp", true},
    };
    Serve();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins from an empty data folder at the old version. The blocking folder is
        // made last, after the setup has done its own writes.
        fs::remove_all(data);
        fs::create_directories(data);
        StoreVersion(21804);
        Restart();
        fs::create_directories(DataPath(c.blocked));
        reports.clear();
        RunPass();
        // The index is written before the version. With "preferences.tmp" blocked the new index is
        // therefore already there, while the version stays old in both cases.
        EXPECT_EQ(fs::exists(DataPath("fat")), c.indexWritten);
        EXPECT_EQ(StoredVersion(), 21804);

        // With the block gone and the state loaded afresh, the old version makes the pass run
        // again. It finds the files from the first attempt and only has to complete the commit.
        fs::remove_all(DataPath(c.blocked));
        Restart();
        server->ClearRequests();
        reports.clear();
        RunPass();
        EXPECT_EQ(reports.back().stage, Stage::Finish);
        EXPECT_THAT(FileRequests(), IsEmpty());  // everything was in place
        EXPECT_EQ(StoredVersion(), 21805);
        EXPECT_TRUE(XFat::Instance().isExternal);
        EXPECT_EQ(XFat::Instance().GetPack("shop")->location, XFat::Location::Data);
    }
}

TEST_F(UpdateTest, ZipEntriesAreVerifiedThenUnpacked) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    std::string payload = "level data, zipped";
    auto archive = host::ZipArchive::CreateWithEntry(
        "level.json", std::as_bytes(std::span(payload.data(), payload.size())));
    std::string zipped(reinterpret_cast<const char*>(archive.data()), archive.size());
    // Adds an entry to the index and its bytes to the server. Size and checksum describe the bytes
    // as sent, not the unpacked content. The staged copy exists because the checksum is computed
    // from a file. The caller must write the index again afterwards, since the published one does
    // not name the new entry.
    auto add = [&](const std::string& name, const std::string& bytes) {
        auto file = std::make_shared<XFat::File>();
        file->name = name;
        file->location = XFat::Location::Streaming;
        file->compressionType = XFat::CompressionType::Zip;
        file->size = static_cast<uint32_t>(bytes.size());
        fixtures::WriteFile(root / "staged", bytes);
        file->checksum = host::GUtility::ComputeFileChecksum(root / "staged");
        fixtures::WriteFile(remote / "android/files" / XFat::StoredName(*file), bytes);
        v2.files.push_back(file);
        return file;
    };
    auto level = add("level", zipped);
    fixtures::WriteFile(remote / "android/fat", v2.ToJson());
    Serve();
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    // The unpacked content is stored under a name built from the entry, whose checksum is that of
    // the archive, so hashing this file would not give the entry's checksum.
    EXPECT_EQ(fixtures::ReadFile(DataPath("files/" + XFat::StoredName(*level))), payload);
    EXPECT_FALSE(AnyTemporaryFile(data));

    // An archive that does not open is a failed attempt under the retry rule.
    auto broken = add("broken", "PK but not an archive");
    fixtures::WriteFile(remote / "android/fat", v2.ToJson());
    // Each further pass needs a higher version than the stored 21805. Neither 1806 nor 1807 gets
    // committed, so the stored version is unchanged at the end.
    server->UpdateGateway(Answers({{"version", {{"SubVersion", 1806}}}}));
    hander->onHandleComfirm = [&](const std::string&) {
        hander->currentConfirmResult = UpdaterHander::ConfirmResult::CANCEL;
    };
    RunPass();
    EXPECT_EQ(log.Count("UpdateResource: broken cannot be stored"), 3u);
    EXPECT_FALSE(fs::exists(DataPath("files/" + XFat::StoredName(*broken))));
    EXPECT_EQ(StoredVersion(), 21805);

    // So is an entry whose headers claim 1.5 GB: what it claims is never allocated.
    v2.files.pop_back();
    std::string lying = zipped;
    // 0x60000000 is 1610612736 bytes. The header is changed before the entry is added, so the
    // checksum covers the false size and the file still passes verification.
    fixtures::DeclareEntrySize(lying, 0x60000000u);
    auto liar = add("liar", lying);
    fixtures::WriteFile(remote / "android/fat", v2.ToJson());
    server->UpdateGateway(Answers({{"version", {{"SubVersion", 1807}}}}));
    log.Clear();
    long before = fixtures::PeakResidentKilobytes();
    RunPass();
    // The peak is a high-water mark in kilobytes, so the difference shows how far the pass raised
    // it. The limit of 65536 KB is 64 MiB, far below the claimed size.
    EXPECT_LT(fixtures::PeakResidentKilobytes() - before, 64 * 1024);
    EXPECT_EQ(log.Count("UpdateResource: liar cannot be stored: archive entry is damaged"), 3u);
    EXPECT_FALSE(fs::exists(DataPath("files/" + XFat::StoredName(*liar))));
    EXPECT_EQ(StoredVersion(), 21805);
}

}  // namespace
}  // namespace update_test
