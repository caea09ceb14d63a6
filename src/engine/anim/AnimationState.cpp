/*
 * Keeps the clock and weight of one playing clip. Advance moves both on each step, while
 * SampleTime maps the unwrapped time into the clip without changing it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationState::normalizedTime() const {
    return length() > 0.0f ? time_ / length() : 0.0f;
}

void AnimationState::SetWeight(float weight) {
    weight_ = weight;
    fading_ = false;
}

WrapMode AnimationState::EffectiveWrapMode() const {
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    if (clip_->wrapMode() != WrapMode::Default) return clip_->wrapMode();
    return WrapMode::Once;
}

float AnimationState::SampleTime() const {
    float l = length();
    if (l <= 0.0f) return 0.0f;
    switch (EffectiveWrapMode()) {
        case WrapMode::Loop: {
            float t = std::fmod(time_, l);
            return t < 0.0f ? t + l : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time_, 2 * l);
            // fmod keeps the sign of the time, so backward play is shifted up by a period. With
            // length 2, time 3 samples at 1 on the way back, and time -1 becomes 3 and also
            // samples at 1.
            if (t < 0.0f) t += 2 * l;
            return t > l ? 2 * l - t : t;
        }
        default:
            return std::clamp(time_, 0.0f, l);
    }
}

void AnimationState::Start(float weight) {
    if (!enabled_) time_ = 0.0f;
    enabled_ = true;
    SetWeight(weight);
}

void AnimationState::Halt() {
    enabled_ = false;
    fading_ = false;
    time_ = 0.0f;
    weight_ = 0.0f;
}

// `seconds` must be above 0, as it divides. Going from 0.25 to 1 in 3 seconds gives a rate of
// 0.25.
void AnimationState::FadeTo(float target, float seconds) {
    fading_ = true;
    fadeTarget_ = target;
    fadeRate_ = std::abs(target - weight_) / seconds;
}

bool AnimationState::Advance(float deltaTime) {
    if (!enabled_) return false;
    time_ += deltaTime * speed_;
    if (fading_) {
        float step = fadeRate_ * deltaTime;
        // Clamping to the target makes the equality test below exact.
        weight_ = weight_ < fadeTarget_ ? std::min(weight_ + step, fadeTarget_)
                                        : std::max(weight_ - step, fadeTarget_);
        if (weight_ == fadeTarget_) fading_ = false;
        if (!fading_ && weight_ <= 0.0f) {
            Halt();
            return false;
        }
    }
    return EffectiveWrapMode() == WrapMode::Once && (time_ >= length() || time_ < 0.0f);
}

}  // namespace engine
