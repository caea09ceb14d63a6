#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// A timed change driven by the TweenManager: a delay, then `loops` runs of `duration` seconds
// along an easing curve. The state is a position on that timeline, so playing, going to a time,
// rewinding and completing all render the same way. A tween with a target is killed on its next
// render once the target is destroyed, before anything touches it. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;
    using WaypointCallback = std::function<void(int32_t)>;
    // (time, duration, overshoot or amplitude, period) -> eased fraction.
    using CustomEase = std::function<float(float, float, float, float)>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetEase(CustomEase ease);
    Tween& SetEaseParams(float overshootOrAmplitude, float period);
    // -1 loops forever. A nested tween plays its loops once through.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetRelative(bool relative = true);
    // The duration given at creation becomes units per second.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(std::string id);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(Object* target);

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);
    Tween& OnWaypointChange(WaypointCallback callback);

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    // Back to the start, delay included, and playing.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    // To `seconds` after the delay (loops counted in), without callbacks.
    void Goto(float seconds, bool andPlay = false);
    // To the end, firing the complete callback; a tween that loops forever has no end.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return nested_; }
    bool unscaledTime() const { return unscaled_; }
    bool autoKill() const { return autoKill_; }
    const std::string& id() const { return id_; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float overshootOrAmplitude() const { return overshoot_; }
    float period() const { return period_; }
    bool relative() const { return relative_; }
    // Seconds played after the delay.
    float Elapsed() const;
    int CompletedLoops() const { return completedLoops_; }
    // Delay plus every loop; infinite for endless loops.
    double FullLength() const;
    bool HasTarget(const Object* target) const;

    // Called by the manager and by sequences.
    void Advance(double seconds);
    void RenderAt(double position, bool fireCallbacks);
    double position() const { return position_; }
    void MarkNested();

  protected:
    explicit Tween(float duration) : duration_(duration) {}

    // Reads the start values when the timeline first passes the delay.
    virtual void Startup() {}
    // How far the value travels, for speed-based duration; 0 leaves the duration as it is.
    virtual float ChangeMagnitude() const { return 0.0f; }
    // `eased` is the eased fraction of the loop `loop`, and `loopTime` the same as seconds.
    virtual void Apply(float eased, int loop, float loopTime, bool fireCallbacks) = 0;
    void FireWaypoint(int32_t index) const;
    void SetDuration(float duration) { duration_ = duration; }
    bool from_ = false;

  private:
    bool TargetGone() const;
    void Fire(const Callback& callback) const;
    void Start(bool fireCallbacks);
    void ApplyLoop(int loop, float loopTime, bool fireCallbacks);
    void Finish(bool fireCallbacks);

    // What every step reads comes first, so it shares cache lines.
    double position_ = 0.0;
    int completedLoops_ = 0;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;
    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    CustomEase customEase_;
    float overshoot_ = 1.70158f;
    float period_ = 0.0f;
    bool relative_ = false;
    bool speedBased_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    std::string id_;
    bool hasTarget_ = false;
    Ref<Object> target_;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    WaypointCallback onWaypoint_;
};

}  // namespace engine
