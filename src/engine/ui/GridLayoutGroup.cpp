/*
 * Arranges children in a grid of equal cells and reports the space that grid needs. Widths must be
 * settled before heights: without a fixed row or column count, CalculateLayoutInputVertical
 * derives the rows from the rectangle's current width. The horizontal layout pass only sizes the
 * cells, and SetLayoutVertical places them on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/LayoutAxis.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetConstraintCount(int count) {
    // LinesOf divides by this count, so it must not be 0.
    SetProperty(constraintCount_, std::max(1, count));
}

namespace {

// Lines of `across` cells that hold `count` cells.
int LinesOf(int count, int across) {
    // Rounds up: 7 cells, 3 across, give 2 + 1 = 3 lines. Adding across - 1 before dividing would
    // overflow when CellsFitting returns INT_MAX.
    return count / across + (count % across > 0 ? 1 : 0);
}

// Space of `lines` cells of `cell` with `spacing` between them, inside `padding`; an empty grid
// is its padding.
float SpaceFor(int lines, float cell, float spacing, float padding) {
    if (lines <= 0) return padding;
    // There is one gap fewer than cells: 3 cells of 100 with spacing 10 and padding 20 take 20 +
    // 330 - 10 = 340.
    return padding + (cell + spacing) * static_cast<float>(lines) - spacing;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = std::min(count, 1);
    int preferredColumns = minColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = LinesOf(count, constraintCount_);
    } else {
        // Prefers a roughly square grid: 10 children give a root of about 3.16, so 4 columns. The
        // minimum stays at one column, or none without children.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding().horizontal());
    SetLayoutInputForAxis(SpaceFor(minColumns, cellSize_.x, spacing_.x, pad),
                          SpaceFor(preferredColumns, cellSize_.x, spacing_.x, pad), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = LinesOf(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        minRows = LinesOf(count, CellsFitting(0));
    }
    float space =
        SpaceFor(minRows, cellSize_.y, spacing_.y, static_cast<float>(padding().vertical()));
    // The column count is settled by now, so the minimum and preferred heights are the same.
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

int GridLayoutGroup::CellsFitting(int axis) const {
    float pitch = OnAxis(cellSize_, axis) + OnAxis(spacing_, axis);
    // Cells that do not advance never fill the axis, and a pitch of 0 could not be divided by.
    if (pitch <= 0.0f) return INT_MAX;
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float size = OnAxis(rectTransform()->rect().size(), axis);
    // The last cell needs no gap after it, so one spacing is added to the room: size 340, padding
    // 20, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps a rounding error from losing
    // a cell that fits exactly.
    float fitting = std::floor((size - pad + OnAxis(spacing_, axis) + 0.001f) / pitch);
    // Converting a float beyond the int range is undefined, so it is caught before the cast.
    if (fitting >= static_cast<float>(INT_MAX)) return INT_MAX;
    // At least one cell even when the room is too small, which keeps LinesOf from dividing by 0.
    return std::max(1, static_cast<int>(fitting));
}

GridLayoutGroup::CellCounts GridLayoutGroup::FittingCells() const {
    int count = static_cast<int>(rectChildren().size());
    int lines = std::max(1, LinesOf(count, constraintCount_));
    if (constraint_ == Constraint::FixedColumnCount) return {constraintCount_, lines};
    if (constraint_ == Constraint::FixedRowCount) return {lines, constraintCount_};
    return {CellsFitting(0), CellsFitting(1)};
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sized now so that a cell's own layout sees its width; placed in the vertical pass.
    for (RectTransform* child : rectChildren())
        SetChildSize(*child, cellSize_);
}

void GridLayoutGroup::SetLayoutVertical() {
    const std::vector<RectTransform*>& children = rectChildren();
    int count = static_cast<int>(children.size());
    // With no children there would be 0 lines, and std::clamp requires its upper bound not to be
    // below its lower.
    if (count == 0) return;
    CellCounts cells = FittingCells();
    bool rowsFirst = startAxis_ == Axis::Horizontal;
    int perLine = rowsFirst ? cells.x : cells.y;
    int lines = LinesOf(count, perLine);
    // Trims the block to cells in use, so alignment works on what is visible: with room for 5
    // columns and 3 children, usedX is 3. It also brings an INT_MAX from CellsFitting down to a
    // real count.
    int usedX = rowsFirst ? std::clamp(cells.x, 1, count) : std::clamp(cells.x, 1, lines);
    int usedY = rowsFirst ? std::clamp(cells.y, 1, lines) : std::clamp(cells.y, 1, count);

    Vector2 required{
        static_cast<float>(usedX) * cellSize_.x + static_cast<float>(usedX - 1) * spacing_.x,
        static_cast<float>(usedY) * cellSize_.y + static_cast<float>(usedY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    int corner = static_cast<int>(startCorner_);
    for (int i = 0; i < count; ++i) {
        // With rows first and 3 per line, child 4 lands in column 1 of row 1; with columns first
        // the two results swap.
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        // Odd corner values mirror the columns, and values 2 and 3 mirror the rows: with usedX 3,
        // column 0 becomes column 2.
        if (corner % 2 == 1) x = usedX - 1 - x;
        if (corner / 2 == 1) y = usedY - 1 - y;
        SetChildAlongAxis(*children[i], 0,
                          start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x,
                          1.0f);
        SetChildAlongAxis(*children[i], 1,
                          start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y,
                          1.0f);
    }
}

}  // namespace engine
