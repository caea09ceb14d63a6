/*
 * Reads a zip entry through libzip while holding it to the size its header declares. Read collects
 * what Stream delivers, and Stream does the checking: too many bytes, too few, a failed read or a
 * bad CRC-32 all end in Damaged. The last checks come after the final step, so a sink may already
 * have received bytes of an entry that turns out damaged.
 */
#include "engine/asset/ZipEntry.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <string>

namespace engine {

namespace {

// Read's step; it reserves at most this much before the bytes come.
constexpr size_t kChunk = 64 * 1024;
// An entry declaring 4 GiB but holding 10 bytes costs 16 MiB here; a larger real entry grows the
// vector as its bytes arrive.
constexpr uint64_t kTrustedReserve = 16 * 1024 * 1024;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The exception copies the text, which belongs to the error, so it is built before zip_error_fini
// releases it.
ZipEntry::Damaged Failure(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    ZipEntry::Damaged failure(zip_error_strerror(&error));
    zip_error_fini(&error);
    return failure;
}

uint64_t DeclaredSize(zip* archive, uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throw ZipEntry::Damaged(zip_strerror(archive));
    // libzip marks which fields it filled in; without this bit `size` means nothing.
    if (!(stat.valid & ZIP_STAT_SIZE)) throw ZipEntry::Damaged("its header gives no size");
    return stat.size;
}

}  // namespace

std::vector<std::byte> ZipEntry::Read(zip* archive, uint64_t index) {
    std::vector<std::byte> bytes;
    bytes.reserve(std::min(DeclaredSize(archive, index), kTrustedReserve));
    std::vector<std::byte> buffer(kChunk);
    Stream(archive, index, buffer, [&bytes](std::span<const std::byte> step) {
        bytes.insert(bytes.end(), step.begin(), step.end());
    });
    return bytes;
}

// `buffer` must not be empty, as a read of zero bytes counts as the end of the entry.
void ZipEntry::Stream(zip* archive, uint64_t index, std::span<std::byte> buffer, const Sink& sink) {
    const uint64_t declared = DeclaredSize(archive, index);
    // Closes the entry when a check or the sink throws; the normal end releases it to see the
    // result of closing.
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) throw Damaged(zip_strerror(archive));
    uint64_t total = 0;
    // `total` never exceeds `declared` here, so the subtraction cannot wrap. With 10 bytes
    // declared and a buffer of 4, the requests are 4, 4, 3 and 1, the last returning 0.
    for (;;) {
        // Asking for one byte past the declared size shows an entry that holds more.
        size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), declared - total + 1));
        zip_int64_t read = zip_fread(file.get(), buffer.data(), want);
        if (read < 0) throw Damaged(zip_file_strerror(file.get()));
        if (read == 0) break;
        total += static_cast<uint64_t>(read);
        // Thrown before the sink is called, so the step that goes over is not delivered.
        if (total > declared) {
            throw Damaged("it holds more than the " + std::to_string(declared) +
                          " bytes its header declares");
        }
        sink(buffer.first(static_cast<size_t>(read)));
    }
    if (total != declared) {
        throw Damaged("it holds " + std::to_string(total) + " bytes, its header declares " +
                      std::to_string(declared));
    }
    // Closing after the end checks the CRC-32.
    if (int code = zip_fclose(file.release()); code != 0) throw Failure(code);
}

}  // namespace engine
