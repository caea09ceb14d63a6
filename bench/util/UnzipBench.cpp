// UnZipFile of an archive of 1,000 files (50 MB in all) against the unzip command on it.
#include "host/util/GUtility.h"
#include "util/BaselineReporter.h"

#include <unistd.h>
#include <zip.h>

#include <fmt/format.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;
// 50,000,000 / 1,000 = 50,000 bytes a file.
constexpr size_t kFileSize = 50u * 1000 * 1000 / kFiles;

const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("larkspin_bench_unzip_" + std::to_string(::getpid()));
    return folder;
}

fs::path Archive() {
    return Folder() / "bench.zip";
}
fs::path Output() {
    return Folder() / "out";
}

// Text-like content: words mixed with hex noise, so it compresses to about two thirds.
std::string Content(std::mt19937& random) {
    static const char* kWords[] = {"tower", "wave", "enemy", "path", "bullet", "effect", "gold"};
    std::string text;
    while (text.size() < kFileSize) {
        // One draw in two adds a word and a space, the other adds 16 hex digits.
        if (random() % 2) {
            // The 7 is the length of kWords and has to change with it.
            text += kWords[random() % 7];
            text += ' ';
        } else {
            text += fmt::format("{:08x}{:08x}", random(), random());
        }
    }
    // The last piece can overshoot: 49,999 characters plus 16 hex digits make 50,015, which is cut
    // back to 50,000.
    text.resize(kFileSize);
    return text;
}

void MakeArchive() {
    fs::create_directories(Folder());
    int error = 0;
    zip_t* archive = zip_open(Archive().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::mt19937 random(5);
    // libzip does not copy these buffers and reads them in zip_close, so they must live until
    // then. The final 0 given to zip_source_buffer leaves freeing them to this vector.
    std::vector<std::string> contents;
    contents.reserve(kFiles);
    for (int i = 0; i < kFiles; ++i) {
        contents.push_back(Content(random));
        // Spreads the files over 20 folders of 50 each; file 23 becomes d3/f23.txt.
        std::string name = "d" + std::to_string(i % 20) + "/f" + std::to_string(i) + ".txt";
        zip_source_t* data = zip_source_buffer(archive, contents.back().data(), kFileSize, 0);
        zip_file_add(archive, name.c_str(), data, 0);
    }
    // The compressing and writing happen here, so this is where a full disk would show.
    if (zip_close(archive) != 0) std::abort();
}

template <class Extract>
void ExtractFresh(benchmark::State& state, Extract extract) {
    for (auto _ : state) {
        // Removing the previous output is not timed, and each extraction starts without an output
        // folder.
        state.PauseTiming();
        fs::remove_all(Output());
        state.ResumeTiming();
        extract();
    }
    // Counts unpacked bytes, not the smaller size of the archive.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiles * kFileSize));
}

void BM_UnzipCommand(benchmark::State& state) {
    const std::string command = "unzip -q -o " + Archive().string() + " -d " + Output().string();
    ExtractFresh(state, [&] {
        // The measured time includes starting a shell and the unzip process. A failed extraction
        // aborts, so its time is not reported.
        if (std::system(command.c_str()) != 0) std::abort();
    });
}

void BM_UnZipFile(benchmark::State& state) {
    ExtractFresh(state, [] { host::GUtility::UnZipFile(Archive(), Output()); });
}

// With 8 iterations on both sides, each unpacks 8 x 50 MB = 400 MB.
BENCHMARK(BM_UnzipCommand)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_UnZipFile)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

// The archive has to exist before the benchmarks run. Removing the folder at the end takes the
// archive and the output with it.
int main(int argc, char** argv) {
    MakeArchive();
    int status = RunAgainstBaseline(argc, argv, "BM_UnZipFile", "BM_UnzipCommand");
    fs::remove_all(Folder());
    return status;
}
