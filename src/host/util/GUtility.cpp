#include "host/util/GUtility.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace host {

Crc32 GUtility::crc32;

namespace {

std::string LowerHex(const unsigned char* digest, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '\0');
    for (size_t i = 0; i < size; ++i) {
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 0xF];
    }
    return out;
}

std::string Md5Hex(const void* data, size_t size) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr);
    return LowerHex(digest.data(), length);
}

}  // namespace

std::string GUtility::Md5Sum(std::string_view input) { return Md5Hex(input.data(), input.size()); }

std::string GUtility::Md5Sum(std::span<const std::byte> bytes) {
    return Md5Hex(bytes.data(), bytes.size());
}

uint32_t GUtility::CrcHash(std::string_view input) {
    // Characters outside ASCII hash as "?", one per UTF-8 lead byte.
    std::string ascii;
    ascii.reserve(input.size());
    for (unsigned char c : input) {
        if (c < 0x80) ascii.push_back(static_cast<char>(c));
        else if ((c & 0xC0) != 0x80) ascii.push_back('?');
    }
    return crc32.Compute(ascii.data(), ascii.size());
}

uint32_t GUtility::CrcHash(std::span<const std::byte> bytes) { return crc32.Compute(bytes); }

uint32_t GUtility::ComputeFileChecksum(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    }
    // Large reads keep the checksum close to memory speed.
    static constexpr size_t kChunk = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    crc32.Begin();
    for (;;) {
        ssize_t n = ::read(fd, buffer.get(), kChunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(err));
        }
        if (n == 0) break;
        crc32.Append(buffer.get(), static_cast<size_t>(n));
    }
    ::close(fd);
    return crc32.End();
}

}  // namespace host
