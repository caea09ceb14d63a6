// Rich text on an overlay canvas: link rewriting and indices, inline images from the pool,
// the mesh edits, link boxes and clicks, and the template component.
#include "host/ui/TextPro.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/UIInput.h"
#include "engine/render/Vertex.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "host/ui/TextProComponentTypes.h"

namespace {

using engine::Vector2;
using host::TextPro;

// The name matters more than the pixels: tests read it back from an image to see which sprite it
// shows, and a label whose image already shows a sprite of the requested name does not call the
// loader again.
std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
    // The buffer holds four bytes for each of the 4 * 4 pixels, 64 in all.
    auto texture = std::make_shared<engine::Texture2D>(4, 4, std::vector<std::byte>(4 * 4 * 4));
    auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 4, 4));
    sprite->SetName(name);
    return sprite;
}

// A 400x300 overlay canvas with a raycaster and an event system: a label at the canvas's
// centre has its local origin at screen (200, 150).
class TextProTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs, so it must not rely on
        // the canvas having been made.
        if (!engine::Font::Default()) GTEST_SKIP() << "no default font";
        // Half of this size is the offset that Screen() adds, so the two must change together.
        engine::Screen::SetSize(400, 300);
        auto* object = engine::GameObject::Create("Canvas");
        canvas_ = object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The loader is a static member shared by all labels and this one captures the fixture, so
        // TearDown has to clear it before the fixture goes away. Names are recorded in call order,
        // which lets tests check both how often and in what order sprites were requested.
        TextPro::funLoadSprite = [this](std::string name) {
            loads_.push_back(name);
            return SpriteNamed(name);
        };
    }
    void TearDown() override {
        TextPro::funLoadSprite = nullptr;
        engine::Screen::SetSize(1280, 720);
    }

    // The component type is a parameter so that a plain engine::Text can be built with the same
    // parent, size and font size as a TextPro. Several tests use such a twin, given the rewritten
    // text, as the reference for vertex positions.
    template <class T = TextPro>
    T* Label(const std::string& text, Vector2 size = {300, 100}) {
        auto* object = engine::GameObject::Create("label");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas_->transform(), false);
        rect->SetSizeDelta(size);
        auto* label = object->AddComponent<T>();
        label->SetFontSize(16);
        label->SetText(text);
        return label;
    }
    // Returns a copy, so a mesh taken before another frame stays as it was. Callers run a frame
    // first, after which the renderer holds the vertices for the current text.
    static std::vector<engine::Vertex> Mesh(const engine::Graphic& g) {
        auto v = g.canvasRenderer()->vertices();
        return {v.begin(), v.end()};
    }
    // Uses at(), so a mesh shorter than expected throws and fails the test instead of reading past
    // the end.
    static Vector2 At(const std::vector<engine::Vertex>& mesh, size_t i) {
        return {mesh.at(i).position.x, mesh.at(i).position.y};
    }
    // Valid only for a label left at the canvas's centre: local (0, 0) becomes (200, 150), half of
    // 400x300.
    static Vector2 Screen(Vector2 local) { return local + Vector2(200, 150); }
    static Vector2 Centre(const engine::Rect& box) { return box.center(); }

    // Calls the handler directly, past the event system and the raycaster, so a failure points at
    // the label's own hit test. The injected click test covers the full route.
    void Click(TextPro& label, Vector2 local) {
        engine::PointerEventData data;
        data.position = Screen(local);
        label.OnPointerClick(data);
    }

    // Built before SetUp and destroyed after TearDown, so objects created in between have a live
    // engine.
    engine::Engine engine_;
    engine::Canvas* canvas_ = nullptr;
    std::vector<std::string> loads_;
};

// One row of the table: the text as typed, the text expected after rewriting and the links
// expected in it.
struct LinkCase {
    const char* what;
    std::string text;
    std::string output;
    // Both indices count vertices of the rewritten text, four to a code point, and the end is
    // inclusive. A link over characters f to l therefore runs from 4 * f to 4 * l + 3.
    struct Link {
        int startIndex;
        int endIndex;
        std::string name;
    };
    std::vector<Link> links;
};

