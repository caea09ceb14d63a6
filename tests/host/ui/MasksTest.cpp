// The inverted image and mask: the stencil the image draws with at each nesting depth, an
// overlay with a hole rendered, and clicks through the hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/UIInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/StencilMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "host/ui/InvertImage.h"
#include "host/ui/InvertMask.h"
#include "support/RenderHarness.h"

namespace {

using engine::Color;
using engine::CompareFunction;
using engine::GameObject;
using engine::Vector2;
using host::InvertImage;
using host::InvertMask;

// Names of the clicked objects in the order they were hit. It sits at file scope because
// AddComponent builds a Clickable without arguments, which leaves no way to hand it a fixture's
// list; the Masks constructor empties it for each test.
std::vector<std::string> clicks;

// Notes the clicks that reach its object.
class Clickable : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    void OnPointerClick(engine::PointerEventData&) override {
        clicks.push_back(gameObject()->name());
    }
};

// A 64x64 overlay canvas; Place puts a rectangle's bottom-left corner `at` pixels from its
// parent's.
class Masks : public ::testing::Test {
  protected:
    // The screen is made 64x64 before the canvas is created, so positions in these tests read
    // directly as pixels. The raycaster is what lets the click test find graphics on this canvas.
    Masks() {
        clicks.clear();
        engine::Screen::SetSize(64, 64);
        auto* object = GameObject::Create("Canvas");
        canvas_ = object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::GraphicRaycaster>();
    }
    // The screen size is static and outlives the fixture, so it is set back for the tests that
    // follow in the same process.
    ~Masks() override { engine::Screen::SetSize(1280, 720); }

    // With both anchors and the pivot at (0, 0), the anchored position is the plain offset between
    // the two bottom-left corners. A child at (-20, -20) of a parent at (20, 20) therefore starts
    // at the canvas corner (0, 0).
    template <class T>
    T* Place(const char* name, engine::Transform* parent, Vector2 at, Vector2 size,
             Color color = Color::white()) {
        auto* object = GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent ? parent : canvas_->transform(), false);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        T* graphic = object->AddComponent<T>();
        graphic->SetColor(color);
        return graphic;
    }
    // A mask whose own graphic is hidden.
    template <class M = engine::Mask>
    engine::Image* MaskAt(engine::Transform* parent, Vector2 at, Vector2 size) {
        auto* image = Place<engine::Image>("mask", parent, at, size);
        // Hiding the graphic drops its colour but keeps its stencil write, so a rendered frame
        // shows only the mask's effect on its children.
        image->gameObject()->AddComponent<M>()->SetShowMaskGraphic(false);
        return image;
    }
    // Reads the material handed to the canvas renderer, which is the one the graphic draws with.
    // Masking changes reach it during a frame, so call this after RunFrame.
    static engine::RenderState StateOf(const engine::Graphic* graphic) {
        return graphic->canvasRenderer()->material()->renderState();
    }

    engine::Engine engine_;
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(Masks, InvertImageDrawsWhereTheEnclosingMasksDidNotWrite) {
    struct Case {
        int masks;
        int ref;
    };
    // Each enclosing mask owns one stencil bit, so n masks give a reference of 2^n - 1: one mask
    // 1, two masks 1 + 2 = 3, three masks 1 + 2 + 4 = 7.
    for (Case c : {Case{1, 1}, Case{2, 3}, Case{3, 7}}) {
        engine::Transform* parent = canvas_->transform();
        for (int i = 0; i < c.masks; ++i)
            parent = MaskAt(parent, {0, 0}, {32, 32})->transform();
        auto* image = Place<InvertImage>("inverted", parent, {0, 0}, {64, 64});
        engine_.RunFrame();
        const engine::StencilState& stencil = StateOf(image).stencil;
        EXPECT_EQ(stencil.ref, c.ref) << c.masks << " masks";
        // Reading just the enclosing masks' bits and testing NotEqual passes a pixel as soon as
        // one of those bits is missing, which is everywhere outside the innermost hole. The zero
        // write mask and Keep leave the stencil as the masks wrote it.
        EXPECT_EQ(stencil.readMask, c.ref) << c.masks << " masks";
        EXPECT_EQ(stencil.writeMask, 0) << c.masks << " masks";
        EXPECT_EQ(stencil.comp, CompareFunction::NotEqual) << c.masks << " masks";
        EXPECT_EQ(stencil.pass, engine::StencilOp::Keep) << c.masks << " masks";
        EXPECT_EQ(StateOf(image).colorMask, static_cast<int>(engine::ColorWriteMask::All));
        // The canvas's first child is the outermost mask, so destroying it takes the whole nest
        // along. The extra frame lets that finish before the next depth is built.
        GameObject::Destroy(canvas_->transform()->GetChild(0)->gameObject());
        engine_.RunFrame();
    }
}

TEST_F(Masks, InvertImageOutsideMasksOrOnItsOwnMaskKeepsItsMaterial) {
    // An ordinary image outside any mask supplies the unmodified material that the others are
    // compared with.
    auto* plain = Place<engine::Image>("plain", nullptr, {0, 0}, {8, 8});
    auto* outside = Place<InvertImage>("outside", nullptr, {8, 0}, {8, 8});
    engine::Transform* mask = MaskAt(nullptr, {0, 16}, {32, 32})->transform();
    auto* masking = Place<InvertImage>("masking", mask, {0, 0}, {16, 16});
    // This image sits inside a mask and is a mask itself. The second role wins: its material has
    // to write the stencil for its own children, so the comparison is Equal and not NotEqual.
    masking->gameObject()->AddComponent<engine::Mask>();
    auto* notMaskable = Place<InvertImage>("not maskable", mask, {16, 0}, {8, 8});
    notMaskable->SetMaskable(false);
    engine_.RunFrame();

    EXPECT_EQ(outside->canvasRenderer()->material(), plain->canvasRenderer()->material());
    EXPECT_EQ(notMaskable->canvasRenderer()->material(), plain->canvasRenderer()->material());
    EXPECT_EQ(StateOf(masking).stencil.comp, CompareFunction::Equal)
        << "its own mask's stencil write, not the inverted test";
}

