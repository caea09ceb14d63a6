// The label on a canvas, without drawing: its mesh, what marks it dirty, a substitute text,
// and rebuilds when the font's atlas moves.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::Text;

// A label that counts what asks for a new mesh and can draw another text in its place, as a
// subclass that rewrites its text does.
class Probe : public Text {
  public:
    // Running totals that are never reset, so a test saves the current value first and compares
    // the later one against it.
    int dirty = 0;
    int builds = 0;
    std::string substitute;

    // Counts the request, then forwards it. Without the forwarded call the base class would not
    // learn that its mesh is stale, and the frames run by the tests would not rebuild it.
    void SetVerticesDirty() override {
        ++dirty;
        Text::SetVerticesDirty();
    }

  protected:
    // Counts one build per call and picks the source of the mesh. An empty `substitute` means the
    // label's own text, so this class cannot stand in an empty string for a non-empty label.
    void OnPopulateMesh(engine::VertexHelper& toFill) override {
        ++builds;
        if (substitute.empty()) {
            Text::OnPopulateMesh(toFill);
        } else {
            PopulateMeshFrom(substitute, toFill);
        }
    }
};

class TextTest : public ::testing::Test {
  protected:
    // The skip returns from here before the canvas exists, leaving `canvas_` null. That is
    // harmless because GoogleTest does not run the body of a skipped test, though it still calls
    // TearDown.
    void SetUp() override {
        if (!engine::Font::Default()) GTEST_SKIP() << "no default font";
        engine::Screen::SetSize(400, 300);
        canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    // The screen size is set through a static call and outlives the fixture, so it is set back to
    // 1280 x 720 for whatever test runs next in the process.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // Builds a label under the canvas, with its rectangle sized before the component is added. No
    // frame runs here, so the caller must call RunFrame before it reads vertices or indices.
    Probe* Label(const std::string& text, engine::Vector2 size = {300, 100}) {
        auto* rect = ui_test::MakeRect("label", canvas_->transform());
        rect->SetSizeDelta(size);
        auto* label = rect->gameObject()->AddComponent<Probe>();
        label->SetText(text);
        return label;
    }

    // Declared first, so it is constructed before SetUp creates objects and destroyed after
    // TearDown has run.
    engine::Engine engine_;
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(TextTest, TheMeshHasFourVerticesPerCharacterInQuadOrder) {
    // Mixes markup, a byte that is not valid UTF-8, an inline quad tag, a line break and an
    // unclosed tag. Each of them has to keep its place in the vertex count, so that character n
    // starts at vertex 4n.
    const std::string text = "<b>Hi</b> \xff<quad name=x size=20 width=1 />!\n<u>";
    Probe* label = Label(text);
    engine_.RunFrame();
    auto* renderer = label->canvasRenderer();
    // These two are fatal assertions because the subspans below would reach outside the buffers if
    // the counts were short.
    ASSERT_EQ(renderer->vertices().size(), 4 * engine::Utf8::Count(text));
    ASSERT_EQ(renderer->indices().size(), 6 * engine::Utf8::Count(text));
    // 'H' is character 3: top-left, top-right, bottom-right, bottom-left, two triangles.
    auto v = renderer->vertices().subspan(12, 4);
    // Canvas y grows upwards, so the top edge has the larger y. 'H' follows the three characters
    // of "<b>", which puts its vertices at 3 * 4 = 12 and its indices at 3 * 6 = 18.
    EXPECT_EQ(v[0].position.y, v[1].position.y);
    EXPECT_LT(v[0].position.x, v[1].position.x);
    EXPECT_EQ(v[1].position.x, v[2].position.x);
    EXPECT_GT(v[1].position.y, v[2].position.y);
    EXPECT_EQ(v[3].position.x, v[0].position.x);
    auto i = renderer->indices().subspan(18, 6);
    EXPECT_EQ(std::vector<uint32_t>(i.begin(), i.end()),
              (std::vector<uint32_t>{12, 13, 14, 14, 15, 12}));
    EXPECT_EQ(renderer->texture(), label->drawnFont()->texture());

    // Too little room for the second line: truncation drops its characters' vertices.
    label->rectTransform()->SetSizeDelta({300, 30});
    // The new size only marks the label; the smaller mesh exists after this frame. The line break
    // itself keeps its quad, while the "<u>" after it loses its 3 * 4 = 12 vertices.
    engine_.RunFrame();
    EXPECT_EQ(renderer->vertices().size(),
              4 * engine::Utf8::Count(text.substr(0, text.find('\n') + 1)));
}

TEST_F(TextTest, AMeshPastSixteenBitIndicesKeepsItsLastQuad) {
    // 20000 characters make 80000 vertices, more than the 65536 that a 16-bit index can address.
    // An index cut to 16 bits would turn 79996 into 14460 and join the last quad to one near the
    // start.
    Probe* label = Label(std::string(20000, 'a'));
    // Overflow keeps the run on a single line, so x grows with the character index. With wrapping,
    // a later character could lie to the left of an earlier one and the last comparison would mean
    // nothing.
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    engine_.RunFrame();
    auto* renderer = label->canvasRenderer();
    ASSERT_EQ(renderer->vertices().size(), 80000u);
    EXPECT_EQ(renderer->indices().back(), 79996u);  // the last quad's 2-3-0 ends at its vertex 0
    // Both are left-hand corners: 65536 is vertex 0 of character 16384 and 79999 is vertex 3 of
    // character 19999. The later one must lie further right, so positions past the 16-bit limit
    // are real ones and not repeats.
    EXPECT_GT(renderer->vertices()[79999].position.x, renderer->vertices()[65536].position.x);
}

TEST_F(TextTest, EveryChangeThatNeedsAMeshGoesThroughSetVerticesDirty) {
    Probe* label = Label("text");
    // Gets the first build out of the way, so that each case below starts from a label with no
    // rebuild pending.
    engine_.RunFrame();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one label and their effects pile up: the text stays "other"
    // and the size 30, which the check after the loop relies on. Each value must differ from what
    // the label holds at that point. The font case passes only if naming the default font counts
    // as a change on a label that was never given one.
    const Case cases[] = {
        {"text", [&] { label->SetText("other"); }},
        {"font", [&] { label->SetFont(engine::Font::Default()); }},
        {"fontSize", [&] { label->SetFontSize(30); }},
        {"fontStyle", [&] { label->SetFontStyle(engine::FontStyle::Bold); }},
        {"lineSpacing", [&] { label->SetLineSpacing(2); }},
        {"alignment", [&] { label->SetAlignment(engine::TextAnchor::LowerRight); }},
        {"horizontalOverflow",
         [&] { label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow); }},
        {"verticalOverflow",
         [&] { label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow); }},
        {"bestFit", [&] { label->SetResizeTextForBestFit(true); }},
        {"minSize", [&] { label->SetResizeTextMinSize(5); }},
        {"maxSize", [&] { label->SetResizeTextMaxSize(50); }},
        {"richText", [&] { label->SetSupportRichText(false); }},
        {"color", [&] { label->SetColor(engine::Color::red()); }},
        {"rectangle",
         [&] {
             // Changes the rectangle from 300 x 100 to 200 x 50 without touching the label, so the
             // request for a mesh has to come from the RectTransform's side.
             label->rectTransform()->SetSizeDelta({200, 50});
         }},
    };
    for (const Case& c : cases) {
        int dirty = label->dirty;
        int builds = label->builds;
        c.change();
        // A change may ask for a new mesh more than once, hence "greater than". The frame must
        // still fold those requests into exactly one build, which the next expectation checks.
        EXPECT_GT(label->dirty, dirty) << c.what;
        engine_.RunFrame();
        EXPECT_EQ(label->builds, builds + 1) << c.what;
    }
    // Setting what it already has changes nothing.
    int dirty = label->dirty;
    label->SetText("other");
    label->SetFontSize(30);
    EXPECT_EQ(label->dirty, dirty);
}

