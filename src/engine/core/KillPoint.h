#pragma once

#include <string_view>

namespace engine {

// A test hook for crash tests. When the environment variable LARKSPIN_KILL_AT names a point,
// the process kills itself with SIGKILL the first time it reaches that point, so a test can cut
// a run at an exact step instead of at a moment that may miss it. Without the variable (every
// run outside the crash tests) Reach does nothing. Any thread.
class KillPoint {
  public:
    static void Reach(std::string_view point);
};

}  // namespace engine
