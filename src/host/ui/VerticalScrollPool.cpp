/*
 * Supplies the vertical arithmetic of a scroll pool: list height, card positions and first visible
 * card all follow from the pitch, card height plus spacing. Card numbers start at 1.
 */
#include "host/ui/VerticalScrollPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace host {

void VerticalScrollPool::SetListPivot() {
    auto* content = ContentRect();
    // With the pivot at the top edge, a change of height extends the list downwards and leaves its
    // top in place.
    content->SetPivot({content->pivot().x, 1.0f});
}

engine::Vector2 VerticalScrollPool::GetTargetPos(int32_t index) {
    auto* content = ContentRect();
    float y = JumpOffset(index, index, Pitch(), static_cast<float>(padding.top),
                         content->rect().height, ViewRect()->rect().height);
    return {content->anchoredPosition().x, y};
}

void VerticalScrollPool::InitListSize(int32_t num) {
    // Spacing lies only between cards: with height 100, spacing 10, paddings of 5 and three cards,
    // 100 + 5 + 2 * 110 + 5 = 330. An empty list has no padding either.
    float height = num <= 0 ? 0.0f
                            : cardSize.y + static_cast<float>(padding.top) +
                                  Pitch() * static_cast<float>(num - 1) +
                                  static_cast<float>(padding.bottom);
    ContentRect()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

int32_t VerticalScrollPool::GetStartIndex() {
    // Pulling the list past its top makes y negative, which counts as not scrolled.
    float v = std::max(ContentRect()->anchoredPosition().y, 0.0f);
    return FirstVisibleSlot(v, static_cast<float>(padding.top), cardSize.y, Pitch()) + 1;
}

void VerticalScrollPool::InitCardPosAndName(int32_t index, engine::GameObject* card) {
    card->SetName(fmt::format("obj[{0}]", index));
    PlaceCard(card, {static_cast<float>(padding.left),
                     -(Pitch() * static_cast<float>(index - 1) + static_cast<float>(padding.top))});
}

int32_t VerticalScrollPool::GetMaxPoolSize() {
    return SlotsInView(ViewRect()->rect().height, Pitch(), spacing);
}

}  // namespace host
