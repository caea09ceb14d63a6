/*
 * Finds the C++ side of a component class that a script names, and adds or fetches components
 * through it. RecordComponentType fills a table in the Lua registry while classes are registered,
 * with two keys for each type: the class table and the script name. FindComponentType reads that
 * table, and the three ByClass functions call it before using the function pointers of the
 * ComponentType it returns. A type must therefore be recorded in the same Lua state before a
 * script can ask for it.
 */
#include "host/script/ComponentClass.h"

#include <string>

#include "lua/Error.h"
#include "lua/Registry.h"
#include "lua/State.h"

namespace host {

namespace {

// Registry key of the table mapping component class tables and script names to their types.
const char kTypesKey = 0;

// Leaves the types table on top of the stack, creating it on first use; the caller pops it. The
// key is the address of kTypesKey, which no other registry entry shares, and not its value.
void PushTypes(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kTypesKey) == LUA_TTABLE) return;
    // Drops the value that the failed lookup pushed, so that the function adds exactly one slot on
    // either path.
    lua_pop(L, 1);
    lua_newtable(L);
    // lua_rawsetp pops the value it stores, so a second reference is pushed and the first stays
    // for the caller.
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kTypesKey);
}

}  // namespace

namespace detail {

// Stores the address of the type and not a copy, so the type must outlive the Lua state;
// kComponentType<T> does, being a constant with static storage. ComponentClass calls this after it
// has made the builder, so that the class can be reached by its path.
void RecordComponentType(lua::State& state, std::string_view scriptName,
                         const ComponentType& type) {
    lua_State* L = state.L();
    PushTypes(L);
    state.Classes().PushPath(L, scriptName);
    lua_pushlightuserdata(L, const_cast<ComponentType*>(&type));
    // The stack is now types table, class, pointer, so -3 is the types table. lua_rawset pops the
    // other two, which makes -3 right again for the name below.
    lua_rawset(L, -3);
    lua_pushlstring(L, scriptName.data(), scriptName.size());
    lua_pushlightuserdata(L, const_cast<ComponentType*>(&type));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

}  // namespace detail

const ComponentType& FindComponentType(const lua::Ref& classOrName) {
    lua_State* L = classOrName.MainThread();
    if (!L) throw lua::Error("a component class or its script name is needed, got nil");
    PushTypes(L);
    classOrName.Push(L);
    lua_rawget(L, -2);
    // A key that was not recorded gives nil, for which lua_touserdata returns null. The pointer
    // refers to C++ memory, so it can still be used after the pop.
    const auto* type = static_cast<const ComponentType*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    if (!type) throw lua::Error("not a component class or the script name of one");
    return *type;
}

engine::Ref<engine::Component> AddComponentByClass(engine::GameObject& object,
                                                   const lua::Ref& classOrName) {
    const ComponentType& type = FindComponentType(classOrName);
    // Only `add` can be null; MakeComponentType sets `get` and `getAll` for each type, so the two
    // functions below call them without a test.
    if (!type.add) throw lua::Error("this component class cannot be added by scripts");
    return type.add(object);
}

engine::Ref<engine::Component> GetComponentByClass(const engine::GameObject& object,
                                                   const lua::Ref& classOrName) {
    return FindComponentType(classOrName).get(object);
}

std::vector<engine::Ref<engine::Component>> GetComponentsByClass(const engine::GameObject& object,
                                                                 const lua::Ref& classOrName) {
    std::vector<engine::Component*> found = FindComponentType(classOrName).getAll(object);
    // Builds a Ref from each raw pointer, so that scripts receive weak handles.
    return {found.begin(), found.end()};
}

}  // namespace host
