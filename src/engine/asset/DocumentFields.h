#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Readers of the members of JSON documents (asset documents and the "fields" of template
// components). Each throws std::runtime_error whose text starts with the quoted member name, so
// the loader's log line says which member is wrong.
namespace engine {

// "\"where\" what": the error every reader here throws.
std::runtime_error FieldError(std::string_view where, std::string_view what);

// Throws naming `where` unless `value` is a whole number from `min` to `max`.
void CheckWholeNumber(const nlohmann::json& value, std::string_view where, int64_t min,
                      uint64_t max);

// Reads a member of a JSON asset document: absent gives `fallback`; a value of another type
// throws naming the member, and so does a number an integer `T` cannot hold (the JSON reader
// would wrap it or drop its fraction without a word).
template <class T>
T DocumentField(const nlohmann::json& document, std::string_view key, T fallback) {
    auto it = document.find(key);
    if (it == document.end()) return fallback;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        CheckWholeNumber(*it, key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (it->is_number() && !JsonNumbers::Fits<T>(*it)) throw FieldError(key, "is out of range");
    }
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw FieldError(key, "has the wrong type");
    }
}

// The array in member `key` of a document, without copying it: absent gives an empty array; a
// value of another type throws naming the member.
const nlohmann::json& DocumentList(const nlohmann::json& document, std::string_view key);

// Values, each named `where` in its error.
float NumberValue(const nlohmann::json& value, std::string_view where);
Color ColorValue(const nlohmann::json& value, std::string_view where);      // [r, g, b(, a)]
Vector2 Vector2Value(const nlohmann::json& value, std::string_view where);  // [x, y]
Vector3 Vector3Value(const nlohmann::json& value, std::string_view where);  // [x, y, z]
Vector4 Vector4Value(const nlohmann::json& value, std::string_view where);  // [x, y, z, w]
Rect RectValue(const nlohmann::json& value, std::string_view where);        // [x, y, width, height]
std::vector<Vector3> Vector3ListValue(const nlohmann::json& value, std::string_view where);

// A member that may be absent (none), read as `T` (a value of another type throws).
template <class T>
std::optional<T> OptionalField(const nlohmann::json& document, std::string_view key) {
    if (!document.contains(key)) return std::nullopt;
    return DocumentField<T>(document, key, T{});
}

// A member that may be absent (none), read by one of the value readers above.
template <class Read>
auto OptionalField(const nlohmann::json& document, std::string_view key, Read read)
    -> std::optional<decltype(read(document, key))> {
    auto it = document.find(key);
    if (it == document.end()) return std::nullopt;
    return read(*it, key);
}

// Sets `target` to a member that was there; an absent one keeps the target's own value.
template <class T>
void SetIf(T& target, const std::optional<T>& value) {
    if (value) target = *value;
}

}  // namespace engine