// Checks rewriting and indexing without running a frame, since SetText alone brings both up to
// date. The opening colour tag has 15 characters and the closing one 8, and both count towards the
// indices. In the first row the link starts at character 3 + 15 = 18, so it runs from 4 * 18 = 72
// to 4 * 22 - 1 = 87. In the third row the second link starts at 15 + 3 + 8 + 5 + 15 = 46, which
// gives 184 to 195. An empty link at character 17 ends one before it starts, at 67 against 68.
TEST_F(TextProTest, LinksAreRewrittenAndIndexedInCodePoints) {
    const std::string red = "<color=#FF0000>";
    const LinkCase cases[] = {
        {"three characters, then a four-character link",
         "abc<a href=go>defg</a>",
         "abc" + red + "defg</color>",
         {{72, 87, "go"}}},
        {"an href holding a space is drawn as typed", "<a href=a b>x</a>", "<a href=a b>x</a>", {}},
        {"two links, text between and after",
         "<a href=1>one</a> and <a href=2>two</a>!",
         red + "one</color> and " + red + "two</color>!",
         {{60, 71, "1"}, {184, 195, "2"}}},
        {"shown text may span a line break",
         "<a href=n>a\nb</a>",
         red + "a\nb</color>",
         {{60, 71, "n"}}},
        {"Cyrillic before, in the name and in the link",
         "Привет <a href=ссылка>мир</a>.",
         "Привет " + red + "мир</color>.",
         {{4 * 22, 4 * 25 - 1, "ссылка"}}},
        {"CJK",
         "你好<a href=x>世界</a>！",
         "你好" + red + "世界</color>！",
         {{4 * 17, 4 * 19 - 1, "x"}}},
        {"an empty shown text", "ab<a href=e></a>c", "ab" + red + "</color>c", {{68, 67, "e"}}},
    };
    // A single label serves all rows, so links left over from the previous text would show up as a
    // wrong count.
    TextPro* label = Label("");
    // The half alpha is deliberate: the expected tag has only the six digits of red, green and
    // blue, so alpha must not reach the text.
    label->linkColor = engine::Color(1, 0, 0, 0.5f);
    for (const LinkCase& c : cases) {
        label->SetText(c.text);
        EXPECT_EQ(label->outputText(), c.output) << c.what;
        // Has to be an ASSERT, because the loop below indexes the label's list by the expected
        // count.
        ASSERT_EQ(label->hrefInfos().size(), c.links.size()) << c.what;
        for (size_t i = 0; i < c.links.size(); ++i) {
            const TextPro::HrefInfo& link = label->hrefInfos()[i];
            EXPECT_EQ(link.startIndex, c.links[i].startIndex) << c.what;
            EXPECT_EQ(link.endIndex, c.links[i].endIndex) << c.what;
            EXPECT_EQ(link.name, c.links[i].name) << c.what;
        }
    }
    EXPECT_EQ(label->text(), std::rbegin(cases)->text) << "the label keeps the link tags";
}

// The two labels share text, size and font size, so their vertices can be compared exactly,
// without a tolerance.
TEST_F(TextProTest, ATextWithoutLinksOrImagesDrawsAsThePlainLabel) {
    const std::string text = "Plain <b>bold</b> and <color=red>red</color>\nsecond line";
    TextPro* pro = Label(text);
    engine::Text* plain = Label<engine::Text>(text);
    engine_.RunFrame();
    auto a = Mesh(*pro), b = Mesh(*plain);
    // Tag characters and the line break have quads too, which is why a vertex index can be worked
    // out from a character position alone.
    ASSERT_EQ(a.size(), 4 * engine::Utf8::Count(text));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position.x, b[i].position.x) << i;
        EXPECT_EQ(a[i].position.y, b[i].position.y) << i;
        EXPECT_EQ(a[i].r, b[i].r) << i;
        EXPECT_EQ(a[i].a, b[i].a) << i;
    }
    EXPECT_TRUE(pro->imagesPool().empty()) << "no image element without images";
}

