// The resource update of Updater: fetch the remote index, download what changed, commit.
#include <curl/curl.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/asset/ZipReader.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/KillPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Reachability.h"
#include "host/res/XRes.h"
#include "host/update/FileMover.h"
#include "host/update/UpdateRequests.h"
#include "host/update/Updater.h"
#include "host/update/UpdaterHander.h"
#include "host/update/WebDownloader.h"
#include "host/util/GUtility.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Read by _ResourceRoot when the gateway profile gives no resource base and the area is inner.
constexpr std::string_view INNER_RES_SETTING = "update.inner_res_url";
constexpr std::string_view INNER_RES_DEFAULT = "http://127.0.0.1:8080/en/";
// The limit counts megabytes of 1048576 bytes, so it stands for 20971520 bytes.
constexpr float WIFI_FREE_MEGABYTES = 20.0f;
constexpr float BYTES_PER_MEGABYTE = 1048576.0f;
constexpr int DOWNLOADER_NOTIFY_DELTA = 5;

// A total of 0 counts as done, which also avoids the NaN of 0 / 0.
float Fraction(uint32_t done, uint32_t total) {
    return total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

// An entry name as one URL path segment: names come from the remote index.
std::string EscapeSegment(const std::string& name) {
    // Characters with a meaning in a URL are percent-encoded: "a/b c" becomes "a%2Fb%20c", so a
    // slash in a name cannot add a path level. The returned buffer belongs to curl and is copied
    // before curl_free.
    char* escaped = curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size()));
    if (!escaped) throw std::bad_alloc();
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

// The one entry of a downloaded archive, written atomically to `target`.
void UnpackSingleEntry(const fs::path& archive, const fs::path& target) {
    // The optional lets the reader outlive the try block that opens it. Both reader errors are
    // turned into std::runtime_error, which _PlaceDownloaded catches, logs and counts as a failed
    // attempt.
    std::optional<engine::ZipReader> zip;
    try {
        zip.emplace(engine::ZipReader::Open(archive));
    } catch (const engine::ZipReader::OpenError& error) {
        throw std::runtime_error(std::string("not a zip archive: ") + error.what());
    }
    uint64_t entries = zip->EntryCount();
    // This also refuses an empty archive, so entry 0 exists when it is read below.
    if (entries != 1) throw std::runtime_error(fmt::format("{0} entries, expected one", entries));
    std::vector<std::byte> bytes;
    try {
        bytes = zip->Read(0);
    } catch (const engine::ZipEntry::Damaged& damaged) {
        throw std::runtime_error(std::string("archive entry is damaged: ") + damaged.what());
    }
    engine::AtomicFile::Write(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// The ".temp" files of downloads that never ended; no transfer runs when this is called.
void DeleteTemporaryFiles(const fs::path& folder) {
    if (!fs::is_directory(folder)) return;
    // Paths are collected first because it is unspecified whether a directory_iterator notices
    // files removed while it walks.
    std::vector<fs::path> temporary;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
        if (item.is_regular_file() && item.path().extension() == ".temp")
            temporary.push_back(item.path());
    }
    for (const fs::path& path : temporary) {
        engine::Log::Info("delete temp file:{0}", path.filename().string());
        fs::remove(path);
    }
}

// Asks the handler's question and waits until one of the two answers came.
engine::Task Ask(std::shared_ptr<UpdaterHander> hander, UpdaterHander::ComfirmState state,
                 std::optional<bool>& answer) {
    // Named first: g++ 12 destroys some temporaries of a co_await expression twice.
    engine::Task ask = hander->handleComfirm(
        state, [&answer] { answer = true; }, [&answer] { answer = false; });
    co_await ask;
    // BREAK ends handleComfirm without running either callback, so the answer is still empty and
    // the wait goes on here. Callers can therefore read the answer without checking that it is
    // set.
    while (!answer)
        co_await engine::NextFrame{};
}

}  // namespace

