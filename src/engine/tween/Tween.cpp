/*
 * Plays one tween along a timeline made of a delay and then its loops. Advance, Goto, Rewind and
 * Complete work out a position and hand it to RenderAt, which starts the tween once the delay is
 * over and splits the time into a loop and a time within it. ApplyLoop then eases that time and
 * passes it to the subclass's Apply. Callbacks may kill the tween in the middle of a render, so
 * killed_ is checked again after the steps that can run them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Easing.h"

namespace engine {

// The custom curve has to go, because ApplyLoop prefers customEase_ over ease_ whenever one is
// set.
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    customEase_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    SetEase(ease);
    return SetEaseParams(overshootOrAmplitude, period);
}

Tween& Tween::SetEase(CustomEase ease) {
    ease_ = Ease::Custom;
    customEase_ = std::move(ease);
    return *this;
}

Tween& Tween::SetEaseParams(float overshootOrAmplitude, float period) {
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return *this;
}

// Any negative count is stored as -1, and 0 becomes 1. A nested tween cannot turn endless here: -1
// gives max(1, -1) = 1, which keeps its length finite.
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 && !nested_ ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    speedBased_ = speedBased;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    hasTarget_ = target != nullptr;
    target_ = target;
    return *this;
}

// Each event holds one callback, so setting it again replaces the earlier one.
Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypointChange(WaypointCallback callback) {
    onWaypoint_ = std::move(callback);
    return *this;
}

void Tween::Restart() {
    Rewind();
    playing_ = true;
}

// A tween still in its delay has shown nothing, so only its position goes back. complete_ is
// cleared after the render because a tween with no delay and no duration counts as ended even at
// position 0.
void Tween::Rewind() {
    playing_ = false;
    if (started_) RenderAt(0.0, false);
    position_ = 0.0;
    complete_ = false;
}

void Tween::Goto(float seconds, bool andPlay) {
    RenderAt(delay_ + std::max(0.0f, seconds), false);
    playing_ = andPlay;
}

void Tween::Complete() {
    if (loops_ < 0 || killed_) return;
    RenderAt(FullLength(), true);
}

// Complete may already have killed the tween through auto-kill in Finish, so killed_ is checked
// twice and OnKill fires once. The flag is set before the callback, so a Kill from inside it
// returns at once.
void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    Fire(onKill_);
}

float Tween::Elapsed() const {
    return static_cast<float>(std::max(0.0, position_ - delay_));
}

double Tween::FullLength() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(duration_) * loops_;
}

bool Tween::HasTarget(const Object* target) const {
    return hasTarget_ && target && target_.Get() == target;
}

void Tween::MarkNested() {
    nested_ = true;
    autoKill_ = false;
    if (loops_ < 0) loops_ = 1;
}

void Tween::Advance(double seconds) {
    if (!playing_ || killed_) return;
    RenderAt(position_ + std::max(0.0, seconds), true);
}

// hasTarget_ keeps a tween that was given no target from being taken for one whose target was
// destroyed.
bool Tween::TargetGone() const {
    return hasTarget_ && !target_.IsAlive();
}

void Tween::Fire(const Callback& callback) const {
    if (callback) callback();
}

void Tween::FireWaypoint(int32_t index) const {
    if (onWaypoint_) onWaypoint_(index);
}

// started_ is set first, so a callback that renders the tween does not start it again. Startup
// runs before ChangeMagnitude, which may need the values it reads. For a speed-based tween
// duration_ holds a speed until here: a change of 10 at speed 5 gives 2 seconds, and clearing
// speedBased_ prevents a second conversion.
void Tween::Start(bool fireCallbacks) {
    started_ = true;
    Startup();
    if (speedBased_) {
        const float speed = duration_;
        duration_ = speed > 0.0f ? ChangeMagnitude() / speed : 0.0f;
        speedBased_ = false;
    }
    if (fireCallbacks) Fire(onStart_);
}

void Tween::RenderAt(double position, bool fireCallbacks) {
    if (killed_) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    const int oldLoops = completedLoops_;
    position_ = std::clamp(position, 0.0, FullLength());
    if (!started_) {
        if (position_ < delay_) return;
        Start(fireCallbacks);
        if (killed_) return;
        // Start may have changed duration_, and the full length with it, so the requested position
        // is clamped afresh.
        position_ = std::clamp(position, 0.0, FullLength());
    }
    const double played = std::max(0.0, position_ - delay_);
    // Ten frames of 0.1 add up to 0.9999999999999999, which still counts as one whole loop of 1
    // second. A zero duration stays in loop 0 and avoids the division.
    int loop = duration_ > 0.0f ? static_cast<int>(std::floor(played / duration_ + 1e-9)) : 0;
    // The slack in the loop count lands sums of frame times on whole loops; the last one ends it.
    const bool atEnd = loops_ >= 0 && (position_ >= FullLength() || loop >= loops_);
    if (atEnd) position_ = FullLength();
    double loopTime = duration_ > 0.0f ? played - static_cast<double>(loop) * duration_ : 0.0;
    if (atEnd) {
        // The end is the last loop at its full time, not the start of another: with 3 loops it is
        // loop 2 at duration_.
        loop = std::max(loops_, 1) - 1;
        loopTime = duration_;
    }
    // With endless loops of 1 second, a step from 0.9 to 3.2 lands in loop 3. Only the end of loop
    // 2 is played out below, yet OnStepComplete fires three times.
    completedLoops_ = atEnd ? std::max(loops_, 1) : loop;
    // Counting a loop slightly early leaves loopTime a hair below 0.
    loopTime = std::clamp(loopTime, 0.0, static_cast<double>(duration_));
    // A loop passed over between two frames still plays out its end (its last callbacks).
    if (fireCallbacks && !atEnd && loop > 0 && completedLoops_ > oldLoops)
        ApplyLoop(loop - 1, duration_, true);
    if (killed_) return;
    ApplyLoop(loop, static_cast<float>(loopTime), fireCallbacks);
    if (killed_ || !fireCallbacks) {
        complete_ = atEnd;
        return;
    }
    for (int n = completedLoops_ - oldLoops; n > 0 && !killed_; --n)
        Fire(onStepComplete_);
    if (killed_) return;
    Fire(onUpdate_);
    if (killed_) return;
    Finish(atEnd);
}

// Odd Yoyo loops mirror the time: with a duration of 2, loopTime 0.5 becomes t = 1.5, and Apply
// receives the mirrored time as well.
void Tween::ApplyLoop(int loop, float loopTime, bool fireCallbacks) {
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const float t = backwards ? duration_ - loopTime : loopTime;
    const float eased = customEase_ ? customEase_(t, duration_, overshoot_, period_)
                                    : Easing::Evaluate(ease_, t, duration_, overshoot_, period_);
    Apply(eased, loopType_ == LoopType::Incremental ? loop : 0, t, fireCallbacks);
}

// OnComplete fires only on the step into the end. Rendering an earlier position clears complete_,
// so a second run can fire it again.
void Tween::Finish(bool atEnd) {
    const bool reached = atEnd && !complete_;
    complete_ = atEnd;
    if (!reached) return;
    Fire(onComplete_);
    if (autoKill_ && !nested_) Kill();
}

}  // namespace engine
