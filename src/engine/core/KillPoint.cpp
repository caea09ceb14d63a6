/*
 * Checks points against a target read from the environment once, at the first call.
 */
#include "engine/core/KillPoint.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

const std::string& Target() {
    static const std::string target = [] {
        const char* text = std::getenv("LARKSPIN_KILL_AT");
        return std::string(text ? text : "");
    }();
    return target;
}

}  // namespace

void KillPoint::Reach(std::string_view point) {
    // SIGKILL cannot be caught, so no cleanup runs.
    if (!Target().empty() && Target() == point) std::raise(SIGKILL);
}

}  // namespace engine