// Failures travel through has_error_, not through a return value: the branches here and
// _DownloadResourceList set it, and the end of this method reads it. The index is fetched and
// parsed first, and its entries then drive the downloads.
engine::Task Updater::_UpdateResource() {
    std::string resourceRoot = _ResourceRoot();
    _Report(UpdateStage::FetchManifest, 0.5f);
    std::string manifestUrl = _ManifestUrl(resourceRoot);
    engine::Log::Info("manifestUrl = {0}", manifestUrl);
    auto request =
        UpdateRequests::Get(GUtility::NoCacheUrl(manifestUrl), 0, UpdateRequests::StallTimeout());
    while (!request->IsDone()) {
        // The index download fills the upper half of the stage: a DownloadProgress of 0.5 is
        // reported as 0.75.
        _Report(UpdateStage::FetchManifest, 0.5f + 0.5f * request->DownloadProgress());
        co_await engine::NextFrame{};
    }
    _Report(UpdateStage::FetchManifest, 1);
    if (!request->Error().empty()) {
        engine::Log::Info("UpdaterResource: fetch Manifest failed. {0}", request->Error());
        has_error_ = true;
        _Report(UpdateStage::Unknow, 1);
    } else if (request->Text().empty()) {
        engine::Log::Info("Updater.UpdateResource: decode remote manifest failed. {0}",
                          manifestUrl);
        has_error_ = true;
        _Report(UpdateStage::Unknow, 1);
    } else {
        // Carries the parsed index out of the try block, so the download is awaited outside it and
        // its errors are not taken for a parse failure.
        std::optional<XFat::XFatInfo> fatInfo;
        try {
            fatInfo = XFat::XFatInfo::Parse(request->Text());
        } catch (const XFat::FormatError& e) {
            engine::Log::Info("Updater.UpdateResource: parse manifest failed. {0}\n{1}",
                              manifestUrl, e.what());
            has_error_ = true;
            _Report(UpdateStage::Unknow, 1);
        }
        request.reset();
        if (fatInfo) co_await _DownloadResourceList(resourceRoot, std::move(*fatInfo));
    }
    // XRes is initialized again after a successful commit, which includes a commit with nothing to
    // download. A declined question or a failed file has set has_error_ by now.
    if (!has_error_) {
        XRes::Initialize(true);
        _Report(UpdateStage::DownloadRes, 1);
    }
    co_await engine::NextFrame{};
}

// The gateway profile's res_url wins, then the inner area's setting, then the publish root of the
// version answer. The platform folder is appended directly, so a base has to end with a slash:
// "base/" and "p" give "base/p/". newVersion_ must be set before this runs.
std::string Updater::_ResourceRoot() {
    std::string base = GetGateWayProfileParam("res_url");
    if (base.empty()) {
        base = HasInner() ? engine::Settings::Get(INNER_RES_SETTING, INNER_RES_DEFAULT)
                          : fmt::format("{0}rv2/", newVersion_->ResRootPublishOVS);
    }
    return fmt::format("{0}{1}/", base, XFat::GetPlatformFolder().value_or(""));
}

std::string Updater::_ManifestUrl(const std::string& resourceRoot) {
    std::string url = fmt::format("{0}{1}", resourceRoot, XFat::name);
    uint32_t group = newVersion_->FatChecksumGroup;
    // A group of 7 appends ".7" to the index name. Group 0 and the inner area use the plain name.
    return group != 0 && !HasInner() ? fmt::format("{0}.{1}", url, group) : url;
}

// The checksum is part of the address, so new content under the same entry name gets a new URL:
// name "a b" with checksum 42 ends in "a%20b.42".
std::string Updater::_FileUrl(const std::string& resourceRoot, const XFat::Entry& entry) {
    std::string_view folder =
        entry.Type() == XFat::EntryType::Pack ? XFat::bundleFolder : XFat::luaFolder;
    return fmt::format("{0}{1}/{2}.{3}", resourceRoot, folder, EscapeSegment(entry.name),
                       entry.checksum);
}

// Creates the data folder as a side effect, even when the caller just wants to test whether the
// file exists. A failure to create it is thrown.
fs::path Updater::_GetResPersistentPath(const XFat::Entry& entry) {
    fs::path folder = XFat::DataFolder(entry.Type());
    fs::create_directories(folder);
    return folder / XFat::StoredName(entry);
}

