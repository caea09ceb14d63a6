/*
 * Hashes the given name once and compares it with both stored hashes, not text.
 */
#include "engine/core/AnimatorStateInfo.h"

#include "engine/core/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int32_t hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

}  // namespace engine
