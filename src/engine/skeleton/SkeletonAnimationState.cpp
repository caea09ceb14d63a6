/*
 * Plays queued and mixing animations on numbered tracks and poses a skeleton from them. Setting or
 * adding an animation makes an entry; Update moves the entries' clocks, fades out replaced ones,
 * starts those that are due and then runs the callbacks; Apply reads the clocks and writes the
 * pose without changing the state. What happens to entries is posted as notices, also by calls
 * made between updates, and the next Update delivers them in posting order. A notice shares
 * ownership of its entry, which therefore lives until its callbacks have run.
 */
#include "engine/skeleton/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// How many loops one update plays through with their events at most; a longer jump keeps the
// last ones.
constexpr int64_t kMaxLoopsPerUpdate = 100;
constexpr double kMaxLoops = 1e7;
// Tracks are a short list indexed by number; a script asking for track 2^31 gets none.
constexpr int kMaxTracks = 64;

}  // namespace

float TrackEntry::AnimationTime() const {
    float length = animationEnd - animationStart;
    // With start 1 and end 3, a track time of 5 gives 1 + fmod(5, 2) = 2, and a time of 4 gives 1,
    // the start rather than the end. Without looping both hold at 3.
    if (loop && length > 0) return animationStart + std::fmod(trackTime, length);
    return std::min(animationStart + trackTime, animationEnd);
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), empty_([] {
          auto empty = std::make_shared<SkeletonClip>();
          // The name lets SetMix give a duration for mixes out of the empty clip, as for any named
          // clip.
          empty->name = "<empty>";
          return empty;
      }()) {}

// One direction only: a mix from walk to run says nothing of run to walk.
void SkeletonAnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    mixes_[{std::string(from), std::string(to)}] = duration;
}

