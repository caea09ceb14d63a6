/*
 * Loads a whole file into memory before the base class is built, so later changes to the file do
 * not reach the request body.
 */
#include "engine/net/UploadHandlerFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, a missing path gives false here instead of a filesystem exception.
    if (!std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error("UploadHandlerFile: no file at " + file.string());
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::filesystem::file_size(file), '\0');
    // A failed open also ends here, since reading from a failed stream fails.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("UploadHandlerFile: cannot read " + file.string() + ": " +
                                 std::strerror(errno));
    }
    return bytes;
}

}  // namespace

UploadHandlerFile::UploadHandlerFile(const std::filesystem::path& file)
    : UploadHandler(ReadFile(file), "application/octet-stream") {}

}  // namespace engine
