/*
 * Turns JSON values into numbers, colors, vectors, rects and lists, and throws an error naming the
 * member when the value has the wrong shape. The fixed-size readers go through Shaped, which has
 * Numbers check the length and the elements and adds the expected form to the message. Their
 * indexing of the result relies on that length check.
 */
#include "engine/asset/DocumentFields.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace engine {

namespace {

// The numbers of an array of one of `sizes` elements; none when `value` is not such an array.
std::optional<std::vector<float>> Numbers(const nlohmann::json& value,
                                          std::initializer_list<size_t> sizes) {
    if (!value.is_array()) return std::nullopt;
    bool sized = false;
    for (size_t size : sizes)
        sized = sized || value.size() == size;
    if (!sized) return std::nullopt;
    std::vector<float> numbers;
    for (const auto& n : value) {
        // One element that is not a number rejects the whole array, so no partly read value gets
        // out.
        if (!n.is_number()) return std::nullopt;
        numbers.push_back(n.get<float>());
    }
    return numbers;
}

std::vector<float> Shaped(const nlohmann::json& value, std::string_view where,
                          std::initializer_list<size_t> sizes, std::string_view shape) {
    auto numbers = Numbers(value, sizes);
    if (!numbers) throw FieldError(where, "is not " + std::string(shape));
    return *numbers;
}

}  // namespace

// FieldError("loop", "is not a number") reads: "loop" is not a number. It returns the error, and
// the caller throws it.
std::runtime_error FieldError(std::string_view where, std::string_view what) {
    return std::runtime_error("\"" + std::string(where) + "\" " + std::string(what));
}

void CheckWholeNumber(const nlohmann::json& value, std::string_view where, int64_t min,
                      uint64_t max) {
    bool fits = false;
    // The JSON parser stores non-negative integers as unsigned, so values above the int64_t range
    // are compared here without wrapping.
    if (value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= max;
    } else if (value.is_number_integer()) {
        auto n = value.get<int64_t>();
        // A negative n is checked against min alone: cast to uint64_t it would become a huge
        // number and fail against max.
        fits = n >= min && (n < 0 || static_cast<uint64_t>(n) <= max);
    } else if (value.is_number_float()) {
        // A whole number written as 1.0 or 1e3 is that integer, as in the other JSON readers.
        double d = value.get<double>();
        // With min 0 and max 255, 1e2 passes, 255.5 fails the trunc test and 256.0 fails the last
        // one. The bound is "below max + 1" because the largest uint64_t rounds up to 2^64 as a
        // double, and "<=" would let 2^64 through. NaN and infinity fail too.
        fits = std::trunc(d) == d && d >= static_cast<double>(min) &&
               d < static_cast<double>(max) + 1.0;
    }
    if (!fits) {
        throw FieldError(where, "is not a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max));
    }
}

const nlohmann::json& DocumentList(const nlohmann::json& document, std::string_view key) {
    // Static, so the reference returned for an absent key stays valid after the call.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = document.find(key);
    if (it == document.end()) return empty;
    if (!it->is_array()) throw FieldError(key, "is not an array");
    return *it;
}

float NumberValue(const nlohmann::json& value, std::string_view where) {
    if (!value.is_number()) throw FieldError(where, "is not a number");
    return value.get<float>();
}

Color ColorValue(const nlohmann::json& value, std::string_view where) {
    auto n = Shaped(value, where, {3, 4}, "[r, g, b] or [r, g, b, a]");
    // Three numbers give an opaque color: [1, 0, 0] becomes (1, 0, 0, 1).
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

Vector2 Vector2Value(const nlohmann::json& value, std::string_view where) {
    auto n = Shaped(value, where, {2}, "[x, y]");
    return {n[0], n[1]};
}

Vector3 Vector3Value(const nlohmann::json& value, std::string_view where) {
    auto n = Shaped(value, where, {3}, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

Vector4 Vector4Value(const nlohmann::json& value, std::string_view where) {
    auto n = Shaped(value, where, {4}, "[x, y, z, w]");
    return {n[0], n[1], n[2], n[3]};
}

Rect RectValue(const nlohmann::json& value, std::string_view where) {
    auto n = Shaped(value, where, {4}, "[x, y, width, height]");
    return {n[0], n[1], n[2], n[3]};
}

std::vector<Vector3> Vector3ListValue(const nlohmann::json& value, std::string_view where) {
    constexpr std::string_view kShape = "an array of [x, y, z]";
    if (!value.is_array()) throw FieldError(where, "is not " + std::string(kShape));
    std::vector<Vector3> points;
    for (const auto& point : value) {
        // A bad point is reported under the list's own name and shape, without its index. An empty
        // array gives an empty list.
        auto n = Shaped(point, where, {3}, kShape);
        points.emplace_back(n[0], n[1], n[2]);
    }
    return points;
}

}  // namespace engine
