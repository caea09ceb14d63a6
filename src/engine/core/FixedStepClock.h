#pragma once

#include <cstdint>

#include "engine/core/Clock.h"

namespace engine {

// A clock for headless runs and tests: every frame advances by the same step, real time included,
// and nothing sleeps, so runs are exact and fast.
class FixedStepClock : public Clock {
  public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}

    double Realtime() const override { return static_cast<double>(frames_) * step_; }
    double BeginFrame() override;
    void EndFrame() override {}

    double step() const { return step_; }

  private:
    double step_;
    int64_t frames_ = 0;
};

}  // namespace engine
