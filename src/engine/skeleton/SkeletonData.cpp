/*
 * Turns a JSON document into a skeleton's bones, slots, skins, events and animations, and finds
 * them again by name. FromDocument fixes the order of reading: bones before the slots that hang on
 * them, slots before the skins and timelines that name them, declared events before the keys that
 * copy them. Names become indices into the vectors already filled, so those vectors must not be
 * reordered afterwards. An error thrown deep inside gains the names of the elements around it on
 * its way out.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/SpineConfig.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/SpriteAtlas.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::runtime_error Fault(const std::string& element, const std::string& what) {
    return std::runtime_error(element + ": " + what);
}

// An empty name counts as missing. Stored bone names are therefore not empty, so an empty "parent"
// can stand for a root, and a slot without a "bone" finds none and is rejected.
std::string NameOf(const nlohmann::json& entry, const std::string& kind) {
    if (!entry.is_object()) throw std::runtime_error("a " + kind + " is not a JSON object");
    std::string name = DocumentField<std::string>(entry, "name", "");
    if (name.empty()) throw std::runtime_error("a " + kind + " needs a \"name\"");
    return name;
}

// An absent field yields one shared empty object, so callers can loop over the result without a
// check; a field that is present but not an object, null included, throws. Otherwise the reference
// points into `document`, which must outlive its use.
const nlohmann::json& ObjectField(const nlohmann::json& document, std::string_view key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = document.find(key);
    if (it == document.end()) return empty;
    if (!it->is_object()) throw FieldError(key, "is not an object");
    return *it;
}

// Declared order in, parent-before-child order out; a missing parent or a loop names the bone.
std::vector<BoneData> ReadBones(const nlohmann::json& document) {
    // `declared` and `parents` run in step: index i is the same bone in both. Parents stay names
    // for now, because a bone may be declared before its parent.
    std::vector<BoneData> declared;
    std::vector<std::string> parents;
    for (const auto& entry : DocumentList(document, "bones")) {
        BoneData bone;
        bone.name = NameOf(entry, "bone");
        try {
            parents.push_back(DocumentField<std::string>(entry, "parent", ""));
            bone.x = DocumentField(entry, "x", 0.0f), bone.y = DocumentField(entry, "y", 0.0f);
            bone.rotation = DocumentField(entry, "rotation", 0.0f);
            bone.scaleX = DocumentField(entry, "scaleX", 1.0f);
            bone.scaleY = DocumentField(entry, "scaleY", 1.0f);
            bone.shearX = DocumentField(entry, "shearX", 0.0f);
            bone.shearY = DocumentField(entry, "shearY", 0.0f);
        } catch (const std::runtime_error& e) {
            throw Fault("bone '" + bone.name + "'", e.what());
        }
        // `find` below returns the first match, so a second bone of the same name could not be
        // reached as a parent.
        for (const BoneData& other : declared) {
            if (other.name == bone.name)
                throw Fault("bone '" + bone.name + "'", "is declared twice");
        }
        declared.push_back(std::move(bone));
    }
    auto find = [&](const std::string& name) {
        for (size_t i = 0; i < declared.size(); ++i) {
            if (declared[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    std::vector<int> parentOf(declared.size(), -1);
    for (size_t i = 0; i < declared.size(); ++i) {
        if (parents[i].empty()) continue;
        parentOf[i] = find(parents[i]);
        if (parentOf[i] < 0) {
            throw Fault("bone '" + declared[i].name + "'",
                        "parent '" + parents[i] + "' is missing");
        }
    }
    std::vector<int> placed(declared.size(), -1);
    std::vector<BoneData> ordered;
    // Each pass places the bones whose parent is already placed. With hand (child of arm), arm
    // (child of root) and root declared in that order, the passes place root at 0, arm at 1, then
    // hand at 2; a list already parent first needs one pass.
    while (ordered.size() < declared.size()) {
        size_t before = ordered.size();
        for (size_t i = 0; i < declared.size(); ++i) {
            if (placed[i] >= 0 || (parentOf[i] >= 0 && placed[parentOf[i]] < 0)) continue;
            placed[i] = static_cast<int>(ordered.size());
            ordered.push_back(declared[i]);
            // Translates the parent from its declared index to its final one, which is below the
            // child's because the parent was placed earlier.
            ordered.back().parent = parentOf[i] < 0 ? -1 : placed[parentOf[i]];
        }
        // Missing parents were rejected above, so a pass that places nothing means the remaining
        // bones wait on a loop, and without this test the outer loop would not end. The bone named
        // is the first one unplaced, which may sit below the cycle instead of in it.
        if (ordered.size() == before) {
            size_t stuck =
                static_cast<size_t>(std::find(placed.begin(), placed.end(), -1) - placed.begin());
            throw Fault("bone '" + declared[stuck].name + "'", "its parents form a cycle");
        }
    }
    return ordered;
}

SkeletonBlendMode BlendValue(const std::string& name) {
    if (name == "normal") return SkeletonBlendMode::Normal;
    if (name == "additive") return SkeletonBlendMode::Additive;
    if (name == "multiply") return SkeletonBlendMode::Multiply;
    if (name == "screen") return SkeletonBlendMode::Screen;
    throw FieldError("blend", "is not normal, additive, multiply or screen");
}

void ReadSlots(const nlohmann::json& document, SkeletonData& data) {
    for (const auto& entry : DocumentList(document, "slots")) {
        SlotData slot;
        slot.name = NameOf(entry, "slot");
        try {
            std::string bone = DocumentField<std::string>(entry, "bone", "");
            slot.bone = data.FindBone(bone);
            if (slot.bone < 0) throw std::runtime_error("bone '" + bone + "' is missing");
            SetIf(slot.color, OptionalField(entry, "color", ColorValue));
            slot.attachment = DocumentField<std::string>(entry, "attachment", "");
            slot.blend = BlendValue(DocumentField<std::string>(entry, "blend", "normal"));
        } catch (const std::runtime_error& e) {
            throw Fault("slot '" + slot.name + "'", e.what());
        }
        if (data.FindSlot(slot.name) >= 0)
            throw Fault("slot '" + slot.name + "'", "is declared twice");
        data.slots.push_back(std::move(slot));
    }
}

std::vector<float> Numbers(const nlohmann::json& entry, std::string_view key) {
    std::vector<float> out;
    for (const auto& value : DocumentList(entry, key))
        out.push_back(NumberValue(value, key));
    return out;
}

// `name` is the attachment's key in its skin, and also the region looked up when no "region" is
// given. Errors leave it out, since ReadSkins adds attachment and slot.
SkeletonAttachment ReadAttachment(const nlohmann::json& entry, const std::string& name,
                                  const SpriteAtlas* atlas) {
    if (!entry.is_object()) throw std::runtime_error("is not a JSON object");
    SkeletonAttachment attachment;
    attachment.name = name;
    std::string kind = DocumentField<std::string>(entry, "type", "region");
    if (kind != "region" && kind != "mesh") throw FieldError("type", "is not region or mesh");
    std::string region = DocumentField<std::string>(entry, "region", name);
    // Without an atlas every attachment fails as a missing region. Past the next line `region` is
    // not null, which the default sizes need.
    attachment.region = atlas ? atlas->GetSprite(region) : nullptr;
    if (!attachment.region) throw std::runtime_error("region '" + region + "' is missing");
    attachment.x = DocumentField(entry, "x", 0.0f), attachment.y = DocumentField(entry, "y", 0.0f);
    attachment.rotation = DocumentField(entry, "rotation", 0.0f);
    attachment.scaleX = DocumentField(entry, "scaleX", 1.0f);
    attachment.scaleY = DocumentField(entry, "scaleY", 1.0f);
    attachment.width = DocumentField(entry, "width", attachment.region->rect().width);
    attachment.height = DocumentField(entry, "height", attachment.region->rect().height);
    // Has to follow the fields it computes from, size included. It runs for a mesh too, whose
    // shape comes from `vertices` instead.
    attachment.UpdateCorners();
    if (kind == "region") return attachment;
    attachment.kind = SkeletonAttachment::Kind::Mesh;
    attachment.vertices = Numbers(entry, "vertices");
    attachment.uvs = Numbers(entry, "uvs");
    size_t points = attachment.vertices.size() / 2;
    if (attachment.vertices.size() % 2 || attachment.uvs.size() != attachment.vertices.size()) {
        throw std::runtime_error("\"vertices\" and \"uvs\" need the same number of x, y pairs");
    }
    for (const auto& index : DocumentList(entry, "triangles")) {
        // Checked before the conversion to 16 bits, which would wrap silently. With no points the
        // upper bound is 0, as `points - 1` would be the largest size_t; the test after the loop
        // then rejects the mesh. That test also rejects meshes of more than 65535 points, the only
        // ones whose indices could be in range here and still wrap.
        CheckWholeNumber(index, "triangles", 0, points == 0 ? 0 : points - 1);
        attachment.triangles.push_back(index.get<uint16_t>());
    }
    if (points == 0 || points > 65535 || attachment.triangles.size() % 3) {
        throw std::runtime_error("a mesh needs points and whole triangles");
    }
    return attachment;
}

void ReadSkins(const nlohmann::json& document, SkeletonData& data) {
    for (const auto& entry : DocumentList(document, "skins")) {
        SkeletonSkin skin;
        skin.name = NameOf(entry, "skin");
        for (const auto& [slotName, attachments] : ObjectField(entry, "attachments").items()) {
            int slot = data.FindSlot(slotName);
            if (slot < 0)
                throw Fault("skin '" + skin.name + "'", "slot '" + slotName + "' is missing");
            if (!attachments.is_object())
                throw Fault("slot '" + slotName + "'", "is not an object");
            for (const auto& [name, value] : attachments.items()) {
                try {
                    // The key pairs slot index and name, so one name can mean different
                    // attachments in different slots.
                    skin.attachments.emplace(std::pair(slot, name),
                                             ReadAttachment(value, name, data.atlas.get()));
                } catch (const std::runtime_error& e) {
                    throw Fault("attachment '" + name + "' of slot '" + slotName + "'", e.what());
                }
            }
        }
        data.skins.push_back(std::move(skin));
    }
}

// `event` comes in by value as the defaults. A declaration starts from zeros, a key from its
// declaration: with a declared int of 3, a key giving just "float": 0.5 yields 3 and 0.5. Name and
// time are left to the caller.
SkeletonEvent ReadEvent(const nlohmann::json& entry, SkeletonEvent event) {
    event.intValue = DocumentField(entry, "int", event.intValue);
    event.floatValue = DocumentField(entry, "float", event.floatValue);
    event.stringValue = DocumentField(entry, "string", event.stringValue);
    return event;
}

// Keys as {"time": t, ...}, in ascending time.
template <class Read>
void ReadKeys(const nlohmann::json& keys, std::string_view where, std::vector<float>& times,
              Read read) {
    // An empty list is refused so that a timeline holds at least one key; ReadAnimation relies on
    // this when it takes `times.back()`.
    if (!keys.is_array() || keys.empty()) throw FieldError(where, "needs a list of keys");
    for (const auto& key : keys) {
        if (!key.is_object()) throw FieldError(where, "has a key that is not an object");
        float time = DocumentField(key, "time", 0.0f);
        // Equal times pass: 0, 0.5, 0.5 is accepted, 0.5 then 0.4 throws. A key without "time"
        // counts as 0, so it can only follow other keys at 0.
        if (time < 0 || (!times.empty() && time < times.back())) {
            throw FieldError(where, "has keys out of time order");
        }
        // Stored before `read` runs, because ReadEventKeys takes the current key's time from
        // `times.back()`.
        times.push_back(time);
        read(key);
    }
}

void ReadBoneTimelines(const nlohmann::json& bones, const SkeletonData& data,
                       SkeletonClip& animation) {
    // The loop looks for these four names instead of walking the fields, so a field with another
    // name is passed over silently, and a bone's timelines are stored in this order whatever the
    // document's.
    static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
        {"rotate", BoneTimeline::Kind::Rotate},
        {"translate", BoneTimeline::Kind::Translate},
        {"scale", BoneTimeline::Kind::Scale},
        {"shear", BoneTimeline::Kind::Shear}};
    for (const auto& [boneName, timelines] : bones.items()) {
        int bone = data.FindBone(boneName);
        if (bone < 0)
            throw std::runtime_error("timeline of bone '" + boneName + "': the bone is missing");
        if (!timelines.is_object()) throw Fault("bone '" + boneName + "'", "is not an object");
        for (const auto& [kindName, kindOf] : kinds) {
            // A plain copy: lambdas may not capture structured bindings before C++20's fix.
            const BoneTimeline::Kind kind = kindOf;
            auto keys = timelines.find(kindName);
            if (keys == timelines.end()) continue;
            BoneTimeline timeline{kind, bone, {}, {}, false};
            // An axis left out of a key takes the neutral value of its kind: 1 for a scale, 0 for
            // an offset or shear.
            float fallback = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
            ReadKeys(*keys, kindName, timeline.times, [&](const nlohmann::json& key) {
                // One stepped key makes the whole timeline stepped, since the flag is kept per
                // timeline and not per key.
                timeline.stepped = timeline.stepped || DocumentField(key, "stepped", false);
                if (kind == BoneTimeline::Kind::Rotate) {
                    timeline.values.push_back(DocumentField(key, "value", 0.0f));
                    return;
                }
                timeline.values.push_back(DocumentField(key, "x", fallback));
                timeline.values.push_back(DocumentField(key, "y", fallback));
            });
            animation.bones.push_back(std::move(timeline));
        }
    }
}

void ReadSlotTimelines(const nlohmann::json& slots, const SkeletonData& data,
                       SkeletonClip& animation) {
    for (const auto& [slotName, timelines] : slots.items()) {
        int slot = data.FindSlot(slotName);
        if (slot < 0)
            throw std::runtime_error("timeline of slot '" + slotName + "': the slot is missing");
        if (!timelines.is_object()) throw Fault("slot '" + slotName + "'", "is not an object");
        if (auto keys = timelines.find("attachment"); keys != timelines.end()) {
            SlotAttachmentTimeline timeline{slot, {}, {}};
            ReadKeys(*keys, "attachment", timeline.times, [&](const nlohmann::json& key) {
                // A missing or null "name" becomes the empty string, which stands for no
                // attachment. One name is pushed per key either way, which keeps `names` in step
                // with `times`.
                auto name = key.find("name");
                timeline.names.push_back(name == key.end() || name->is_null()
                                             ? ""
                                             : DocumentField<std::string>(key, "name", ""));
            });
            animation.attachments.push_back(std::move(timeline));
        }
        if (auto keys = timelines.find("color"); keys != timelines.end()) {
            SlotColorTimeline timeline{slot, {}, {}};
            ReadKeys(*keys, "color", timeline.times, [&](const nlohmann::json& key) {
                // A key without a colour means white, not the slot's own set-up colour.
                timeline.colors.push_back(
                    OptionalField(key, "color", ColorValue).value_or(Color::white()));
            });
            animation.colors.push_back(std::move(timeline));
        }
    }
}

void ReadDrawOrder(const nlohmann::json& keys, const SkeletonData& data, SkeletonClip& animation) {
    ReadKeys(keys, "drawOrder", animation.drawOrder.times, [&](const nlohmann::json& key) {
        std::vector<int> order;
        for (const auto& name : DocumentList(key, "order")) {
            int slot = name.is_string() ? data.FindSlot(name.get<std::string>()) : -1;
            if (slot < 0) throw FieldError("order", "names a missing slot");
            if (std::find(order.begin(), order.end(), slot) != order.end()) {
                throw FieldError("order", "names a slot twice");
            }
            order.push_back(slot);
        }
        // With repeats and unknown slots refused above, the right count proves a full permutation:
        // for three slots, 2, 0, 1 passes and 2, 0 does not.
        if (order.size() != data.slots.size()) throw FieldError("order", "must name every slot");
        animation.drawOrder.orders.push_back(std::move(order));
    });
}

void ReadEventKeys(const nlohmann::json& keys, const SkeletonData& data, SkeletonClip& animation) {
    std::vector<float> times;
    ReadKeys(keys, "events", times, [&](const nlohmann::json& key) {
        std::string name = DocumentField<std::string>(key, "name", "");
        auto declared = std::find_if(data.events.begin(), data.events.end(),
                                     [&](const SkeletonEvent& e) { return e.name == name; });
        if (declared == data.events.end())
            throw std::runtime_error("event '" + name + "' is not declared");
        SkeletonEvent event = ReadEvent(key, *declared);
        event.time = times.back();
        animation.events.push_back(std::move(event));
    });
}

std::shared_ptr<SkeletonClip> ReadAnimation(const std::string& name, const nlohmann::json& entry,
                                            const SkeletonData& data) {
    auto animation = std::make_shared<SkeletonClip>();
    animation->name = name;
    if (!entry.is_object()) throw std::runtime_error("is not an object");
    ReadBoneTimelines(ObjectField(entry, "bones"), data, *animation);
    ReadSlotTimelines(ObjectField(entry, "slots"), data, *animation);
    if (entry.contains("drawOrder")) ReadDrawOrder(entry["drawOrder"], data, *animation);
    if (entry.contains("events")) ReadEventKeys(entry["events"], data, *animation);
    // The latest key becomes the default length: with bones ending at 1.2 and an event at 1.5 it
    // is 1.5, with no keys at all 0. Times ascend, so the last of each list is enough. A
    // "duration" in the document wins even when shorter.
    float end = 0;
    for (const auto& t : animation->bones)
        end = std::max(end, t.times.back());
    for (const auto& t : animation->attachments)
        end = std::max(end, t.times.back());
    for (const auto& t : animation->colors)
        end = std::max(end, t.times.back());
    if (!animation->drawOrder.times.empty()) end = std::max(end, animation->drawOrder.times.back());
    if (!animation->events.empty()) end = std::max(end, animation->events.back().time);
    animation->duration = DocumentField(entry, "duration", end);
    return animation;
}

}  // namespace

// Turns the scaled rectangle about its centre, then moves it to x, y. With width 4, height 2,
// scale 1, rotation 90 and x = y = 0, the bottom-left (-2, -1) lands at (1, -2). The fields are
// plain members, so whoever changes one must call this again.
void SkeletonAttachment::UpdateCorners() {
    float hw = width * scaleX * 0.5f, hh = height * scaleY * 0.5f;
    float r = rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (size_t i = 0; i < 4; ++i) {
        corners[2 * i] = x + local[i][0] * cs - local[i][1] * sn;
        corners[2 * i + 1] = y + local[i][0] * sn + local[i][1] * cs;
    }
}

const AssetType& SkeletonData::StaticType() {
    static const AssetType type{"SkeletonData", "Skeleton.SkeletonData", &Asset::StaticType()};
    return type;
}

std::shared_ptr<SkeletonData> SkeletonData::FromDocument(const nlohmann::json& document,
                                                         AssetContext& context) {
    auto data = std::make_shared<SkeletonData>();
    data->atlas = context.ReferenceField<SpriteAtlas>(document, "atlas");
    data->bones = ReadBones(document);
    ReadSlots(document, *data);
    ReadSkins(document, *data);
    for (const auto& entry : DocumentList(document, "events")) {
        SkeletonEvent event;
        event.name = NameOf(entry, "event");
        data->events.push_back(ReadEvent(entry, event));
    }
    // nlohmann::json sorts object keys by default, so animations are stored by name, not in the
    // document's order.
    for (const auto& [name, entry] : ObjectField(document, "animations").items()) {
        try {
            data->animations.push_back(ReadAnimation(name, entry, *data));
        } catch (const std::runtime_error& e) {
            throw Fault("animation '" + name + "'", e.what());
        }
    }
    // Waits until the skins are read. One skin holding the attachment is enough, so a slot may
    // start with something that another skin lacks.
    for (const SlotData& slot : data->slots) {
        if (slot.attachment.empty()) continue;
        int index = data->FindSlot(slot.name);
        bool found =
            std::any_of(data->skins.begin(), data->skins.end(), [&](const SkeletonSkin& s) {
                return s.attachments.count(std::pair(index, slot.attachment)) > 0;
            });
        if (!found)
            throw Fault("slot '" + slot.name + "'",
                        "attachment '" + slot.attachment + "' is missing");
    }
    return data;
}

void SkeletonData::RegisterAssetKinds() {
    AssetDecoder::RegisterDocument(
        "SkeletonData", [](const nlohmann::json& document, AssetContext& context) -> AssetPtr {
            return FromDocument(document, context);
        });
    AssetDecoder::RegisterDocument(
        "SpineConfig", [](const nlohmann::json& document, AssetContext& context) -> AssetPtr {
            return SpineConfig::FromDocument(document, context, StaticType());
        });
}

int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// ReadSlots calls this on a half-filled list, where it sees just the slots read so far; the
// duplicate test rests on that.
int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns shared ownership, so a clip in use can outlive the skeleton data; null when no name
// matches.
std::shared_ptr<SkeletonClip> SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : animations) {
        if (animation->name == name) return animation;
    }
    return nullptr;
}

// The pointer leads into `skins` and dies with it or when the vector reallocates. Repeated skin
// names are not rejected on reading, so the first one wins; null when none matches.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : skins) {
        if (skin.name == name) return &skin;
    }
    return nullptr;
}

}  // namespace engine
