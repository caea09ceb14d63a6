/*
 * Loads animation clips from JSON documents. The first test sends a good document through the
 * asset decoder as bytes and checks the clip's name, wrap mode, length and bindings. The second
 * hands bad documents straight to AnimationClip::FromDocument and checks that the error's message
 * begins with the path of the element at fault.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/asset/AssetDecoder.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using nlohmann::json;

// The decoder takes raw bytes, so the dumped JSON text is copied over one char at a time.
std::vector<std::byte> Bytes(const std::string& text) {
    std::vector<std::byte> bytes;
    for (char c : text)
        bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

TEST(AnimationClip, DecodesAsADocumentNamedAfterItsFile) {
    // Comes before Decode, which gets nothing but bytes and a context and so depends on the kinds
    // registered by then.
    AnimationClip::RegisterAssetKinds();
    // The lists are spelled json::array because nlohmann::json reads a braced list of pairs that
    // start with a string as an object.
    json document = {
        {"type", "AnimationClip"},
        {"wrapMode", "pingPong"},
        {"curves", json::array({{{"path", "Arm/Hand"},
                                 {"property", "localEulerAngles.z"},
                                 {"keys", json::array({{{"time", 0}, {"value", 0}},
                                                       {{"time", 1.5}, {"value", 90}}})}},
                                {{"property", "active"},
                                 {"keys", json::array({{{"time", 0}, {"value", 1}},
                                                       {{"time", 0.5}, {"value", 0}}})}}})}};
    // A context that supplies the document's path and resolves every reference to null, which is
    // enough for a document that refers to no other asset.
    class Path : public engine::AssetContext {
      public:
        Path() : AssetContext("clips/wave.asset") {}
        engine::AssetPtr Reference(std::string_view, const engine::AssetType&) override {
            return nullptr;
        }
    } path;
    auto clip = engine::AssetCast<AnimationClip>(
        engine::AssetDecoder::Decode(Bytes(document.dump()), path));
    ASSERT_TRUE(clip);
    // The name is the file's name without folder and extension: "clips/wave.asset" gives "wave".
    EXPECT_EQ(clip->name(), "wave");
    EXPECT_EQ(clip->wrapMode(), engine::WrapMode::PingPong);
    // Without a length the clip ends at its last key.
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    ASSERT_EQ(clip->bindings().size(), 2u);
    EXPECT_EQ(clip->bindings()[0].path, "Arm/Hand");
    EXPECT_EQ(clip->bindings()[0].property, AnimatedProperty::EulerZ);
    EXPECT_FALSE(clip->bindings()[0].curve.step());
    // The second curve has no "path" in the document, which reads as an empty one.
    EXPECT_EQ(clip->bindings()[1].path, "");
    // The active flag never takes values between its keys.
    EXPECT_TRUE(clip->bindings()[1].curve.step());
}

// A document that must not load, with `what` to describe it in a failure and `named` as the start
// of the expected message.
struct BadDocument {
    const char* what;
    json document;
    const char* named;
};

// Wraps `keys` in a clip with a single curve, so that a case spells out just the part that is
// wrong. The default property is a valid one, which leaves the keys as the sole cause of an error.
json Curve(json keys, const char* property = "localPosition.x") {
    return {{"type", "AnimationClip"},
            {"curves", json::array({{{"property", property}, {"keys", keys}}})}};
}

TEST(AnimationClip, BadDocumentsFailNamingTheElement) {
    const json key0 = {{"time", 0}, {"value", 1}};
    // Indices count from 0, and a pair of keys in the wrong order is blamed on the later one,
    // keys[1]. Times must rise strictly, so equal times fail too. The length 1e300 fits JSON's
    // double but not a float, whose largest value is about 3.4e38.
    const BadDocument cases[] = {
        {"unknown property", Curve(json::array({key0}), "localPosition.w"), "curves[0].property"},
        {"keys out of order",
         Curve(json::array({{{"time", 1}, {"value", 0}}, {{"time", 0.5}, {"value", 1}}})),
         "curves[0].keys[1].time"},
        {"two keys at one time", Curve(json::array({key0, key0})), "curves[0].keys[1].time"},
        {"a value that is text", Curve(json::array({{{"time", 0}, {"value", "high"}}})),
         "curves[0].keys[0].value"},
        {"a tangent that is a list",
         Curve(json::array({{{"time", 0}, {"value", 0}, {"inTangent", json::array({1})}}})),
         "curves[0].keys[0].inTangent"},
        {"a key without a time", Curve(json::array({{{"value", 0}}})), "curves[0].keys[0].time"},
        {"a key that is a number", Curve(json::array({3})), "curves[0].keys[0]"},
        {"keys that are not a list", Curve(json::object()), "curves[0].keys"},
        {"a curve without a property",
         {{"curves", json::array({{{"keys", json::array()}}})}},
         "curves[0].property"},
        {"a path that is a number",
         {{"curves", json::array({{{"path", 1}, {"property", "active"}}})}},
         "curves[0].path"},
        {"an unknown wrap mode", {{"wrapMode", "bounce"}}, "wrapMode"},
        {"a negative length", {{"length", -1}}, "length"},
        {"a length too large for a float", {{"length", 1e300}}, "length"},
        {"curves that are an object", {{"curves", json::object()}}, "curves"},
    };
    for (const BadDocument& c : cases) {
        try {
            AnimationClip::FromDocument(c.document);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const std::runtime_error& e) {
            // With a start position of 0, rfind can match at the front alone, so the message has
            // to open with the element's path and not merely contain it.
            EXPECT_EQ(std::string(e.what()).rfind(c.named, 0), 0u) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