// The twin gets the rewritten text, not the typed one. Measuring the typed text would count the
// long href, which is never drawn.
TEST_F(TextProTest, LayoutMeasuresTheTextAsDrawn) {
    TextPro* pro = Label("see <a href=somewhere-far-away>this</a>");
    engine::Text* plain = Label<engine::Text>(pro->outputText());
    EXPECT_EQ(pro->preferredWidth(), plain->preferredWidth());
    EXPECT_EQ(pro->preferredHeight(), plain->preferredHeight());
}

// Follows two images through placement and then reuse with a shorter text. An image's anchored
// position is its centre, so it equals the placeholder's bottom-left vertex plus half the size:
// (10, 10) for size 20 and (15, 15) for size 30.
TEST_F(TextProTest, ImagesUseThePoolInTextOrderAndSurplusOnesAreDisabled) {
    TextPro* label =
        Label("a<quad name=coin size=20 width=1 />b<quad name=gem size=30 width=1.5 />c");
    engine_.RunFrame();
    ASSERT_EQ(label->imagesPool().size(), 2u);
    engine::Image* first = label->imagesPool()[0].Get();
    engine::Image* second = label->imagesPool()[1].Get();
    EXPECT_EQ(first->sprite()->name(), "coin");
    EXPECT_EQ(second->sprite()->name(), "gem");
    EXPECT_EQ(first->rectTransform()->sizeDelta(), Vector2(20, 20));
    // The tag's width of 1.5 does not stretch the image: both sides come from size, giving 30 by
    // 30.
    EXPECT_EQ(second->rectTransform()->sizeDelta(), Vector2(30, 30));
    EXPECT_EQ(first->transform()->parent(), label->transform());
    EXPECT_EQ(first->gameObject()->layer(), label->gameObject()->layer());

    // Character 1 is the first placeholder: the image's bottom-left corner is the
    // placeholder's, and the placeholder collapses onto its first corner.
    auto mesh = Mesh(*label);
    Vector2 bottomLeft = first->rectTransform()->anchoredPosition() - Vector2(10, 10);
    EXPECT_EQ(At(mesh, 7), At(mesh, 4));
    EXPECT_EQ(At(mesh, 6), At(mesh, 4));
    EXPECT_EQ(At(mesh, 5), At(mesh, 4));
    // The collapse has overwritten the corner to compare with, so it is read from a plain label,
    // whose quads are untouched.
    engine::Text* plain = Label<engine::Text>(label->outputText());
    engine_.RunFrame();
    auto plainMesh = Mesh(*plain);
    EXPECT_EQ(bottomLeft, At(plainMesh, 7));
    // The text before the second placeholder has 1 + 34 + 1 = 36 characters, so its last vertex is
    // 4 * 36 + 3 = 147.
    size_t gem = 4 * (engine::Utf8::Count("a<quad name=coin size=20 width=1 />b")) + 3;
    EXPECT_EQ(second->rectTransform()->anchoredPosition(), At(plainMesh, gem) + Vector2(15, 15));

    label->SetText("only <quad name=gem size=10 width=1 />");
    engine_.RunFrame();
    ASSERT_EQ(label->imagesPool().size(), 2u) << "elements are reused, not made again";
    EXPECT_EQ(label->imagesPool()[0].Get(), first);
    EXPECT_EQ(first->sprite()->name(), "gem");
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled()) << "the surplus element is disabled, not destroyed";
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

