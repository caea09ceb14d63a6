#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

// Tracks of animations over one skeleton's data: each track plays one entry at a time, mixing
// from the entry it replaced over the new entry's mix duration; higher tracks apply over lower
// ones. Callbacks run at the end of Update, after every track moved, so they may set or clear
// tracks freely.
class SkeletonAnimationState {
  public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    float timeScale = 1;
    float defaultMix = 0;
    // The mix duration from `from` to `to`, used instead of the default.
    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(const SkeletonClip* from, const SkeletonClip* to) const;

    // None when the data has no animation of that name or the track is not 0 to 63.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track,
                                             std::shared_ptr<const SkeletonClip> animation,
                                             bool loop);
    // Queued after the track's last entry (started now on an empty track); a delay of 0 or less
    // means when that entry's animation ends (one loop), less the mix duration, plus the delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                             float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track,
                                             std::shared_ptr<const SkeletonClip> animation,
                                             bool loop, float delay);
    // An animation of no keys: mixing to it takes the track's pose back to what lies under it.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    // None for a track playing nothing.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    TrackEntry::Callback onStart, onInterrupt, onEnd, onComplete;
    TrackEntry::EventCallback onEvent;

    void Update(float delta);
    // Poses the skeleton from its set-up pose; call Skeleton::UpdateWorldTransform after.
    void Apply(Skeleton& skeleton) const;

  private:
    enum class Kind { Start, Interrupt, End, Complete, Event };
    struct Notice {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        SkeletonEvent event;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<const SkeletonClip> animation,
                                         bool loop, const TrackEntry* last);
    // `mix` in place of the mix durations set on the state.
    std::shared_ptr<TrackEntry> Set(int track, std::shared_ptr<const SkeletonClip> animation,
                                    bool loop, std::optional<float> mix);
    std::shared_ptr<TrackEntry> Add(int track, std::shared_ptr<const SkeletonClip> animation,
                                    bool loop, float delay, std::optional<float> mix);
    void Replace(int track, std::shared_ptr<TrackEntry> entry);
    void UpdateEntry(TrackEntry& entry, const std::shared_ptr<TrackEntry>& shared, float delta);
    void Post(Kind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event = {});
    void EndChain(const std::shared_ptr<TrackEntry>& entry);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const SkeletonClip> empty_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes_;
    std::vector<Notice> notices_;
};

}  // namespace engine
