#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Strict readers for JSON that fills typed records: a value of the wrong kind throws a
// nlohmann::json exception that names it, instead of being cast silently (a fraction cut to
// an integer, a large number wrapped into 32 bits). A whole number written with a fraction
// part or an exponent (1.0, 2e4) is the integer it equals, as JSON has one kind of number.
namespace host::json_value {

[[noreturn]] inline void Mismatch(const nlohmann::json& value, std::string_view name,
                                  std::string_view expected) {
    // Numbers are shown as written; anything else only by its kind, which keeps the text short.
    auto shown = value.is_number() ? value.dump() : std::string(value.type_name());
    throw nlohmann::json::type_error::create(
        302, fmt::format("{}: {} is not {}", name, shown, expected), &value);
}

template <std::integral T>
T Integer(const nlohmann::json& value, std::string_view name) {
    if (value.is_number_unsigned() && std::in_range<T>(value.get<uint64_t>())) {
        return static_cast<T>(value.get<uint64_t>());
    }
    if (value.is_number_integer() && !value.is_number_unsigned() &&
        std::in_range<T>(value.get<int64_t>())) {
        return static_cast<T>(value.get<int64_t>());
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // Both bounds (the minimum, and the power of two above the maximum) are exact in a
        // double, so the range test cannot round past them.
        if (std::trunc(number) == number &&
            number >= static_cast<double>(std::numeric_limits<T>::min()) &&
            number < std::ldexp(1.0, std::numeric_limits<T>::digits)) {
            return static_cast<T>(number);
        }
    }
    Mismatch(value, name,
             fmt::format("an integer in [{}, {}]", std::numeric_limits<T>::min(),
                         std::numeric_limits<T>::max()));
}

inline std::string String(const nlohmann::json& value, std::string_view name) {
    if (!value.is_string()) Mismatch(value, name, "a string");
    return value.get<std::string>();
}

inline const nlohmann::json& Object(const nlohmann::json& value, std::string_view name) {
    if (!value.is_object()) Mismatch(value, name, "an object");
    return value;
}

}  // namespace host::json_value
