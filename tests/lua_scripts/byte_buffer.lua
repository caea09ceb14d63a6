-- The bridge's byte buffer, as scripts use it.
local buf = ByteBuffer()
buf:WriteByte(255)
buf:WriteBool(true)
buf:WriteInt32(-2)
buf:WriteUInt32(4000000000)
buf:WriteInt64(math.mininteger)
buf:WriteFloat(0.5)
buf:WriteDouble(-1.25)
buf:WriteString("a\0b")
buf:WriteBytes("xyz")
assert(buf.Length == 1 + 1 + 4 + 4 + 8 + 4 + 8 + (4 + 3) + 3)

local copy = ByteBuffer(buf:ToBytes())
for _, b in ipairs({buf, copy}) do
    assert(b:ReadByte() == 255 and b:ReadBool() == true)
    assert(b:ReadInt32() == -2 and b:ReadUInt32() == 4000000000)
    assert(b:ReadInt64() == math.mininteger)
    assert(b:ReadFloat() == 0.5 and b:ReadDouble() == -1.25)
    assert(b:ReadString() == "a\0b" and b:ReadBytes(3) == "xyz")
    assert(b.Position == b.Length)
end

local ok, message = pcall(buf.ReadByte, buf)
assert(not ok and message:find("ByteBuffer.ReadByte: ByteBuffer: reading 1 byte%(s%) at 40 passes the end %(40%)"), message)
ok, message = pcall(function() buf.Position = 99 end)
assert(not ok and message:find("position 99 is past the end"), message)
buf.Position = 0
assert(buf:ReadByte() == 255)
buf:Clear()
assert(buf.Length == 0 and buf.Position == 0)

function main()
    Log.Info("byte_buffer passed")
end