engine::Task Updater::_DownloadResourceList(std::string resourceRoot, XFat::XFatInfo fatInfo) {
    engine::Log::Info("DownloadResourceList");
    std::deque<XFat::EntryDiff> diff = XFat::Instance().GenerateFatDiff(fatInfo);
    _PruneDownloaded(diff);
    engine::Log::Info("diff count = {0}", diff.size());
    // A failed file clears this flag and _RetryOrAsk sets it again when it queues the file once
    // more. After the loop, false means that the retry question was declined.
    complete_ = true;
    // One mover serves the whole queue, and its moves are waited for before the commit.
    FileMover mover;
    if (diff.empty()) {
        engine::Log::Info("diff count = 0");
    } else {
        _CountTotal(diff);
        uint32_t totalByte = updaterHander_->TotalByte();
        _Report(UpdateStage::DownloadRes, 0,
                fmt::format("{0:.2f}M", updaterHander_->TotalMegabyte()));
        engine::Log::Info("Updater.UpdateResource: start update download count({0}) total({1}KB)",
                          diff.size(), totalByte >> 10);
        // Both conditions must hold, and a total of exactly 20 megabytes is not asked about.
        if (engine::Reachability::Current() !=
                engine::NetworkReachability::ReachableViaLocalAreaNetwork &&
            updaterHander_->TotalMegabyte() > WIFI_FREE_MEGABYTES) {
            // Scripts run while the question is open and may stop or restart the pass. The serial
            // taken here lets _ThrowIfStopped notice that before shared state is touched again.
            uint64_t pass = passSerial_;
            std::optional<bool> answer;
            co_await Ask(updaterHander_, UpdaterHander::ComfirmState::DOWNLOAD_WITHOUT_WIFI,
                         answer);
            _ThrowIfStopped(pass);
            if (!*answer) {
                has_error_ = true;
                co_return;
            }
        }
        updaterHander_->Progress = 0;
        WebDownloader downloader([](int) {}, nullptr);
        downloader.notifyDelta = DOWNLOADER_NOTIFY_DELTA;
        downloader.stallTimeout = UpdateRequests::StallTimeout();
        FailureTable unDownloadedEntryDic;
        // Each call takes one record from the front and may put it back at the end. The queue runs
        // empty when the files are placed or when a declined retry clears it.
        while (!diff.empty()) {
            co_await _DownloadResourceFile(diff, downloader, resourceRoot, unDownloadedEntryDic,
                                           mover);
        }
        co_await _WaitForMoves(mover);
    }
    // An empty difference comes here too and is committed, because the new index and version still
    // have to be stored.
    if (!complete_) {
        engine::Log::Info("download failed");
        has_error_ = true;
    } else if (!_Commit(fatInfo)) {
        has_error_ = true;
        _Report(UpdateStage::Unknow, 1);
    }
}

// Walks backwards and pushes to the front, so the kept records stay in their order. Finding the
// final path is enough to skip a download, since _PlaceDownloaded compares the checksum before it
// stores a file there.
void Updater::_PruneDownloaded(std::deque<XFat::EntryDiff>& diff) {
    std::deque<XFat::EntryDiff> kept;
    for (auto it = diff.rbegin(); it != diff.rend(); ++it) {
        // Records of other types leave the queue here, before their remote entry is read.
        if (it->type != XFat::EntryType::Pack && it->type != XFat::EntryType::File) continue;
        fs::path full = _GetResPersistentPath(*it->remote);
        if (fs::exists(full)) {
            engine::Log::Info("DownloadResourceList file have downloaded:{0}", full.string());
            continue;
        }
        kept.push_front(std::move(*it));
    }
    diff = std::move(kept);
}

