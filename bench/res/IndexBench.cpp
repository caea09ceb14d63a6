// Loading, diffing and holding a large resource index, beside a bare simdjson parse of the
// same text in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "host/res/XFat.h"

namespace {

namespace fs = std::filesystem;
using host::XFat;

constexpr int kPacks = 20000;
constexpr int kMembers = 10;
constexpr int kFiles = 5000;
constexpr int kScenes = 1000;

// The index of a large game; every tenth entry gets another checksum when `changed`.
XFat::XFatInfo MakeIndex(bool changed) {
    XFat::XFatInfo info;
    // The product wraps modulo 2^32, so the checksums are spread out yet the same in every run: i
    // = 2 gives 1013904226. With `changed`, i = 10 gets one more than before and i = 11 stays the
    // same, so the two indexes differ only where intended.
    auto version = [&](int i) {
        return static_cast<uint32_t>(i * 2654435761u) + (changed && i % 10 == 0 ? 1 : 0);
    };
    for (int i = 0; i < kPacks; ++i) {
        auto pack = std::make_shared<XFat::Pack>();
        pack->name = fmt::format("pack_{:05}", i);
        std::vector<std::string> members;
        for (int m = 0; m < kMembers; ++m)
            members.push_back(fmt::format("ui/panel_{:05}/item_{:02}.prefab", i, m));
        pack->files = host::NameList(members);
        // The modulo keeps the last packs pointing at existing ones: pack 19999 depends on
        // pack_00000 and pack_00006.
        pack->dependencies = {fmt::format("pack_{:05}", (i + 1) % kPacks),
                              fmt::format("pack_{:05}", (i + 7) % kPacks)};
        pack->checksum = version(i);
        pack->location = XFat::Location::Streaming;
        pack->cacheType = static_cast<XFat::CacheType>(i % 3);
        pack->size = 100000 + static_cast<uint32_t>(i);
        info.packs.push_back(pack);
    }
    for (int i = 0; i < kFiles; ++i) {
        auto file = std::make_shared<XFat::File>();
        // The name is 32 hex digits wide but the value has 64 bits, so the first 16 digits are
        // zeros. Multiplying by an odd constant modulo 2^64 maps different i to different values,
        // so no two files share a name.
        file->name = fmt::format("{:032x}", static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull);
        file->checksum = version(i);
        file->location = XFat::Location::Streaming;
        file->size = 2000 + static_cast<uint32_t>(i);
        info.files.push_back(file);
    }
    for (int i = 0; i < kScenes; ++i) {
        auto scene = std::make_shared<XFat::Scene>();
        scene->name = fmt::format("Scene_{:04}", i);
        // Scenes have no checksum set here, so a changed one moves to the next pack instead:
        // Scene_0010 goes from pack_00010 to pack_00011.
        scene->bundle = fmt::format("pack_{:05}", changed && i % 10 == 0 ? i + 1 : i);
        info.scenes.push_back(scene);
    }
    return info;
}

struct Setup {
    // The process id keeps runs side by side out of each other's folders. The members are
    // initialised in this order before the constructor body, which needs both the folder and the
    // text.
    fs::path folder = fs::temp_directory_path() / fmt::format("larkspin-bench-{}", ::getpid());
    std::string text = MakeIndex(false).ToJson();
    std::string changedText = MakeIndex(true).ToJson();

    Setup() {
        engine::Log::SetConsole(false);
        fs::create_directories(folder / "data");
        engine::Application::SetFolders(folder / "app", folder / "data");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder / "data/fat", std::ios::binary) << text;
    }
    ~Setup() { fs::remove_all(folder); }
};

Setup& Data() {
    static Setup setup;
    return setup;
}

void BM_SimdjsonParse(benchmark::State& state) {
    // simdjson needs spare bytes after the text, so the padded copy is made once, outside the
    // timed loop. The parser is reused as well, so its buffers are not allocated anew for every
    // parse.
    simdjson::padded_string padded(Data().text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().text.size()));
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_XFatInfoParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(XFat::XFatInfo::Parse(Data().text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().text.size()));
}
BENCHMARK(BM_XFatInfoParse)->Unit(benchmark::kMillisecond);

size_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    // The second field of statm is the resident size in pages, hence the multiplication by the
    // page size. If the file cannot be read the result is 0.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

size_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both
    // are needed for the total.
    return info.uordblks + info.hblkhd;
}

// What loading the index in `data` adds to a process that has done nothing else: resident
// bytes and heap bytes in use, after freed pages went back to the system.
std::pair<double, double> LoadedIndexFootprint(const fs::path& data) {
    engine::Log::SetConsole(false);
    engine::Application::SetFolders(data.parent_path() / "app", data);
    // The order matters: trim, take both starting figures, load, trim again, then subtract. The
    // second trim returns memory that was needed only during the load, which would otherwise count
    // as part of the index.
    malloc_trim(0);
    size_t heap = HeapInUse();
    size_t resident = ResidentBytes();
    XFat::Instance().Initialize(true);
    malloc_trim(0);
    return {static_cast<double>(HeapInUse() - heap),
            static_cast<double>(ResidentBytes() - resident)};
}

