/*
 * Looks up a setting and returns its value only if it fits the key's pattern.
 */
#include "host/sdk/SdkKeys.h"

#include <re2/re2.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace host {

std::optional<std::string> SdkKeys::Read(const SdkKey& key) {
    if (!engine::Settings::Has(key.setting)) {
        engine::Log::Error("GameSDK: the setting \"{0}\" is not set; it must be {1}", key.setting,
                           key.form);
        return std::nullopt;
    }
    std::string value = engine::Settings::Get(key.setting);
    // FullMatch does not accept a fitting part of a longer value: nine hexadecimal digits fail for
    // kAdsAppKey, which wants eight.
    if (!RE2::FullMatch(value, RE2(key.pattern))) {
        engine::Log::Error("GameSDK: the setting \"{0}\" must be {1} (it has {2} characters)",
                           key.setting, key.form, value.size());
        return std::nullopt;
    }
    return value;
}

}  // namespace host
