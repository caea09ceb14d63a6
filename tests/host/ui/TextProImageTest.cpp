// A paragraph with two links and an inline image, drawn headless with the default font.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/ui/TextPro.h"
#include "support/RenderHarness.h"

namespace {

// A solid yellow sprite.
std::shared_ptr<engine::Sprite> Yellow(std::string name) {
    std::vector<std::byte> pixels(16 * 16 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 3] = std::byte{255};
    }
    auto texture = std::make_shared<engine::Texture2D>(16, 16, std::move(pixels));
    auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 16, 16));
    sprite->SetName(std::move(name));
    return sprite;
}

// Pixels of the rectangle [left, right) x [top, bottom) whose channel `c` is bright and the
// others dark (c: 0 red, 1 green, 2 blue), or, for c 3, yellow.
int Count(const support::Image& image, int left, int right, int top, int bottom, int c) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            support::Pixel p = image.At(x, y);
            bool hit = c == 3
                           ? p[0] > 200 && p[1] > 200 && p[2] < 60
                           : p[c] > 150 && p[(c + 1) % 3] < p[c] / 2 && p[(c + 2) % 3] < p[c] / 2;
            if (hit) ++count;
        }
    }
    return count;
}

TEST(TextProImage, AParagraphWithTwoLinksAndAnInlineImage) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no default font";
    engine::Engine engine;
    support::RenderHarness harness(engine, 240, 90);
    RENDER_OR_SKIP(harness);
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::black();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* object = engine::GameObject::Create("paragraph");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta({230, 80});
    host::TextPro::funLoadSprite = &Yellow;
    auto* label = object->AddComponent<host::TextPro>();
    label->SetFontSize(18);
    label->linkColor = engine::Color(0.1f, 0.3f, 1, 1);
    label->SetText(
        "Visit the <a href=shop>shop</a> for\n"
        "<quad name=coin size=18 width=1 /> coins, or read <a href=help>help</a>.");

    support::Image frame = harness.Frame();
    host::TextPro::funLoadSprite = nullptr;
    EXPECT_TRUE(support::MatchesReference(frame, "text_pro_paragraph", 8, 40));
    // Blue links on both lines, the yellow coin at the second line's start and nothing blue
    // elsewhere.
    EXPECT_GT(Count(frame, 80, 140, 0, 24, 2), 15) << "first link";
    EXPECT_GT(Count(frame, 150, 215, 24, 50, 2), 15) << "second link";
    EXPECT_EQ(Count(frame, 0, 80, 0, 90, 2) + Count(frame, 0, 150, 27, 90, 2), 0);
    EXPECT_GT(Count(frame, 0, 25, 22, 50, 3), 250) << "the inline image";
    EXPECT_EQ(Count(frame, 25, 240, 0, 90, 3), 0) << "no yellow past the image";
}

}  // namespace
