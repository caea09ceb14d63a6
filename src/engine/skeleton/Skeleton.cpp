/*
 * Holds one skeleton's live pose over shared, read-only data: local bone poses, slot colours and
 * attachments, and the draw order. Callers reset or edit the local pose, then UpdateWorldTransform
 * turns it into world matrices, and ComputeWorldVertices carries attachment points through them.
 * World values are stale from any change to a local pose or the root placement until the next
 * UpdateWorldTransform. Attachments are raw pointers into the data, which the shared pointer keeps
 * alive, so they hold in a copied Skeleton too.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slots_(data_->slots.size()) {
    if (!data_->skins.empty()) skin_ = &data_->skins.front();
    SetToSetupPose();
    // Without this the bones would keep identity matrices until the first update.
    UpdateWorldTransform();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        bones_[i].pose = {setup.x,      setup.y,      setup.rotation, setup.scaleX,
                          setup.scaleY, setup.shearX, setup.shearY};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& setup = data_->slots[i];
        slots_[i].color = setup.color;
        slots_[i].attachment = setup.attachment.empty()
                                   ? nullptr
                                   : GetAttachment(static_cast<int>(i), setup.attachment);
        drawOrder_[i] = static_cast<int>(i);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonSkin* skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // The slots still point at the old skin's attachments, so they are looked up again; colours
    // and draw order go back to set-up with them.
    SetSlotsToSetupPose();
    return true;
}

const SkeletonAttachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    for (const SkeletonSkin* skin :
         {skin_, data_->skins.empty() ? nullptr : &data_->skins.front()}) {
        if (!skin) continue;
        auto found = skin->attachments.find(std::pair<int, std::string>(slot, std::string(name)));
        if (found != skin->attachments.end()) return &found->second;
    }
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
    int index = data_->FindSlot(slot);
    if (index < 0) return false;
    if (name.empty()) {
        slots_[index].attachment = nullptr;
        return true;
    }
    const SkeletonAttachment* attachment = GetAttachment(index, name);
    if (!attachment) return false;
    slots_[index].attachment = attachment;
    return true;
}

void Skeleton::UpdateWorldTransform() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        const BonePose& p = bone.pose;
        // Each axis has its own angle, so shear can open or close the right angle between them.
        // With rotation 90, scaleX 2 and no shear, the x axis becomes (0, 2): `la` 0, `lc` 2.
        float rx = (p.rotation + p.shearX) * Mathf::Deg2Rad;
        float ry = (p.rotation + 90.0f + p.shearY) * Mathf::Deg2Rad;
        float la = std::cos(rx) * p.scaleX, lb = std::cos(ry) * p.scaleY;
        float lc = std::sin(rx) * p.scaleX, ld = std::sin(ry) * p.scaleY;
        int parent = data_->bones[i].parent;
        if (parent < 0) {
            // The root scale acts after the bone's own rotation, so a scaleX of -1 mirrors the
            // whole skeleton about `x`.
            bone.a = la * scaleX, bone.b = lb * scaleX;
            bone.c = lc * scaleY, bone.d = ld * scaleY;
            bone.worldX = p.x * scaleX + x;
            bone.worldY = p.y * scaleY + y;
            continue;
        }
        // The parent's matrix must already be updated in this pass, so a parent's index has to be
        // lower than its child's.
        const Bone& up = bones_[parent];
        bone.a = up.a * la + up.b * lc, bone.b = up.a * lb + up.b * ld;
        bone.c = up.c * la + up.d * lc, bone.d = up.c * lb + up.d * ld;
        bone.worldX = up.a * p.x + up.b * p.y + up.worldX;
        bone.worldY = up.c * p.x + up.d * p.y + up.worldY;
    }
}

void Skeleton::ComputeWorldVertices(int slot, std::vector<Vector2>& out) const {
    out.clear();
    const SkeletonAttachment* attachment = slots_[slot].attachment;
    if (!attachment) return;
    const bool region = attachment->kind == SkeletonAttachment::Kind::Region;
    const float* local = region ? attachment->corners.data() : attachment->vertices.data();
    size_t count = region ? attachment->corners.size() : attachment->vertices.size();
    const Bone& bone = bones_[data_->slots[slot].bone];
    out.resize(count / 2);
    // Points are packed x, y: eight floats give four points, and an odd float left over is
    // ignored.
    for (size_t i = 0; i + 1 < count; i += 2) {
        float lx = local[i], ly = local[i + 1];
        out[i / 2] = Vector2(bone.a * lx + bone.b * ly + bone.worldX,
                             bone.c * lx + bone.d * ly + bone.worldY);
    }
}

}  // namespace engine
