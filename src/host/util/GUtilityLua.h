#pragma once

#include "host/util/GUtility.h"
#include "lua/ClassBuilder.h"

namespace host {

// Registers the static class GUtility for scripts (global "GUtility"): compression
// (CompressZip as a raw function, UnZipFile from a byte string or a ByteBuffer read from its
// Position), time (with DateTime values), text, HTTP, encryption, files, platform and version,
// hashes and checksums, packaged-folder reads, and the fields serverTimeOffset,
// Device32BitCryptKey (rw), ServerTime, ServerDateTime (r). Failures are logged and raised as
// Lua errors, except DecryptTextSafely, which gives nil, and the packaged-folder reads, which
// give nil.
void RegisterGUtility(lua::State& s);

// The raw Lua function behind GUtility.CompressZip: (entry name, byte string or nil) gives
// true, the archive length and the archive, or true and 0 without a byte string.
int CompressZip(lua_State* L);

}  // namespace host
