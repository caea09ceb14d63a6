/*
 * Compares vectors and rectangles with a tolerance and creates rect objects for the UI tests. The
 * functions are inline so that several test files can include the header without duplicate
 * definitions.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// Each axis has its own check, so a failure shows which one is off. The tolerance is an absolute
// 0.001, not relative to the size of the values.
inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Goes through the vector comparison twice; the suffix tells a misplaced rectangle from one of the
// wrong size.
inline void ExpectNear(const engine::Rect& actual, const engine::Rect& expected,
                       const std::string& what) {
    ExpectNear(actual.position(), expected.position(), what + " (position)");
    ExpectNear(actual.size(), expected.size(), what + " (size)");
}

// A new object with a RectTransform under `parent` (a root for none).
inline engine::RectTransform* MakeRect(const std::string& name,
                                       engine::Transform* parent = nullptr) {
    auto* object = engine::GameObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    if (parent) rect->SetParent(parent, false);
    return rect;
}

}  // namespace ui_test
