/*
 * Plays tweens and callbacks on one shared timeline. The building methods give each item a start
 * time and stretch the duration to hold it, with Add keeping the list sorted by start. Apply turns
 * the eased fraction into a time on that line and renders the children itself, so a nested tween
 * is taken out of the manager.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

float Sequence::Length(const Tween& tween) {
    return static_cast<float>(tween.FullLength());
}

void Sequence::Add(Item item) {
    if (item.tween) {
        item.tween->MarkNested();
        if (TweenManager* manager = TweenManager::Find()) manager->Remove(item.tween.get());
        SetDuration(std::max(duration(), item.start + Length(*item.tween)));
    } else {
        SetDuration(std::max(duration(), item.start));
    }
    lastStart_ = item.start;
    // upper_bound places an item after others with the same start, so equal starts keep the order
    // in which they were added.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](float start, const Item& i) { return start < i.start; });
    items_.insert(at, std::move(item));
}

void Sequence::Shift(float seconds) {
    for (Item& item : items_)
        item.start += seconds;
    SetDuration(duration() + seconds);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    return Insert(duration(), tween);
}

// Starts with the item added last: after appending tweens of 2 and 1 seconds, a joined one starts
// at 2.
Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    return Insert(lastStart_, tween);
}

Sequence& Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& tween) {
    // A null tween, the sequence itself or a tween that is already nested is ignored.
    if (tween && tween.get() != this && !tween->IsNested())
        Add({std::max(0.0f, atPosition), tween, nullptr});
    return *this;
}

Sequence& Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this || tween->IsNested()) return *this;
    tween->MarkNested();
    // Existing items move later first, which frees the time from 0 for the new tween.
    Shift(Length(*tween));
    Add({0.0f, tween, nullptr});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SetDuration(duration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, Callback callback) {
    if (callback) Add({std::max(0.0f, atPosition), nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::PrependCallback(Callback callback) {
    return InsertCallback(0.0f, std::move(callback));
}

void Sequence::Apply(float eased, int, float, bool fireCallbacks) {
    const float t = eased * duration();
    // A new loop (or going back) starts the callbacks' count again.
    if (t < rendered_) rendered_ = -std::numeric_limits<float>::infinity();
    // A callback fires when its start lies after last and not after t: going from 1.0 to 2.5 fires
    // one at 2.0, and the next step forward passes it by.
    const float last = rendered_;
    rendered_ = t;
    // Items not reached yet go back to their start, latest first, so that earlier ones sharing a
    // value win; then the reached ones render in order, so later ones win.
    for (auto it = items_.rbegin(); it != items_.rend() && IsActive(); ++it)
        if (it->tween && t < it->start && it->tween->position() > 0.0)
            it->tween->RenderAt(0.0, false);
    for (const Item& item : items_) {
        // A callback or child may have ended the sequence during this loop.
        if (!IsActive()) return;
        if (t < item.start) continue;
        if (item.callback) {
            if (fireCallbacks && last < item.start) item.callback();
            continue;
        }
        const double local = static_cast<double>(t) - item.start;
        // A finished child is not rendered again while time stays past its end.
        if (item.tween->IsComplete() && local >= item.tween->FullLength()) continue;
        // The min lands a child exactly on its end: start 1, length 2 and t = 3.5 render it at 2,
        // not 2.5.
        item.tween->RenderAt(std::min(local, item.tween->FullLength()), fireCallbacks);
    }
}

}  // namespace engine
