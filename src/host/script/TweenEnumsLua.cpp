/*
 * Makes the engine's tween enums readable from Lua, with one registration function per enum, each
 * writing into the state it is given. Loop types and rotation modes pair name and enumerator by
 * hand, while the easing curves are paired by number alone.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "host/script/TweenLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterTweenLoopType(lua::State& s) {
    using L = engine::LoopType;
    lua::Enum<L>(s, "LoopType", "How a looping tween starts its next loop.")
        .Value("Restart", L::Restart)
        .Value("Yoyo", L::Yoyo)
        .Value("Incremental", L::Incremental);
}

void RegisterTweenEase(lua::State& s) {
    using E = engine::Ease;
    // The position is the enumerator's number: entry 0 is Linear, entry 6 InOutQuad and entry 31
    // Custom. Reordering or extending the engine's enum needs the same change here, or a script
    // name would select another curve.
    static constexpr const char* kNames[] = {
        "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce", "Custom"};
    auto e = lua::Enum<E>(s, "Ease", "The easing curves; Custom is a tween's own function.");
    // Custom is the loop's inclusive bound, so the table needs a name for each number up to it,
    // and an enumerator placed after it would not reach scripts.
    for (int i = 0; i <= static_cast<int>(E::Custom); ++i)
        e.Value(kNames[i], static_cast<E>(i));
}

void RegisterTweenRotateMode(lua::State& s) {
    using R = engine::RotateMode;
    lua::Enum<R>(s, "RotateMode", "How a rotation tween reaches its end angles.")
        .Value("Fast", R::Fast)
        .Value("FastBeyond360", R::FastBeyond360)
        .Value("WorldAxisAdd", R::WorldAxisAdd)
        .Value("LocalAxisAdd", R::LocalAxisAdd);
}

}  // namespace host
