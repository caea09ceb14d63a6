#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

// The running tweens of one engine. They step in the render phase, ahead of layout and drawing,
// so what Update and LateUpdate started or changed shows in the same frame. A tween added while
// the list steps joins from the next frame.
class TweenManager {
  public:
    static constexpr int kHookOrder = 100;
    using Action = std::function<void(Tween&)>;

    // The running engine's manager, made on first use; it goes with the engine.
    static TweenManager& Current();
    static TweenManager* Find();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<Tween> tween);
    // Drops a tween from the list without killing it (a sequence took it).
    void Remove(const Tween* tween);
    void Step(double scaledSeconds, double unscaledSeconds);

    // Runs `action` on each live top-level tween of the target or with the id; returns how many.
    int ForTarget(const Object* target, const Action& action);
    int ForId(std::string_view id, const Action& action);
    int ForAll(const Action& action);
    size_t size() const { return tweens_.size(); }

  private:
    explicit TweenManager(Engine& engine);
    int ForEach(const std::function<bool(const Tween&)>& match, const Action& action);

    static inline std::unique_ptr<TweenManager> current_;
    Engine& engine_;
    int hook_ = 0;
    bool stepping_ = false;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
