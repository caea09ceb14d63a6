#include "host/util/GUtilityLua.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "host/util/LoggedExport.h"
#include "lua/ByteBuffer.h"
#include "lua/Callback.h"
#include "lua/Error.h"

#if __has_include("host/util/GUtilityHashLua.h")
#include "host/util/GUtilityHashLua.h"
#define LARKSPIN_GUTILITY_HASH_MEMBERS 1
#endif

namespace host {

namespace {

using Bytes = std::span<const std::byte>;

[[noreturn]] void CompressZipFails(lua_State* L, int argument, const char* expected) {
    std::string message =
        fmt::format("GUtility.CompressZip: bad argument #{0} ({1} expected, got {2})", argument,
                    expected, luaL_typename(L, argument));
    engine::Log::Error("{0}", message);
    throw lua::Error(message);
}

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
    stream.SetPosition(stream.Length());
}

void HttpRequestRawJson(std::string url, std::string jsonStr,
                        std::optional<GUtility::RequestDone> done) {
    GUtility::HttpRequestRawJson(std::move(url), std::move(jsonStr),
                                 std::move(done).value_or(nullptr));
}

void SetDeviceKey(std::optional<std::string> key) {
    GUtility::SetDevice32BitCryptKey(key.value_or(""));
}

}  // namespace

int CompressZip(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) CompressZipFails(L, 1, "string");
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
    auto cls = lua::Class<GUtility>(s, "GUtility");
    auto logged = [](const char* member, auto f) {
        return LoggedExport(std::string("GUtility.") + member, f);
    };
    using Zipped = std::tuple<bool, int, std::optional<std::string>>;
    cls.StaticRaw<Zipped(std::string, std::optional<std::string>)>(
           "CompressZip", &CompressZip,
           {"Zips the bytes as one entry; gives true, the archive's length and the archive.",
            {{"entryName", "the entry's name inside the archive"},
             {"bytes", "without them the result is true, 0"}}})
        .Static("UnZipFile", logged("UnZipFile", &UnZipBytes))
        .Static("UnZipFile", logged("UnZipFile", &UnZipStream))
        .Static("TimeStampToDateTime",
                logged("TimeStampToDateTime", &GUtility::TimeStampToDateTime))
        .Static("DateTimeToTimeStamp", &GUtility::DateTimeToTimeStamp)
        .Static("iclock", &GUtility::iclock)
        .Static("GetNaturalDaysCount", &GUtility::GetNaturalDaysCount)
        .Static("GetHoursCount", &GUtility::GetHoursCount)
        .Static("SyncTimeFromServer", &GUtility::SyncTimeFromServer)
        .StaticField("serverTimeOffset", &GUtility::serverTimeOffset)
        .StaticProperty("ServerTime", &GUtility::ServerTime)
        .StaticProperty("ServerDateTime", logged("ServerDateTime", &GUtility::ServerDateTime))
        .Static("GetStringLength", &GUtility::GetStringLength)
        .Static("GetStringCut", &GUtility::GetStringCut)
        .Static("EncodeNonAsciiCharacters", &GUtility::EncodeNonAsciiCharacters)
        .Static("StringHasEmoji", &GUtility::StringHasEmoji)
        .Static("FilterEmojiString", &GUtility::FilterEmojiString)
        .Static("EncodeXY", &GUtility::EncodeXY)
        .Static("NoCacheUrl", &GUtility::NoCacheUrl)
        .Static("HttpRequestRawJson", logged("HttpRequestRawJson", &HttpRequestRawJson))
        .Static("EncryptText", logged("EncryptText", &GUtility::EncryptText))
        .Static("DecryptText", logged("DecryptText", &GUtility::DecryptText))
        .Static("DecryptTextSafely", &GUtility::DecryptTextSafely)
        .StaticProperty("Device32BitCryptKey",
                        logged("Device32BitCryptKey", &GUtility::Device32BitCryptKey),
                        &SetDeviceKey)
        .Static("GetPlatformName", &GUtility::GetPlatformName)
        .Static("CreateDirectory",
                logged("CreateDirectory",
                       [](const std::string& path) { GUtility::CreateDirectory(path); }))
        .Static("GetPersistentDataPath", &GUtility::GetPersistentDataPath)
        .Static("GetFileNamesUnderPath", &GUtility::GetFileNamesUnderPath)
        .Static("GameVersion", &GUtility::GameVersion)
        .Static("GameVersionCode", &GUtility::GameVersionCode);
#ifdef LARKSPIN_GUTILITY_HASH_MEMBERS
    AddGUtilityHashMembers(cls);
#endif
}

}  // namespace host
