/*
 * Supplies ScrollPool with the layout of a grid: how many cards to keep, how large the content is,
 * where a card lies and which one is first in view. Indices count from 1 and fill one line across
 * the scroll direction before the next begins. GetMaxPoolSize has to run before the sizing and
 * placing methods, because it stores the number of cards per line that they divide by.
 */
#include "host/ui/GridScrollPool.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace host {

namespace {

// A divisor of 0 (the layout not yet measured) counts as 1.
int32_t CeilDiv(int32_t a, int32_t b) {
    // Turns a card's index into its line, both from 1: with 3 per line, card 3 gives 1, card 4
    // gives 2 and card 7 gives 3.
    b = std::max(b, 1);
    return static_cast<int32_t>(std::ceil(static_cast<double>(a) / static_cast<double>(b)));
}

float F(int32_t v) {
    return static_cast<float>(v);
}

}  // namespace

int32_t GridScrollPool::Across(float view, float margins, float size, float pitch) {
    // A view narrower than one card, or cards without extent, still take one line.
    if (!(pitch > 0.0f)) return 1;
    // The first card needs `size`, each further one a whole pitch. A view of 320 with margins of
    // 20, cards of 90 and a pitch of 100 gives floor(2.1) + 1 = 3.
    return std::max(static_cast<int32_t>(std::floor((view - margins - size) / pitch)) + 1, 1);
}

// The pivot goes to the edge where the list begins, so that resizing the content in InitListSize
// extends it away from that edge.
void GridScrollPool::SetListPivot() {
    auto* content = ContentRect();
    if (startAxis == Axis::Horizontal) content->SetPivot({content->pivot().x, 1.0f});
    if (startAxis == Axis::Vertical) content->SetPivot({0.0f, content->pivot().y});
}

engine::Vector2 GridScrollPool::GetTargetPos(int32_t index) {
    auto* content = ContentRect();
    engine::Vector2 at = content->anchoredPosition();
    if (startAxis == Axis::Horizontal) {
        return {at.x,
                JumpOffset(index, CeilDiv(index, column), cardSize.y + spacing.y, F(padding.top),
                           content->rect().height, ViewRect()->rect().height)};
    }
    if (startAxis == Axis::Vertical) {
        // Negated because the content moves left as the list scrolls on; GetStartIndex undoes the
        // sign.
        return {-JumpOffset(index, CeilDiv(index, row), cardSize.x + spacing.x, F(padding.left),
                            content->rect().width, ViewRect()->rect().width),
                at.y};
    }
    return {};
}

void GridScrollPool::InitListSize(int32_t num) {
    using engine::RectTransform;
    if (startAxis == Axis::Horizontal) {
        row = CeilDiv(num, column);
        // Spacing lies between rows only. Seven cards in 3 columns make 3 rows; at height 100,
        // spacing 10 and padding 5 above and below that is 300 + 5 + 20 + 5 = 330.
        float height = num <= 0 ? 0.0f
                                : cardSize.y * F(row) + F(padding.top) + spacing.y * F(row - 1) +
                                      F(padding.bottom);
        ContentRect()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    } else if (startAxis == Axis::Vertical) {
        column = CeilDiv(num, row);
        float width = num <= 0 ? 0.0f
                               : cardSize.x * F(column) + F(padding.left) +
                                     spacing.x * F(column - 1) + F(padding.right);
        ContentRect()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    }
}

int32_t GridScrollPool::GetStartIndex() {
    engine::Vector2 at = ContentRect()->anchoredPosition();
    if (startAxis == Axis::Horizontal) {
        // A negative offset means the list is pulled past its start, which counts as not scrolled.
        float v = std::max(at.y, 0.0f);
        // The slot counts rows from 0. With 3 columns, height 100, spacing 10, no padding and a
        // scroll of 250, two rows are out of view, so the first card is 3 * 2 + 1 = 7.
        return column * FirstVisibleSlot(v, F(padding.top), cardSize.y, cardSize.y + spacing.y) + 1;
    }
    if (startAxis == Axis::Vertical) {
        float v = std::fabs(std::min(at.x, 0.0f));
        return row * FirstVisibleSlot(v, F(padding.left), cardSize.x, cardSize.x + spacing.x) + 1;
    }
    return 1;
}

void GridScrollPool::InitCardPosAndName(int32_t index, engine::GameObject* card) {
    float px = cardSize.x + spacing.x;
    float py = cardSize.y + spacing.y;
    int32_t c = 1;
    int32_t r = 1;
    if (startAxis == Axis::Horizontal) {
        // Card 7 in 3 columns: r = 3, c = 7 - 3 * 2 = 1, named obj[3][1]. On either axis the name
        // gives the line first, then the place in it.
        r = CeilDiv(index, column);
        c = index - column * (r - 1);
        card->SetName(fmt::format("obj[{0}][{1}]", r, c));
    } else if (startAxis == Axis::Vertical) {
        c = CeilDiv(index, row);
        r = index - row * (c - 1);
        card->SetName(fmt::format("obj[{0}][{1}]", c, r));
    }
    // The offset runs from the content's top left corner, so y is negative going down.
    PlaceCard(card, {px * F(c - 1) + F(padding.left), -(py * F(r - 1) + F(padding.top))});
}

int32_t GridScrollPool::GetMaxPoolSize() {
    engine::Rect view = ViewRect()->rect();
    float px = cardSize.x + spacing.x;
    float py = cardSize.y + spacing.y;
    if (startAxis == Axis::Horizontal) {
        // Stored as well as used: InitListSize, which DoInit calls next, divides by it.
        column = Across(view.width, F(padding.left + padding.right), cardSize.x, px);
        return column * SlotsInView(view.height, py, spacing.y);
    }
    if (startAxis == Axis::Vertical) {
        row = Across(view.height, F(padding.top + padding.bottom), cardSize.y, py);
        return row * SlotsInView(view.width, px, spacing.x);
    }
    return 0;
}

}  // namespace host
