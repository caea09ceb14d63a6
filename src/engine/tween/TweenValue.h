/*
 * Supplies the arithmetic that lets one generic value tween work with numbers, vectors, colors,
 * rotations, rectangles and text. Each specialization offers the same five static operations, and
 * the general template is only declared, so a type without a specialization fails to compile.
 * Except for text, Diff and Add belong together: adding Diff(a, b) to a gives b, up to rounding.
 * Times repeats such a difference a whole number of times.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/RectOffset.h"

namespace engine {

// How each tweenable value type is blended, added (relative and incremental tweens), differenced
// and measured (speed-based tweens). Blends do not clamp: back and elastic curves overshoot.
template <class T>
struct TweenValue;

template <class T>
requires std::is_arithmetic_v<T>
struct TweenValue<T> {
    // Works in double and rounds integers to the nearest, halves away from zero: 0 to 5 at t = 0.5
    // is 2.5 and gives 3. Truncating would hold back the end value of a rising tween until t
    // reaches 1.
    static T Lerp(T a, T b, float t) {
        const double v = static_cast<double>(a) + (static_cast<double>(b) - a) * t;
        if constexpr (std::is_integral_v<T>) return static_cast<T>(std::llround(v));
        return static_cast<T>(v);
    }
    static T Add(T a, T b) { return static_cast<T>(a + b); }
    // Types narrower than int are computed as int and cast back. With uint8_t, Diff(5, 3) wraps to
    // 254 and Add(5, 254) wraps back to 3, so the pair still agrees.
    static T Diff(T a, T b) { return static_cast<T>(b - a); }
    static T Times(T v, int k) { return static_cast<T>(v * k); }
    // Converting before subtracting keeps unsigned values from wrapping: 5 to 3 measures 2.
    static float Distance(T a, T b) {
        return static_cast<float>(std::abs(static_cast<double>(b) - static_cast<double>(a)));
    }
};

// Shared base for vector types that have +, - and * by a float, and a magnitude().
template <class V>
struct TweenVectorValue {
    static V Lerp(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static V Add(const V& a, const V& b) { return a + b; }
    static V Diff(const V& a, const V& b) { return b - a; }
    static V Times(const V& v, int k) { return v * static_cast<float>(k); }
    static float Distance(const V& a, const V& b) { return (b - a).magnitude(); }
};

template <>
struct TweenValue<Vector2> : TweenVectorValue<Vector2> {};
template <>
struct TweenValue<Vector3> : TweenVectorValue<Vector3> {};
template <>
struct TweenValue<Vector4> : TweenVectorValue<Vector4> {};

// Channels are handled one by one, alpha included, and sums are not limited here: 0.8 + 0.5 stays
// 1.3.
template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return Color::LerpUnclamped(a, b, t);
    }
    static Color Add(const Color& a, const Color& b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    static Color Diff(const Color& a, const Color& b) {
        return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a};
    }
    static Color Times(const Color& v, int k) {
        const auto f = static_cast<float>(k);
        return {v.r * f, v.g * f, v.b * f, v.a * f};
    }
    static float Distance(const Color&, const Color&) { return 0.0f; }
};

// Rotations compose: relative means "turned further by", the change is the turn between.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    // The factor order matters: a * (Inverse(a) * b) gives b back for unit quaternions, and
    // swapping the factors in just one of Add and Diff would break that.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Diff(const Quaternion& a, const Quaternion& b) {
        return Quaternion::Inverse(a) * b;
    }
    // Composes the turn k times instead of scaling components, so k = 3 gives v * v * v. A k of 0
    // or less gives the identity, and the cost grows with k.
    static Quaternion Times(const Quaternion& v, int k) {
        Quaternion q = Quaternion::identity();
        for (int i = 0; i < k; ++i)
            q = q * v;
        return q;
    }
    static float Distance(const Quaternion& a, const Quaternion& b) {
        return Quaternion::Angle(a, b);
    }
};

// Position and size blend independently, so an overshooting curve can carry a size past zero: a
// width going from 10 to 0 gives -1 at t = 1.1.
template <>
struct TweenValue<Rect> {
    static Rect Lerp(const Rect& a, const Rect& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                a.height + (b.height - a.height) * t};
    }
    static Rect Add(const Rect& a, const Rect& b) {
        return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height};
    }
    static Rect Diff(const Rect& a, const Rect& b) {
        return {b.x - a.x, b.y - a.y, b.width - a.width, b.height - a.height};
    }
    static Rect Times(const Rect& v, int k) {
        const auto f = static_cast<float>(k);
        return {v.x * f, v.y * f, v.width * f, v.height * f};
    }
    static float Distance(const Rect&, const Rect&) { return 0.0f; }
};

// Each edge is rounded on its own through the int blend, so edges with different distances to
// cover step at different moments. The braces rely on the order left, right, top, bottom.
template <>
struct TweenValue<RectOffset> {
    using Int = TweenValue<int>;
    static RectOffset Lerp(const RectOffset& a, const RectOffset& b, float t) {
        return {Int::Lerp(a.left, b.left, t), Int::Lerp(a.right, b.right, t),
                Int::Lerp(a.top, b.top, t), Int::Lerp(a.bottom, b.bottom, t)};
    }
    static RectOffset Add(const RectOffset& a, const RectOffset& b) {
        return {a.left + b.left, a.right + b.right, a.top + b.top, a.bottom + b.bottom};
    }
    static RectOffset Diff(const RectOffset& a, const RectOffset& b) {
        return {b.left - a.left, b.right - a.right, b.top - a.top, b.bottom - a.bottom};
    }
    static RectOffset Times(const RectOffset& v, int k) {
        return {v.left * k, v.right * k, v.top * k, v.bottom * k};
    }
    static float Distance(const RectOffset&, const RectOffset&) { return 0.0f; }
};

// Text types out: the end text's first characters replace the start text's, in proportion.
// Characters are bytes, so a tween over multi-byte text may show half a character mid-way.
template <>
struct TweenValue<std::string> {
    // The longer text sets the length, so growing and shrinking both finish at t = 1. From "abcd"
    // to "xy" the length is 4: t = 0.5 gives "xycd", 0.75 gives "xyd" and 1 gives "xy". The clamp
    // is needed for overshooting curves, since a negative count cast to size_t would become huge.
    static std::string Lerp(const std::string& a, const std::string& b, float t) {
        const size_t length = std::max(a.size(), b.size());
        const auto shown = static_cast<size_t>(std::clamp(
            std::lround(static_cast<double>(length) * t), 0L, static_cast<long>(length)));
        std::string out = b.substr(0, shown);
        // substr throws when its start lies past the end, so the rest of a is taken only while
        // some is left.
        if (shown < a.size()) out += a.substr(shown);
        return out;
    }
    static std::string Add(const std::string& a, const std::string& b) { return a + b; }
    // Unlike the other types, this returns all of b, so adding it to a appends b.
    static std::string Diff(const std::string&, const std::string& b) { return b; }
    // The empty result leaves a text unchanged when added, whatever k is.
    static std::string Times(const std::string&, int) { return {}; }
    // Counts bytes of the longer text, as Lerp does.
    static float Distance(const std::string& a, const std::string& b) {
        return static_cast<float>(std::max(a.size(), b.size()));
    }
};

}  // namespace engine
