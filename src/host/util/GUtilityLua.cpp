#include "host/util/GUtilityLua.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "lua/ByteBuffer.h"
#include "lua/Callback.h"
#include "lua/Error.h"
#include "lua/LoggedExport.h"

namespace host {

namespace {

using Bytes = std::span<const std::byte>;

// Logs and then throws. The checks in CompressZip rely on this never returning, as the code after
// them takes the argument types for granted.
[[noreturn]] void CompressZipFails(lua_State* L, int argument, const char* expected) {
    std::string message =
        fmt::format("GUtility.CompressZip: bad argument #{0} ({1} expected, got {2})", argument,
                    expected, luaL_typename(L, argument));
    engine::Log::Error("{0}", message);
    throw lua::Error(message);
}

// The span points into Lua's own string, so it holds only while that value stays on the stack.
// Check for a string first: lua_tolstring converts a number in place and gives null for other
// types.
Bytes StringBytes(lua_State* L, int index) {
    size_t size = 0;
    const char* data = lua_tolstring(L, index, &size);
    return {reinterpret_cast<const std::byte*>(data), size};
}

void UnZipBytes(Bytes bytes, const std::string& outPath) {
    GUtility::UnZipFile(bytes, outPath);
}

// A stream is read from its position to its end.
void UnZipStream(lua::ByteBuffer& stream, const std::string& outPath) {
    GUtility::UnZipFile(stream.Bytes().subspan(stream.Position()), outPath);
    // Reached only when the extraction has succeeded; if it throws, the position stays where it
    // was and the stream can be read again.
    stream.SetPosition(stream.Length());
}

// A missing callback becomes an empty function, which RawHttpRequest does not call.
void HttpRequestRawJson(std::string url, std::string jsonStr,
                        std::optional<GUtility::RequestDone> done) {
    GUtility::HttpRequestRawJson(std::move(url), std::move(jsonStr),
                                 std::move(done).value_or(nullptr));
}

void ScreenShoot(std::optional<GUtility::ScreenShootDone> cb) {
    GUtility::ScreenShoot(std::move(cb).value_or(nullptr));
}

// nil from a script acts as the empty string, which makes the next read derive the key again.
void SetDeviceKey(std::optional<std::string> key) {
    GUtility::SetDevice32BitCryptKey(key.value_or(""));
}

}  // namespace

int CompressZip(lua_State* L) {
    // lua_type is compared directly because lua_isstring would accept numbers too.
    if (lua_type(L, 1) != LUA_TSTRING) CompressZipFails(L, 1, "string");
    // Without data no archive is made and two results go back; the archive as third result comes
    // only with a byte string, even an empty one.
    if (lua_isnoneornil(L, 2)) {
        lua_pushboolean(L, 1);
        lua_pushinteger(L, 0);
        return 2;
    }
    if (lua_type(L, 2) != LUA_TSTRING) CompressZipFails(L, 2, "string");
    size_t nameSize = 0;
    const char* name = lua_tolstring(L, 1, &nameSize);
    std::vector<std::byte> archive;
    try {
        GUtility::CompressBytes({name, nameSize}, StringBytes(L, 2), archive);
    } catch (const std::exception& e) {
        engine::Log::Error("GUtility.CompressZip: {0}", e.what());
        throw lua::Error(std::string("GUtility.CompressZip: ") + e.what());
    }
    lua_pushboolean(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(archive.size()));
    lua_pushlstring(L, reinterpret_cast<const char*>(archive.data()), archive.size());
    return 3;
}

void RegisterGUtility(lua::State& s) {
    auto cls = lua::Class<GUtility>(s, "GUtility", "Hashes, zip, time, text and file helpers.");
    auto logged = [](const char* member, auto f) {
        return lua::LoggedExport(std::string("GUtility.") + member, f);
    };
    using Zipped = std::tuple<bool, int, std::optional<std::string>>;
    cls.StaticRaw<Zipped(std::string, std::optional<std::string>)>(
           "CompressZip", &CompressZip,
           {"Zips the bytes as one entry; gives true, the archive's length and the archive.",
            {{"entryName", "the entry's name inside the archive"},
             {"bytes", "without them the result is true, 0"}}})
        .Static("UnZipFile", logged("UnZipFile", &UnZipBytes),
                {"Unpacks a zip archive held in a string into a folder.",
                 {"bytes", {"outPath", "the folder; made when missing"}}})
        .Static("UnZipFile", logged("UnZipFile", &UnZipStream),
                {"Unpacks the rest of a byte buffer's zip archive into a folder.",
                 {{"stream", "read from its position to its end"}, "outPath"}})
        .Static("TimeStampToDateTime",
                logged("TimeStampToDateTime", &GUtility::TimeStampToDateTime),
                {"The local date and time a number of seconds after 1970-01-01 00:00:00.",
                 {"timeStamp"}})
        .Static("DateTimeToTimeStamp", &GUtility::DateTimeToTimeStamp,
                {"Seconds from 1970-01-01 00:00:00 local time to the date.", {"dateTime"}})
        .Static("iclock", &GUtility::iclock,
                "A millisecond clock that wraps every 49.7 days, for measuring intervals.")
        .Static("GetNaturalDaysCount", &GUtility::GetNaturalDaysCount,
                {"How many times the calendar date changes between the two.", {"dtStart", "dtEnd"}})
        .Static("GetHoursCount", &GUtility::GetHoursCount,
                {"Whole hours from the start to the end.", {"dtStart", "dtEnd"}})
        .Static("SyncTimeFromServer", &GUtility::SyncTimeFromServer,
                {"Sets the server clock from the server's time stamp.", {"serverTime"}})
        .StaticField("serverTimeOffset", &GUtility::serverTimeOffset,
                     "Server time minus device time, in seconds.")
        .StaticProperty("ServerTime", &GUtility::ServerTime, "The server's time stamp now.")
        .StaticProperty("ServerDateTime", logged("ServerDateTime", &GUtility::ServerDateTime),
                        "The server's time now as a local date.")
        .Static("GetStringLength", &GUtility::GetStringLength,
                {"Display width: 1 for each ASCII code unit, 2 for others.", {"str"}})
        .Static("GetStringCut", &GUtility::GetStringCut,
                {"The longest start of the text that fits a display width.", {"str", "length"}})
        .Static("EncodeNonAsciiCharacters", &GUtility::EncodeNonAsciiCharacters,
                {"The text with every non-ASCII code unit written as \\uXXXX.", {"value"}})
        .Static("StringHasEmoji", &GUtility::StringHasEmoji,
                {"Whether the text holds a character outside the basic plane.", {"value"}})
        .Static("FilterEmojiString", &GUtility::FilterEmojiString,
                {"The text without such characters and with every % doubled.", {"value"}})
        .Static("EncodeXY", &GUtility::EncodeXY,
                {"Signs text for the game server.", {{"j", "the text"}, {"s", "the secret"}}})
        .Static("NoCacheUrl", &GUtility::NoCacheUrl,
                {"The address with a query that defeats caches.", {"url"}})
        .Static("HttpRequestRawJson", logged("HttpRequestRawJson", &HttpRequestRawJson),
                {"POSTs JSON text and calls back with the finished request.",
                 {"url", "jsonStr", "done"}})
        .Static(
            "RayCastUI", &GUtility::RayCastUI,
            {"Whether an interface object (not a template) lies under a screen point.", {"x", "y"}})
        .Static("ScreenShoot", logged("ScreenShoot", &ScreenShoot),
                {"At the end of the frame, calls back with the screen as a new opaque texture "
                 "(RGB, 8 bits a channel, no mipmaps) of the screen's size, the receiver's own.",
                 {"cb"}})
        .Static("EncryptText", logged("EncryptText", &GUtility::EncryptText),
                {"Encrypts text with a 32-byte key, as Base64.", {"data", "cryptKey"}})
        .Static(
            "DecryptText", logged("DecryptText", &GUtility::DecryptText),
            {"Decrypts what EncryptText made; raises an error on bad input.", {"data", "cryptKey"}})
        .Static("DecryptTextSafely", &GUtility::DecryptTextSafely,
                {"Decrypts what EncryptText made; nil on bad input.", {"data", "cryptKey"}})
        .StaticProperty("Device32BitCryptKey",
                        logged("Device32BitCryptKey", &GUtility::Device32BitCryptKey),
                        &SetDeviceKey, "The key derived from this device; nil restores it.")
        .Static("GetPlatformName", &GUtility::GetPlatformName,
                "\"android\", \"ios\", \"windows\" or \"unkown\".")
        .Static("CreateDirectory",
                logged("CreateDirectory",
                       [](const std::string& path) { GUtility::CreateDirectory(path); }),
                {"Makes the folder with its missing parents.", {"path"}})
        .Static("GetPersistentDataPath", &GUtility::GetPersistentDataPath,
                "The persistent data folder, ending with \"/\".")
        .Static("GetFileNamesUnderPath", &GUtility::GetFileNamesUnderPath,
                "Names of the files directly in the persistent data folder, without .meta ones.")
        .Static("GameVersion", &GUtility::GameVersion, "The game build's version as text.")
        .Static("GameVersionCode", &GUtility::GameVersionCode,
                "The game build's version code: main * 10000 + sub.")
        // A Lua string is both text and bytes; the text forms give the same hashes for MD5, and
        // the text form of CrcHash is the one scripts mean.
        .Static("Md5Sum", [](std::string_view input) { return GUtility::Md5Sum(input); },
                {"The MD5 of the text as 32 lower-case hexadecimal digits.", {"input"}})
        .Static("HashString", &GUtility::HashString,
                {"A 32-bit hash of the text that stays the same across runs.", {"str"}})
        .Static("CrcHash", [](std::string_view input) { return GUtility::CrcHash(input); },
                {"The CRC-32 of the text.", {"input"}})
        .Static("ComputeFileChecksum",
                [](const std::string& path) { return GUtility::ComputeFileChecksum(path); },
                {"The CRC-32 of a file's bytes, as the resource index stores it.", {"path"}})
        .Static("LoadTextFromStreamingAssets",
                [](const std::string& path) -> std::optional<std::string> {
                    return GUtility::LoadTextFromStreamingAssets(path);
                },
                {"A file of the packaged folder as text, or nil when it cannot be read.",
                 {{"path", "relative to the packaged folder"}}})
        .Static("LoadBytesFromStreamingAssets",
                [](const std::string& path) -> std::optional<std::vector<std::byte>> {
                    return GUtility::LoadBytesFromStreamingAssets(path);
                },
                {"A file of the packaged folder as bytes, or nil when it cannot be read.",
                 {{"path", "relative to the packaged folder"}}});
}

}  // namespace host
