// Canvases without drawing: rebuilds of what was marked, hierarchy order, groups, masks as
// hit filters and the scaler.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_test::ExpectNear;

// A graphic that counts its mesh builds.
class Counted : public engine::MaskableGraphic {
  public:
    // Starts at 0 and is never reset, so a test compares running totals: a graphic built in the
    // first frame and rebuilt once later reads 2.
    int builds = 0;

  protected:
    void OnPopulateMesh(engine::VertexHelper& toFill) override {
        ++builds;
        MaskableGraphic::OnPopulateMesh(toFill);
    }
};

class CanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The size is set before the canvas exists. At 400 x 300 the screen centre is (200, 150),
        // the point that the raycast tests below aim at.
        engine::Screen::SetSize(400, 300);
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // The screen size is static and outlives the fixture, so it is put back for whichever test
    // runs next in the same process.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // Makes a graphic under the given parent, or directly under the canvas when none is given. The
    // RectTransform is added and parented before the graphic, and passing false keeps its local
    // placement instead of its world position.
    Counted* Add(const char* name, engine::Transform* parent = nullptr) {
        auto* object = GameObject::Create(name);
        object->AddComponent<engine::RectTransform>()->SetParent(
            parent ? parent : canvas_->transform(), false);
        return object->AddComponent<Counted>();
    }

    engine::Engine engine_;
    Canvas* canvas_ = nullptr;
};

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenAtItsScaleFactor) {
    // At factor 2 the 400 x 300 screen is 200 x 150 canvas units, while the position stays in
    // pixels, so the centre is still (200, 150).
    canvas_->SetScaleFactor(2);
    auto* rect = static_cast<engine::RectTransform*>(canvas_->transform());
    ExpectNear(rect->rect().size(), {200, 150}, "size");
    ExpectNear(rect->position(), {200, 150, 0}, "centre");
    ExpectNear(rect->localScale(), {2, 2, 2}, "scale");
}

TEST_F(CanvasTest, EventCameraFollowsTheRenderMode) {
    auto* eye = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The scene already has a main camera here, so the null shows that an overlay canvas does not
    // fall back to it.
    EXPECT_EQ(canvas_->eventCamera(), nullptr);
    canvas_->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas_->effectiveRenderMode(), Canvas::RenderMode::ScreenSpaceOverlay)
        << "camera mode without a camera draws as an overlay";
    canvas_->SetWorldCamera(eye);
    EXPECT_EQ(canvas_->eventCamera(), eye);
    // The world camera is cleared first, so that the camera found in world space can come from the
    // fallback alone.
    canvas_->SetWorldCamera(nullptr);
    canvas_->SetRenderMode(Canvas::RenderMode::WorldSpace);
    EXPECT_EQ(canvas_->eventCamera(), eye) << "the main camera";
}

TEST_F(CanvasTest, OnlyMarkedGraphicsRebuildAndEachOnce) {
    Counted* a = Add("a");
    Counted* b = Add("b");
    engine_.RunFrame();
    EXPECT_EQ(a->builds, 1);
    EXPECT_EQ(b->builds, 1);
    EXPECT_EQ(a->canvasRenderer()->vertices().size(), 4u);

    engine_.RunFrame();
    EXPECT_EQ(a->builds + b->builds, 2) << "nothing changed, nothing rebuilt";

    // Two colours and a new size mark the graphic three times before one frame. The count goes
    // from 1 to 2, not to 4, and the green byte of 255 shows that the build used the last colour
    // set.
    b->SetColor(Color::red());
    b->SetColor(Color::green());
    b->rectTransform()->SetSizeDelta({10, 10});
    engine_.RunFrame();
    EXPECT_EQ(a->builds, 1);
    EXPECT_EQ(b->builds, 2);
    EXPECT_EQ(b->canvasRenderer()->vertices()[0].g, 255);

    b->rectTransform()->SetAnchoredPosition({5, 5});
    engine_.RunFrame();
    EXPECT_EQ(b->builds, 2) << "moving keeps the mesh, which is in local space";
}

