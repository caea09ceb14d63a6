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

// Bind and its helpers never raise a Lua error themselves: each failure is thrown as
// lua::Error, and the raw-function wrapper raises it once these frames, and the strings built
// for the message, are gone. Values are described before a message string exists, because
// luaL_tolstring may run a script's __tostring, and that may raise.
namespace {

constexpr int kSlots = static_cast<int>(LuaBridgeBase::kSlotCount);
constexpr int kSelfIndex = 3;
constexpr int kListIndex = 4;
constexpr int kSlotsIndex = 5;
constexpr int kElementIndex = 6;

[[noreturn]] void Fail(const std::string& what) {
    throw lua::Error("LuaBridgeBase.Bind: " + what);
}

[[noreturn]] void BadArgument(int index, const std::string& what) {
    Fail("bad argument #" + std::to_string(index) + " (" + what + ")");
}

template <class T>
decltype(auto) Argument(lua_State* l, int index) {
    try {
        return lua::Convert<T>::Get(l, index);
    } catch (const lua::detail::Destroyed& e) {
        Fail("attempt to use a destroyed " + e.typeName);
    } catch (const lua::detail::ArgMismatch& e) {
        BadArgument(index, lua::detail::DescribeMismatch(l, e, lua::State::From(l).Api()));
    }
}

void CheckTable(lua_State* l, int index) {
    if (!lua_istable(l, index))
        BadArgument(index, "table expected, got " + lua::detail::DescribeValue(l, index));
}

[[noreturn]] void ElementError(lua_Unsigned i, const std::string& what) {
    Fail("bind list element " + std::to_string(i) + what);
}

LuaBridgeType CheckKind(lua_State* l) {
    auto kind = Argument<lua_Integer>(l, 1);
    if (kind < static_cast<lua_Integer>(LuaBridgeType::Base) ||
        kind > static_cast<lua_Integer>(LuaBridgeType::Dragable))
        Fail("bad bridge kind " + std::to_string(kind) + " (LuaBridgeType 0 to 2 expected)");
    return static_cast<LuaBridgeType>(kind);
}

// Checks the bind list and leaves its outcome at kSlotsIndex: a table whose key i + 1 holds the
// function for slot i. Element i is pushed (lua_rawgeti), its slot index and function read from
// it; a later element for the same slot replaces an earlier one, nil included.
void ReadBindList(lua_State* l) {
    CheckTable(l, kListIndex);
    lua_settop(l, kListIndex);
    lua_createtable(l, kSlots, 0);
    lua_Unsigned n = lua_rawlen(l, kListIndex);
    for (lua_Unsigned i = 1; i <= n; ++i) {
        lua_rawgeti(l, kListIndex, static_cast<lua_Integer>(i));
        if (!lua_istable(l, kElementIndex))
            ElementError(i, std::string(" is a ") + luaL_typename(l, kElementIndex) +
                                ", not {slot, function}");
        lua_rawgeti(l, kElementIndex, 1);
        int isInteger = 0;
        lua_Integer slot = lua_tointegerx(l, -1, &isInteger);
        if (!isInteger || slot < 0 || slot >= kSlots) {
            const char* shown = luaL_tolstring(l, -1, nullptr);
            ElementError(i,
                         std::string(": bad slot ") + shown + " (BehaviourFunc 0 to 10 expected)");
        }
        lua_rawgeti(l, kElementIndex, 2);
        if (!lua_isnil(l, -1) && !lua_isfunction(l, -1))
            ElementError(i, std::string(": function expected, got ") + luaL_typename(l, -1));
        lua_rawseti(l, kSlotsIndex, slot + 1);
        lua_pop(l, 2);
    }
}

}  // namespace

int LuaBridgeBase::Bind(lua_State* l) {
    LuaBridgeType kind = CheckKind(l);
    auto& object = Argument<engine::GameObject>(l, 2);
    bool hasSelf = !lua_isnoneornil(l, kSelfIndex);
    if (hasSelf) {
        CheckTable(l, kSelfIndex);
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