TEST_F(Masks, InvertImageGivesBackItsLastVariant) {
    engine::Image* outer = MaskAt(nullptr, {0, 0}, {32, 32});
    engine::Transform* inner = MaskAt(outer->transform(), {0, 0}, {16, 16})->transform();
    auto* image = Place<InvertImage>("inverted", inner, {0, 0}, {64, 64});
    engine_.RunFrame();
    // The count covers the variants of both masks as well as the image's own, so the later checks
    // compare against it and not against a fixed number.
    size_t inUse = engine::StencilMaterial::Count();
    // Without the outer mask the image is one level deep, so its reference drops from 3 to 1 and
    // the variant for two levels has no user left.
    outer->GetComponent<engine::Mask>()->SetEnabled(false);
    engine_.RunFrame();
    EXPECT_EQ(StateOf(image).stencil.ref, 1);
    EXPECT_LT(engine::StencilMaterial::Count(), inUse) << "the depth-2 variant was given back";
    GameObject::Destroy(image->gameObject());
    engine_.RunFrame();
    // Switching the outer mask on again brings back the variants both masks used before. The only
    // one missing from the first count is the destroyed image's, hence inUse - 1.
    outer->GetComponent<engine::Mask>()->SetEnabled(true);
    engine_.RunFrame();
    EXPECT_EQ(engine::StencilMaterial::Count(), inUse - 1) << "none left by the destroyed image";
}

TEST_F(Masks, AnInvertedOverlayShowsWhatLiesBehindOnlyThroughItsHole) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = Color::blue();
    Place<engine::Image>("behind", nullptr, {8, 8}, {48, 48}, Color::green());
    // The hole covers pixels 20 to 43 on both axes. Its child, shifted back by 20, covers the
    // whole canvas from (0, 0).
    engine::Transform* hole = MaskAt<InvertMask>(nullptr, {20, 20}, {24, 24})->transform();
    Place<InvertImage>("dim", hole, {-20, -20}, {64, 64}, Color::black());

    support::Image frame = harness.Frame();
    // Image rows count from the top while the layout counts from the bottom, so y = 20 is row 43.
    auto at = [&](int x, int y) { return frame.At(x, 63 - y); };  // from the bottom-left
    constexpr support::Pixel kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
    EXPECT_TRUE(support::PixelNear(at(32, 32), kGreen)) << "the hole shows what lies behind";
    EXPECT_TRUE(support::PixelNear(at(20, 20), kGreen)) << "the hole's bottom-left pixel";
    EXPECT_TRUE(support::PixelNear(at(43, 43), kGreen)) << "the hole's top-right pixel";
    EXPECT_TRUE(support::PixelNear(at(19, 32), kBlack)) << "just left of the hole";
    // This point lies over the green square, which starts at 8, while the next one lies over the
    // blue background. Both must be black, so the overlay covers either.
    EXPECT_TRUE(support::PixelNear(at(12, 12), kBlack)) << "covered outside the hole";
    EXPECT_TRUE(support::PixelNear(at(2, 2), kBlack)) << "the background covered too";
    EXPECT_TRUE(support::MatchesReference(frame, "invert_overlay_hole"));
}

TEST_F(Masks, AClickInsideAnInvertMaskReachesWhatLiesBehindAndOutsideHitsTheOverlay) {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Place<engine::Image>("behind", nullptr, {0, 0}, {64, 64})
        ->gameObject()
        ->AddComponent<Clickable>();
    // The mask object is clickable too, so a click that stopped at the mask instead of passing
    // through the hole would show up as "mask".
    engine::Image* mask = MaskAt<InvertMask>(nullptr, {20, 20}, {24, 24});
    mask->gameObject()->AddComponent<Clickable>();
    // As the last graphic in the hierarchy the overlay is on top and is the first candidate for a
    // click. Only the InvertMask above it in the hierarchy takes it out of the running inside the
    // hole.
    Place<InvertImage>("overlay", mask->transform(), {-20, -20}, {64, 64})
        ->gameObject()
        ->AddComponent<Clickable>();
    engine_.RunFrame();

    auto click = [&](Vector2 at) {
        clicks.clear();
        // Press and release are both injected at one point before the frame runs, so a single
        // frame turns them into a click.
        engine::UIInput::InjectPress(0, at);
        engine::UIInput::InjectRelease(0, at);
        engine_.RunFrame();
        return clicks;
    };
    struct Case {
        Vector2 at;
        std::vector<std::string> hit;
    };
    const Case cases[] = {
        {{32, 32}, {"behind"}},   // the hole's centre
        {{21, 43}, {"behind"}},   // just inside a corner
        {{10, 10}, {"overlay"}},  // outside the hole
        {{50, 32}, {"overlay"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(click(c.at), c.hit) << c.at.x << ", " << c.at.y;

    // Once the filter is off, the overlay is simply the topmost graphic at the hole's centre and
    // takes the click.
    mask->GetComponent<InvertMask>()->SetEnabled(false);
    EXPECT_EQ(click({32, 32}), std::vector<std::string>{"overlay"})
        << "a disabled mask filters nothing";
}

}  // namespace
