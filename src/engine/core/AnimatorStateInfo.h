#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The animator's record of one state as it plays: which state (by name hash) and how far.
struct AnimatorStateInfo {
    // Animator::StringToHash of the state's name, and of "Base Layer.<name>".
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    // Plays completed: 0 on entering, 1 after one length of the state, growing while it loops.
    float normalizedTime = 0.0f;
    // Seconds of one play of the state.
    float length = 0.0f;

    // True for the state's name or its full path.
    bool IsName(std::string_view name) const;
};

}  // namespace engine
