#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/WrapMode.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

// Plays keyframe clips by name on its object and the object's descendants. Each frame the
// enabled states move on by scaled delta time × their speed, then every curve is sampled and the
// states' values are blended by weight: a total weight below 1 keeps the rest of the current
// value, above 1 the values are averaged. A curve whose path names no descendant is skipped (one
// warning per path).
class Animation : public Behaviour {
  public:
    // Adds `clip` as `name`, replacing a clip of that name (its state starts over). A null clip is
    // logged and adds nothing.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The state of the clip called `name`, or none.
    std::shared_ptr<AnimationState> GetState(std::string_view name) const;
    // The states in the order their clips were added; `index` from 0 to GetClipCount() - 1.
    std::shared_ptr<AnimationState> StateAt(int index) const {
        return states_.at(static_cast<size_t>(index));
    }

    // The default clip; setting one adds it under its asset name unless a clip of that name is
    // there already.
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
    // The mode every state gets, now and when added; Default leaves it to each clip.
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode);

    // Plays `name` at full weight and stops the others; a state already playing keeps its time.
    // False (with a warning) when there is no such clip.
    bool Play(std::string_view name);
    // Plays the default clip.
    bool Play();
    // Fades `name` in and every other playing state out over `fadeLength` seconds; a length of 0
    // or less, or not a number, plays it at once.
    bool CrossFade(std::string_view name, float fadeLength);
    // Stops and rewinds every state, or one.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    void Start() override;
    void Update() override;

  private:
    // The blend of one animated value of one object.
    struct Blend {
        Transform* target;
        AnimatedProperty property;
        float sum = 0.0f;
        float weight = 0.0f;
    };

    std::shared_ptr<AnimationState> Find(std::string_view name) const;
    std::shared_ptr<AnimationState> Named(std::string_view name) const;
    Transform* TargetOf(const std::string& path);
    void Sample();
    void Accumulate(const AnimationState& state, std::vector<Blend>& blends);

    std::vector<std::shared_ptr<AnimationState>> states_;
    std::shared_ptr<AnimationClip> clip_;
    std::string clipName_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
    std::set<std::string, std::less<>> missingPaths_;
};

}  // namespace engine
