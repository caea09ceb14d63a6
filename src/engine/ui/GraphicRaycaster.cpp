/*
 * Finds the graphics of one canvas that lie under the pointer and appends them to the caller's hit
 * list, frontmost first. Raycast works in two passes: the first gathers candidates by screen tests
 * and filters, then, once they are sorted by depth, the second drops those turned away or out of
 * the camera's range and fills in the results. For an overlay canvas the event camera is null, and
 * the viewport and distance tests are skipped.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Null counts as not overlay, so sortOrderPriority can use the canvas after this test without a
// null check of its own.
bool IsOverlay(const Canvas* canvas) {
    return canvas && canvas->effectiveRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
}

// Overlay canvases draw after every camera, so they sit above every camera's hits.
constexpr int kOverlayRenderOrder = 1;

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (!c || IsOverlay(c)) return nullptr;
    if (Camera* camera = c->eventCamera()) return camera;
    return Camera::main();
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    return IsOverlay(c) ? c->sortingOrder() : kNoPriority;
}

int GraphicRaycaster::renderOrderPriority() const {
    return IsOverlay(canvas()) ? kOverlayRenderOrder : kNoPriority;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& hits) {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    Camera* camera = eventCamera();
    Vector2 point = eventData.position;
    if (camera && !camera->pixelRect().Contains(point)) return;

    // A member so its storage is reused between calls; the pointers in it are meant for this call
    // only.
    candidates_.clear();
    for (Graphic* graphic : Graphic::GraphicsOf(*own)) {
        // The canvas may also draw graphics that belong to a nested canvas; those are left to that
        // canvas's own raycaster, so none is reported twice.
        if (graphic->canvas() != own || !graphic->raycastTarget() || graphic->depth() < 0) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*graphic->rectTransform(), point,
                                                                camera))
            continue;
        if (graphic->Raycast(point, camera)) candidates_.push_back(graphic);
    }
    // A higher depth is drawn later and so lies on top.
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });

    // A nested canvas may be drawn by another one, and the sorting values must be those of the
    // canvas that draws.
    Canvas* drawing = Canvas::DrawingCanvasOf(*own->transform());
    int sortingLayer = SortingLayer::GetLayerValueFromID(drawing->sortingLayerID());
    Ray ray = RectTransformUtility::ScreenPointToRay(camera, point);
    Vector3 forward = camera ? camera->transform()->forward() : Vector3::forward();
    for (Graphic* graphic : candidates_) {
        const Transform* t = graphic->transform();
        // A graphic facing the viewer has its forward along the camera's: turned half round the
        // product is -1, edge-on it is 0, and both are skipped.
        if (ignoreReversedGraphics_ && Vector3::Dot(forward, t->forward()) <= 0) continue;
        // Along the ray to the graphic's plane; behind the camera is no hit.
        float along = 0;
        float distance = 0;
        if (camera) {
            // Distance is measured from the camera, not from the ray's start. With a graphic 10
            // ahead and a ray starting 0.3 ahead, both straight on, along is 9.7 and distance 9.7
            // + 0.3 = 10. A ray parallel to the plane gives facing 0, and along stays 0 to avoid
            // the division.
            float facing = Vector3::Dot(t->forward(), ray.direction);
            along =
                facing == 0 ? 0 : Vector3::Dot(t->forward(), t->position() - ray.origin) / facing;
            distance =
                along + Vector3::Dot(ray.origin - camera->transform()->position(), ray.direction);
            if (along < 0 || distance > camera->farClipPlane) continue;
        }
        RaycastResult hit;
        hit.gameObject = graphic->gameObject();
        hit.module = this;
        hit.distance = distance;
        // Counts hits already in the list, including those added before this call, so each new hit
        // gets a higher index.
        hit.index = static_cast<int>(hits.size());
        hit.depth = graphic->depth();
        hit.sortingLayer = sortingLayer;
        hit.sortingOrder = drawing->sortingOrder();
        hit.worldPosition = ray.GetPoint(along);
        hit.screenPosition = point;
        hits.push_back(hit);
    }
}

}  // namespace engine
