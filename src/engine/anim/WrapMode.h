#pragma once

#include <cstdint>

namespace engine {

// What a clip does past its end. Default defers to the clip's own mode (and Once when that is
// Default too).
enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

}  // namespace engine
