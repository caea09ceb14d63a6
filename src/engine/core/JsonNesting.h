#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// How deep arrays and objects nest in JSON text, counted without parsing it. Copying, comparing,
// writing or walking a parsed value recurses once per level, so a reader of outside JSON refuses
// text that nests deeper than it needs before parsing it.
class JsonNesting {
  public:
    // Whether `text` nests arrays and objects more than `limit` deep. Brackets inside strings do
    // not count; text that is not JSON is counted all the same (the parser then refuses it).
    static bool Exceeds(std::string_view text, size_t limit);
};

}  // namespace engine
