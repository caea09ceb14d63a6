#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/WrapMode.h"

namespace engine {

// The playing state of one named clip of an Animation. Scripts hold it shared, so a state
// removed from its animation stays readable and simply no longer plays.
class AnimationState {
  public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_->length(); }

    // Seconds since the start; past the length for looping modes (see SampleTime).
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    // Time in lengths: 1 is one pass. A clip of length 0 stays at 0.
    float normalizedTime() const;
    void SetNormalizedTime(float normalizedTime) { time_ = normalizedTime * length(); }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // How much of the pose this state gives when it blends with others; 0 to 1 when faded.
    float weight() const { return weight_; }
    void SetWeight(float weight);
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The mode that applies: the state's, else the clip's, else Once.
    WrapMode EffectiveWrapMode() const;
    // The time in the clip that the pose is sampled at, after wrapping.
    float SampleTime() const;

    // For Animation: starting, stopping and fading.
    void Start(float weight);
    void Halt();
    // Moves the weight to `target` over `seconds`; a state faded to 0 stops.
    void FadeTo(float target, float seconds);
    // Moves time and the fade on by `deltaTime`; true when a Once state reached its end.
    bool Advance(float deltaTime);

  private:
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    bool enabled_ = false;
    bool fading_ = false;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;
};

}  // namespace engine
