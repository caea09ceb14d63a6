#pragma once

namespace engine {

// How a rotation tween reaches its end angles: Fast takes the shortest way (at most 180 degrees
// per axis), FastBeyond360 turns through the full angle difference, and the two Add modes turn by
// the given angles about the world or the local axes.
enum class RotateMode { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

}  // namespace engine
