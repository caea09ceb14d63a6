// The json module's decode, as scripts use it on server and service answers (the sign-in
// answer among them: a table whose "code" and "msg" the login callback reads). A failure is a
// "json.decode:" Lua error; what decodes encodes, and encoding that again gives the same text;
// the stack is as it was.
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "lua/State.h"
#include "support/FuzzInput.h"

namespace {

constexpr const char* kCheck = R"lua(
function check(text)
  local ok, value = pcall(json.decode, text)
  if not ok then
    if not string.find(tostring(value), "json.decode:", 1, true) then
      error("not a decode error: " .. tostring(value))
    end
    return
  end
  if type(value) == "table" then
    local code, msg = value.code, value.msg
    if code ~= nil and msg ~= nil then value.answer = tostring(code) .. tostring(msg) end
    value.answer = nil
  end
  local once = json.encode(value)
  local twice = json.encode(json.decode(once))
  if once ~= twice then error("encoding is not stable: " .. once .. " then " .. twice) end
end
)lua";

lua::State& State() {
    static lua::State state;
    static bool ready = [] {
        state.OpenBaseLibraries();
        state.OpenExtendedLibraries();
        return state.DoString(kCheck, "=check");
    }();
    if (!ready) std::abort();
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    State();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lua_State* L = State().L();
    int top = lua_gettop(L);
    lua_getglobal(L, "check");
    std::string_view text = fuzz::Text(data, size);
    lua_pushlstring(L, text.data(), text.size());
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        engine::Log::SetConsole(true);
        engine::Log::Error("json decode: {0}", lua_tostring(L, -1));
        std::abort();
    }
    if (lua_gettop(L) != top) std::abort();
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
