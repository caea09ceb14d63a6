// ComputeFileChecksum of a 256 MB file in the page cache, against plain 1 MB reads of the file.
#include "engine/core/FileDescriptor.h"
#include "host/util/GUtility.h"
#include "util/BaselineReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr size_t kFileSize = 256u << 20;

// The static's initialiser runs on the first call only, so the file is written once and later
// calls return the same path. The process id in the name keeps simultaneous runs apart.
const std::filesystem::path& TestFile() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("larkspin_bench_checksum_" + std::to_string(::getpid()));
        std::vector<uint32_t> data(kFileSize / 4);
        // The fixed seed gives the file the same contents in each run.
        std::mt19937 random(3);
        for (auto& word : data)
            word = random();
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(kFileSize));
        return p;
    }();
    return path;
}

void BM_PlainRead(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        engine::FileDescriptor fd = engine::FileDescriptor::Open(TestFile(), O_RDONLY);
        size_t total = 0;
        // Zero at the end of the file and a negative error both stop the loop; a whole file takes
        // at least 256 reads of 1 MB.
        for (ssize_t n; (n = ::read(fd.get(), buffer.data(), buffer.size())) > 0;)
            total += static_cast<size_t>(n);
        // Without a visible use of the total, the compiler could drop the work that computes it.
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_ComputeFileChecksum(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(host::GUtility::ComputeFileChecksum(TestFile()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// Rates are based on wall-clock time, so time spent waiting counts too; each benchmark runs for at
// least two seconds.
BENCHMARK(BM_PlainRead)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ComputeFileChecksum)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    // As the first use of TestFile, this also creates the file before any timing starts.
    host::GUtility::ComputeFileChecksum(TestFile());  // into the page cache
    int status = RunAgainstBaseline(argc, argv, "BM_ComputeFileChecksum", "BM_PlainRead");
    std::filesystem::remove(TestFile());
    return status;
}
