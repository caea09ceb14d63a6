/*
 * Exposes ByteBuffer to scripts by handing its member functions to a class builder, which makes
 * them constructors, properties and methods of the Lua class. Scripts hold a buffer by shared
 * ownership, because Class is used here and not ValueClass.
 */
#include "lua/ByteBufferLua.h"

#include "lua/ByteBuffer.h"
#include "lua/ClassBuilder.h"

namespace lua {

// Arguments pass through the integer conversions, so WriteByte(256) is refused and not wrapped to
// 0. Length gets no setter and is therefore read-only. ToBytes binds Bytes, whose span is copied
// into a Lua string, so later writes leave that string unchanged.
void RegisterByteBuffer(State& state) {
    Class<ByteBuffer>(state, "ByteBuffer")
        .Constructor<>()
        .Constructor<std::span<const std::byte>>()
        .Property("Length", &ByteBuffer::Length)
        .Property("Position", &ByteBuffer::Position, &ByteBuffer::SetPosition)
        .Method("WriteByte", &ByteBuffer::WriteByte)
        .Method("WriteBool", &ByteBuffer::WriteBool)
        .Method("WriteInt32", &ByteBuffer::WriteInt32)
        .Method("WriteUInt32", &ByteBuffer::WriteUInt32)
        .Method("WriteInt64", &ByteBuffer::WriteInt64)
        .Method("WriteFloat", &ByteBuffer::WriteFloat)
        .Method("WriteDouble", &ByteBuffer::WriteDouble)
        .Method("WriteString", &ByteBuffer::WriteString)
        .Method("WriteBytes", &ByteBuffer::WriteBytes)
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Method("ReadBool", &ByteBuffer::ReadBool)
        .Method("ReadInt32", &ByteBuffer::ReadInt32)
        .Method("ReadUInt32", &ByteBuffer::ReadUInt32)
        .Method("ReadInt64", &ByteBuffer::ReadInt64)
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Method("ReadString", &ByteBuffer::ReadString)
        .Method("ReadBytes", &ByteBuffer::ReadBytes)
        .Method("ToBytes", &ByteBuffer::Bytes)
        .Method("Clear", &ByteBuffer::Clear);
}

}  // namespace lua
