#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator;

// Code attached to an animator state: told when the state is entered and when it is left.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

// A state machine of named states on one layer (index 0). The first state added is the default
// one, entered when the animator starts unless a state was played before. Playing a state leaves
// the current one (its behaviours' OnStateExit) and enters the new one from its start (their
// OnStateEnter). Each frame advances the current state's normalized time by delta time × speed.
class Animator : public Behaviour {
  public:
    static constexpr std::string_view kLayerName = "Base Layer";

    // Adds a state; lengths below a millisecond count as one millisecond. Throws
    // std::invalid_argument for a name already used.
    void AddState(std::string name, float length = 1.0f);
    bool HasState(std::string_view name) const;
    // Attaches a behaviour to a state; throws std::invalid_argument for an unknown state.
    template <class B, class... Args>
    B* AddStateBehaviour(std::string_view state, Args&&... args) {
        auto behaviour = std::make_unique<B>(std::forward<Args>(args)...);
        B* raw = behaviour.get();
        Attach(state, std::move(behaviour));
        return raw;
    }

    // Switches to `state` now. An unknown state is logged as an error and changes nothing.
    void Play(std::string_view state);
    // The state playing on layer 0 (all zero before any state was entered). Other layers do not
    // exist: their index is logged as an error and gives the same empty record.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // The hash that state infos carry for a name (32-bit FNV-1a of its bytes).
    static int32_t StringToHash(std::string_view name);

    void Start() override;
    void Update() override;

  private:
    struct State {
        std::string name;
        float length;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    static constexpr size_t kNone = SIZE_MAX;

    void Attach(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
    size_t IndexOf(std::string_view name) const;
    void Enter(size_t index);
    void Exit();
    AnimatorStateInfo InfoOf(size_t index) const;

    std::vector<State> states_;
    size_t current_ = kNone;
    float normalizedTime_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace engine
