#include "host/script/LuaBridgeBase.h"

#include <string>

#include "engine/core/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "host/script/EngineHandles.h"
#include "host/script/LuaBridgeApplication.h"
#include "host/script/LuaBridgeDragable.h"
#include "lua/Convert.h"
#include "lua/Error.h"

namespace host {

// Bind and its helpers raise Lua errors with luaL_* calls. lua_error longjmps out of the frame
// that raises, so none of these frames may hold a C++ object with a destructor at that point;
// failures that need such objects (messages naming a class) are thrown as lua::Error instead,
// which the raw-function wrapper turns into a Lua error outside these frames.
namespace {

constexpr int kSlots = static_cast<int>(LuaBridgeBase::kSlotCount);
constexpr int kSelfIndex = 3;
constexpr int kListIndex = 4;
constexpr int kSlotsIndex = 5;
constexpr int kElementIndex = 6;

LuaBridgeType CheckKind(lua_State* l) {
    lua_Integer kind = luaL_checkinteger(l, 1);
    if (kind < static_cast<lua_Integer>(LuaBridgeType::Base) ||
        kind > static_cast<lua_Integer>(LuaBridgeType::Dragable))
        luaL_error(l, "LuaBridgeBase.Bind: bad bridge kind %I (LuaBridgeType 0 to 2 expected)",
                   kind);
    return static_cast<LuaBridgeType>(kind);
}

engine::GameObject& CheckGameObject(lua_State* l, int index) {
    try {
        return lua::Convert<engine::GameObject>::Get(l, index);
    } catch (const lua::detail::Destroyed& e) {
        throw lua::Error("LuaBridgeBase.Bind: attempt to use a destroyed " + e.typeName);
    } catch (const lua::detail::ArgMismatch&) {
        throw lua::Error("LuaBridgeBase.Bind: bad argument #2 (Engine.GameObject expected, got " +
                         lua::detail::DescribeValue(l, index) + ")");
    }
}

// Checks the bind list and leaves its outcome at kSlotsIndex: a table whose key i + 1 holds the
// function for slot i. Element i is pushed (lua_rawgeti), its slot index and function read from
// it; a later element for the same slot replaces an earlier one, nil included.
void ReadBindList(lua_State* l) {
    luaL_checktype(l, kListIndex, LUA_TTABLE);
    lua_settop(l, kListIndex);
    lua_createtable(l, kSlots, 0);
    lua_Unsigned n = lua_rawlen(l, kListIndex);
    for (lua_Unsigned i = 1; i <= n; ++i) {
        lua_rawgeti(l, kListIndex, static_cast<lua_Integer>(i));
        if (!lua_istable(l, kElementIndex))
            luaL_error(l, "LuaBridgeBase.Bind: bind list element %d is a %s, not {slot, function}",
                       static_cast<int>(i), luaL_typename(l, kElementIndex));
        lua_rawgeti(l, kElementIndex, 1);
        int isInteger = 0;
        lua_Integer slot = lua_tointegerx(l, -1, &isInteger);
        if (!isInteger || slot < 0 || slot >= kSlots)
            luaL_error(l,
                       "LuaBridgeBase.Bind: bind list element %d: bad slot %s (BehaviourFunc 0 to "
                       "10 expected)",
                       static_cast<int>(i), luaL_tolstring(l, -1, nullptr));
        lua_rawgeti(l, kElementIndex, 2);
        if (!lua_isnil(l, -1) && !lua_isfunction(l, -1))
            luaL_error(l, "LuaBridgeBase.Bind: bind list element %d: function expected, got %s",
                       static_cast<int>(i), luaL_typename(l, -1));
        lua_rawseti(l, kSlotsIndex, slot + 1);
        lua_pop(l, 2);
    }
}

}  // namespace

int LuaBridgeBase::Bind(lua_State* l) {
    LuaBridgeType kind = CheckKind(l);
    engine::GameObject& object = CheckGameObject(l, 2);
    bool hasSelf = !lua_isnoneornil(l, kSelfIndex);
    if (hasSelf) {
        luaL_checktype(l, kSelfIndex, LUA_TTABLE);
        ReadBindList(l);
    }
    LuaBridgeBase* bridge = AddBridge(object, kind);
    if (hasSelf)
        bridge->Initialize(l);
    else
        engine::Log::Error("LuaComponent.Initilize: initilize with nil lua table");
    lua_pushboolean(l, 1);
    lua::Push(l, engine::Ref<LuaBridgeBase>(bridge));
    return 2;
}

LuaBridgeBase* LuaBridgeBase::AddBridge(engine::GameObject& object, LuaBridgeType kind) {
    switch (kind) {
        case LuaBridgeType::Application:
            return object.AddComponent<LuaBridgeApplication>();
        case LuaBridgeType::Dragable:
            return object.AddComponent<LuaBridgeDragable>();
        case LuaBridgeType::Base:
            break;
    }
    return object.AddComponent<LuaBridgeBase>();
}

void LuaBridgeBase::Initialize(lua_State* l) {
    for (int i = 0; i < kSlots; ++i) {
        lua_rawgeti(l, kSlotsIndex, i + 1);
        _luaBindFuncs[static_cast<size_t>(i)] = lua::Function(l, -1);
        lua_pop(l, 1);
    }
    _luaEntity = lua::Table(l, kSelfIndex);
}

void LuaBridgeBase::Start() {
    CallLuaBindFunc(BehaviourFunc::Start);
}

void LuaBridgeBase::OnDestroy() {
    CallLuaBindFunc(BehaviourFunc::OnDestroy);
}

void LuaBridgeBase::OnMessage(std::string_view name, const std::any& value) {
    if (name == "OnAnimatorStateEnter")
        ForwardStateInfo(BehaviourFunc::OnAnimatorStateEnter, value);
    else if (name == "OnAnimatorStateExit")
        ForwardStateInfo(BehaviourFunc::OnAnimatorStateExit, value);
}

void LuaBridgeBase::ForwardStateInfo(BehaviourFunc funcIndex, const std::any& value) const {
    if (const auto* info = std::any_cast<engine::AnimatorStateInfo>(&value))
        CallLuaBindFunc(funcIndex, *info);
}

void LuaBridgeBase::CallLuaBindFunc(BehaviourFunc funcIndex) const {
    const lua::Function& fn = _luaBindFuncs[static_cast<size_t>(funcIndex)];
    if (!fn.Empty()) lua::Call<void>(fn, _luaEntity);
}

}  // namespace host
