// Rich text drawn with the default font on an overlay canvas, headless, against a reference
// picture and at pixels whose colour the markup fixes.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/RenderHarness.h"

namespace {

using support::Image;

// How many pixels of the rows [top, bottom) and columns [left, right) are mostly `channel`
// (0 red, 1 green, 2 blue) and bright.
int Count(const Image& image, int left, int right, int top, int bottom, int channel) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            support::Pixel p = image.At(x, y);
            bool others = true;
            for (int c = 0; c < 3; ++c) {
                if (c != channel && p[c] > p[channel] / 2) others = false;
            }
            if (p[channel] > 150 && others) ++count;
        }
    }
    return count;
}

TEST(TextImage, RichTextWithTheDefaultFont) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no default font";
    engine::Engine engine;
    support::RenderHarness harness(engine, 200, 80);
    RENDER_OR_SKIP(harness);
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::black();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* rect = ui_test::MakeRect("label", canvas->transform());
    rect->SetSizeDelta({190, 70});
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(18);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(
        "<b>Bold</b> <i>italic</i> <color=#ff0000>red</color>\n"
        "<size=28><color=#00ff00>BIG</color></size> <color=#4080ffff>blue</color> <u>as typed</u>");

    Image frame = harness.Frame();
    EXPECT_TRUE(support::MatchesReference(frame, "text_rich", 8, 40));
    // The first line's right end is red, the second line's left part green, then blue.
    EXPECT_GT(Count(frame, 100, 200, 0, 40, 0), 20);
    EXPECT_GT(Count(frame, 0, 100, 40, 80, 1), 40);
    EXPECT_EQ(Count(frame, 0, 200, 0, 38, 1), 0);
    EXPECT_GT(Count(frame, 0, 200, 40, 80, 2), 20);
}

}  // namespace