TEST_F(CanvasTest, DepthFollowsHierarchyOrderAndNestedSortingCanvasesStandApart) {
    Counted* back = Add("back");
    Counted* child = Add("child", back->transform());
    Counted* front = Add("front");
    // Depth counts parents before their children and siblings in order: back 0, its child 1, then
    // front 2. No frame is run in this test, so depth has to be right straight after each change
    // to the hierarchy.
    EXPECT_EQ(back->depth(), 0);
    EXPECT_EQ(child->depth(), 1);
    EXPECT_EQ(front->depth(), 2);

    // Moving front ahead of back shifts the whole subtree of back by one, giving front 0, back 1
    // and child 2.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(front->depth(), 0);
    EXPECT_EQ(back->depth(), 1);
    EXPECT_EQ(child->depth(), 2);

    // The nested canvas sits on the same object as back, so back itself and its child both move
    // over to it and count from 0 again, which leaves front alone in the outer canvas.
    auto* nested = back->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    EXPECT_EQ(Canvas::DrawingCanvasOf(*child->transform()), nested);
    EXPECT_EQ(back->depth(), 0);
    EXPECT_EQ(child->depth(), 1);
    EXPECT_EQ(engine::Graphic::GraphicsOf(*canvas_), std::vector<engine::Graphic*>{front});

    // An inactive graphic has depth -1, the same value as one that is not drawn for want of a
    // renderer.
    child->gameObject()->SetActive(false);
    EXPECT_EQ(child->depth(), -1);
}

TEST_F(CanvasTest, DestroyedGraphicsAndRenderersLeaveTheDrawOrder) {
    Counted* gone = Add("gone");
    Counted* stays = Add("stays");
    Counted* bare = Add("bare");
    engine_.RunFrame();
    // One object is destroyed whole and the other loses just its renderer, so bare is still a live
    // graphic afterwards. The frame that follows carries out both before the draw order is read.
    engine::Object::Destroy(gone->gameObject());
    engine::Object::Destroy(bare->canvasRenderer());
    engine_.RunFrame();
    EXPECT_EQ(engine::Graphic::GraphicsOf(*canvas_), std::vector<engine::Graphic*>{stays});
    EXPECT_EQ(stays->depth(), 0);
    EXPECT_EQ(bare->depth(), -1) << "a graphic without a renderer is not drawn";
    // Marks a graphic that has no renderer to receive a mesh. There is no expectation after it:
    // the frame simply has to get through the rebuild.
    bare->SetColor(Color::red());
    engine_.RunFrame();
}

TEST_F(CanvasTest, GroupsMultiplyDownToTheOneThatIgnoresItsParents) {
    Counted* outer = Add("outer");
    Counted* inner = Add("inner", outer->transform());
    Counted* leaf = Add("leaf", inner->transform());
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    outerGroup->SetBlocksRaycasts(false);
    innerGroup->SetAlpha(0.5f);

    // The alphas of the two groups multiply, 0.5 * 0.5 = 0.25, and the outer group's refusal of
    // raycasts reaches the leaf although the inner group never set one.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf->gameObject()), 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(*leaf->gameObject()));
    EXPECT_FALSE(leaf->Raycast({200, 150}, nullptr));

    // From here the walk up from the leaf stops at the inner group, so the leaf gets 0.5 and takes
    // hits, while the outer graphic is still under its own group and takes none.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf->gameObject()), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(*leaf->gameObject()));
    EXPECT_TRUE(leaf->Raycast({200, 150}, nullptr));
    EXPECT_FALSE(outer->Raycast({200, 150}, nullptr));
}

TEST_F(CanvasTest, MaskLetsHitsThroughOnlyInsideItsRectangleAndCountsStencilDepth) {
    Counted* masking = Add("mask");
    masking->gameObject()->AddComponent<engine::Mask>();
    masking->rectTransform()->SetSizeDelta({20, 20});  // 190..210 x 140..160 on screen
    Counted* inner = Add("inner", masking->transform());
    // The child covers 150..250 x 100..200, larger than the mask on every side, so (240, 150) lies
    // in the child but beyond the mask's right edge at 210.
    inner->rectTransform()->SetSizeDelta({100, 100});
    Counted* innerMask = Add("inner mask", inner->transform());
    innerMask->gameObject()->AddComponent<engine::Mask>();
    Counted* deepest = Add("deepest", innerMask->transform());

    EXPECT_TRUE(inner->Raycast({205, 155}, nullptr));
    EXPECT_FALSE(inner->Raycast({240, 150}, nullptr)) << "inside the child, outside the mask";
    // Stencil depth counts the enabled masks above a graphic and not a mask on the graphic itself,
    // which is why a masking graphic has the same depth as its unmasked siblings would.
    EXPECT_EQ(masking->stencilDepth(), 0);
    EXPECT_EQ(inner->stencilDepth(), 1);
    EXPECT_EQ(innerMask->stencilDepth(), 1);
    EXPECT_EQ(deepest->stencilDepth(), 2);

    // A disabled mask drops out of both rules: the deepest graphic goes from 2 to 1, and the point
    // outside the rectangle hits the child.
    masking->gameObject()->GetComponent<engine::Mask>()->SetEnabled(false);
    EXPECT_EQ(deepest->stencilDepth(), 1);
    EXPECT_TRUE(inner->Raycast({240, 150}, nullptr));
}

