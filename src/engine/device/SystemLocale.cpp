/*
 * Picks a locale string from the environment and splits it into language and country.
 */
#include "engine/device/SystemLocale.h"

#include <cstdlib>

namespace engine {

namespace {

// "ll_CC.codeset@modifier" without codeset and modifier.
std::string_view Name(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

bool Unnamed(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX";
}

}  // namespace

std::string_view SystemLocale::Current() {
    // The first variable with a non-empty value wins, so LC_ALL=C gives "en" and "US" even when
    // LANG is de_AT.
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

std::string SystemLocale::Language() {
    return LanguageOf(Current());
}
std::string SystemLocale::Country() {
    return CountryOf(Current());
}

std::string SystemLocale::LanguageOf(std::string_view locale) {
    std::string_view name = Name(locale);
    // The codeset is already cut off here, so "C.UTF-8" counts as unnamed too.
    if (Unnamed(name)) return "en";
    return std::string(name.substr(0, name.find('_')));
}

std::string SystemLocale::CountryOf(std::string_view locale) {
    std::string_view name = Name(locale);
    if (Unnamed(name)) return "US";
    auto underscore = name.find('_');
    // A bare "de" names no country and gives an empty string, not the "US" default.
    return underscore == std::string_view::npos ? "" : std::string(name.substr(underscore + 1));
}

}  // namespace engine