constexpr const char* kFootprintFlag = "--footprint-of";

// A fresh process, so that memory this one freed and kept does not hide what the index takes.
std::pair<double, double> MeasureInFreshProcess(const fs::path& data) {
    // The link is resolved here because the shell started by popen would see its own binary under
    // /proc/self/exe. The child gets the flag and the data folder, which main recognises.
    std::string command = fmt::format("{} {} '{}'", fs::read_symlink("/proc/self/exe").string(),
                                      kFootprintFlag, data.string());
    std::pair<double, double> figures{0, 0};
    if (std::FILE* child = ::popen(command.c_str(), "r")) {
        // The child prints two numbers on one line; anything else leaves both figures at zero.
        if (std::fscanf(child, "%lf %lf", &figures.first, &figures.second) != 2) figures = {0, 0};
        ::pclose(child);
    }
    return figures;
}

// Reads the persistent index file, parses it and fills the tables and the fast index.
void BM_XFatInitialize(benchmark::State& state) {
    XFat& fat = XFat::Instance();
    for (auto _ : state) {
        fat.Initialize(true);
        benchmark::DoNotOptimize(fat.Find("ui/panel_00042/item_03"));
    }
    // A load that fails may return quickly and would look like a good time, so the benchmark is
    // marked as failed unless the external index with all its packs is in place.
    if (!fat.isExternal || fat.GetPacks().size() != kPacks) state.SkipWithError("index not loaded");
    // Runs after the timed loop, so starting the child and its own load are not in the benchmark's
    // time.
    auto [heap, resident] = MeasureInFreshProcess(Data().folder / "data");
    double file = static_cast<double>(Data().text.size());
    state.counters["file_MB"] = file / 1e6;
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["resident_per_file_byte"] = resident / file;
}
BENCHMARK(BM_XFatInitialize)->Unit(benchmark::kMillisecond);

void BM_GenerateFatDiff(benchmark::State& state) {
    XFat& fat = XFat::Instance();
    // Loads the index again rather than counting on BM_XFatInitialize, so this benchmark also
    // works when a filter selects it alone. Parsing the remote index stays outside the loop too,
    // leaving only the diff in the time.
    fat.Initialize(true);
    std::optional<XFat::XFatInfo> remote = XFat::XFatInfo::Parse(Data().changedText);
    size_t records = 0;
    for (auto _ : state)
        records = fat.GenerateFatDiff(*remote).size();
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_GenerateFatDiff)->Unit(benchmark::kMillisecond);

// Prints the ratios the targets are stated in, once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Times are kept by benchmark name but counters by counter name alone, so two
            // benchmarks with the same counter overwrite each other. The counters printed in
            // Finalize each come from a single benchmark.
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                counters_[name] = counter.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.size() < 4) return;  // a filtered run has no complete set of figures
        // The adjusted times are in each benchmark's own unit, so these ratios hold only while all
        // four are registered in milliseconds.
        auto ratio = [&](const char* a, const char* b) { return times_.at(a) / times_.at(b); };
        std::printf(
            "\nIndex of %d packs (%d members, 2 dependencies each), %d files, %d scenes: %.1f MB\n",
            kPacks, kMembers, kFiles, kScenes, counters_.at("file_MB"));
        std::printf("Initialize / simdjson parse:     %.2fx (aim: within 3x)\n",
                    ratio("BM_XFatInitialize", "BM_SimdjsonParse"));
        std::printf("Parse only / simdjson parse:     %.2fx\n",
                    ratio("BM_XFatInfoParse", "BM_SimdjsonParse"));
        std::printf(
            "Loaded index resident / file:    %.2fx (aim: within 2x; heap in use %.1f MB)\n",
            counters_.at("resident_per_file_byte"), counters_.at("heap_MB"));
        std::printf("GenerateFatDiff / Initialize:    %.2fx (aim: within 1x), %.0f records\n",
                    ratio("BM_GenerateFatDiff", "BM_XFatInitialize"), counters_.at("records"));
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};

}  // namespace

int main(int argc, char** argv) {
    // Must stay ahead of Data(): building the index texts first would fill the child's heap and
    // spoil the starting figures that LoadedIndexFootprint takes.
    if (argc == 3 && std::string_view(argv[1]) == kFootprintFlag) {
        auto [heap, resident] = LoadedIndexFootprint(argv[2]);
        std::printf("%.0f %.0f\n", heap, resident);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    // BM_XFatInitialize loads the index before it touches Data() itself, so the folders and the
    // file have to exist by now, even when a filter runs only that benchmark.
    Data();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
