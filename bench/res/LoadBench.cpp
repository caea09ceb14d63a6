// Loading 1,000 small members of one open pack through XRes.Load, beside reading the same
// members straight from the archive with libzip in the same run.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/asset/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/res/AssetBundleManager.h"
#include "host/res/XFat.h"
#include "host/res/XRes.h"
#include "tools/fatpack/Fatpack.h"
#include "util/BaselineReporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 1000;

// A game tree with one pack of kMembers small text members, built with fatpack into a
// temporary app folder.
struct Game {
    Game() {
        root = fs::temp_directory_path() / fmt::format("larkspin-bench-load-{}", ::getpid());
        fs::remove_all(root);
        std::string members;
        for (int i = 0; i < kMembers; ++i) {
            // One member is known by three names. For i = 7 the source file is
            // items/item_0007.txt, XRes loads it as items/item_0007 without the extension, and the
            // archive entry read by libzip is assets/resources/items/item_0007.txt.
            std::string path = fmt::format("items/item_{:04}.txt", i);
            fs::create_directories(root / "tree/items");
            std::ofstream(root / "tree" / path) << "item " << i << " of the benchmark pack\n";
            members += fmt::format("{}\"{}\"", i ? "," : "", path);
            paths.push_back(fmt::format("items/item_{:04}", i));
            names.push_back("assets/resources/" + path);
        }
        // The temporary stream is closed at the end of this statement, so fatpack reads a complete
        // manifest.
        std::ofstream(root / "tree/fatpack.json")
            << R"({"packs": [{"name": "items", "members": [)" << members << "]}]}";
        // The folders are set before PackagedPath() is asked for the output folder, and the pack
        // is built before XRes is initialised, so that the pack is there to be found.
        engine::Application::SetFolders(root / "app", root / "data");
        fatpack::Options options;
        options.manifest = root / "tree/fatpack.json";
        options.out = engine::Application::PackagedPath();
        fatpack::Build(options);
        host::XRes::Initialize(false);
        // The libzip baseline opens this very archive, so both benchmarks read the same bytes.
        archive = host::AssetBundleManager::Instance().GetAssetBundleInfo("items")->url();
    }
    ~Game() { fs::remove_all(root); }

    fs::path root;
    std::string archive;
    std::vector<std::string> paths;
    std::vector<std::string> names;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_XResLoad(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::Engine engine;
    Game& game = TheGame();
    std::vector<engine::AssetPtr> results(kMembers);
    size_t done = 0;
    // Queues all the loads, then runs frames until every callback has reported, so one pass ends
    // only with the last asset delivered. The callbacks capture i by value because the loop has
    // moved on by the time a later frame runs them.
    auto loadAll = [&] {
        done = 0;
        for (int i = 0; i < kMembers; ++i) {
            host::XRes::Load(game.paths[static_cast<size_t>(i)], engine::Asset::StaticType(),
                             [&results, &done, i](engine::AssetPtr a) {
                                 results[static_cast<size_t>(i)] = std::move(a);
                                 ++done;
                             });
        }
        while (done < kMembers)
            engine.RunFrame();
    };
    loadAll();  // opens the pack
    for (auto _ : state) {
        state.PauseTiming();
        // The references held here go first; assets still in use would survive the unload and the
        // next pass would not load them afresh.
        std::fill(results.begin(), results.end(), nullptr);
        engine::Resources::UnloadUnusedAssets();  // every load decodes again
        state.ResumeTiming();
        loadAll();
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_LibzipRead(benchmark::State& state) {
    Game& game = TheGame();
    int error = 0;
    // Opened once outside the loop, as the pack is opened by the untimed first loadAll, so neither
    // side pays for opening in its figures.
    zip_t* archive = zip_open(game.archive.c_str(), ZIP_RDONLY, &error);
    std::vector<std::vector<char>> results(kMembers);
    for (auto _ : state) {
        for (size_t i = 0; i < kMembers; ++i) {
            zip_stat_t stat;
            // Finds the entry by name and gives its index and size; opening by index then avoids a
            // second search by name.
            zip_stat(archive, game.names[i].c_str(), 0, &stat);
            zip_file_t* file = zip_fopen_index(archive, stat.index, 0);
            // Allocates only in the first iteration; after that the size is unchanged and the
            // buffer is reused.
            results[i].resize(stat.size);
            zip_fread(file, results[i].data(), stat.size);
            zip_fclose(file);
        }
        benchmark::DoNotOptimize(results.data());
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    state.SetItemsProcessed(state.iterations() * kMembers);
}

// Wall time also covers waiting and work on other threads, which the CPU time of the benchmark's
// own thread would leave out.
BENCHMARK(BM_XResLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibzipRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The two names must match the registered benchmarks.
    int status = RunAgainstBaseline(argc, argv, "BM_XResLoad", "BM_LibzipRead");
    std::printf("aim: XResLoad within 2x of the libzip read\n");
    return status;
}