TEST_F(CanvasTest, MasksWriteOneStencilBitALevelToEightLevels) {
    engine::Transform* parent = canvas_->transform();
    std::vector<Counted*> levels;
    // The loop includes kMaxDepth itself, so it makes one mask more than can clip, each nested in
    // the one before. With a limit of 8 the last is levels[8].
    for (int i = 0; i <= engine::Mask::kMaxDepth; ++i) {
        levels.push_back(Add("level", parent));
        levels.back()->gameObject()->AddComponent<engine::Mask>();
        parent = levels.back()->transform();
    }
    levels[1]->gameObject()->GetComponent<engine::Mask>()->SetShowMaskGraphic(false);
    Counted* content = Add("content", levels[7]->transform());
    // Capturing starts before the frame, since the warning about the nesting depth is expected
    // while that frame prepares the materials.
    engine::LogCapture log;
    engine_.RunFrame();

    auto stateOf = [](Counted* g) { return g->canvasRenderer()->material()->renderState(); };
    EXPECT_EQ(stateOf(levels[0]).stencil.ref, 1);
    // Level n writes bit n on top of the bits of the levels above, so the second one writes 1 + 2
    // = 3 and tests against the first bit with a read mask of 1.
    EXPECT_EQ(stateOf(levels[1]).stencil.ref, 3) << "the second level adds bit 2";
    EXPECT_EQ(stateOf(levels[1]).stencil.readMask, 1);
    EXPECT_EQ(stateOf(levels[1]).colorMask, 0) << "a hidden mask graphic writes no colour";
    EXPECT_EQ(stateOf(levels[0]).colorMask, static_cast<int>(engine::ColorWriteMask::All));
    EXPECT_EQ(levels[1]->canvasRenderer()->popMaterial()->renderState().stencil.ref, 1)
        << "its un-mask puts back what the level above wrote";
    // Content lies inside levels 0 to 7, so all eight bits must be set for it to show: 2^8 - 1 =
    // 255, compared with Equal.
    EXPECT_EQ(content->stencilDepth(), 8);
    EXPECT_EQ(stateOf(content).stencil.ref, 255);
    EXPECT_EQ(stateOf(content).stencil.comp, engine::CompareFunction::Equal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "masks nest deeper than 8"));
    EXPECT_EQ(levels[8]->canvasRenderer()->popMaterial(), nullptr) << "the ninth does not clip";
}

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOrABlend) {
    auto* scaler = canvas_->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // Against 800 x 600, the screen 1600 x 2400 has ratios 2 and 4. The blend is made on
    // logarithms, so a match of 0.5 gives 2^1.5 = 2.828 and not the plain average of 3. In the
    // last case both ratios are 0.5, so the match makes no difference.
    const std::vector<Case> cases = {
        {{1600, 600}, 0, 2},
        {{1600, 600}, 1, 1},
        {{1600, 2400}, 0.5f, 2.8284271f},
        {{400, 300}, 0.3f, 0.5f},
    };
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
    // Handle takes the real screen, 400 x 300 from SetUp, and passes the factor on to the canvas.
    scaler->Handle();
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5f);
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(3);
    engine_.RunFrame();
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 3);
}

TEST(VertexHelperTest, QuadsBecomeTwoTrianglesAndStreamsRoundTrip) {
    engine::VertexHelper vh;
    std::array<engine::UIVertex, 4> quad{};
    for (int i = 0; i < 4; ++i)
        quad[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
    vh.AddUIVertexQuad(quad);
    EXPECT_EQ(vh.currentVertCount(), 4);
    // The quad shares two corners between its triangles, so four vertices give six indices.
    EXPECT_EQ(std::vector<uint32_t>(vh.indices().begin(), vh.indices().end()),
              (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // The stream writes out one vertex for each index, 0 1 2 2 3 0, so entry 4 is vertex 3, whose
    // x is 3.
    EXPECT_FLOAT_EQ(stream[4].position.x, 3);
    // Adding a stream replaces what the helper held: the count becomes 6, not 4 + 6 = 10.
    vh.AddUIVertexTriangleStream(stream);
    EXPECT_EQ(vh.currentVertCount(), 6);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    engine::UIVertex out;
    vh.PopulateUIVertex(out, 99);
    EXPECT_FLOAT_EQ(out.position.x, 0) << "out of range reads a default vertex";
}

}  // namespace
