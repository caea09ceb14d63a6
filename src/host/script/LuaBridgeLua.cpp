/*
 * Exports the bridge components and the two enums that scripts pass to LuaBridgeBase.Bind. A
 * script picks a kind from LuaBridgeType and pairs BehaviourFunc slots with functions. The two
 * derived components add no Lua members of their own here and are declared on top of
 * LuaBridgeBase.
 */
#include "host/script/LuaBridgeLua.h"

#include "host/script/ComponentClass.h"
#include "host/script/LuaBridgeApplication.h"
#include "host/script/LuaBridgeBase.h"
#include "host/script/LuaBridgeDragable.h"
#include "lua/EnumBuilder.h"
#include "lua/Table.h"

namespace host {

void RegisterLuaBridgeBase(lua::State& s) {
    using Bound = std::tuple<bool, engine::Ref<LuaBridgeBase>>;
    // Bind works on the Lua stack itself, so its signature is written out by hand here and has to
    // follow it: kind, object, self and funcs are arguments 1 to 4, and Initialize reads self at
    // index 3.
    ComponentClass<LuaBridgeBase>(
        s, "LuaBridgeBase",
        "A component that calls a script table's functions when its events happen.")
        .StaticRaw<Bound(LuaBridgeType, engine::Ref<engine::GameObject>, lua::Table, lua::Table)>(
            "Bind", &LuaBridgeBase::Bind,
            {"Adds a bridge that calls the script's functions with its table when events happen.",
             {{"kind", "which events the bridge hears"},
              "gameObject",
              {"self", "passed first to every bound function"},
              {"funcs", "{BehaviourFunc slot, function or nil} pairs"}}});
}

void RegisterLuaBridgeDragable(lua::State& s) {
    ComponentClass<LuaBridgeDragable, LuaBridgeBase>(s, "LuaBridgeDragable",
                                                     "A bridge that also forwards drags.");
}

void RegisterLuaBridgeApplication(lua::State& s) {
    ComponentClass<LuaBridgeApplication, LuaBridgeBase>(
        s, "LuaBridgeApplication", "A bridge that also forwards frames, focus, pause and quit.");
}

void RegisterLuaBridgeType(lua::State& s) {
    lua::Enum<LuaBridgeType>(s, "LuaBridgeType", "The kinds of bridge that Bind adds.")
        .Value("Base", LuaBridgeType::Base)
        .Value("Application", LuaBridgeType::Application)
        .Value("Dragable", LuaBridgeType::Dragable);
}

void RegisterBehaviourFunc(lua::State& s) {
    // Max sizes the bridge's slot array, so valid slots lie below it; it is a bound, not an event.
    // A new event needs a line here before scripts can name it.
    lua::Enum<BehaviourFunc>(s, "BehaviourFunc", "The event slots a bridge can bind.")
        .Value("Start", BehaviourFunc::Start)
        .Value("OnDestroy", BehaviourFunc::OnDestroy)
        .Value("Update", BehaviourFunc::Update)
        .Value("OnApplicationFocus", BehaviourFunc::OnApplicationFocus)
        .Value("OnApplicationPause", BehaviourFunc::OnApplicationPause)
        .Value("OnApplicationQuit", BehaviourFunc::OnApplicationQuit)
        .Value("OnBeginDrag", BehaviourFunc::OnBeginDrag)
        .Value("OnDrag", BehaviourFunc::OnDrag)
        .Value("OnEndDrag", BehaviourFunc::OnEndDrag)
        .Value("OnAnimatorStateEnter", BehaviourFunc::OnAnimatorStateEnter)
        .Value("OnAnimatorStateExit", BehaviourFunc::OnAnimatorStateExit)
        .Value("Max", BehaviourFunc::Max);
}

}  // namespace host
