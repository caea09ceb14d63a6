/*
 * Exposes the grid layout to Lua in two calls: one registers the component class and its settings,
 * the other the three enums that name the values of constraint, startCorner and startAxis. The
 * class adds its own properties to those of LayoutGroup, such as padding and childAlignment.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineGridLayoutGroup(lua::State& s) {
    using G = engine::GridLayoutGroup;
    // The enum properties hand over the engine getters and setters as they are, with the enum type
    // itself, where Engine.Image converts to and from int in lambdas.
    ComponentClass<G, engine::LayoutGroup>(s, "Engine.GridLayoutGroup",
                                           "Places its children in cells of one size.")
        .Property("startCorner", &G::startCorner, &G::SetStartCorner,
                  "The corner the first cell sits in: an Engine.GridLayoutGroup.Corner.")
        .Property("startAxis", &G::startAxis, &G::SetStartAxis,
                  "Rows (Horizontal) or columns (Vertical) fill first.")
        .Property("cellSize", &G::cellSize, &G::SetCellSize, "Size of every child.")
        .Property("spacing", &G::spacing, &G::SetSpacing, "Gaps between columns and rows.")
        .Property("constraint", &G::constraint, &G::SetConstraint,
                  "What fixes the number of columns or rows: an "
                  "Engine.GridLayoutGroup.Constraint.")
        .Property("constraintCount", &G::constraintCount, &G::SetConstraintCount,
                  "Columns or rows of a fixed constraint (at least 1).");
}

void RegisterEngineGridLayoutGroupEnums(lua::State& s) {
    using G = engine::GridLayoutGroup;
    // constraintCount belongs to the two fixed values: FixedColumnCount with a count of 3 gives
    // three rows for seven children.
    lua::Enum<G::Constraint>(s, "Engine.GridLayoutGroup.Constraint",
                             "What fixes a grid's number of columns or rows.")
        .Value("Flexible", G::Constraint::Flexible)
        .Value("FixedColumnCount", G::Constraint::FixedColumnCount)
        .Value("FixedRowCount", G::Constraint::FixedRowCount);
    lua::Enum<G::Corner>(s, "Engine.GridLayoutGroup.Corner", "Where a grid's first cell sits.")
        .Value("UpperLeft", G::Corner::UpperLeft)
        .Value("UpperRight", G::Corner::UpperRight)
        .Value("LowerLeft", G::Corner::LowerLeft)
        .Value("LowerRight", G::Corner::LowerRight);
    lua::Enum<G::Axis>(s, "Engine.GridLayoutGroup.Axis", "What a grid fills first.")
        .Value("Horizontal", G::Axis::Horizontal)
        .Value("Vertical", G::Axis::Vertical);
}

}  // namespace host
