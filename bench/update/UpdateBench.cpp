// Whole update passes on loopback, the gateway on devserver, each beside its baseline:
//  1. 200 files from 1 KB to 4 MB (about 60 MB) served by nginx, fixed clock, frames unpaced:
//     wall time of the pass against curl fetching the same URLs one after another over one
//     connection.
//  2. 2,000 files of 1 KB with frames paced to 60 per second: frames the pass used against the
//     number of files.
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "NginxServer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileDescriptor.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "fixtures/FixtureTree.h"
#include "host/boot/GameConfig.h"
#include "host/boot/GamePrefs.h"
#include "host/boot/GameVersion.h"
#include "host/res/XFat.h"
#include "host/update/Updater.h"
#include "host/update/UpdaterHander.h"
#include "support/TempFolder.h"
#include "tools/devserver/Config.h"
#include "tools/devserver/DevServer.h"
#include "tools/fatpack/Fatpack.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using host::Updater;

std::string RandomBytes(size_t size, uint64_t seed) {
    std::string bytes(size, '\0');
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<char>(x);
    }
    return bytes;
}

void Pack(const nlohmann::json& manifest, const fs::path& source, const fs::path& out,
          std::optional<std::string> remote) {
    fixtures::WriteFile(source / "fatpack.json", manifest.dump());
    fatpack::Options options;
    options.manifest = source / "fatpack.json";
    options.out = out;
    options.remote = std::move(remote);
    fatpack::Build(options);
}

// Writes out everything pending on the file system that holds `folder`. Before a timed run it
// settles the previous run's deletions, so no run pays for the one before it.
void SyncFileSystem(const fs::path& folder) {
    engine::FileDescriptor fd = engine::FileDescriptor::Open(folder, O_RDONLY | O_DIRECTORY);
    ::syncfs(fd.get());
}

// The packaged app holds one small file; the server offers `sizes` as new loose files, from
// nginx when `nginx` is set, else from devserver itself.
class Setup {
  public:
    Setup(const std::vector<size_t>& sizes, bool nginx) {
        fs::path source = root / "src";
        fixtures::WriteFile(source / "seed.txt", "seed");
        Pack({{"files", {{{"name", "seed"}, {"path", "seed.txt"}}}}}, source, root / "app/packaged",
             std::nullopt);
        nlohmann::json files = nlohmann::json::array();
        for (size_t i = 0; i < sizes.size(); ++i) {
            std::string name = fmt::format("f{:04}", i);
            fixtures::WriteFile(source / "data" / name, RandomBytes(sizes[i], i + 1));
            files.push_back({{"name", name}, {"path", "data/" + name}});
            total += sizes[i];
        }
        files.push_back({{"name", "seed"}, {"path", "seed.txt"}});
        Pack({{"files", files}}, source, root / "remote", "android");
        for (const auto& entry : fs::directory_iterator(root / "remote/android/files"))
            paths.push_back("/res/android/files/" + entry.path().filename().string());
        std::sort(paths.begin(), paths.end());

        if (nginx) {
            files_ = std::make_unique<integration::NginxServer>(
                root / "nginx", integration::NginxServer::Locations{{"/res/", root / "remote"}});
        }
        nlohmann::json config = {
            {"gateway",
             {{"fetch",
               {{"client_ver", "21804"},
                {"update_url", "{origin}/apk"},
                {"profile",
                 {{"force", "rv2"},
                  {"res_url", (files_ ? files_->Origin() : "{origin}") + "/res/"}}}}},
              {"version", {{"MainVersion", 2}, {"SubVersion", 1805}}}}},
            {"mounts", {{{"prefix", "/res"}, {"root", (root / "remote").string()}}}},
        };
        server =
            std::make_unique<devserver::DevServer>(devserver::ParseConfig(config, root.Path()));
        server->Start();
        origin = files_ ? files_->Origin() : server->Origin();
        engine::Settings::Set("gateway.url", server->Origin());
        host::GameConfig::requestSources.GetPlatformFolder = [] { return std::string("android"); };
        host::GameConfig::requestSources.DeviceUDID = [] { return std::string("bench"); };
    }

    // A fresh data folder at the build's version.
    void ResetData() {
        fs::path data = root / "data";
        fs::remove_all(data);
        engine::Application::SetFolders(root / "app", data);
        fixtures::WriteFile(data / "preferences", R"({"IntPrefs":{"Version":21804}})");
        host::GamePrefs::Load();
        host::GameConfig::version = host::GameConfig::VersionInfo(host::GameVersion::code);
        host::XFat::Instance().Initialize(false);
        SyncFileSystem(data);
    }

    support::TempFolder root;
    std::unique_ptr<integration::NginxServer> files_;
    std::unique_ptr<devserver::DevServer> server;
    // Where the files come from.
    std::string origin;
    std::vector<std::string> paths;
    size_t total = 0;
};

// Downloads in their final place after a pass, so a fast pass that lost files shows.
int PlacedFiles() {
    int placed = 0;
    fs::path folder = host::XFat::DataFolder(host::XFat::EntryType::File);
    for (const auto& entry : fs::directory_iterator(folder))
        placed += entry.path().extension() != ".temp";
    return placed;
}

struct PassResult {
    double seconds = 0;
    double downloads = 0;  // from the first transfer to the last report of one
    int64_t frames = 0;
    bool finished = false;
};

