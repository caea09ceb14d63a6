#include "lua/ByteBufferLua.h"

#include "lua/ByteBuffer.h"
#include "lua/ClassBuilder.h"

namespace lua {

void RegisterByteBuffer(State& state) {
    Class<ByteBuffer>(state, "ByteBuffer",
                      "A growable byte buffer: writes append, reads advance Position.")
        .Constructor<>("An empty buffer.")
        .Constructor<std::span<const std::byte>>(
            {"A buffer holding a copy of the bytes.", {"bytes"}})
        .Property("Length", &ByteBuffer::Length, "Size in bytes.")
        .Property("Position", &ByteBuffer::Position, &ByteBuffer::SetPosition,
                  "Where the next read starts; past Length raises an error.")
        .Method("WriteByte", &ByteBuffer::WriteByte, {"Appends a byte.", {"value"}})
        .Method("WriteBool", &ByteBuffer::WriteBool, {"Appends a boolean as one byte.", {"value"}})
        .Method("WriteInt32", &ByteBuffer::WriteInt32, {"Appends a 32-bit integer.", {"value"}})
        .Method("WriteUInt32", &ByteBuffer::WriteUInt32,
                {"Appends an unsigned 32-bit integer.", {"value"}})
        .Method("WriteInt64", &ByteBuffer::WriteInt64, {"Appends a 64-bit integer.", {"value"}})
        .Method("WriteFloat", &ByteBuffer::WriteFloat, {"Appends a 32-bit float.", {"value"}})
        .Method("WriteDouble", &ByteBuffer::WriteDouble, {"Appends a 64-bit float.", {"value"}})
        .Method("WriteString", &ByteBuffer::WriteString,
                {"Appends a uint32 length, then the bytes.", {"value"}})
        .Method("WriteBytes", &ByteBuffer::WriteBytes, {"Appends the bytes alone.", {"bytes"}})
        .Method("ReadByte", &ByteBuffer::ReadByte, "Reads a byte.")
        .Method("ReadBool", &ByteBuffer::ReadBool, "Reads a boolean.")
        .Method("ReadInt32", &ByteBuffer::ReadInt32, "Reads a 32-bit integer.")
        .Method("ReadUInt32", &ByteBuffer::ReadUInt32, "Reads an unsigned 32-bit integer.")
        .Method("ReadInt64", &ByteBuffer::ReadInt64, "Reads a 64-bit integer.")
        .Method("ReadFloat", &ByteBuffer::ReadFloat, "Reads a 32-bit float.")
        .Method("ReadDouble", &ByteBuffer::ReadDouble, "Reads a 64-bit float.")
        .Method("ReadString", &ByteBuffer::ReadString, "Reads a length-prefixed string.")
        .Method("ReadBytes", &ByteBuffer::ReadBytes, {"Reads that many raw bytes.", {"count"}})
        .Method("ToBytes", &ByteBuffer::Bytes, "The whole content as a string.")
        .Method("Clear", &ByteBuffer::Clear, "Empties it and rewinds.");
}

}  // namespace lua
