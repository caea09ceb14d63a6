// The script boundary under random calls: every member the registrations export (the same ones
// --dump-api describes) called with random argument counts and values: nil, booleans, extreme
// numbers, NaN and infinities, short and huge strings, nested tables, callbacks that throw or
// call back in, json.null, and objects made by earlier calls, destroyed ones among them. A
// failure must be a Lua error or a logged one: a crash, an escaping C++ exception or a stack
// left unbalanced ends the run.
//
// The host runs as the game does, with a fresh data folder as its only writable place:
// reachability "none", no gateway (every request goes to a closed loopback port), and quit
// requests recorded, not acted on.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/FirstScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "lua/ApiDescription.h"
#include "lua/State.h"
#include "support/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

// The driver reads the input a byte at a time. Strings it makes hold no "/", so no path it
// passes leaves the working folder, which is the scratch folder; results that hold one are not
// kept for later calls.
constexpr const char* kDriver = R"lua(
local api, frame = ...
local data, pos, pool, depth = "", 0, {}, 0
local numbers = {0/0, 1/0, -1/0, math.maxinteger, math.mininteger, 2^53, -0.0, 1e308, 5e-324,
                 2^31, -2^31 - 1, 0.5}
local getmeta = debug and debug.getmetatable or getmetatable

local function byte() pos = pos + 1 return string.byte(data, pos) or 0 end

