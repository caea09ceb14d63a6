#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::Current() {
    Engine& engine = Engine::Current();
    if (!current_) current_.reset(new TweenManager(engine));
    return *current_;
}

TweenManager* TweenManager::Find() {
    return current_.get();
}

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.RenderHooks().Add(kHookOrder, [] {
        const double unscaled = Time::unscaledDeltaTimeAsDouble();
        if (current_) current_->Step(unscaled * Time::timeScale(), unscaled);
    });
    engine_.ShutdownHooks().Add(0, [] { current_.reset(); });
}

TweenManager::~TweenManager() {
    engine_.RenderHooks().Remove(hook_);
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween && !tween->IsNested()) tweens_.push_back(std::move(tween));
}

void TweenManager::Remove(const Tween* tween) {
    // While stepping the list keeps its places; the step skips nested tweens and drops them.
    if (stepping_) return;
    std::erase_if(tweens_, [tween](const auto& t) { return t.get() == tween; });
}

void TweenManager::Step(double scaledSeconds, double unscaledSeconds) {
    // By index over what was there at the start: callbacks may add tweens or kill any, and
    // nothing leaves the list before the end, so a raw pointer stays valid for its call.
    stepping_ = true;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween->IsNested()) continue;
        tween->Advance(tween->unscaledTime() ? unscaledSeconds : scaledSeconds);
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->IsNested(); });
}

int TweenManager::ForEach(const std::function<bool(const Tween&)>& match, const Action& action) {
    std::vector<std::shared_ptr<Tween>> matched;
    for (const auto& t : tweens_)
        if (t->IsActive() && !t->IsNested() && match(*t)) matched.push_back(t);
    for (const auto& t : matched)
        action(*t);
    return static_cast<int>(matched.size());
}

int TweenManager::ForTarget(const Object* target, const Action& action) {
    return ForEach([target](const Tween& t) { return t.HasTarget(target); }, action);
}

int TweenManager::ForId(std::string_view id, const Action& action) {
    return ForEach([id](const Tween& t) { return !id.empty() && t.id() == id; }, action);
}

int TweenManager::ForAll(const Action& action) {
    return ForEach([](const Tween&) { return true; }, action);
}

}  // namespace engine
