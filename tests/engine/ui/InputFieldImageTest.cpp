// An input field's caret and selection drawn on a small overlay canvas, headless.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RenderHarness.h"

namespace {

using engine::Color;
using support::Pixel;

// Opaque, fully saturated colours, so that pixels can be compared exactly.
constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

TEST(InputFieldImage, TheCaretStandsAtItsCharacterAndTheSelectionCoversItsOwn) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = Color::black();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();

    auto* object = engine::GameObject::Create("Label");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    // With anchors and pivot at the bottom-left, the label covers x 10 to 50 and y 10 to 30 of the
    // canvas, and its local coordinates start at its own corner.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({40, 20});
    rect->SetAnchoredPosition({10, 10});
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(14);
    auto* field = engine::GameObject::Create("Field")->AddComponent<engine::InputField>();
    field->SetTextComponent(label);
    field->SetCaretColor(Color::red());
    field->SetCaretWidth(2);
    // A rate of 0 keeps the caret lit, so the frame does not depend on when it is drawn.
    field->SetCaretBlinkRate(0);
    field->SetSelectionColor(Color::green());
    // Without this the field is not being edited: no caret would show and ProcessText would change
    // nothing.
    field->ActivateInputField();

    support::Image frame = harness.Frame();
    // Rows of the frame count from the top, so y = 0 reads row 63.
    auto at = [&](int x, int y) { return frame.At(x, 63 - y); };  // from the bottom-left
    EXPECT_EQ(at(10, 24), kRed) << "the caret at the empty label's left edge";
    EXPECT_EQ(at(13, 24), kBlack) << "two pixels wide";
    EXPECT_EQ(at(10, 5), kBlack) << "below the label";

    // Spaces take up width but draw no glyphs, so no letter can cover the pixels sampled below.
    field->ProcessText("    ");
    field->SetSelectionAnchorPosition(1);
    field->SetSelectionFocusPosition(3);
    frame = harness.Frame();
    // The rectangles are in the label's own space; adding its offset of 10 gives canvas pixels.
    float from = field->SelectionRects().at(0).xMin() + 10;
    float to = field->SelectionRects().at(0).xMax() + 10;
    EXPECT_EQ(at(static_cast<int>((from + to) / 2), 24), kGreen) << "the selected spaces";
    EXPECT_EQ(at(static_cast<int>(from) - 2, 24), kBlack) << "before the selection";
    // Pixel 11 lay under the two-pixel caret in the first frame.
    EXPECT_EQ(at(11, 24), kBlack) << "no caret while a selection shows";
}

}  // namespace
