/*
 * Reads a setting as text, parses it strictly and returns the caller's fallback when it is absent
 * or malformed. An absent setting is silent; a malformed one is logged.
 */
#include "host/sdk/services/ServiceSettings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace host {

double ServiceSettings::Seconds(std::string_view key, double fallback) {
    if (!engine::Settings::Has(key)) return fallback;
    std::string text = engine::Settings::Get(key);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first unusable character, so the end check refuses "5s". "inf" parses
    // as a number and is refused by isfinite; "1.5" passes and "-1" does not.
    if (ec == std::errc() && end == text.data() + text.size() && value >= 0 && std::isfinite(value))
        return value;
    engine::Log::Warning(
        "Setting \"{0}\" must be a number of seconds (0 or more), not \"{1}\"; "
        "using {2}",
        key, text, fallback);
    return fallback;
}

bool ServiceSettings::Flag(std::string_view key, bool fallback) {
    if (!engine::Settings::Has(key)) return fallback;
    std::string text = engine::Settings::Get(key);
    // The match is exact, so "True" or "1" ends in the warning.
    if (text == "true") return true;
    if (text == "false") return false;
    engine::Log::Warning("Setting \"{0}\" must be true or false, not \"{1}\"; using {2}", key, text,
                         fallback);
    return fallback;
}

}  // namespace host