// The check is made separately for each image element, against the sprite it shows now.
TEST_F(TextProTest, ASpriteWithTheRequestedNameIsNotLoadedAgain) {
    TextPro* label = Label("<quad name=coin size=20 width=1 /><quad name=gem size=20 width=1 />");
    engine_.RunFrame();
    EXPECT_EQ(loads_, (std::vector<std::string>{"coin", "gem"}));
    // A colour change and a longer text both refresh the label, and neither alters which sprite an
    // element needs.
    label->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    label->SetText(label->text() + " more");
    engine_.RunFrame();
    EXPECT_EQ(loads_.size(), 2u) << "both images already show their sprites";
    // The second element already shows gem, but the only tag now falls to the first element, which
    // shows coin. That costs a third load, and it happens inside SetText, before any frame.
    label->SetText("<quad name=gem size=20 width=1 />");
    EXPECT_EQ(loads_.back(), "gem") << "the first element now shows another sprite";
    EXPECT_EQ(loads_.size(), 3u);
}

// The loader runs in the middle of a rewrite, so a SetText from inside it is re-entrant. The outer
// call must finish with the inner text: the sprite returned for swap must not end up on the image.
TEST_F(TextProTest, ALoaderThatChangesTheTextGetsItRewrittenAfterwards) {
    TextPro* label = Label("");
    // Replaced only after the label exists, because the lambda uses the label pointer. It captures
    // a local by reference, which is fine until TearDown resets the static.
    TextPro::funLoadSprite = [&](std::string name) {
        if (name == "swap") label->SetText("<quad name=coin size=20 width=1 />");
        return SpriteNamed(name);
    };
    label->SetText("<quad name=swap size=20 width=1 />");
    EXPECT_EQ(label->outputText(), "<quad name=coin size=20 width=1 />");
    ASSERT_EQ(label->imagesPool().size(), 1u);
    EXPECT_EQ(label->imagesPool()[0]->sprite()->name(), "coin");
}

// The image is added after the label was made, so it can only be found when the next text needs
// one.
TEST_F(TextProTest, ImagesFoundUnderTheLabelAreTakenIntoThePool) {
    TextPro* label = Label("");
    auto* child = engine::GameObject::Create("own");
    child->AddComponent<engine::RectTransform>()->SetParent(label->transform(), false);
    auto* own = child->AddComponent<engine::Image>();
    label->SetText("<quad name=coin size=20 width=1 />");
    ASSERT_EQ(label->imagesPool().size(), 1u);
    EXPECT_EQ(label->imagesPool()[0].Get(), own);
    engine::Object::Destroy(child);
    // The frame lets the destruction take effect before the label is asked for another image.
    engine_.RunFrame();
    label->SetText("<quad name=gem size=20 width=1 />");
    ASSERT_EQ(label->imagesPool().size(), 1u) << "a destroyed element leaves the pool";
    // One live entry means that the dead reference was dropped and a new element made in its
    // place.
    EXPECT_NE(label->imagesPool()[0].Get(), nullptr);
}

// A percent image takes no pool element and no load, yet its tag still occupies characters, so
// later images must be indexed past it.
TEST_F(TextProTest, APercentSizedImageKeepsThePlaceholderAndWarnsOncePerText) {
    // Created before the label, because the warning is logged as soon as the text is set.
    engine::LogCapture log;
    const std::string text =
        "<quad name=wide size=20 width=50% />x<quad name=coin size=20 width=1 />";
    TextPro* label = Label(text);
    engine_.RunFrame();
    ASSERT_EQ(label->imagesPool().size(), 1u) << "no element for the percent image";
    EXPECT_EQ(label->imagesPool()[0]->sprite()->name(), "coin");
    EXPECT_EQ(loads_, std::vector<std::string>{"coin"});
    auto mesh = Mesh(*label);
    EXPECT_NE(At(mesh, 1), At(mesh, 0)) << "the percent placeholder is drawn as the label draws it";
    // The first tag has 36 characters and the x one more, so coin is character 37 and its vertices
    // are 148 to 151. Equal first and last vertices show that this placeholder collapsed.
    size_t coin = 4 * engine::Utf8::Count("<quad name=wide size=20 width=50% />x") + 3;
    EXPECT_EQ(At(mesh, coin), At(mesh, coin - 3)) << "the later image keeps its own vertex";
    EXPECT_EQ(log.Count("inline image wide has a percent size or width"), 1u);

    // Rebuilds the label without changing its text, which must not repeat the warning.
    label->SetColor(engine::Color(0, 0, 1, 1));
    engine_.RunFrame();
    EXPECT_EQ(log.Count("percent size"), 1u) << "the same text warns once";
    label->SetText("<quad name=tall size=10% width=1 />");
    EXPECT_EQ(log.Count("inline image tall has a percent size"), 1u);
}

