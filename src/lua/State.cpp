/*
 * Owns the run's one Lua state and runs the host's scripts in it. The constructor stores the
 * object in the state's extra space, so C functions such as the package searcher find it again
 * through From. DoScript and require both load through LoadScript, which asks the source loader
 * and leaves a chunk or a message on the stack; DoString compiles text it is handed. Scripts run
 * under a traceback handler, and their failures are logged and come back as false.
 */
#include "lua/State.h"

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "lua/Anchor.h"
#include "lua/ByteBufferLua.h"
#include "lua/Error.h"
#include "lua/JsonModule.h"
#include "lua/Registry.h"
#include "lua/StackGuard.h"
#include "lua/Traceback.h"

namespace lua {

namespace {

// Set as the last step of the constructor and cleared first in the destructor, so Main never hands
// out a half-built state.
State* current = nullptr;

// Lua aborts the process once a panic function returns, so the log is flushed here.
int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    engine::Log::Error("Lua panic: {0}", message ? message : "(no message)");
    engine::Log::Flush();
    return 0;
}

// package.searchers entry: every require asks the host's loader.
int Searcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    switch (State::From(L).LoadScript(L, name)) {
        // The chunk is already on the stack; the name above it is the loader data, which require
        // passes to the chunk as its second argument.
        case State::Load::Loaded:
            lua_pushstring(L, name);
            return 2;
        case State::Load::NotFound:
            lua_pushfstring(L, "no source '%s' from the host loader", name);
            return 1;
        case State::Load::Failed:
            break;
    }
    detail::SetPending("error loading module '" + std::string(name) + "':\n\t" +
                       lua_tostring(L, -1));
    return detail::RaisePending(L);
}

// Reads past any metatable on the globals table: an __index there could raise, and DoScript calls
// this outside a protected call.
void RawGetGlobal(lua_State* L, const char* name) {
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

}  // namespace

// Lua copies the main thread's extra space into each new coroutine, so setting it here makes From
// work on any thread of the state. A second live state is closed again and refused.
State::State() : L_(luaL_newstate()) {
    if (!L_) throw std::runtime_error("lua: cannot create a state (out of memory)");
    if (current) {
        lua_close(L_);
        throw std::logic_error("lua: a main state already exists");
    }
    *static_cast<State**>(lua_getextraspace(L_)) = this;
    lua_atpanic(L_, Panic);
    anchor_ = std::make_shared<detail::Anchor>(L_, std::this_thread::get_id());
    registry_ = std::make_unique<Registry>(L_);
    current = this;
}

// Main returns nullptr from here on, also to finalizers that run inside lua_close. Holders of
// SharedAnchor can outlive this object, so the anchor is closed before the state goes.
State::~State() {
    current = nullptr;
    anchor_->Close();
    // The userdata finalizers still read the class infos, so the registry outlives lua_close.
    lua_close(L_);
    registry_.reset();
}

State* State::Main() {
    return current;
}

bool State::Enter(std::string_view operation) const {
    return anchor_->Enter(operation);
}

ApiDescription& State::Api() {
    return registry_->Api();
}

const ApiDescription& State::Api() const {
    return registry_->Api();
}

void State::DumpApi(std::ostream& out) const {
    registry_->Api().Dump(out);
}

namespace {

// `print` writes to the engine log, where every other line of the run goes. Only Lua values
// live in this frame, so an error from a __tostring metamethod may unwind it.
int Print(lua_State* L) {
    int n = lua_gettop(L);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) luaL_addchar(&line, '\t');
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    engine::Log::Info(std::string_view(text, size));
    return 0;
}

}  // namespace

void State::OpenBaseLibraries() {
    if (!Enter("OpenBaseLibraries")) return;
    detail::StackGuard guard(L_);
    luaL_openlibs(L_);
    lua_register(L_, "print", Print);
    // Scripts come from the host only: the preload table, then the host loader. The file-system
    // searchers would bypass the resource index and load native modules.
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "searchers");
    lua_createtable(L_, 2, 0);
    // Entry 1 of the stock list is the preload searcher, the one that is kept. The stack holds
    // package, the old list and the new list.
    lua_rawgeti(L_, -2, 1);
    lua_rawseti(L_, -2, 1);
    lua_pushcfunction(L_, Searcher);
    lua_rawseti(L_, -2, 2);
    lua_setfield(L_, -3, "searchers");
    lua_pop(L_, 2);
    guard.Expect(0);
}

void State::OpenExtendedLibraries() {
    if (!Enter("OpenExtendedLibraries")) return;
    JsonModule::Open(*this);
    RegisterByteBuffer(*this);
}

// With no loader set, or no source found, nothing is pushed. A C++ exception must not cross Lua's
// C frames, so it becomes a message on L.
State::Load State::LoadScript(lua_State* L, const std::string& name) noexcept {
    try {
        std::optional<std::vector<std::byte>> source;
        if (loader_) source = loader_(name);
        if (!source) return Load::NotFound;
        // The @ makes Lua treat the rest as a file name in messages, as in ui.shop:12:.
        std::string chunkName = "@" + name;
        int status =
            luaL_loadbufferx(L, reinterpret_cast<const char*>(source->data()), source->size(),
                             chunkName.c_str(), binaryChunks_ ? "bt" : "t");
        return status == LUA_OK ? Load::Loaded : Load::Failed;
    } catch (const std::exception& e) {
        lua_pushfstring(L, "source loader failed: %s", e.what());
        return Load::Failed;
    }
}

bool State::DoScript(const std::string& name) {
    if (!Enter("DoScript")) return false;
    detail::StackGuard guard(L_);
    int handler = detail::PushTraceback(L_);
    bool ok = false;
    switch (LoadScript(L_, name)) {
        case Load::NotFound:
            engine::Log::Error("DoScript: no source for script '{0}', nothing runs", name);
            break;
        case Load::Failed:
            detail::LogLuaError(L_, "loading script " + name);
            break;
        case Load::Loaded:
            // Saves the old main under the chunk: from an empty stack, handler 1, old main 2,
            // chunk 3. The call pops the chunk, so the new main lands at 3, right above the old
            // one.
            RawGetGlobal(L_, "main");
            lua_insert(L_, -2);
            if (lua_pcall(L_, 0, 0, handler) != LUA_OK) {
                detail::LogLuaError(L_, "script " + name);
                break;
            }
            ok = true;
            RawGetGlobal(L_, "main");
            // Only a `main` this script defined runs, not one left by an earlier script.
            if (lua_isfunction(L_, -1) && !lua_rawequal(L_, -1, -2) &&
                lua_pcall(L_, 0, 0, handler) != LUA_OK) {
                detail::LogLuaError(L_, "main of script " + name);
                ok = false;
            }
            break;
    }
    lua_settop(L_, handler - 1);
    guard.Expect(0);
    return ok;
}

bool State::DoString(std::string_view code, const std::string& chunkName) {
    if (!Enter("DoString")) return false;
    detail::StackGuard guard(L_);
    int handler = detail::PushTraceback(L_);
    // A compile error skips the call, so either way the error value is on top. Binary chunks are
    // refused here whatever SetBinaryChunksAllowed says.
    bool ok = luaL_loadbufferx(L_, code.data(), code.size(), chunkName.c_str(), "t") == LUA_OK &&
              lua_pcall(L_, 0, 0, handler) == LUA_OK;
    if (!ok) detail::LogLuaError(L_, chunkName);
    lua_settop(L_, handler - 1);
    guard.Expect(0);
    return ok;
}

}  // namespace lua