PassResult RunPass(engine::Engine& engine) {
    auto hander = std::make_shared<host::UpdaterHander>();
    PassResult result;
    Clock::time_point start;
    Clock::time_point firstTransfer, lastTransfer;
    hander->onUpdateStageChanged = [&](Updater::UpdateStage stage) {
        if (stage == Updater::UpdateStage::Finish) result.finished = true;
        if (stage != Updater::UpdateStage::DownloadRes) return;
        if (hander->Progress == 0 && firstTransfer == Clock::time_point{})
            firstTransfer = Clock::now();
        if (!hander->LastInfo().empty()) lastTransfer = Clock::now();
    };
    Updater::SetUpdaterHander(hander);
    int64_t firstFrame = engine::Time::frameCount();
    start = Clock::now();
    Updater::BeginUpdate(false);
    while (Updater::Running())
        engine.RunFrame();
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.frames = engine::Time::frameCount() - firstFrame;
    result.downloads = std::chrono::duration<double>(lastTransfer - firstTransfer).count();
    Updater::Clear();
    return result;
}

size_t WriteTo(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// How the curl baseline makes its files durable.
enum class Durability {
    None,      // left in the page cache
    EachFile,  // each file synced once written, as a plain downloader would
    AtEnd,     // one sync of the file system after the last file: the least a durable pass costs
};

// curl fetching every URL in turn on one handle, so one connection serves them all.
double CurlBaseline(const Setup& setup, const fs::path& folder, Durability durability) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    SyncFileSystem(folder);
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteTo);
    auto start = Clock::now();
    for (const auto& path : setup.paths) {
        std::FILE* file = std::fopen((folder / fs::path(path).filename()).c_str(), "wb");
        curl_easy_setopt(curl, CURLOPT_URL, (setup.origin + path).c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        CURLcode code = curl_easy_perform(curl);
        if (durability == Durability::EachFile) std::fflush(file), ::fsync(fileno(file));
        std::fclose(file);
        if (code != CURLE_OK) std::fprintf(stderr, "curl: %s\n", curl_easy_strerror(code));
    }
    if (durability == Durability::AtEnd) SyncFileSystem(folder);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    curl_easy_cleanup(curl);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WallTimeAgainstCurl() {
    constexpr int kFiles = 200;
    constexpr int kRuns = 5;
    std::vector<size_t> sizes;
    for (int i = 0; i < kFiles; ++i) {
        double t = static_cast<double>(i) / (kFiles - 1);
        sizes.push_back(1024 + static_cast<size_t>((4.0 * 1048576 - 1024) * std::pow(t, 12.3)));
    }
    if (!integration::NginxServer::Installed()) {
        std::printf("update pass against curl: skipped, no %s\n",
                    integration::NginxServer::PROGRAM);
        return;
    }
    Setup setup(sizes, true);
    engine::Engine engine(std::make_unique<engine::FixedStepClock>());
    std::vector<double> pass, downloads, curl, synced, syncedAtEnd;
    for (int run = 0; run < kRuns; ++run) {
        setup.ResetData();
        PassResult result = RunPass(engine);
        if (!result.finished) std::printf("pass %d did not finish\n", run);
        if (int placed = PlacedFiles(); placed != kFiles)
            std::printf("pass %d placed %d of %d files\n", run, placed, kFiles);
        pass.push_back(result.seconds);
        downloads.push_back(result.downloads);
        curl.push_back(CurlBaseline(setup, setup.root / "curl", Durability::None));
        synced.push_back(CurlBaseline(setup, setup.root / "curl", Durability::EachFile));
        syncedAtEnd.push_back(CurlBaseline(setup, setup.root / "curl", Durability::AtEnd));
    }
    double p = Median(pass), c = Median(curl), d = Median(synced), e = Median(syncedAtEnd);
    std::printf("update pass, %d files, %.1f MB from nginx, fixed clock unpaced (median of %d)\n",
                kFiles, static_cast<double>(setup.total) / 1048576, kRuns);
    std::printf(
        "  pass %.3f s (transfers %.3f s)   curl one connection %.3f s   ratio %.2fx"
        " (aim <= 1.30x)\n",
        p, Median(downloads), c, p / c);
    std::printf("  curl syncing each file %.3f s   ratio %.2fx\n", d, p / d);
    std::printf("  curl, then one sync of the file system %.3f s   ratio %.2fx\n", e, p / e);
}

void FramesAtSixtyFps() {
    constexpr int kFiles = 2000;
    Setup setup(std::vector<size_t>(kFiles, 1024), false);
    setup.ResetData();
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    engine::Engine engine(std::make_unique<engine::WallClock>());
    PassResult result = RunPass(engine);
    engine::Application::SetTargetFrameRate(-1);
    std::printf("update pass, %d files of 1 KB, paced to 60 fps%s\n", kFiles,
                result.finished ? "" : " (did not finish)");
    std::printf("  frames %lld for %d files: files + %lld (aim <= files + 10), %.1f s\n",
                static_cast<long long>(result.frames), kFiles,
                static_cast<long long>(result.frames - kFiles), result.seconds);
}

}  // namespace

// Runs both parts, or only the one named: "wall" or "frames".
int main(int argc, char** argv) {
    engine::Log::SetConsole(getenv("BENCH_LOG") != nullptr);
    std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "wall") WallTimeAgainstCurl();
    if (only.empty() || only == "frames") FramesAtSixtyFps();
    return 0;
}