float SkeletonAnimationState::GetMix(const SkeletonClip* from, const SkeletonClip* to) const {
    if (!from || !to) return defaultMix;
    auto found = mixes_.find(std::pair(from->name, to->name));
    return found == mixes_.end() ? defaultMix : found->second;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::NewEntry(
    int track, std::shared_ptr<const SkeletonClip> animation, bool loop, const TrackEntry* last) {
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->loop = loop;
    entry->animationEnd = animation->duration;
    // With no entry before it there is nothing to fade from. The clip's duration and name are read
    // before the move below empties `animation`.
    entry->mixDuration = last ? GetMix(last->animation.get(), animation.get()) : 0.0f;
    entry->animation = std::move(animation);
    return entry;
}

// Keeps at most one entry fading out under a track's current one. If walk is fading into run when
// jump comes, walk ends at once and run, cut off from its queue, fades under jump; without a mix
// run ends too. The notices go out as interrupt, ends, then start. `tracks_` must already reach
// `track`.
void SkeletonAnimationState::Replace(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry> old = GetCurrent(track);
    if (old) {
        Post(Kind::Interrupt, old);
        if (old->mixingFrom_) EndChain(old->mixingFrom_);
        old->mixingFrom_ = nullptr;
        old->next_ = nullptr;
        if (entry->mixDuration > 0) {
            entry->mixingFrom_ = old;
        } else {
            Post(Kind::End, old);
        }
    }
    Post(Kind::Start, entry);
    tracks_[track] = std::move(entry);
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int track, std::string_view name,
                                                                 bool loop) {
    std::shared_ptr<SkeletonClip> animation = data_->FindAnimation(name);
    return animation ? SetAnimation(track, animation, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(
    int track, std::shared_ptr<const SkeletonClip> animation, bool loop) {
    return Set(track, std::move(animation), loop, std::nullopt);
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::Set(
    int track, std::shared_ptr<const SkeletonClip> animation, bool loop, std::optional<float> mix) {
    if (track < 0 || track >= kMaxTracks || !animation) return nullptr;
    // Asking for track 3 first leaves tracks 0 to 2 null, meaning nothing plays there.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    auto entry = NewEntry(track, std::move(animation), loop, tracks_[track].get());
    if (mix) entry->mixDuration = *mix;
    Replace(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::AddAnimation(int track, std::string_view name,
                                                                 bool loop, float delay) {
    std::shared_ptr<SkeletonClip> animation = data_->FindAnimation(name);
    return animation ? AddAnimation(track, animation, loop, delay) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::AddAnimation(
    int track, std::shared_ptr<const SkeletonClip> animation, bool loop, float delay) {
    return Add(track, std::move(animation), loop, delay, std::nullopt);
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::Add(
    int track, std::shared_ptr<const SkeletonClip> animation, bool loop, float delay,
    std::optional<float> mix) {
    std::shared_ptr<TrackEntry> last = GetCurrent(track);
    // Set also turns away bad input: a track out of range has no current entry, so it arrives here
    // too and gets none.
    if (!last || !animation) return Set(track, std::move(animation), loop, mix);
    while (last->next_)
        last = last->next_;
    auto entry = NewEntry(track, std::move(animation), loop, last.get());
    if (mix) entry->mixDuration = *mix;
    // The delay counts in the last entry's track time, from its start. A last clip of 2 s, a mix
    // of 0.5 and a delay of -0.25 give 1.5 - 0.25 = 1.25, so at equal speeds the fade is over 0.25
    // s before the clip ends.
    if (delay <= 0) {
        delay += std::max(0.0f, last->animationEnd - last->animationStart - entry->mixDuration);
    }
    entry->delay = delay;
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetEmptyAnimation(int track,
                                                                      float mixDuration) {
    return Set(track, empty_, false, mixDuration);
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::AddEmptyAnimation(int track, float mixDuration,
                                                                      float delay) {
    return Add(track, empty_, false, delay, mixDuration);
}

void SkeletonAnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i]) SetEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

void SkeletonAnimationState::ClearTrack(int track) {
    std::shared_ptr<TrackEntry> current = GetCurrent(track);
    if (!current) return;
    // Ends the entry fading out as well. Nothing mixes here: the next Apply shows the pose without
    // this track.
    EndChain(current);
    current->next_ = nullptr;
    tracks_[track] = nullptr;
}

void SkeletonAnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
    tracks_.clear();
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track];
}

void SkeletonAnimationState::Post(Kind kind, const std::shared_ptr<TrackEntry>& entry,
                                  SkeletonEvent event) {
    notices_.push_back({kind, entry, std::move(event)});
}

// Ends an entry and whatever still fades beneath it. The argument may be the very link that owns
// the entry, so the caller drops that link only after this returns.
void SkeletonAnimationState::EndChain(const std::shared_ptr<TrackEntry>& entry) {
    Post(Kind::End, entry);
    if (entry->mixingFrom_) EndChain(entry->mixingFrom_);
    entry->mixingFrom_ = nullptr;
}

// Moves one entry's clock and posts the events and completions passed on the way; `shared` is the
// same entry, for the notices to hold. A negative `lastTime_` counts as nothing played yet, so
// events at the very start are included.
void SkeletonAnimationState::UpdateEntry(TrackEntry& entry,
                                         const std::shared_ptr<TrackEntry>& shared, float delta) {
    float from = entry.lastTime_;
    // A time that runs backwards or off to infinity stands still instead.
    if (!(delta >= 0) || !std::isfinite(entry.trackTime + delta)) delta = 0;
    entry.trackTime += delta;
    entry.lastTime_ = entry.trackTime;
    float length = entry.animationEnd - entry.animationStart;
    float start = entry.animationStart;
    std::vector<SkeletonEvent> events;
    auto postEvents = [&] {
        for (SkeletonEvent& event : events)
            Post(Kind::Event, shared, std::move(event));
        events.clear();
    };
    if (!entry.loop || length <= 0) {
        // An entry past its end posts nothing more, so Complete comes once. With length 1, going
        // from 0.9 to 1.2 collects the events after 0.9 up to 1 and completes; the next update
        // returns here.
        if (from >= length) return;
        entry.animation->CollectEvents(start + std::max(from, 0.0f),
                                       start + std::min(entry.trackTime, length), from < 0, events);
        postEvents();
        if (entry.trackTime >= length) Post(Kind::Complete, shared);
        return;
    }
    double loopsNowExact = std::floor(static_cast<double>(entry.trackTime) / length);
    // Past this a float time no longer tells one loop from the next: no more loop notices.
    if (loopsNowExact > kMaxLoops) return;
    int64_t loopsBefore = from < 0 ? 0 : static_cast<int64_t>(std::floor(from / length));
    auto loopsNow = static_cast<int64_t>(loopsNowExact);
    // With length 1, going from 0.8 to 2.3 covers 0.8 to 1, then 0 to 1, then 0 to 0.3, with
    // Complete after the first two. Only the segment that resumes at `from` leaves out its start,
    // whose events the previous update already sent.
    for (int64_t k = std::max(loopsBefore, loopsNow - kMaxLoopsPerUpdate); k <= loopsNow; ++k) {
        bool first = k == loopsBefore && from >= 0;
        float segmentFrom = first ? from - static_cast<float>(k) * length : 0.0f;
        float segmentTo = k == loopsNow ? entry.trackTime - static_cast<float>(k) * length : length;
        entry.animation->CollectEvents(start + segmentFrom, start + segmentTo, !first, events);
        postEvents();
        if (k < loopsNow) Post(Kind::Complete, shared);
    }
}

void SkeletonAnimationState::Update(float delta) {
    delta *= timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> current = tracks_[i];
        if (!current) continue;
        float scaled = delta * current->timeScale;
        UpdateEntry(*current, current, scaled);
        if (const auto& from = current->mixingFrom_) {
            // Still playing while it fades out, events included.
            UpdateEntry(*from, from, delta * from->timeScale);
            // The fade advances on the new entry's clock, while the old entry's animation keeps
            // its own.
            current->mixTime += scaled;
            if (current->mixTime >= current->mixDuration) {
                EndChain(from);
                current->mixingFrom_ = nullptr;
            }
        }
        // Copied because Replace clears the link. A track starts one queued entry per update; the
        // one after it waits for the next Update even if its delay has passed.
        std::shared_ptr<TrackEntry> next = current->next_;
        if (next && current->trackTime >= next->delay) {
            // The time past the delay, in the state's time, goes on to the next entry.
            float over = current->timeScale != 0
                             ? (current->trackTime - next->delay) / current->timeScale
                             : 0.0f;
            // With a delay of 1, a track time of 1.3 and a time scale of 2, 0.15 is left over, so
            // a next entry at scale 1 moves on by 0.15.
            Replace(static_cast<int>(i), next);
            UpdateEntry(*next, next, over * next->timeScale);
        }
    }
    Drain();
}

void SkeletonAnimationState::Drain() {
    // Notices posted by the callbacks themselves wait for the next update, so callbacks that
    // set animations on each other cannot loop within one.
    std::vector<Notice> notices;
    notices.swap(notices_);
    for (Notice& notice : notices) {
        const std::shared_ptr<TrackEntry>& entry = notice.entry;
        // The entry's own callback runs before the state's.
        auto call = [&](const TrackEntry::Callback& own, const TrackEntry::Callback& shared) {
            if (own) own(entry);
            if (shared) shared(entry);
        };
        switch (notice.kind) {
            case Kind::Start:
                call(entry->onStart, onStart);
                break;
            case Kind::Interrupt:
                call(entry->onInterrupt, onInterrupt);
                break;
            case Kind::End:
                call(entry->onEnd, onEnd);
                break;
            case Kind::Complete:
                call(entry->onComplete, onComplete);
                break;
            case Kind::Event:
                if (entry->onEvent) entry->onEvent(entry, notice.event);
                if (onEvent) onEvent(entry, notice.event);
                break;
        }
    }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const auto& current : tracks_) {
        if (!current) continue;
        // Both sides of a mix are measured from this copy of what the lower tracks left, so their
        // weights add up to one: from 0, a fading 10 and a new 20 at alpha 0.25 give 7.5 + 5 =
        // 12.5.
        Skeleton base = skeleton;
        float alpha = 1.0f;
        if (const auto& from = current->mixingFrom_) {
            alpha = current->mixDuration > 0
                        ? std::min(1.0f, current->mixTime / current->mixDuration)
                        : 1.0f;
            from->animation->Apply(skeleton, base, from->AnimationTime(), 1.0f - alpha);
        }
        current->animation->Apply(skeleton, base, current->AnimationTime(), alpha);
    }
}

}  // namespace engine
