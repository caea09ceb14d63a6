/*
 * Plays named clips on a tree of transforms and blends those that run at the same time. Play,
 * CrossFade and Stop act on the states in `states_`, which are found by name. Each Update advances
 * the states, then Sample adds up their curves per object and property, weighted by state, and
 * writes the results. Rotations are collected apart from the other properties and written last.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

float Read(const Transform& t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::PositionX:
            return t.localPosition().x;
        case AnimatedProperty::PositionY:
            return t.localPosition().y;
        case AnimatedProperty::PositionZ:
            return t.localPosition().z;
        case AnimatedProperty::EulerX:
            return t.localEulerAngles().x;
        case AnimatedProperty::EulerY:
            return t.localEulerAngles().y;
        case AnimatedProperty::EulerZ:
            return t.localEulerAngles().z;
        case AnimatedProperty::ScaleX:
            return t.localScale().x;
        case AnimatedProperty::ScaleY:
            return t.localScale().y;
        case AnimatedProperty::ScaleZ:
            return t.localScale().z;
        case AnimatedProperty::Active:
            // The flag is read as a number so that it blends like the other properties; Write
            // turns it back at 0.5.
            return t.gameObject()->activeSelf() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

bool IsRotation(AnimatedProperty p) {
    // Relies on EulerX, EulerY and EulerZ standing next to each other in the enum.
    return p >= AnimatedProperty::EulerX && p <= AnimatedProperty::EulerZ;
}

float& RotationAxis(Vector3& euler, AnimatedProperty p) {
    if (p == AnimatedProperty::EulerX) return euler.x;
    return p == AnimatedProperty::EulerY ? euler.y : euler.z;
}

// Position, scale and the active flag; rotations go through Turns.
void Write(Transform& t, AnimatedProperty p, float v) {
    // A transform is set by whole vectors, so the current ones are read and a single axis is
    // replaced.
    Vector3 position = t.localPosition();
    Vector3 scale = t.localScale();
    switch (p) {
        case AnimatedProperty::PositionX:
            position.x = v;
            break;
        case AnimatedProperty::PositionY:
            position.y = v;
            break;
        case AnimatedProperty::PositionZ:
            position.z = v;
            break;
        case AnimatedProperty::ScaleX:
            scale.x = v;
            break;
        case AnimatedProperty::ScaleY:
            scale.y = v;
            break;
        case AnimatedProperty::ScaleZ:
            scale.z = v;
            break;
        case AnimatedProperty::Active:
            // A clip that says 1 at weight 0.4 over an inactive object gives 0.4 and leaves it
            // off; from 0.5 it is switched on.
            t.gameObject()->SetActive(v >= 0.5f);
            return;
        default:
            return;
    }
    // Only position and scale cases get this far, and the test relies on the position values
    // coming before the scale values in the enum.
    if (p <= AnimatedProperty::PositionZ)
        t.SetLocalPosition(position);
    else
        t.SetLocalScale(scale);
}

// The angles of each rotated object, set once: reading the angles back from a rotation between
// two axes could give another triple for the same rotation (x 120 reads as 60 with y and z
// turned half round), which the next axis would then be written into.
class Turns {
  public:
    void Set(Transform& t, AnimatedProperty p, float degrees) {
        auto it = std::find_if(turns_.begin(), turns_.end(),
                               [&t](const auto& turn) { return turn.first == &t; });
        // The object's angles are read once, at its first animated axis. Later axes go into the
        // stored triple, and an axis without a curve keeps the angle read here.
        if (it == turns_.end()) it = turns_.insert(turns_.end(), {&t, t.localEulerAngles()});
        RotationAxis(it->second, p) = degrees;
    }
    void Apply() const {
        for (const auto& [t, euler] : turns_)
            t->SetLocalEulerAngles(euler);
    }

  private:
    std::vector<std::pair<Transform*, Vector3>> turns_;
};

}  // namespace

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) {
        Log::Error("Animation: no clip to add as \"{0}\"", name);
        return;
    }
    // Names stay unique, which Find depends on: adding a clip under a name in use replaces that
    // state. It comes before the next line, which moves `name` away.
    RemoveClip(name);
    auto state = std::make_shared<AnimationState>(std::move(name), std::move(clip));
    // A state added later gets the same wrap mode that SetWrapMode gave the existing ones.
    state->SetWrapMode(wrapMode_);
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [name](const auto& s) { return s->name() == name; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    auto state = Find(name);
    return state ? state->clip() : nullptr;
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) const {
    return Find(name);
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    // A null clip clears the default but removes no state.
    clip_ = std::move(clip);
    clipName_ = clip_ ? clip_->name() : std::string();
    // Play() looks the default clip up by name, so it needs a state; one already under that name
    // is kept.
    if (clip_ && !Find(clipName_)) AddClip(clip_, clipName_);
}

void Animation::SetWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (const auto& state : states_)
        state->SetWrapMode(mode);
}

// An unknown name returns false before anything is halted, so what was playing goes on.
bool Animation::Play(std::string_view name) {
    auto state = Named(name);
    if (!state) return false;
    for (const auto& other : states_) {
        if (other != state) other->Halt();
    }
    state->Start(1.0f);
    return true;
}

bool Animation::Play() {
    if (!clip_) {
        Log::Warning("Animation on {0}: no default clip to play", gameObject()->name());
        return false;
    }
    return Play(clipName_);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN, like zero and negative lengths, switches at once instead
    // of fading.
    if (!(fadeLength > 0.0f)) return Play(name);
    auto state = Named(name);
    if (!state) return false;
    for (const auto& other : states_) {
        // Only running states are faded out; a stopped one has nothing to fade.
        if (other != state && other->enabled()) other->FadeTo(0.0f, fadeLength);
    }
    // A stopped clip starts at 0 and fades up to 1. One that already runs is not started again,
    // only given the new fade.
    if (!state->enabled()) state->Start(0.0f);
    state->FadeTo(1.0f, fadeLength);
    return true;
}

void Animation::Stop() {
    for (const auto& state : states_)
        state->Halt();
}

void Animation::Stop(std::string_view name) {
    if (auto state = Find(name)) state->Halt();
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    auto state = Find(name);
    return state && state->enabled();
}

void Animation::Start() {
    // The clip is tested here too, so an object without a default clip starts without the warning
    // that Play() would log.
    if (playAutomatically_ && clip_) Play();
}

void Animation::Update() {
    // States that end in this frame are halted only after Sample, which skips states that are not
    // enabled; halting them in the loop would lose their last pose. The shared pointers keep them
    // alive if a script woken by Sample removes their clips.
    std::vector<std::shared_ptr<AnimationState>> ended;
    for (const auto& state : states_) {
        if (state->Advance(Time::deltaTime())) ended.push_back(state);
    }
    Sample();
    for (const auto& state : ended)
        state->Halt();
}

std::shared_ptr<AnimationState> Animation::Find(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [name](const auto& s) { return s->name() == name; });
    return it == states_.end() ? nullptr : *it;
}

// The lookup for playing, where an unknown name deserves a warning; Find stays silent for plain
// queries.
std::shared_ptr<AnimationState> Animation::Named(std::string_view name) const {
    auto state = Find(name);
    if (!state) Log::Warning("Animation on {0}: no clip named \"{1}\"", gameObject()->name(), name);
    return state;
}

Transform* Animation::TargetOf(const std::string& path) {
    // An empty path means the animated object itself.
    if (path.empty()) return transform();
    Transform* target = transform()->Find(path);
    // The insert succeeds only the first time a path is missing, so the warning appears once and
    // not on each frame.
    if (!target && missingPaths_.insert(path).second) {
        Log::Warning("Animation on {0}: no child at \"{1}\"; its curves are skipped",
                     gameObject()->name(), path);
    }
    return target;
}

void Animation::Accumulate(const AnimationState& state, std::vector<Blend>& blends) {
    float time = state.SampleTime();
    for (const auto& binding : state.clip()->bindings()) {
        Transform* target = TargetOf(binding.path);
        if (!target) continue;
        // Curves from different states that drive the same property of the same object share one
        // entry, so they mix instead of overwriting each other.
        auto it = std::find_if(blends.begin(), blends.end(), [&](const Blend& b) {
            return b.target == target && b.property == binding.property;
        });
        if (it == blends.end()) it = blends.insert(blends.end(), Blend{target, binding.property});
        it->sum += binding.curve.Evaluate(time) * state.weight();
        it->weight += state.weight();
    }
}

void Animation::Sample() {
    std::vector<Blend> blends;
    // Scripts woken by an active flag may change the clips, so the states are walked on a copy.
    auto states = states_;
    for (const auto& state : states) {
        // A state at weight 0 would add nothing to the sums, yet its entries would write the
        // current values back.
        if (state->enabled() && state->weight() > 0.0f) Accumulate(*state, blends);
    }
    Turns turns;
    for (const Blend& b : blends) {
        // From a total weight of 1 up, the result is the weighted average: 10 and 20 at weight 1
        // each give 30 / 2 = 15. Below 1, the current value fills the rest: 10 at weight 0.25 over
        // a current 2 gives 2.5 + 2 * 0.75 = 4.
        float value = b.weight >= 1.0f ? b.sum / b.weight
                                       : b.sum + Read(*b.target, b.property) * (1.0f - b.weight);
        if (IsRotation(b.property))
            turns.Set(*b.target, b.property, value);
        else
            Write(*b.target, b.property, value);
    }
    // Done after the loop, when each axis of an object has its value, so each rotation is set
    // once.
    turns.Apply();
}

}  // namespace engine
