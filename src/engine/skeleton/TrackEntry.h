#pragma once

#include <functional>
#include <memory>

#include "engine/skeleton/SkeletonClip.h"

namespace engine {

// One animation playing on a track of an animation state. Handed out shared, so a holder may
// keep reading it after it ended.
class TrackEntry {
  public:
    using Callback = std::function<void(std::shared_ptr<TrackEntry>)>;
    using EventCallback = std::function<void(std::shared_ptr<TrackEntry>, const SkeletonEvent&)>;

    std::shared_ptr<const SkeletonClip> animation;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1;
    // Seconds played on the track, from 0 when it started.
    float trackTime = 0;
    // The part of the animation played: a loop goes from animationStart to animationEnd.
    float animationStart = 0;
    float animationEnd = 0;
    // How long this entry takes to replace the one before; mixTime is how far it got.
    float mixDuration = 0;
    float mixTime = 0;
    // For a queued entry: the track time of the entry before at which this one starts.
    float delay = 0;

    Callback onStart, onInterrupt, onEnd, onComplete;
    EventCallback onEvent;

    // Where in the animation the track time falls.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }

  private:
    friend class SkeletonAnimationState;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
    // Below 0 until the first update, which takes the events at the start too.
    float lastTime_ = -1;
};

}  // namespace engine
