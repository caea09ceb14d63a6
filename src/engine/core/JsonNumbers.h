#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// Range checks for numbers read from outside JSON: the library converts a number to a type it
// does not fit with a cast, which for a float out of an integer's range is undefined.
class JsonNumbers {
  public:
    // Whether the JSON number `value` is within the range of the number type T, so converting it
    // is defined (a fraction is cut off, as the conversion does).
    template <class T>
    static bool Fits(const nlohmann::json& value) {
        if constexpr (std::is_floating_point_v<T>) {
            return !value.is_number_float() ||
                   std::fabs(value.get<double>()) <=
                       static_cast<double>(std::numeric_limits<T>::max());
        } else if (value.is_number_unsigned()) {
            return std::in_range<T>(value.get<uint64_t>());
        } else if (value.is_number_integer()) {
            return std::in_range<T>(value.get<int64_t>());
        } else {
            // Both bounds (the minimum, and the power of two above the maximum) are exact doubles.
            double number = value.get<double>();
            return number > static_cast<double>(std::numeric_limits<T>::min()) - 1 &&
                   number < std::ldexp(1.0, std::numeric_limits<T>::digits);
        }
    }
};

}  // namespace engine