// Mixes characters of more than one byte with a link and an image, so an index counted in bytes
// would miss both targets. Eight characters and the 15 of the colour tag precede the link, giving
// vertices 92 to 107.
TEST_F(TextProTest, CyrillicTextWithALinkAndAnImage) {
    const std::string before = "Привет, <a href=мир>друг</a> ";
    TextPro* label = Label(before + "<quad name=coin size=16 width=1 /> пока");
    engine_.RunFrame();
    ASSERT_EQ(label->hrefInfos().size(), 1u);
    const TextPro::HrefInfo& link = label->hrefInfos()[0];
    EXPECT_EQ(link.startIndex, 4 * (8 + 15));
    EXPECT_EQ(link.endIndex, 4 * (8 + 15 + 4) - 1);
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_GT(link.boxes[0].width, 0);

    // The image sits on the placeholder of character 8 + 15 + 4 + 8 + 1.
    engine::Text* plain = Label<engine::Text>(label->outputText());
    engine_.RunFrame();
    Vector2 anchor = At(Mesh(*plain), 4 * 36 + 3);
    EXPECT_EQ(label->imagesPool()[0]->rectTransform()->anchoredPosition(), anchor + Vector2(8, 8));
    // The link's box covers the word in the plain label's layout.
    auto plainMesh = Mesh(*plain);
    EXPECT_EQ(link.boxes[0].xMin(), At(plainMesh, link.startIndex).x);
}

// Indices and boxes come from quads, not from visible glyphs, so a link stays clickable when the
// font lacks its characters.
TEST_F(TextProTest, CjkLinkHasItsIndicesAndABoxEvenWithoutGlyphs) {
    TextPro* label = Label("点击<a href=shop>商店</a>购买");
    engine_.RunFrame();
    ASSERT_EQ(label->hrefInfos().size(), 1u);
    const TextPro::HrefInfo& link = label->hrefInfos()[0];
    EXPECT_EQ(link.startIndex, 4 * 17);
    EXPECT_EQ(link.endIndex, 4 * 19 - 1);
    ASSERT_EQ(Mesh(*label).size(), 4 * engine::Utf8::Count(label->outputText()));
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_GT(link.boxes[0].width, 0) << "missing glyphs still have quads";
    EXPECT_GT(link.boxes[0].height, 0);
    std::vector<std::string> clicked;
    label->onHrefClick = [&](std::string name) { clicked.push_back(name); };
    Click(*label, Centre(link.boxes[0]));
    EXPECT_EQ(clicked, std::vector<std::string>{"shop"});
}

