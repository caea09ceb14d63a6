/*
 * A growable byte store with one read position. WriteString and Append add at the end and leave
 * the position alone, while ReadByte, ReadString and ReadBytes go through Take, which checks the
 * range and then advances. SetPosition, Clear and Take keep the position within the data.
 */
#include "lua/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace lua {

void ByteBuffer::SetPosition(size_t position) {
    if (position > data_.size())
        throw std::out_of_range("ByteBuffer: position " + std::to_string(position) +
                                " is past the end (" + std::to_string(data_.size()) + ")");
    position_ = position;
}

void ByteBuffer::Clear() {
    data_.clear();
    position_ = 0;
}

void ByteBuffer::WriteString(std::string_view v) {
    // The length goes in front as 32 bits, so this check keeps the cast from cutting it.
    if (v.size() > UINT32_MAX) throw std::length_error("ByteBuffer: string longer than 4 GiB");
    WriteUInt32(static_cast<std::uint32_t>(v.size()));
    Append(v.data(), v.size());
}

std::uint8_t ByteBuffer::ReadByte() {
    return std::to_integer<std::uint8_t>(*Take(1));
}

std::string ByteBuffer::ReadString() {
    std::uint32_t size = ReadUInt32();
    const std::byte* bytes = Take(size);
    return {reinterpret_cast<const char*>(bytes), size};
}

std::vector<std::byte> ByteBuffer::ReadBytes(size_t count) {
    const std::byte* bytes = Take(count);
    return {bytes, bytes + count};
}

void ByteBuffer::Append(const void* bytes, size_t count) {
    const auto* begin = static_cast<const std::byte*>(bytes);
    data_.insert(data_.end(), begin, begin + count);
}

const std::byte* ByteBuffer::Take(size_t count) {
    // Subtracting avoids an overflow of position_ + count: with 10 bytes and position 8, a count
    // of 3 exceeds the 2 left. On a throw the position stays put.
    if (count > data_.size() - position_)
        throw std::out_of_range("ByteBuffer: reading " + std::to_string(count) + " byte(s) at " +
                                std::to_string(position_) + " passes the end (" +
                                std::to_string(data_.size()) + ")");
    const std::byte* bytes = data_.data() + position_;
    position_ += count;
    return bytes;
}

// Reversing is its own inverse, so the same call converts in both directions.
void ByteBuffer::ToLittle(const void* from, void* to, size_t size) {
    std::memcpy(to, from, size);
    if constexpr (std::endian::native == std::endian::big) {
        auto* b = static_cast<std::byte*>(to);
        std::reverse(b, b + size);
    }
}

}  // namespace lua
