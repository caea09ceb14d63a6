/*
 * Binds the 4x4 matrix to Lua as a value class with constructors, transform builders, row and
 * column access, point and vector transforms and operators. The main chain declares all but the
 * single elements; AddElements then adds those to the same builder, generating one property for
 * each row and column at compile time. Text supplies the string form used by __tostring.
 */
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/math/Matrix4x4.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::Matrix4x4;
using engine::Vector4;

// m00 .. m33: the element of a row and a column, as fields.
template <int Row, int Column, class Builder>
void AddElement(Builder& builder) {
    // Row and Column are template parameters, so the accessor lambdas capture nothing and the
    // indices are fixed at compile time. AddElement<1, 2> defines the property "m12", which reads
    // and writes m(1, 2).
    builder.Property(
        fmt::format("m{}{}", Row, Column), [](const Matrix4x4& m) { return m(Row, Column); },
        [](Matrix4x4& m, float value) { m(Row, Column) = value; },
        fmt::format("The element of row {} and column {}.", Row, Column).c_str());
}

// Splits each index into a row by division and a column by remainder: index 6 gives row 1, column
// 2, so m12. The comma fold runs left to right, so the elements are added row by row.
template <class Builder, int... I>
void AddElements(Builder& builder, std::integer_sequence<int, I...>) {
    (AddElement<I / 4, I % 4>(builder), ...);
}

// Four rows of fixed decimals, tab-separated, as the engine's log shows matrices.
std::string Text(const Matrix4x4& m) {
    // The result ends in a line break, because the last row gets one like the others. The first
    // row of the identity reads 1.00000, then 0.00000 three times, with tabs between.
    std::string out;
    for (int row = 0; row < 4; ++row)
        out += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", m(row, 0), m(row, 1), m(row, 2),
                           m(row, 3));
    return out;
}

}  // namespace

void RegisterEngineMatrix4x4(lua::State& s) {
    // The builder is kept in a named variable because AddElements takes it by reference after the
    // chain below has ended.
    auto b = lua::ValueClass<Matrix4x4>(
        s, "Engine.Matrix4x4",
        "A 4x4 transform matrix, applied to column vectors; elements mRC by row and column.");
    // The two __mul entries are told apart by the right operand: a matrix gives a matrix, a
    // Vector4 gives a Vector4. With column vectors the right-hand matrix acts first, so a * m
    // applies m and then a.
    b.Constructor<>("All zero.")
        .Factory(
            [](const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
                // All four columns are set, so nothing of the initial value remains. For a
                // transform the last column holds the translation: identity axes with column3 =
                // (5, 0, 0, 1) move a point 5 along x.
                Matrix4x4 m;
                m.SetColumn(0, c0);
                m.SetColumn(1, c1);
                m.SetColumn(2, c2);
                m.SetColumn(3, c3);
                return m;
            },
            {"From its four columns.", {"column0", "column1", "column2", "column3"}})
        .StaticProperty("identity", &Matrix4x4::identity, "The matrix that changes nothing.")
        .StaticProperty("zero", &Matrix4x4::zero, "All zero.")
        .Static("TRS", &Matrix4x4::TRS,
                {"Scales, then rotates, then moves a point.", {"pos", "q", "s"}})
        .Static("Translate", &Matrix4x4::Translate, {"Moves points by a vector.", {"vector"}})
        .Static("Rotate", &Matrix4x4::Rotate, {"Rotates points.", {"q"}})
        .Static("Scale", &Matrix4x4::Scale, {"Scales points along each axis.", {"vector"}})
        .Static("Inverse", [](const Matrix4x4& m) { return m.inverse(); },
                {"The inverse; all zero when there is none.", {"m"}})
        .Static("Transpose", [](const Matrix4x4& m) { return m.transpose(); },
                {"Rows and columns swapped.", {"m"}})
        .Property("inverse", &Matrix4x4::inverse, "The inverse; all zero when there is none.")
        .Property("transpose", &Matrix4x4::transpose, "Rows and columns swapped.")
        .Property("determinant", &Matrix4x4::determinant, "The determinant.")
        .Property(
            "isIdentity", [](const Matrix4x4& m) { return m == Matrix4x4::identity(); },
            "Whether it is the identity.")
        .Method("GetColumn", &Matrix4x4::GetColumn, {"A column from 0.", {"index"}})
        .Method("GetRow", &Matrix4x4::GetRow, {"A row from 0.", {"index"}})
        .Method("SetColumn", &Matrix4x4::SetColumn, {"Replaces a column.", {"index", "column"}})
        .Method("SetRow", &Matrix4x4::SetRow, {"Replaces a row.", {"index", "row"}})
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint,
                {"Transforms a point, projective: divides by w.", {"point"}})
        .Method(
            "MultiplyPoint3x4", &Matrix4x4::MultiplyPoint3x4,
            {"Transforms a point by the top three rows; faster, for plain transforms.", {"point"}})
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector,
                {"Transforms a direction: no translation.", {"vector"}})
        .Meta("__mul", [](const Matrix4x4& a, const Matrix4x4& m) -> Matrix4x4 { return a * m; })
        .Meta("__mul", [](const Matrix4x4& a, const Vector4& v) -> Vector4 { return a * v; })
        .Meta("__tostring", &Text)
        .Equality();
    // The count must stay at 16, one index for each element; index 16 would ask for row 4, which
    // the matrix does not have.
    AddElements(b, std::make_integer_sequence<int, 16>{});
}

}  // namespace host
