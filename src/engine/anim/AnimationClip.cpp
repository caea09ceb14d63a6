/*
 * Turns a parsed JSON document into an AnimationClip. FromDocument reads the wrap mode, then each
 * curve through ReadCurve and its keys through ReadKey, and last the length, which falls back to
 * the latest key time met on the way. The small readers share one scheme: `where` carries the path
 * of the element being read, an absent optional member gives a fallback, and a member of the wrong
 * kind throws with its path in the message. The first fault ends the load, so no half-read clip
 * gets out.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/asset/AssetDecoder.h"
#include "engine/core/JsonNumbers.h"

namespace engine {

namespace {

struct Named {
    std::string_view name;
    AnimatedProperty property;
};

// Names are matched exactly, case included. The array size is part of the type, so a further entry
// needs the 10 raised as well.
constexpr std::array<Named, 10> kProperties = {{
    {"localPosition.x", AnimatedProperty::PositionX},
    {"localPosition.y", AnimatedProperty::PositionY},
    {"localPosition.z", AnimatedProperty::PositionZ},
    {"localEulerAngles.x", AnimatedProperty::EulerX},
    {"localEulerAngles.y", AnimatedProperty::EulerY},
    {"localEulerAngles.z", AnimatedProperty::EulerZ},
    {"localScale.x", AnimatedProperty::ScaleX},
    {"localScale.y", AnimatedProperty::ScaleY},
    {"localScale.z", AnimatedProperty::ScaleZ},
    {"active", AnimatedProperty::Active},
}};

struct NamedWrap {
    std::string_view name;
    WrapMode mode;
};

constexpr std::array<NamedWrap, 5> kWrapModes = {{
    {"default", WrapMode::Default},
    {"once", WrapMode::Once},
    {"loop", WrapMode::Loop},
    {"pingPong", WrapMode::PingPong},
    {"clampForever", WrapMode::ClampForever},
}};

// Builds the error and leaves the throw to the caller, so a function that ends in `throw Bad(...)`
// needs no return after it.
std::runtime_error Bad(const std::string& where, std::string_view what) {
    return std::runtime_error(where + " " + std::string(what));
}

// "curves[1].keys[0]" and "time" give "curves[1].keys[0].time"; a member of the document is its
// own name.
std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// The pointer reaches into `object` and lasts only as long as the document does. A member holding
// JSON null counts as present, so it fails the callers' kind checks instead of giving the
// fallback.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float Number(const nlohmann::json& object, std::string_view key, const std::string& where,
             float fallback) {
    const nlohmann::json* value = Member(object, key);
    std::string at = Join(where, key);
    if (!value) return fallback;
    if (!value->is_number() || !JsonNumbers::Fits<float>(*value)) throw Bad(at, "is not a number");
    float number = value->get<float>();
    // Infinity and NaN stop here, so the order check on key times and the check for a negative
    // length can rely on plain comparisons.
    if (!std::isfinite(number)) throw Bad(at, "is not a number");
    return number;
}

const nlohmann::json& Array(const nlohmann::json& object, std::string_view key,
                            const std::string& where) {
    // The result is a reference, so the list that stands in for an absent member has to outlive
    // the call.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json* value = Member(object, key);
    if (!value) return kEmpty;
    if (!value->is_array()) throw Bad(Join(where, key), "is not a list");
    return *value;
}

std::string Text(const nlohmann::json& object, std::string_view key, const std::string& where,
                 std::string fallback) {
    const nlohmann::json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_string()) throw Bad(Join(where, key), "is not a text");
    return value->get<std::string>();
}

AnimatedProperty PropertyNamed(const std::string& name, const std::string& where) {
    for (const Named& p : kProperties) {
        if (p.name == name) return p.property;
    }
    throw Bad(where + ".property", "\"" + name + "\" is not an animated property");
}

WrapMode WrapNamed(const std::string& name) {
    for (const NamedWrap& w : kWrapModes) {
        if (w.name == name) return w.mode;
    }
    throw Bad("wrapMode", "\"" + name + "\" is not a wrap mode");
}

Keyframe ReadKey(const nlohmann::json& key, const std::string& where) {
    if (!key.is_object()) throw Bad(where, "is not an object");
    // Both checks come first because Number would quietly turn an absent member into 0. That
    // fallback is left for the tangents alone: a key without them is flat on both sides.
    if (!key.contains("time")) throw Bad(where + ".time", "is missing");
    if (!key.contains("value")) throw Bad(where + ".value", "is missing");
    return Keyframe{Number(key, "time", where, 0.0f), Number(key, "value", where, 0.0f),
                    Number(key, "inTangent", where, 0.0f), Number(key, "outTangent", where, 0.0f)};
}

AnimationClip::Binding ReadCurve(const nlohmann::json& curve, const std::string& where) {
    if (!curve.is_object()) throw Bad(where, "is not an object");
    if (!curve.contains("property")) throw Bad(where + ".property", "is missing");
    AnimatedProperty property = PropertyNamed(Text(curve, "property", where, ""), where);
    const nlohmann::json* step = Member(curve, "step");
    if (step && !step->is_boolean()) throw Bad(where + ".step", "is not true or false");
    std::vector<Keyframe> keys;
    const nlohmann::json& list = Array(curve, "keys", where);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = where + ".keys[" + std::to_string(i) + "]";
        keys.push_back(ReadKey(list[i], at));
        // Times must rise strictly, as AnimationCurve divides by the gap between two keys. Times
        // 0, 1, 1 in the first curve fail at "curves[0].keys[2].time".
        if (i > 0 && keys[i].time <= keys[i - 1].time)
            throw Bad(at + ".time", "is not after the key before it");
    }
    // The active flag is on or off: nothing lies between its keys.
    bool stepped = property == AnimatedProperty::Active || (step && step->get<bool>());
    return {Text(curve, "path", where, ""), property, AnimationCurve(std::move(keys), stepped)};
}

}  // namespace

const AssetType& AnimationClip::StaticType() {
    static const AssetType type{"AnimationClip", "Engine.AnimationClip", &Asset::StaticType()};
    return type;
}

std::shared_ptr<AnimationClip> AnimationClip::FromDocument(const nlohmann::json& document) {
    if (!document.is_object()) throw Bad("document", "is not an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->wrapMode_ = WrapNamed(Text(document, "wrapMode", "", "default"));
    const nlohmann::json& curves = Array(document, "curves", "");
    float lastKey = 0.0f;
    for (size_t i = 0; i < curves.size(); ++i) {
        clip->bindings_.push_back(ReadCurve(curves[i], "curves[" + std::to_string(i) + "]"));
        const auto& keys = clip->bindings_.back().curve.keys();
        // Keys are in rising order, so the last one is the latest of its curve. Curves ending at
        // 1.5 and 2 give 2; starting from 0 keeps the fallback from going negative when all key
        // times are below 0.
        if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
    }
    clip->length_ = Number(document, "length", "", lastKey);
    if (clip->length_ < 0.0f) throw Bad("length", "is below 0");
    return clip;
}

void AnimationClip::RegisterAssetKinds() {
    // The context goes unused, since a clip is built from its document alone. Errors thrown by
    // FromDocument pass through to whoever runs the decoder.
    AssetDecoder::RegisterDocument("AnimationClip",
                                   [](const nlohmann::json& document, AssetContext&) -> AssetPtr {
                                       return FromDocument(document);
                                   });
}

}  // namespace engine