// The label is only 160 wide, so the first link is broken over several lines and gets one box per
// line.
TEST_F(TextProTest, AWrappedLinkHitsOnEitherLineAndTheGapBetweenLinksHitsNothing) {
    TextPro* label = Label(
        "Read <a href=terms>the terms of service of this game</a> now, or <a href=later>later</a>",
        {160, 120});
    std::vector<std::string> clicked;
    label->onHrefClick = [&](std::string name) { clicked.push_back(name); };
    engine_.RunFrame();
    ASSERT_EQ(label->hrefInfos().size(), 2u);
    const auto& terms = label->hrefInfos()[0];
    const auto& later = label->hrefInfos()[1];
    ASSERT_EQ(terms.boxes.size(), 3u) << "the link wraps twice";
    // y grows upwards, so a lower line has the smaller values. The extra 1 allows neighbouring
    // boxes to overlap slightly.
    for (size_t i = 1; i < terms.boxes.size(); ++i)
        EXPECT_LT(terms.boxes[i].yMax(), terms.boxes[i - 1].yMin() + 1)
            << "box " << i << " is below";
    for (const engine::Rect& box : terms.boxes) {
        clicked.clear();
        Click(*label, Centre(box));
        EXPECT_EQ(clicked, std::vector<std::string>{"terms"});
    }
    ASSERT_EQ(later.boxes.size(), 1u);
    clicked.clear();
    Click(*label, Centre(later.boxes[0]));
    EXPECT_EQ(clicked, std::vector<std::string>{"later"});

    // ", or " between them: its middle lies in no box.
    auto mesh = Mesh(*label);
    // find returns a byte offset; counting the code points before it turns that into a character
    // index.
    size_t comma =
        4 * engine::Utf8::Count(label->outputText().substr(0, label->outputText().find(", or ")));
    // Two characters past the comma is the o, and the mean of its opposite corners 0 and 2 is the
    // middle of its quad.
    Vector2 gap = (At(mesh, comma + 4 * 2) + At(mesh, comma + 4 * 2 + 2)) * 0.5f;
    clicked.clear();
    Click(*label, gap);
    EXPECT_TRUE(clicked.empty());

    // Left and bottom edges hit, right and top edges miss.
    const engine::Rect& box = later.boxes[0];
    clicked.clear();
    Click(*label, box.min());
    Click(*label, {box.xMax(), box.center().y});
    Click(*label, {box.center().x, box.yMax()});
    // Three clicks leave a single entry, so only the corner at min() counted as a hit.
    EXPECT_EQ(clicked, std::vector<std::string>{"later"});
    label->onHrefClick = nullptr;
    Click(*label, box.center());  // unset: skipped
}

// Goes through the event system and the raycaster, unlike Click. A frame must run first, because
// boxes are filled in when the mesh is built, and another afterwards to handle the injected press
// and release.
TEST_F(TextProTest, AnInjectedClickReachesTheCallback) {
    TextPro* label = Label("Go to <a href=shop>the shop</a>.");
    std::vector<std::string> clicked;
    label->onHrefClick = [&](std::string name) { clicked.push_back(name); };
    engine_.RunFrame();
    ASSERT_EQ(label->hrefInfos().size(), 1u);
    Vector2 at = Screen(Centre(label->hrefInfos()[0].boxes.at(0)));
    engine::UIInput::InjectPress(0, at);
    engine::UIInput::InjectRelease(0, at);
    engine_.RunFrame();
    EXPECT_EQ(clicked, std::vector<std::string>{"shop"});

    Vector2 off = Screen(At(Mesh(*label), 1));  // on "G", outside the link
    engine::UIInput::InjectPress(0, off);
    engine::UIInput::InjectRelease(0, off);
    engine_.RunFrame();
    EXPECT_EQ(clicked.size(), 1u);
}

// Drives the component through the registry, as a template would, and checks that inherited label
// fields and linkColor are both read.
TEST_F(TextProTest, TheTemplateComponentTakesTheLabelFieldsAndTheLinkColour) {
    host::RegisterTextProComponentTypes();
    auto* object = engine::GameObject::Create("rich");
    // linkColor has three numbers here, so its alpha becomes 1.
    EXPECT_TRUE(engine::ComponentRegistry::Make(
        "TextPro", *object,
        {{"text", "<a href=x>y</a>"}, {"fontSize", 20}, {"linkColor", {0, 1, 0}}}, {}));
    auto* label = object->GetComponent<TextPro>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_EQ(label->linkColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(label->outputText(), "<color=#00FF00>y</color>");

    auto* bad = engine::GameObject::Create("bad");
    // A field of the wrong type makes Make throw.
    EXPECT_THROW(engine::ComponentRegistry::Make("TextPro", *bad, {{"linkColor", "green"}}, {}),
                 std::runtime_error);
    EXPECT_EQ(bad->GetComponent<TextPro>(), nullptr) << "a bad field adds nothing";
    // The registry is reached through static calls, not through the fixture, so the type is taken
    // out by hand.
    engine::ComponentRegistry::Unregister("TextPro");
}

}  // namespace
