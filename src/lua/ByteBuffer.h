#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lua {

// The bridge's growable byte buffer, for scripts that build or take apart binary data.
// Writes append at the end; reads advance a read position from the start. Numbers are
// little-endian; a string is written as its uint32 length followed by its bytes. Reading past
// the end throws std::out_of_range (a Lua error for scripts).
class ByteBuffer {
  public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::span<const std::byte> bytes) : data_(bytes.begin(), bytes.end()) {}

    size_t Length() const { return data_.size(); }
    size_t Position() const { return position_; }
    void SetPosition(size_t position);
    void Clear();
    std::span<const std::byte> Bytes() const { return data_; }

    void WriteByte(std::uint8_t v) { Append(&v, 1); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    void WriteInt32(std::int32_t v) { AppendLittle(v); }
    void WriteUInt32(std::uint32_t v) { AppendLittle(v); }
    void WriteInt64(std::int64_t v) { AppendLittle(v); }
    void WriteFloat(float v) { AppendLittle(v); }
    void WriteDouble(double v) { AppendLittle(v); }
    void WriteString(std::string_view v);
    void WriteBytes(std::span<const std::byte> v) { Append(v.data(), v.size()); }

    std::uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    std::int32_t ReadInt32() { return ReadLittle<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadLittle<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadLittle<std::int64_t>(); }
    float ReadFloat() { return ReadLittle<float>(); }
    double ReadDouble() { return ReadLittle<double>(); }
    std::string ReadString();
    std::vector<std::byte> ReadBytes(size_t count);

  private:
    void Append(const void* bytes, size_t count);
    const std::byte* Take(size_t count);

    template <class V>
    void AppendLittle(V v) {
        std::byte raw[sizeof(V)];
        ToLittle(&v, raw, sizeof(V));
        Append(raw, sizeof(V));
    }
    template <class V>
    V ReadLittle() {
        V v;
        ToLittle(Take(sizeof(V)), &v, sizeof(V));
        return v;
    }
    static void ToLittle(const void* from, void* to, size_t size);

    std::vector<std::byte> data_;
    size_t position_ = 0;
};

}  // namespace lua
