#pragma once

#include "lua/State.h"

namespace host {

// The tweening library for the scripts, in list order: the enums LoopType, Ease and RotateMode;
// Tween (the fluent settings, callbacks and controls shared by every tween), Tweener, Sequence;
// the entry point Tweens (To for each value type, the shortcuts, control by target and id); and
// the typed tweeners FloatTweener, ColorTweener, Vector3Tweener, PathTweener (a path through
// 3-component points), Vector2Tweener and RotationTweener.
void RegisterTweenLoopType(lua::State& s);
void RegisterTweenEase(lua::State& s);
void RegisterTweenRotateMode(lua::State& s);
void RegisterTween(lua::State& s);
void RegisterTweener(lua::State& s);
void RegisterTweenSequence(lua::State& s);
void RegisterTweens(lua::State& s);
void RegisterFloatTweener(lua::State& s);
void RegisterColorTweener(lua::State& s);
void RegisterVector3Tweener(lua::State& s);
void RegisterPathTweener(lua::State& s);
void RegisterVector2Tweener(lua::State& s);
void RegisterRotationTweener(lua::State& s);

}  // namespace host
