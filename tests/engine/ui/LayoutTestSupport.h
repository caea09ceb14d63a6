#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace layout_test {

// Where a child sits in its parent: insets of its left and top edges from the parent's left and
// top edges, and its drawn width and height.
struct Box {
    float left, top, width, height;
};

inline Box BoxInParent(const engine::RectTransform& child) {
    std::array<engine::Vector3, 4> mine{};
    std::array<engine::Vector3, 4> parent{};
    child.GetWorldCorners(mine);
    dynamic_cast<const engine::RectTransform*>(child.parent())->GetWorldCorners(parent);
    // Corners: bottom-left, top-left, top-right, bottom-right.
    return {mine[1].x - parent[1].x, parent[1].y - mine[1].y, mine[2].x - mine[1].x,
            mine[1].y - mine[0].y};
}

inline void ExpectBox(const engine::RectTransform& child, Box expected) {
    Box got = BoxInParent(child);
    EXPECT_NEAR(got.left, expected.left, 1e-3f) << "left";
    EXPECT_NEAR(got.top, expected.top, 1e-3f) << "top";
    EXPECT_NEAR(got.width, expected.width, 1e-3f) << "width";
    EXPECT_NEAR(got.height, expected.height, 1e-3f) << "height";
}

class LayoutFixture : public ::testing::Test {
  protected:
    // Marked layouts are rebuilt while a canvas is enabled.
    LayoutFixture() { engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>(); }

    // An interface object of `size` under `parent` (a root when none), centred in it.
    engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent,
                                engine::Vector2 size) {
        engine::RectTransform* rect = ui_test::MakeRect(name, parent);
        rect->SetSizeDelta(size);
        return rect;
    }

    engine::Engine engine_;
};

}  // namespace layout_test
