#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

namespace engine {

// A tween of any value reached through a getter and a setter. The start value is read when the
// delay ends, so a tween appended to a sequence starts from where the earlier ones left it.
template <class T>
class ValueTweener : public Tweener {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTweener(Getter getter, Setter setter, T endValue, float duration)
        : Tweener(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(std::move(endValue)) {}

    // Plays from `value` (an offset from the value found at start when relative) to that value.
    ValueTweener& From(T value, bool isRelative = false) {
        Tweener::From(isRelative);
        fromValue_ = std::move(value);
        return *this;
    }
    ValueTweener& ChangeEndValue(T value) {
        end_ = std::move(value);
        return *this;
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return to_; }

  protected:
    using Value = TweenValue<T>;

    void Startup() override {
        const T current = getter_ ? getter_() : T{};
        if (from_) {
            const T from = fromValue_ ? *fromValue_ : end_;
            start_ = relative() ? Value::Add(current, from) : from;
            to_ = current;
        } else {
            start_ = current;
            to_ = relative() ? Value::Add(current, end_) : end_;
        }
        change_ = Value::Diff(start_, to_);
    }

    float ChangeMagnitude() const override { return Value::Distance(start_, to_); }

    void Apply(float eased, int loop, float, bool) override {
        if (loop == 0) {
            Set(Value::Lerp(start_, to_, eased));
            return;
        }
        const T offset = Value::Times(change_, loop);
        Set(Value::Lerp(Value::Add(start_, offset), Value::Add(to_, offset), eased));
    }

    void Set(const T& value) {
        if (setter_) setter_(value);
    }

  private:
    Getter getter_;
    Setter setter_;
    T end_;
    std::optional<T> fromValue_;
    T start_{};
    T to_{};
    T change_{};
};

using FloatTweener = ValueTweener<float>;
using ColorTweener = ValueTweener<Color>;
using Vector2Tweener = ValueTweener<Vector2>;
using Vector3Tweener = ValueTweener<Vector3>;

}  // namespace engine
