#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline. A tween added here leaves the manager's list and
// plays only as part of the sequence (its own delay and loops included, endless loops once).
class Sequence : public Tween {
  public:
    // Linear by default: the children carry their own curves.
    Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    // Starts with the tween appended or inserted last.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float atPosition, const std::shared_ptr<Tween>& tween);
    // Everything already here moves later by the tween's length.
    Sequence& Prepend(const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atPosition, Callback callback);
    Sequence& PrependCallback(Callback callback);

  protected:
    void Apply(float eased, int loop, float loopTime, bool fireCallbacks) override;

  private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Tween> tween;
        Callback callback;
    };
    void Add(Item item);
    void Shift(float seconds);
    static float Length(const Tween& tween);

    std::vector<Item> items_;  // by start time, then in the order added
    float lastStart_ = 0.0f;
    float rendered_ = -std::numeric_limits<float>::infinity();
};

}  // namespace engine
