/*
 * Registers the animator component and the state information it reports. The animator crosses as a
 * weak handle, while the state information is a value, so a script that keeps one holds a snapshot
 * and has to ask the animator again for newer figures.
 */
#include "engine/core/Animator.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineAnimator(lua::State& s) {
    using engine::Animator;
    // ComponentClass also records the type, which is what lets GetComponent(Engine.Animator) find
    // it; lua::Class alone would not.
    ComponentClass<Animator>(s, "Engine.Animator")
        .Method("Play", &Animator::Play)
        .Method("HasState", &Animator::HasState)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Static("StringToHash", &Animator::StringToHash);
}

void RegisterEngineAnimatorStateInfo(lua::State& s) {
    using engine::AnimatorStateInfo;
    // The fields are read-only to scripts, as writing to a copy would not move the animator.
    lua::ValueClass<AnimatorStateInfo>(s, "Engine.AnimatorStateInfo")
        .Field("shortNameHash", &AnimatorStateInfo::shortNameHash, lua::ReadOnly)
        .Field("fullPathHash", &AnimatorStateInfo::fullPathHash, lua::ReadOnly)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime, lua::ReadOnly)
        .Field("length", &AnimatorStateInfo::length, lua::ReadOnly)
        .Method("IsName", &AnimatorStateInfo::IsName);
}

}  // namespace host
