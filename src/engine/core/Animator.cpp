/*
 * Drives one layer of named states, held by index, with current_ at kNone while nothing plays.
 * Play leaves the old state through Exit and begins the new one through Enter; Start enters state
 * 0 only if no earlier Play chose a state, and Update then moves normalizedTime_ on. InfoOf builds
 * each state record on demand, so behaviours and callers get a snapshot that does not follow later
 * frames.
 */
#include "engine/core/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Update divides by a state's length, so a length of 0 is raised to this when the state is added.
constexpr float kMinLength = 0.001f;

}  // namespace

void Animator::AddState(std::string name, float length) {
    if (HasState(name)) throw std::invalid_argument("Animator: state '" + name + "' exists");
    // States are only appended, so an index held in current_ or by a running Enter stays valid.
    states_.push_back({std::move(name), std::max(length, kMinLength), {}});
}

bool Animator::HasState(std::string_view name) const {
    return IndexOf(name) != kNone;
}

void Animator::Attach(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    size_t index = IndexOf(state);
    if (index == kNone)
        throw std::invalid_argument("Animator: no state '" + std::string(state) + "'");
    states_[index].behaviours.push_back(std::move(behaviour));
}

size_t Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return i;
    }
    return kNone;
}

void Animator::Play(std::string_view state) {
    size_t index = IndexOf(state);
    if (index == kNone) {
        Log::Error("Animator.Play: '{0}' has no state '{1}'", name(), state);
        return;
    }
    Exit();
    Enter(index);
}

// Behaviours may add states or behaviours while they are called, so the lists are indexed anew
// on every step.
void Animator::Enter(size_t index) {
    // InfoOf reads current_ and normalizedTime_, so both are set before the snapshot is taken.
    current_ = index;
    normalizedTime_ = 0.0f;
    AnimatorStateInfo info = InfoOf(index);
    for (size_t i = 0; i < states_[index].behaviours.size(); ++i)
        states_[index].behaviours[i]->OnStateEnter(*this, info, 0);
}

void Animator::Exit() {
    if (current_ == kNone) return;
    size_t index = current_;
    // Taken while current_ still names this state; after the reset below, InfoOf would report a
    // normalized time of 0.
    AnimatorStateInfo info = InfoOf(index);
    current_ = kNone;
    for (size_t i = 0; i < states_[index].behaviours.size(); ++i)
        states_[index].behaviours[i]->OnStateExit(*this, info, 0);
}

AnimatorStateInfo Animator::InfoOf(size_t index) const {
    const State& state = states_[index];
    // A state named "Idle" gets the full path "Base Layer.Idle".
    std::string fullPath = std::string(kLayerName) + "." + state.name;
    return {StringToHash(state.name), StringToHash(fullPath),
            index == current_ ? normalizedTime_ : 0.0f, state.length};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0) {
        Log::Error("Animator.GetCurrentAnimatorStateInfo: '{0}' has no layer {1}", name(),
                   layerIndex);
        return {};
    }
    return current_ == kNone ? AnimatorStateInfo{} : InfoOf(current_);
}

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte above 127 could sign-extend and alter the upper 24 bits of the
        // hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::Start() {
    if (current_ == kNone && !states_.empty()) Enter(0);
}

void Animator::Update() {
    // With a length of 2 s, speed 1 and a delta of 0.5 s this adds 0.25. The value is not wrapped,
    // so 1.5 means halfway through the second play.
    if (current_ != kNone) normalizedTime_ += Time::deltaTime() * speed_ / states_[current_].length;
}

}  // namespace engine
