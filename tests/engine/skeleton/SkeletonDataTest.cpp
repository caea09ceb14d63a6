/*
 * These tests load the JSON rig from SkeletonRig.h into skeleton data and check what the loader
 * makes of it: ordering, defaults and names resolved to indices. One test goes through the asset
 * decoder to see a configuration's reference resolved by type. The last spoils one element of the
 * document at a time and expects an error that names it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/SpineConfig.h"
#include "engine/asset/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRig.h"

namespace {

using engine::SkeletonData;
using skeleton_test::LoadRig;
using skeleton_test::RigDocument;

TEST(SkeletonDataTest, TheRigReadsParentsFirstWithItsSlotsSkinsAndTimelines) {
    auto data = LoadRig();
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[0].name, "root");
    // The document lists the arm before its parent, so index 0 for the root shows that the loader
    // reordered them.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].scaleX, 2.0f);
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[1].bone, data->FindBone("arm"));
    EXPECT_EQ(data->slots[1].blend, engine::SkeletonBlendMode::Additive);
    EXPECT_FLOAT_EQ(data->slots[1].color.g, 0.0f);
    // Attachments are keyed by slot index and attachment name; slot 1 is "hand".
    const auto& hand = data->skins[0].attachments.at({1, "hand"});
    EXPECT_EQ(hand.region->name(), "hand");
    EXPECT_EQ(data->skins[0].attachments.at({1, "fist"}).kind,
              engine::SkeletonAttachment::Kind::Mesh);
    auto swing = data->FindAnimation("swing");
    ASSERT_TRUE(swing);
    EXPECT_FLOAT_EQ(swing->duration, 1.0f);
    // This counts timelines, not bones: the arm alone has a rotate and a translate timeline.
    EXPECT_EQ(swing->bones.size(), 2u);
    ASSERT_EQ(swing->events.size(), 2u);
    EXPECT_EQ(swing->events[0].intValue, 3);  // the declared default
    EXPECT_EQ(swing->events[1].intValue, 7);
    // The document orders slots by name, and loading turns ["hand", "body"] into slot indices.
    EXPECT_EQ(swing->drawOrder.orders[0], (std::vector<int>{1, 0}));
}

TEST(SkeletonDataTest, AConfigurationDocumentResolvesItsDataToTheSkeleton) {
    SkeletonData::RegisterAssetKinds();
    skeleton_test::AtlasContext context;
    // The context looks here first and answers a path it does not find with its atlas, which the
    // second document below relies on.
    context.assets["units/hero.skeleton.asset"] = LoadRig();
    auto decode = [&](const std::string& text) {
        std::string bytes = text;
        std::vector<std::byte> data(bytes.size());
        std::memcpy(data.data(), bytes.data(), bytes.size());
        return engine::AssetDecoder::Decode(std::move(data), context);
    };
    auto config = engine::AssetCast<engine::SpineConfig>(
        decode(R"({"type": "SpineConfig", "data": "units/hero.skeleton.asset"})"));
    ASSERT_TRUE(config);
    auto data = engine::AssetCast<SkeletonData>(config->data);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones[0].name, "root");
    // The atlas is not skeleton data: the reference gives none.
    config = engine::AssetCast<engine::SpineConfig>(
        decode(R"({"type": "SpineConfig", "data": "unit.atlas.asset"})"));
    // The configuration itself still loads; only its reference is null, because the atlas asked
    // for as skeleton data gives nothing.
    EXPECT_FALSE(config->data);
}

// One way to break the rig: spoil edits the parsed document in place, and named is the text the
// error must contain.
struct BadCase {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* named;
};

TEST(SkeletonDataTest, BadDataFailsTheLoadNamingTheElement) {
    // Indices follow the document's order, not the loaded one, so bones[0] is the arm and bones[1]
    // the root. The cycle case therefore makes the root a child of its own child, and the triangle
    // case uses index 3 where the mesh has only points 0 to 2.
    const BadCase cases[] = {
        {"missing parent", [](auto& d) { d["bones"][0]["parent"] = "ghost"; },
         "bone 'arm': parent 'ghost'"},
        {"parent cycle", [](auto& d) { d["bones"][1]["parent"] = "arm"; }, "cycle"},
        {"missing region",
         [](auto& d) { d["skins"][0]["attachments"]["hand"]["hand"]["region"] = "nope"; },
         "attachment 'hand' of slot 'hand': region 'nope' is missing"},
        {"timeline of a missing bone",
         [](auto& d) {
             // Copies a valid timeline, so the unknown bone name is the only thing wrong.
             d["animations"]["rest"]["bones"]["ghost"] = d["animations"]["rest"]["bones"]["arm"];
         },
         "animation 'rest': timeline of bone 'ghost'"},
        {"slot of a missing bone", [](auto& d) { d["slots"][0]["bone"] = "ghost"; },
         "slot 'body': bone 'ghost'"},
        {"keys out of order",
         [](auto& d) { d["animations"]["rest"]["bones"]["arm"]["rotate"][1]["time"] = -1; },
         "\"rotate\" has keys out of time order"},
        {"undeclared event",
         [](auto& d) { d["animations"]["swing"]["events"][0]["name"] = "boom"; }, "event 'boom'"},
        {"mesh index out of range",
         [](auto& d) { d["skins"][0]["attachments"]["hand"]["fist"]["triangles"][2] = 3; },
         "\"triangles\""},
        {"set-up attachment not in a skin", [](auto& d) { d["slots"][0]["attachment"] = "cape"; },
         "slot 'body': attachment 'cape'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case keeps one case's damage out of the next.
        nlohmann::json document = RigDocument();
        c.spoil(document);
        try {
            LoadRig(document);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            // Matching a part of the message leaves the loader free to add context around it.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