TEST_F(TextTest, ASubclassBuildsTheMeshOfItsOwnText) {
    Probe* label = Label("<a href=x>link</a>");
    // Set before the first frame, since writing this plain field does not mark the label dirty.
    label->substitute = "<color=#0000ff>link</color>";
    engine_.RunFrame();
    // The substitute is plain ASCII, so bytes equal characters: 15 + 4 + 8 = 27, or 108 vertices.
    // The label's own text has 18 characters and would give 72.
    EXPECT_EQ(label->canvasRenderer()->vertices().size(), 4 * label->substitute.size());
    EXPECT_EQ(label->text(), "<a href=x>link</a>");
    // "<color=#0000ff>" takes characters 0 to 14, so character 15 is the 'l' of "link" and its
    // first vertex is number 60. Full blue there shows that the tag was applied as markup.
    EXPECT_EQ(label->canvasRenderer()->vertices()[4 * 15].b, 255);
}

TEST_F(TextTest, LabelsRebuildWhenAnotherLabelMovesTheirFontsAtlas) {
    Probe* first = Label("steady");
    engine_.RunFrame();
    int builds = first->builds;
    // Large glyphs no label asked for yet, a block at a time, until the atlas grows (or starts
    // over).
    Probe* second = Label("", {3000, 3000});
    // Large bold italic glyphs use up atlas space quickly. Neither label is given a font, so both
    // draw with the same default one and share its atlas.
    second->SetFontSize(150);
    second->SetFontStyle(engine::FontStyle::BoldAndItalic);
    uint64_t generation = first->drawnFont()->atlasGeneration();
    // Walks U+0100 to U+07FF in up to 14 blocks of 128 characters. The whole range takes two bytes
    // in UTF-8, which is why the encoding below needs no other case; U+0100 becomes C4 80.
    for (char32_t block = 0x100; block < 0x800; block += 0x80) {
        std::string many;
        for (char32_t c = block; c < block + 0x80; ++c) {
            many += static_cast<char>(0xC0 | (c >> 6));
            many += static_cast<char>(0x80 | (c & 0x3F));
        }
        second->SetText(many);
        engine_.RunFrame();
        // The generation is read after the frame because building the mesh is what requests the
        // glyphs. Stopping at the first change leaves `first` at most one frame to catch up.
        if (first->drawnFont()->atlasGeneration() != generation) break;
    }
    // If the blocks ran out without moving the atlas, the checks below would prove nothing, so the
    // test ends here.
    ASSERT_NE(first->drawnFont()->atlasGeneration(), generation);
    // The atlas may have moved after `first` had its turn in the previous frame, so it gets one
    // more frame to rebuild.
    engine_.RunFrame();
    EXPECT_GT(first->builds, builds);
    // Both renderers must hold the font's current texture. Glyph coordinates belong to one state
    // of the atlas, so a label left with an earlier one could show the wrong pieces.
    EXPECT_EQ(first->canvasRenderer()->texture(), first->drawnFont()->texture());
    EXPECT_EQ(second->canvasRenderer()->texture(), first->drawnFont()->texture());
}

TEST_F(TextTest, PreferredSizeFollowsTheText) {
    Probe* label = Label("ab");
    float one = label->preferredWidth();
    label->SetText("ab ab");
    // Two copies of the word plus a space must be wider than twice the word. No frame has run, so
    // the preferred size has to be worked out on request from the current text.
    EXPECT_GT(label->preferredWidth(), 2 * one);
    float height = label->preferredHeight();
    // One unit more than a single "ab" leaves no room for the second word, which wraps. The
    // preferred height therefore goes from one line to two, with 3 units allowed for spacing and
    // rounding.
    label->rectTransform()->SetSizeDelta({one + 1, 100});
    EXPECT_NEAR(label->preferredHeight(), 2 * height, 3);
}

}  // namespace
