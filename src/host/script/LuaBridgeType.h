#pragma once

#include <cstdint>

namespace host {

// The bridge component kinds that LuaBridgeBase.Bind can add.
enum class LuaBridgeType : int32_t {
    Base = 0,
    Application = 1,
    Dragable = 2,
};

}  // namespace host
