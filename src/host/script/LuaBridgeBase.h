#pragma once

#include <any>
#include <array>
#include <string_view>

#include <lua.hpp>

#include "engine/core/Behaviour.h"
#include "host/script/BehaviourFunc.h"
#include "host/script/LuaBridgeType.h"
#include "lua/Call.h"
#include "lua/Function.h"
#include "lua/Table.h"

namespace engine {
class GameObject;
}

namespace host {

// A component that forwards its events to a Lua table: each bound function is called with the
// table (the script's self table) first. Every kind forwards Start, OnDestroy and the animator
// state messages; the derived kinds add frames and application events, or drags.
class LuaBridgeBase : public engine::Behaviour {
  public:
    static constexpr size_t kSlotCount = static_cast<size_t>(BehaviourFunc::Max);

    // Lua: LuaBridgeBase.Bind(kind, gameObject, selfTable, {{BehaviourFunc, function|nil}, ...})
    // adds a bridge of that kind to the object and returns true and the new component. A kind
    // outside LuaBridgeType, a slot outside BehaviourFunc or a malformed list raises a Lua
    // error and adds nothing.
    static int Bind(lua_State* l);

    void Start() override;
    void OnDestroy() override;
    void OnMessage(std::string_view name, const std::any& value) override;

  protected:
    // Calls the function in slot funcIndex with the self table and the given value, if the slot
    // holds one. Errors inside are logged with their traceback by the call.
    void CallLuaBindFunc(BehaviourFunc funcIndex) const;
    template <class A>
    void CallLuaBindFunc(BehaviourFunc funcIndex, const A& a1) const {
        const lua::Function& fn = _luaBindFuncs[static_cast<size_t>(funcIndex)];
        if (!fn.Empty()) lua::Call<void>(fn, _luaEntity, a1);
    }

  private:
    static LuaBridgeBase* AddBridge(engine::GameObject& object, LuaBridgeType kind);
    // Fills the slots from the table Bind left at stack index 5 and keeps the self table
    // (index 3). Raises nothing: Bind has checked the list.
    void Initialize(lua_State* l);
    void ForwardStateInfo(BehaviourFunc funcIndex, const std::any& value) const;

    std::array<lua::Function, kSlotCount> _luaBindFuncs;
    lua::Table _luaEntity;
};

}  // namespace host
