#pragma once

namespace lua {

class State;

// Registers ByteBuffer for scripts (global "ByteBuffer"):
//   ByteBuffer() / ByteBuffer(bytes)          a new buffer, empty or holding a copy of bytes
//   buf.Length (r), buf.Position (rw)          size in bytes, read position
//   buf:WriteByte(n) WriteBool(b) WriteInt32(n) WriteUInt32(n) WriteInt64(n)
//       WriteFloat(x) WriteDouble(x) WriteString(s) WriteBytes(s)        append
//   buf:ReadByte() ReadBool() ReadInt32() ReadUInt32() ReadInt64()
//       ReadFloat() ReadDouble() ReadString() ReadBytes(n)               read at Position
//   buf:ToBytes()                              the whole content as a Lua string
//   buf:Clear()                                empties it and rewinds
void RegisterByteBuffer(State& state);

}  // namespace lua