local function keep(v)
  if v == nil then return end
  if type(v) == "string" and string.find(v, "/", 1, true) then return end
  if #pool >= 64 then table.remove(pool, 1) end
  pool[#pool + 1] = v
end

local function text(n)
  local chars = {}
  for i = 1, n do
    local b = byte()
    chars[i] = b == 47 and "_" or string.char(b)
  end
  return table.concat(chars)
end

local call

local function value()
  local k = byte() % 16
  if k == 0 then return nil
  elseif k == 1 then return byte() % 2 == 0
  elseif k == 2 then return byte() - 128
  elseif k == 3 then return numbers[byte() % #numbers + 1]
  elseif k == 4 then return text(byte() % 12)
  elseif k == 5 then return string.rep(string.char(65 + byte() % 26), 1 << (byte() % 21))
  elseif k == 6 then
    local t, n = {}, byte() % 4
    if depth < 3 then
      depth = depth + 1
      for i = 1, n do t[i] = value() end
      t[text(byte() % 6)] = value()
      depth = depth - 1
    end
    return t
  elseif k == 7 then
    local t = {}
    for _ = 1, byte() * 4 do t = {t} end
    return t
  elseif k == 8 then return function() error("thrown by a callback") end
  elseif k == 9 then return function() error({}) end
  elseif k == 10 then
    return function(...)
      if depth < 2 then depth = depth + 1 call() depth = depth - 1 end
      if byte() % 2 == 0 then error("thrown after calling back in") end
      return ...
    end
  elseif k == 11 then return json.null
  elseif k == 12 then return coroutine.create(function() end)
  else
    if #pool == 0 then return nil end
    return pool[byte() % #pool + 1]
  end
end

local function lookup(path)
  local t = _G
  for part in string.gmatch(path, "[^.]+") do
    local ok, v = pcall(function() return t[part] end)
    if not ok or v == nil then return nil end
    t = v
  end
  return t
end

local function args()
  local list, n = {}, byte() % 7
  for i = 1, n do list[i] = value() end
  return list, n
end

local function results(ok, ...)
  if ok then for i = 1, select("#", ...) do keep((select(i, ...))) end end
end

call = function()
  if #api == 0 then return end
  local m = api[(byte() * 256 + byte()) % #api + 1]
  local owner = lookup(m.class)
  if owner == nil then return end
  local list, n = args()
  local kind = m.kind
  if kind == "constructor" then
    results(pcall(function() return owner(table.unpack(list, 1, n)) end))
  elseif kind == "static" then
    results(pcall(function() return owner[m.name](table.unpack(list, 1, n)) end))
  elseif kind == "method" then
    local self = value()
    results(pcall(function() return self[m.name](self, table.unpack(list, 1, n)) end))
  elseif kind == "field" then
    local self = value()
    if byte() % 2 == 0 then
      results(pcall(function() return self[m.name] end))
    else
      pcall(function() self[m.name] = list[1] end)
    end
  elseif kind == "static_field" then
    if byte() % 2 == 0 then
      results(pcall(function() return owner[m.name] end))
    else
      pcall(function() owner[m.name] = list[1] end)
    end
  elseif kind == "meta" then
    local self = value()
    local mt = getmeta(self)
    local f = type(mt) == "table" and rawget(mt, m.name)
    if f then results(pcall(f, self, table.unpack(list, 1, n))) end
  end
end

function fuzz_run(input)
  data, pos, pool, depth = input, 0, {}, 0
  while pos < #data do
    local op = byte() % 10
    if op < 8 then
      call()
    elseif op == 8 then
      local v = value()
      pcall(function() Engine.Object.Destroy(v) end)
    else
      frame()
    end
  end
  pool = {}
  collectgarbage()
end
)lua";

const char* KindName(lua::MemberKind kind) {
    switch (kind) {
        case lua::MemberKind::Constructor:
            return "constructor";
        case lua::MemberKind::StaticFunction:
            return "static";
        case lua::MemberKind::Method:
            return "method";
        case lua::MemberKind::Field:
            return "field";
        case lua::MemberKind::StaticField:
        case lua::MemberKind::Constant:
            return "static_field";
        case lua::MemberKind::MetaMethod:
            return "meta";
    }
    return "";
}

// Never destroyed: the engine's tables are statics of their own, which may go first at exit.
engine::Engine& Engine() {
    static auto* engine = new engine::Engine(std::make_unique<engine::FixedStepClock>());
    return *engine;
}

int Frame(lua_State*) {
    Engine().RunFrame();
    return 0;
}

// The members as the driver's list: {class = "Engine.GameObject", name = "Find", kind = ...}.
void PushApi(lua_State* L, const lua::ApiDescription& api) {
    lua_newtable(L);
    lua_Integer n = 0;
    for (const auto& c : api.Classes()) {
        if (c->isEnum) continue;
        for (const lua::ApiMember& m : c->members) {
            lua_newtable(L);
            lua_pushstring(L, c->name.c_str());
            lua_setfield(L, -2, "class");
            lua_pushstring(L, m.name.c_str());
            lua_setfield(L, -2, "name");
            lua_pushstring(L, KindName(m.kind));
            lua_setfield(L, -2, "kind");
            lua_rawseti(L, -2, ++n);
        }
    }
}

void StartHost() {
    fs::create_directories(fuzz::Scratch() / "app");
    fs::create_directories(fuzz::Scratch() / "data");
    fs::create_directories(fuzz::Scratch() / "work");
    if (chdir((fuzz::Scratch() / "work").c_str()) != 0) throw std::runtime_error("chdir");
    // libcurl takes these: no request leaves the machine, nor resolves a name.
    setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    unsetenv("NO_PROXY");
    engine::Application::SetFolders(fuzz::Scratch() / "app", fuzz::Scratch() / "data");
    engine::Settings::Set("net.reachability", "none");
    engine::Settings::Set("gateway.url", "http://127.0.0.1:9");
    engine::Settings::Set("update.inner_res_url", "http://127.0.0.1:9/");
    app::InstallDesktopPlatform();
    Engine();
    app::BuildFirstScene();
    for (int i = 0; i < 600 && !lua::State::Main(); ++i)
        Engine().RunFrame();
    Engine().RunFrames(60);
    lua::State* state = lua::State::Main();
    if (!state) throw std::runtime_error("the host made no Lua state");
    lua_State* L = state->L();
    if (luaL_loadstring(L, kDriver) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
    PushApi(L, state->Api());
    lua_pushcfunction(L, &Frame);
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    StartHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lua_State* L = lua::State::Main()->L();
    int top = lua_gettop(L);
    lua_getglobal(L, "fuzz_run");
    std::string_view input = fuzz::Text(data, size);
    lua_pushlstring(L, input.data(), input.size());
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        engine::Log::SetConsole(true);
        engine::Log::Error("script boundary: {0}", lua_tostring(L, -1));
        std::abort();
    }
    if (lua_gettop(L) != top) std::abort();
    // What the calls started runs on frames; then a fresh scene, and no quit.
    Engine().RunFrames(3);
    engine::SceneManager::LoadScene("fuzz", nullptr);
    Engine().RunFrame();
    engine::Application::ClearQuitRequest();
    return 0;
}
