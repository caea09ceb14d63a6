/*
 * Draws a texture as a single quad whose corners take their texture coordinates from the uv
 * rectangle; a new uv rectangle dirties only the vertices, a new texture the material as well.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/asset/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform* rect = rectTransform();
    // Bringing the anchors together removes the stretch with the parent, so the size delta becomes
    // the size itself. A texture 256 wide with a uv width of 0.5 gives 128.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({std::round(static_cast<float>(texture_->width()) * uvRect_.width),
                        std::round(static_cast<float>(texture_->height()) * uvRect_.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& toFill) {
    toFill.Clear();
    Rect r = GetPixelAdjustedRect();
    Color32 c = Color32::From(color());
    const Rect& uv = uvRect_;
    toFill.AddVert(Vector3(r.xMin(), r.yMin()), c, {uv.xMin(), uv.yMin()});
    toFill.AddVert(Vector3(r.xMin(), r.yMax()), c, {uv.xMin(), uv.yMax()});
    toFill.AddVert(Vector3(r.xMax(), r.yMax()), c, {uv.xMax(), uv.yMax()});
    toFill.AddVert(Vector3(r.xMax(), r.yMin()), c, {uv.xMax(), uv.yMin()});
    // The corners run bottom-left, top-left, top-right, bottom-right; both triangles share the
    // diagonal from 0 to 2 and wind the same way.
    toFill.AddTriangle(0, 1, 2);
    toFill.AddTriangle(2, 3, 0);
}

}  // namespace engine
