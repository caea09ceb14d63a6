/*
 * Connects cameras, renderers and particle systems to the component registries, so that documents
 * can create them and objects can be copied. Register installs the copiers first, then the
 * factories that build components from JSON fields, then the lookups that tie a type name to its
 * class. MakeCamera is the factory defined here; the other types get theirs through
 * RegisterRendererTypes and ParticleSystemFormat. The copy functions carry settings over one by
 * one, so a new setting on a camera, sprite or line renderer has to be added to its copier too.
 */
#include "engine/render/RenderComponentTypes.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/ComponentCopier.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemFormat.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RendererTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// An absent field gives nullopt, which leaves the camera's default in place. The range check must
// come before the cast, since any int would otherwise become an enum value that no case handles.
std::optional<CameraClearFlags> ClearFlags(const nlohmann::json& fields) {
    std::optional<int> value = OptionalField<int>(fields, "clearFlags");
    if (!value) return std::nullopt;
    if (*value < static_cast<int>(CameraClearFlags::Skybox) ||
        *value > static_cast<int>(CameraClearFlags::Nothing)) {
        throw FieldError("clearFlags", "is not one of 1 to 4");
    }
    return static_cast<CameraClearFlags>(*value);
}

std::optional<uint32_t> CullingMask(const nlohmann::json& fields) {
    // Read as 64 bits so that both the signed and the unsigned spelling of a mask fit before the
    // range is checked.
    std::optional<int64_t> value = OptionalField<int64_t>(fields, "cullingMask");
    // Masks are often written as signed 32-bit numbers: -1 is every layer.
    if (value && (*value < int64_t{INT32_MIN} || *value > int64_t{UINT32_MAX}))
        throw FieldError("cullingMask", "is not a 32-bit mask");
    // The conversion wraps modulo 2^32, which keeps the bits of a negative mask: -1 becomes
    // 4294967295 and -2 becomes 4294967294, every layer but layer 0.
    return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

// Every field is read and checked before the camera is added, so a bad one adds no camera; an
// absent one keeps the camera's default.
void MakeCamera(GameObject& object, const nlohmann::json& fields) {
    auto orthographic = OptionalField<bool>(fields, "orthographic");
    auto orthographicSize = OptionalField<float>(fields, "orthographicSize");
    auto fieldOfView = OptionalField<float>(fields, "fieldOfView");
    auto nearClipPlane = OptionalField<float>(fields, "nearClipPlane");
    auto farClipPlane = OptionalField<float>(fields, "farClipPlane");
    auto clearFlags = ClearFlags(fields);
    auto colour = OptionalField(fields, "backgroundColor", ColorValue);
    auto depth = OptionalField<float>(fields, "depth");
    auto cullingMask = CullingMask(fields);
    auto rect = OptionalField(fields, "rect", RectValue);

    // Nothing that can reject a field may move below this line, or a bad document would leave a
    // half-configured camera on the object.
    Camera* camera = object.AddComponent<Camera>();
    SetIf(camera->orthographic, orthographic);
    SetIf(camera->orthographicSize, orthographicSize);
    SetIf(camera->fieldOfView, fieldOfView);
    SetIf(camera->nearClipPlane, nearClipPlane);
    SetIf(camera->farClipPlane, farClipPlane);
    SetIf(camera->clearFlags, clearFlags);
    SetIf(camera->backgroundColor, colour);
    SetIf(camera->depth, depth);
    SetIf(camera->cullingMask, cullingMask);
    SetIf(camera->rect, rect);
}

// The part that sprite and line renderers have in common; each of their copiers calls it before
// copying its own settings.
void CopyRenderer(const Renderer& from, Renderer& to) {
    to.SetSortingLayerID(from.sortingLayerID());
    to.SetSortingOrder(from.sortingOrder());
    to.SetSharedMaterials(from.sharedMaterials());
}

// The CopyMap goes unused here and in the other two copiers: their values are carried over as they
// stand, with no reference to remap to a copied object.
void CopyCamera(const Camera& from, Camera& to, const CopyMap&) {
    to.orthographic = from.orthographic;
    to.orthographicSize = from.orthographicSize;
    to.fieldOfView = from.fieldOfView;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.clearFlags = from.clearFlags;
    to.backgroundColor = from.backgroundColor;
    to.depth = from.depth;
    to.cullingMask = from.cullingMask;
    to.rect = from.rect;
}

void CopySpriteRenderer(const SpriteRenderer& from, SpriteRenderer& to, const CopyMap&) {
    CopyRenderer(from, to);
    to.SetSprite(from.sprite());
    to.SetColor(from.color());
    to.SetFlipX(from.flipX());
    to.SetFlipY(from.flipY());
    to.SetDrawMode(from.drawMode());
    to.SetSize(from.size());
}

void CopyLineRenderer(const LineRenderer& from, LineRenderer& to, const CopyMap&) {
    CopyRenderer(from, to);
    // The count goes first, so the target already has as many points as the source when the
    // positions are written.
    to.SetPositionCount(from.positionCount());
    to.SetPositions(from.GetPositions());
    to.useWorldSpace = from.useWorldSpace;
    to.startWidth = from.startWidth;
    to.endWidth = from.endWidth;
    to.widthMultiplier = from.widthMultiplier;
    to.startColor = from.startColor;
    to.endColor = from.endColor;
}

// Particle systems keep their modules and running state; they are not copied.
void RegisterRenderCopiers() {
    ComponentCopier::Register<Camera>(&CopyCamera);
    ComponentCopier::Register<SpriteRenderer>(&CopySpriteRenderer);
    ComponentCopier::Register<LineRenderer>(&CopyLineRenderer);
}

}  // namespace

void RenderComponentTypes::Register() {
    RegisterRenderCopiers();
    ComponentRegistry::Register("Camera", &MakeCamera);
    RegisterRendererTypes();
    ParticleSystemFormat::Register();
    // Lookups cover the particle types as well, although those have no copier.
    ComponentRegistry::RegisterLookup<Camera>("Camera");
    ComponentRegistry::RegisterLookup<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::RegisterLookup<LineRenderer>("LineRenderer");
    ComponentRegistry::RegisterLookup<ParticleSystem>("ParticleSystem");
    ComponentRegistry::RegisterLookup<ParticleSystemRenderer>("ParticleSystemRenderer");
}

}  // namespace engine
