#include "engine/asset/ZipEntry.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Reads go in steps of this size; at most this much is reserved before the bytes come.
constexpr uint64_t kChunk = 1 << 20;
constexpr uint64_t kTrustedReserve = 16 * kChunk;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::runtime_error Failure(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::runtime_error failure(zip_error_strerror(&error));
    zip_error_fini(&error);
    return failure;
}

}  // namespace

std::vector<std::byte> ZipEntry::Read(zip* archive, uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throw std::runtime_error(zip_strerror(archive));
    if (!(stat.valid & ZIP_STAT_SIZE)) throw std::runtime_error("its header gives no size");
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) throw std::runtime_error(zip_strerror(archive));
    const uint64_t declared = stat.size;
    std::vector<std::byte> bytes;
    bytes.reserve(std::min(declared, kTrustedReserve));
    for (;;) {
        size_t have = bytes.size();
        if (have > declared) {
            throw std::runtime_error("it holds more than the " + std::to_string(declared) +
                                     " bytes its header declares");
        }
        // Asking for one byte past the declared size shows an entry that holds more.
        size_t want = std::min(kChunk, declared - have + 1);
        bytes.resize(have + want);
        zip_int64_t read = zip_fread(file.get(), bytes.data() + have, want);
        if (read < 0) throw std::runtime_error(zip_file_strerror(file.get()));
        bytes.resize(have + static_cast<size_t>(read));
        if (read == 0) break;
    }
    if (bytes.size() != declared) {
        throw std::runtime_error("it holds " + std::to_string(bytes.size()) +
                                 " bytes, its header declares " + std::to_string(declared));
    }
    // Closing after the end checks the CRC-32.
    if (int code = zip_fclose(file.release()); code != 0) throw Failure(code);
    return bytes;
}

}  // namespace engine
