/*
 * Describes the controller-driven animator and the record of its playing state to Lua. The
 * animator is a live component whose calls go straight to the engine, while
 * GetCurrentAnimatorStateInfo hands back a separate value that no longer follows the animator.
 */
#include "engine/core/Animator.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineAnimator(lua::State& s) {
    using engine::Animator;
    // StringToHash belongs to the class, so a script can hash a name once without having an
    // animator and compare the number with the hashes in a state info later.
    ComponentClass<Animator>(s, "Engine.Animator", "Plays the states of an animation controller.")
        .Method("Play", &Animator::Play, {"Starts a state at once.", {"stateName"}})
        .Method("HasState", &Animator::HasState,
                {"Whether the controller has the state.", {"stateName"}})
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo,
                {"Facts of the state playing on a layer.", {"layerIndex"}})
        .Property("speed", &Animator::speed, &Animator::SetSpeed, "Playback speed; 1 is normal.")
        .Static("StringToHash", &Animator::StringToHash,
                {"The number the animator uses for a name.", {"name"}});
}

void RegisterEngineAnimatorStateInfo(lua::State& s) {
    using engine::AnimatorStateInfo;
    // The fields are read-only because writing to a copy would not move the animator. A script
    // that waits for a state to end has to ask for a new record as time passes. A normalizedTime
    // of 2.5 means two loops are done and the third is half over.
    lua::ValueClass<AnimatorStateInfo>(s, "Engine.AnimatorStateInfo",
                                       "Facts of a playing animator state, copied when asked.")
        .Field("shortNameHash", &AnimatorStateInfo::shortNameHash, lua::ReadOnly,
               "Hash of the state's name.")
        .Field("fullPathHash", &AnimatorStateInfo::fullPathHash, lua::ReadOnly,
               "Hash of the layer and state name.")
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime, lua::ReadOnly,
               "Time in the state; 1 is one loop.")
        .Field("length", &AnimatorStateInfo::length, lua::ReadOnly,
               "Length of one loop in seconds.")
        .Method("IsName", &AnimatorStateInfo::IsName,
                {"Whether the state has this name or \"Base Layer.\" and this name.", {"name"}});
}

}  // namespace host