void Updater::_CountTotal(const std::deque<XFat::EntryDiff>& queue) {
    UpdaterHander& hander = *updaterHander_;
    // The sum covers what is left after pruning, so progress is measured against this pass alone:
    // 31457280 bytes are shown as 30.00M.
    uint32_t total = std::accumulate(
        queue.begin(), queue.end(), uint32_t{0},
        [](uint32_t sum, const XFat::EntryDiff& record) { return sum + record.remote->size; });
    hander.SetDownloadedByte(0);
    hander.SetTotalByte(total);
    hander.SetTotalMegabyte(static_cast<float>(total) / BYTES_PER_MEGABYTE);
}

engine::Task Updater::_DownloadResourceFile(std::deque<XFat::EntryDiff>& diff,
                                            WebDownloader& downloader, std::string resourceRoot,
                                            FailureTable& unDownloadedEntryDic, FileMover& mover) {
    updaterHander_->initFileDownloadInfo();
    // The record is moved out before the pop, and its shared pointer keeps the entry alive for the
    // reference below, even though the queue no longer holds it.
    XFat::EntryDiff record = std::move(diff.front());
    diff.pop_front();
    const XFat::Entry& entry = *record.remote;
    fs::path full = _GetResPersistentPath(entry);
    // The suffix is added to the full name, so the file lies beside its target, where
    // DeleteTemporaryFiles can find it if the pass is cut short.
    fs::path temp = full;
    temp += ".temp";
    uint32_t size = entry.size;
    updaterHander_->CurrentDownloadResByte = size;
    std::string startError;
    // A transfer that cannot start counts as a failed attempt of this file and goes through the
    // same retry path, instead of ending the pass.
    try {
        downloader.Downloader(_FileUrl(resourceRoot, entry), temp);
    } catch (const std::exception& e) {
        startError = e.what();
    }
    engine::Log::Info("UpdateResource: {0} start download. size({1})", entry.name, size);
    const float startProgress = updaterHander_->Progress;
    const uint32_t startBytes = updaterHander_->DownloadedByte();

    while (downloader.Downloading()) {
        // Fetched again on each turn and not held across the co_await, because scripts may replace
        // the handler between frames.
        UpdaterHander& hander = *updaterHander_;
        // The downloader reports percent. With 1000000 bytes done before, a file of 2000000 bytes
        // at 50 gives 2000000 bytes done, which is 0.5 of a total of 4000000.
        auto share = static_cast<double>(size) * 0.01 * downloader.Progress();
        hander.SetDownloadedByte(startBytes + static_cast<uint32_t>(share));
        hander.Progress = Fraction(hander.DownloadedByte(), hander.TotalByte());
        // Nothing is sampled or reported until this file has moved the progress, so waiting for
        // the first bytes does not show as a speed of zero.
        if (hander.Progress > startProgress) {
            if (UpdaterHander::Now() - hander.LastNodeTime > hander.TimeThreshold) _SampleSpeed();
            _Report(UpdateStage::DownloadRes, hander.Progress, _DownloadText());
        }
        co_await engine::NextFrame{};
    }

    std::string reason = startError;
    if (const auto& error = downloader.ExceptionError()) reason = error->Message;
    if (!reason.empty()) engine::Log::Info("Error Message = {0}", reason);
    bool placed = false;
    // startError is tested first, so a transfer that never started is not judged by the state of
    // the shared downloader.
    if (startError.empty() && downloader.Finish()) {
        placed = _PlaceDownloaded(entry, downloader.Checksum(), temp, full, mover);
    } else {
        engine::Log::Info("UpdateResource: {0} download failed, reason : {1} .", entry.name,
                          reason);
    }
    if (!placed) {
        complete_ = false;
        // The file may not exist, and a failed removal must not hide the real reason. Leftovers
        // are deleted by _CleanUp.
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    // A failed attempt counts nothing, so the progress never passes 1.
    UpdaterHander& hander = *updaterHander_;
    hander.SetDownloadedByte(startBytes + (placed ? size : 0));
    hander.Progress = Fraction(hander.DownloadedByte(), hander.TotalByte());
    _Report(UpdateStage::DownloadRes, hander.Progress, _DownloadText() + " ");
    if (!complete_) co_await _RetryOrAsk(record, diff, unDownloadedEntryDic);
}

// Verifies the downloaded file and moves it into place; false when the attempt failed.
bool Updater::_PlaceDownloaded(const XFat::Entry& entry, uint32_t crc, const fs::path& temp,
                               const fs::path& full, FileMover& mover) {
    // An unknown compression type fails the attempt before anything is stored, as there is no way
    // to unpack it.
    if (entry.compressionType != XFat::CompressionType::None &&
        entry.compressionType != XFat::CompressionType::Zip) {
        engine::Log::Error("UpdateResource: {0} compressionType error .", entry.name);
        return false;
    }
    engine::Log::Info("local checksum = {0}", crc);
    engine::Log::Info("local remote checksum = {0}", entry.checksum);
    // The checksum covers the bytes as transferred, so for a Zip entry it checks the archive and
    // not the unpacked content.
    if (crc != entry.checksum) {
        engine::Log::Info("UpdateResource: {0} checksum error {1} : {2} .", entry.name,
                          entry.checksum, crc);
        return false;
    }
    try {
        // An archive is fully stored when this branch ends. A plain file is handed to the mover,
        // so true does not yet mean it is in place: a failed move shows up in _WaitForMoves.
        if (entry.compressionType == XFat::CompressionType::Zip) {
            UnpackSingleEntry(temp, full);
            // A stop at this point leaves both files: the next pass skips the placed one, and the
            // archive goes with the temporary files.
            engine::KillPoint::Reach("file-placed");
            fs::remove(temp);
        } else {
            mover.Move(entry.name, temp, full);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("UpdateResource: {0} cannot be stored: {1}", entry.name, e.what());
        return false;
    }
    engine::Log::Info("UpdateResource: {0} download done.", entry.name);
    return true;
}

// The files are moved into place whatever the outcome, so a later pass skips them. One that
// could not be stored is a local failure: nothing is committed and the next pass downloads it
// again.
engine::Task Updater::_WaitForMoves(FileMover& mover) {
    mover.Finish();
    while (mover.Busy())
        co_await engine::NextFrame{};
    std::vector<FileMover::Failure> failures = mover.TakeFailures();
    for (const FileMover::Failure& failure : failures) {
        engine::Log::Error("UpdateResource: {0} cannot be stored: {1}", failure.name,
                           failure.reason);
    }
    if (!failures.empty()) {
        // All failures are logged before the throw, which skips the commit and ends the pass
        // through _RunPass.
        throw std::runtime_error(
            fmt::format("{0} downloaded files cannot be stored", failures.size()));
    }
}

engine::Task Updater::_RetryOrAsk(const XFat::EntryDiff& record, std::deque<XFat::EntryDiff>& diff,
                                  FailureTable& unDownloadedEntryDic) {
    // A first failure is counted as 1 and the file goes to the back of the queue, so the others
    // get their turn before it is tried again.
    auto failures = unDownloadedEntryDic.find(record.remote);
    if (failures == unDownloadedEntryDic.end()) {
        unDownloadedEntryDic.emplace(record.remote, 1);
        diff.push_back(record);
        complete_ = true;
        co_return;
    }
    // Looks at the counts before this failure is added, and at the whole table. A file failing
    // alone goes to 1, then to 2, and its third failure asks. Once one file stands at 2, a
    // repeated failure of another file asks as well.
    bool ask = std::ranges::any_of(unDownloadedEntryDic, [](const auto& counted) {
        return counted.second >= MAX_RETRY_ENTRY_COUNT;
    });
    ++failures->second;
    if (!ask) {
        diff.push_back(record);
        complete_ = true;
        co_return;
    }
    // Gives the question listener the name of the failing file through LastInfo.
    updaterHander_->SetLastInfo(record.remote->name);
    uint64_t pass = passSerial_;
    std::optional<bool> answer;
    co_await Ask(updaterHander_, UpdaterHander::ComfirmState::RETRY_DOWNLOAD_FILE, answer);
    _ThrowIfStopped(pass);
    if (*answer) {
        diff.push_back(record);
        complete_ = true;
        // Counts go back to 1, not 0, so after a yes a file gets one more silent retry before the
        // next question.
        for (auto& counted : unDownloadedEntryDic)
            counted.second = 1;
    } else {
        // Emptying the queue ends the loop in _DownloadResourceList, and the cleared flag prevents
        // the commit. Files already placed stay for a later pass.
        complete_ = false;
        diff.clear();
    }
}

void Updater::_SampleSpeed() {
    UpdaterHander& hander = *updaterHander_;
    float now = UpdaterHander::Now();
    float downloaded = hander.TotalMegabyte() * hander.Progress;
    // Going from 10 to 10.5 megabytes in 0.25 seconds gives 2 MB/S. The caller samples after more
    // than TimeThreshold seconds, so with the interval set by initFileDownloadInfo the divisor is
    // above zero.
    float speed = (downloaded - hander.LastNodeProcess) / (now - hander.LastNodeTime);
    float average = _CalDownloadAverage(hander.AverageCount, UpdaterHander::MAX_AVERAGE_COUNT,
                                        hander.AverageList(), speed);
    hander.LastNodeProcess = downloaded;
    hander.LastNodeTime = now;
    // The small unit is a thousandth of a megabyte: an average of 0.5 is shown as 500.0KB/S.
    hander.DownloadSpeedFormat = average < 1.0f ? fmt::format("{0:.1f}{1}", average * 1000, "KB/S")
                                                : fmt::format("{0:.1f}{1}", average, "MB/S");
    hander.AverageCount += 1;
}

float Updater::_CalDownloadAverage(int currentCount, int maxCount,
                                   std::array<float, 10>& averageList, float currentSpeed) {
    // The list is a ring: with 10 slots, sample number 12 overwrites slot 2. maxCount must lie
    // between 1 and the size of the array.
    averageList[static_cast<size_t>(currentCount % maxCount)] = currentSpeed;
    // Divides by the number of slots, not of samples taken. On a list of zeros, a first speed of 5
    // gives an average of 0.5, and the figure climbs as the slots fill.
    float sum = std::accumulate(averageList.begin(), averageList.begin() + maxCount, 0.0f);
    return sum / static_cast<float>(maxCount);
}

std::string Updater::_DownloadText() {
    const UpdaterHander& hander = *updaterHander_;
    return fmt::format("{0:.2f}M    {1}", hander.TotalMegabyte(), hander.DownloadSpeedFormat);
}

// The new index is written before the version is stored: a pass interrupted after the index
// finds the old version, asks again, and commits an empty difference; one interrupted before
// it finds the files in place and skips them. The clean-up is left to the end of the pass.
bool Updater::_Commit(const XFat::XFatInfo& fatInfo) {
    engine::Log::Info("download complete");
    // Durable renames first, so the index never names a file a power cut lost.
    engine::AtomicFile::SyncFolder(XFat::DataFolder(XFat::EntryType::Pack));
    engine::AtomicFile::SyncFolder(XFat::DataFolder(XFat::EntryType::File));
    try {
        XFat::Instance().RepleaceWith(fatInfo);
    } catch (const std::exception& e) {
        engine::Log::Error("Updater: cannot write the new index, nothing committed: {0}", e.what());
        return false;
    }
    engine::KillPoint::Reach("index-written");
    // Set after the index was written, so a failed write leaves the version in memory and the
    // stored one as they were.
    GameConfig::version.SubVersion = newVersion_->SubVersion;
    _SaveLocalVersion(newVersion_->GetVersionCode());
    engine::KillPoint::Reach("version-stored");
    return true;
}

// Every pass that finishes cleans, with or without an update: a pass cut short during the
// clean-up, or during a download, leaves files that no later update may come to remove.
void Updater::_CleanUp() {
    try {
        // One try block covers both steps, so an error while deleting unused assets also leaves
        // the temporary files to the next pass.
        XFat::Instance().ClearUnuseAsset();
        for (XFat::EntryType type : {XFat::EntryType::File, XFat::EntryType::Pack})
            DeleteTemporaryFiles(XFat::DataFolder(type));
    } catch (const std::exception& e) {
        // The index is sound; the leftovers go with the next pass.
        engine::Log::Warning("Updater: cannot delete unused files: {0}", e.what());
    }
}

}  // namespace host
