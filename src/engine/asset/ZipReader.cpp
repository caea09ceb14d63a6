/*
 * Opens a zip archive from a file or from memory and answers questions about its entries by index.
 * Both Open functions turn libzip's error into an OpenError and otherwise give the handle to a
 * ZipReader, which owns it from then on. Find turns a name into the index the other methods take,
 * and reading the bytes is left to ZipEntry.
 */
#include "engine/asset/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

namespace engine {

namespace {

// Takes over the error: its text is copied into the exception, then it is released, so callers
// must not release it again.
ZipReader::OpenError OpenFailure(zip_error_t& error) {
    ZipReader::OpenError failure(zip_error_strerror(&error));
    zip_error_fini(&error);
    return failure;
}

}  // namespace

void ZipReader::Closer::operator()(zip* archive) const {
    // Discarding frees the archive without trying to write anything back, which suits one opened
    // read-only.
    zip_discard(archive);
}

ZipReader::~ZipReader() = default;

ZipReader ZipReader::Open(const std::filesystem::path& file, bool checkConsistency) {
    int code = 0;
    zip* archive =
        zip_open(file.c_str(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &code);
    if (!archive) {
        zip_error_t error;
        // zip_open reports just a number; wrapping it in an error object gives the text for
        // what().
        zip_error_init_with_code(&error, code);
        throw OpenFailure(error);
    }
    return ZipReader(archive);
}

ZipReader ZipReader::Open(std::span<const std::byte> bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The archive owns the source once it opened; until then it is ours to free.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // A failed open leaves the source with the caller. If creating the source failed, it is
        // null and this does nothing.
        zip_source_free(source);
        throw OpenFailure(error);
    }
    zip_error_fini(&error);
    return ZipReader(archive);
}

uint64_t ZipReader::EntryCount() const {
    zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    // libzip gives -1 when there is no archive; that counts as no entries, so loops over the
    // indexes simply do not run.
    return count < 0 ? 0 : static_cast<uint64_t>(count);
}

std::optional<uint64_t> ZipReader::Find(std::string_view name) const {
    // The view need not end in a zero byte as libzip requires, hence the copy. Flags of 0 make the
    // match case-sensitive and include the directory path.
    zip_int64_t index = zip_name_locate(zip_.get(), std::string(name).c_str(), 0);
    if (index < 0) return std::nullopt;
    return static_cast<uint64_t>(index);
}

std::optional<std::string_view> ZipReader::NameAt(uint64_t index) const {
    const char* name = zip_get_name(zip_.get(), index, ZIP_FL_ENC_GUESS);
    if (!name) return std::nullopt;
    // The view points at memory of the archive, so it must not be used after the reader is gone.
    return name;
}

std::optional<bool> ZipReader::IsSymbolicLink(uint64_t index) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip_.get(), index, 0, &system, &attributes) < 0)
        return std::nullopt;
    // Unix tools keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to octal 120777, whose
    // type bits 120000 mean a link. For other systems those bits have no such meaning, so the
    // answer is false.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::vector<std::byte> ZipReader::Read(uint64_t index) const {
    return ZipEntry::Read(zip_.get(), index);
}

void ZipReader::Stream(uint64_t index, std::span<std::byte> buffer,
                       const ZipEntry::Sink& sink) const {
    ZipEntry::Stream(zip_.get(), index, buffer, sink);
}

std::string ZipReader::LastError() const {
    return zip_strerror(zip_.get());
}

}  // namespace engine
