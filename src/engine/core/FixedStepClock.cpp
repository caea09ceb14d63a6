/*
 * Counts frames, so Realtime multiplies instead of summing up rounding errors.
 */
#include "engine/core/FixedStepClock.h"

namespace engine {

double FixedStepClock::BeginFrame() {
    ++frames_;
    return step_;
}

}  // namespace engine
