#pragma once

namespace engine {

// How a looping tween starts its next loop: from the start again, back from the end, or from
// where the last loop ended (each loop adds the change once more).
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

}  // namespace engine
