/*
 * Lays cards out in a single row for ScrollPool. Each card is a line of its own, so its index also
 * serves as its slot. The content moves left as the list scrolls on, which makes scroll offsets
 * negative x values.
 */
#include "host/ui/HorizontalScrollPool.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace host {

void HorizontalScrollPool::SetListPivot() {
    auto* content = ContentRect();
    content->SetPivot({0.0f, content->pivot().y});
}

engine::Vector2 HorizontalScrollPool::GetTargetPos(int32_t index) {
    auto* content = ContentRect();
    float x = JumpOffset(index, index, Pitch(), static_cast<float>(padding.left),
                         content->rect().width, ViewRect()->rect().width);
    return {-x, content->anchoredPosition().y};
}

void HorizontalScrollPool::InitListSize(int32_t num) {
    // Five cards of width 100 with spacing 10 and padding 20 on both sides: 100 + 20 + 110 * 4 +
    // 20 = 580. An empty list gets no width, not even the padding.
    float width = num <= 0 ? 0.0f
                           : cardSize.x + static_cast<float>(padding.left) +
                                 Pitch() * static_cast<float>(num - 1) +
                                 static_cast<float>(padding.right);
    ContentRect()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

int32_t HorizontalScrollPool::GetStartIndex() {
    // A positive x is a pull past the start and counts as 0.
    float v = std::fabs(std::min(ContentRect()->anchoredPosition().x, 0.0f));
    // FirstVisibleSlot counts from 0, cards from 1. With width 100, spacing 10, left padding 20
    // and a scroll of 250 the slot is floor(130 / 110) + 1 = 2, so card 3, which spans 240 to 340.
    return FirstVisibleSlot(v, static_cast<float>(padding.left), cardSize.x, Pitch()) + 1;
}

void HorizontalScrollPool::InitCardPosAndName(int32_t index, engine::GameObject* card) {
    card->SetName(fmt::format("obj[{0}]", index));
    PlaceCard(card, {Pitch() * static_cast<float>(index - 1) + static_cast<float>(padding.left),
                     -static_cast<float>(padding.top)});
}

int32_t HorizontalScrollPool::GetMaxPoolSize() {
    return SlotsInView(ViewRect()->rect().width, Pitch(), spacing);
}

}  // namespace host
