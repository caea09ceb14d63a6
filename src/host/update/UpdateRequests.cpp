/*
 * Reads the stall timeout setting as a whole number of seconds, with a default when it is unset or
 * malformed.
 */
#include "host/update/UpdateRequests.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace host {

namespace {

constexpr std::string_view STALL_SETTING = "update.stall_timeout_s";
constexpr int STALL_DEFAULT = 30;

}  // namespace

int UpdateRequests::StallTimeout() {
    std::string text = engine::Settings::Get(STALL_SETTING);
    if (text.empty()) return STALL_DEFAULT;
    int seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // "45" gives 45, while "45s", "1.5" and "-3" give the default. 0 is refused because it would
    // leave the stall time unlimited.
    if (error != std::errc() || end != text.data() + text.size() || seconds <= 0) {
        engine::Log::Warning("{0}: \"{1}\" is not a positive number of seconds, using {2}",
                             STALL_SETTING, text, STALL_DEFAULT);
        return STALL_DEFAULT;
    }
    return seconds;
}

}  // namespace host
