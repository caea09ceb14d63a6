#include "host/util/ZipArchive.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace host {

namespace fs = std::filesystem;

namespace {

// Large copies keep extraction at the speed of the disk; small ones cost a call per 2 KB.
constexpr size_t kCopyBufferSize = 256 * 1024;

// Owns a zip_error_t, inside which libzip may allocate the message text; hence the fini in the
// destructor and no copying. Raise returns the exception with its own copy of the text, so the
// caller writes the throw.
struct Error {
    zip_error_t error;
    Error() { zip_error_init(&error); }
    explicit Error(int code) { zip_error_init_with_code(&error, code); }
    ~Error() { zip_error_fini(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;

    std::runtime_error Raise(std::string_view what) {
        return std::runtime_error(fmt::format("{0}: {1}", what, zip_error_strerror(&error)));
    }
};

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// 1980-01-01, the first day a DOS date can hold. libzip keeps entry times as time_t and would
// turn the invalid all-zero date into 1980-11-30 on the way.
constexpr zip_uint16_t kDosEpochDate = (1 << 5) | 1;

// libzip takes empty data for an empty archive; for reading, no bytes is not a zip.
void RequireData(uint64_t size) {
    if (size == 0) throw Error(ZIP_ER_NOZIP).Raise("cannot open zip archive");
}

// Compares whole path parts: "a/../b" is caught at its second part (start 2, end 4), while "a..b"
// passes.
bool LeavesFolder(std::string_view name) {
    if (name.starts_with('/')) return true;
    for (size_t start = 0; start <= name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// Reads errno, so call it directly after the failing call, before anything else can change it.
std::runtime_error FileError(std::string_view action, const fs::path& path) {
    return std::runtime_error(
        fmt::format("cannot {0} {1}: {2}", action, path.string(), std::strerror(errno)));
}

// Puts the temporary file beside its target, e.g. "a.txt.part-812-0", so that the final rename
// stays within one folder. The process id and the counter keep the names of concurrent extractions
// apart.
fs::path TemporaryNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return fs::path(fmt::format("{0}.part-{1}-{2}", target.string(), ::getpid(), counter++));
}

// An empty archive in memory, opened for writing; `source` is its buffer, owned by the archive.
zip* CreateInMemory(zip_source_t*& source) {
    Error error;
    source = zip_source_buffer_create(nullptr, 0, 0, &error.error);
    zip* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error.error) : nullptr;
    if (!archive) {
        zip_source_free(source);
        throw error.Raise("cannot open zip archive");
    }
    return archive;
}

std::runtime_error ArchiveError(zip* archive, std::string_view what) {
    return std::runtime_error(fmt::format("{0}: {1}", what, zip_strerror(archive)));
}

std::vector<std::byte> ReadAll(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) < 0 || zip_source_open(source) < 0) {
        throw std::runtime_error(std::string("cannot read zip buffer: ") +
                                 zip_error_strerror(zip_source_error(source)));
    }
    std::vector<std::byte> bytes(stat.size);
    zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read != static_cast<zip_int64_t>(bytes.size())) {
        throw std::runtime_error("cannot read zip buffer: short read");
    }
    return bytes;
}

}  // namespace

std::vector<std::byte> ZipArchive::CreateWithEntry(std::string_view entryName,
                                                   std::span<const std::byte> bytes) {
    zip_source_t* buffer = nullptr;
    std::unique_ptr<zip, decltype(&zip_discard)> archive(CreateInMemory(buffer), &zip_discard);
    // Keep the buffer alive past zip_close, which writes the archive into it.
    zip_source_keep(buffer);
    Source output(buffer);

    zip_source_t* data = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
    if (!data) throw ArchiveError(archive.get(), "cannot add zip entry");
    zip_int64_t index =
        zip_file_add(archive.get(), std::string(entryName).c_str(), data, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(data);
        throw ArchiveError(archive.get(), "cannot add zip entry");
    }
    if (zip_file_set_dostime(archive.get(), static_cast<uint64_t>(index), 0, kDosEpochDate, 0) <
        0) {
        throw ArchiveError(archive.get(), "cannot date zip entry");
    }
    if (zip_close(archive.get()) < 0) throw ArchiveError(archive.get(), "cannot write zip archive");
    archive.release();
    return ReadAll(output.get());
}

ZipArchive ZipArchive::Open(std::span<const std::byte> bytes) {
    RequireData(bytes.size());
    try {
        return ZipArchive(engine::ZipReader::Open(bytes));
    } catch (const engine::ZipReader::OpenError& error) {
        throw std::runtime_error(fmt::format("cannot open zip archive: {0}", error.what()));
    }
}

ZipArchive ZipArchive::Open(const fs::path& file) {
    std::error_code sizeError;
    uintmax_t size = fs::file_size(file, sizeError);
    if (!sizeError) RequireData(size);
    try {
        return ZipArchive(engine::ZipReader::Open(file));
    } catch (const engine::ZipReader::OpenError& error) {
        throw std::runtime_error(
            fmt::format("cannot open zip archive {0}: {1}", file.string(), error.what()));
    }
}

void ZipArchive::ExtractTo(const fs::path& outPath) {
    fs::create_directories(outPath);
    buffer_.resize(kCopyBufferSize);
    for (uint64_t i = 0, count = reader_.EntryCount(); i < count; ++i)
        _ExtractEntry(i, outPath);
}

void ZipArchive::_ExtractEntry(uint64_t index, const fs::path& outPath) {
    std::optional<std::string_view> read = reader_.NameAt(index);
    if (!read) _Fail("cannot read zip entry name");
    std::string_view name = *read;
    if (LeavesFolder(name)) {
        engine::Log::Warning("UnZipFile skips entry {0}: its name leads out of the folder", name);
        return;
    }
    // Entries only ever become folders and plain files. With links skipped, no entry can plant
    // a link that a later entry would be written through, so nothing lands outside outPath.
    std::optional<bool> link = reader_.IsSymbolicLink(index);
    if (!link) _Fail("cannot read zip entry attributes");
    if (*link) {
        engine::Log::Warning("UnZipFile skips entry {0}: it is a symbolic link", name);
        return;
    }
    size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) fs::create_directories(outPath / name.substr(0, slash));
    std::string_view fileName = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (fileName.empty()) return;  // a folder entry
    _WriteEntry(index, outPath / name);
}

void ZipArchive::_WriteEntry(uint64_t index, const fs::path& target) {
    fs::path temporary = TemporaryNameFor(target);
    std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(temporary.c_str(), "wbx"),
                                                      std::fclose);
    if (!out) throw FileError("create", temporary);
    try {
        auto write = [&out, &temporary](std::span<const std::byte> step) {
            if (std::fwrite(step.data(), 1, step.size(), out.get()) != step.size()) {
                throw FileError("write", temporary);
            }
        };
        try {
            reader_.Stream(index, buffer_, write);
        } catch (const engine::ZipEntry::Damaged& damaged) {
            throw std::runtime_error(
                fmt::format("cannot read zip entry {0}: {1}", target.string(), damaged.what()));
        }
        if (std::fclose(out.release()) != 0) throw FileError("write", temporary);
        fs::rename(temporary, target);
    } catch (...) {
        out.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void ZipArchive::_Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{0}: {1}", what, reader_.LastError()));
}

}  // namespace host
