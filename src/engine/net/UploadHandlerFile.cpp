#include "engine/net/UploadHandlerFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error("UploadHandlerFile: no file at " + file.string());
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !in.eof()) {
        throw std::runtime_error("UploadHandlerFile: cannot read " + file.string() + ": " +
                                 std::strerror(errno));
    }
    return bytes;
}

}  // namespace

UploadHandlerFile::UploadHandlerFile(const std::filesystem::path& file)
    : UploadHandler(ReadFile(file), "application/octet-stream") {}

}  // namespace engine
