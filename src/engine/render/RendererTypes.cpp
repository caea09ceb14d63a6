/*
 * Builds sprite and line renderers from the JSON fields of a document. RegisterRendererTypes gives
 * ComponentRegistry a maker for each type name, along with the asset references that type takes. A
 * maker reads its fields into optionals, adds the component, sets what was present, and ends with
 * RendererFields::Apply for the fields both types share.
 */
#include "engine/render/RendererTypes.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/Sprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Every field is read before the component is added, so one of the wrong type leaves no
// half-set component behind; an absent field keeps the component's own value.

// Calls `setter` on `component` when the field was there.
template <class T, class C, class Setter>
void Set(const std::optional<T>& value, C& component, Setter setter) {
    if (value) (component.*setter)(*value);
}

// The fields every renderer has.
struct RendererFields {
    std::optional<bool> enabled;
    std::optional<std::string> sortingLayerName;
    std::optional<int> sortingOrder;

    // The braces fill the members by position, so the order here has to match the order they are
    // declared in.
    static RendererFields Read(const nlohmann::json& fields) {
        return {OptionalField<bool>(fields, "enabled"),
                OptionalField<std::string>(fields, "sortingLayerName"),
                OptionalField<int>(fields, "sortingOrder")};
    }
    void Apply(Renderer& renderer, const ComponentRegistry::References& references) const {
        // Without a material reference the renderer's material list is left untouched, rather than
        // given a null entry.
        if (auto material = references.Get<Material>("material"))
            renderer.SetSharedMaterial(std::move(material));
        if (sortingLayerName) renderer.SetSortingLayerName(*sortingLayerName);
        Set(sortingOrder, renderer, &Renderer::SetSortingOrder);
        // Comes last, so the material and sorting are already in place when the renderer is
        // switched on or off.
        Set(enabled, renderer, &Renderer::SetEnabled);
    }
};

std::optional<SpriteDrawMode> DrawModeField(const nlohmann::json& fields) {
    std::optional<int> mode = OptionalField<int>(fields, "drawMode");
    // Checked before the cast, so a 2 throws instead of becoming a mode that has no name. An
    // absent field passes and comes back as nullopt.
    if (mode && *mode != 0 && *mode != 1)
        throw FieldError("drawMode", "is not 0 (Simple) or 1 (Sliced)");
    if (!mode) return std::nullopt;
    return static_cast<SpriteDrawMode>(*mode);
}

void MakeSpriteRenderer(GameObject& object, const nlohmann::json& fields,
                        const ComponentRegistry::References& references) {
    RendererFields base = RendererFields::Read(fields);
    std::optional<Color> color = OptionalField(fields, "color", ColorValue);
    std::optional<bool> flipX = OptionalField<bool>(fields, "flipX");
    std::optional<bool> flipY = OptionalField<bool>(fields, "flipY");
    std::optional<SpriteDrawMode> drawMode = DrawModeField(fields);
    std::optional<Vector2> size = OptionalField(fields, "size", Vector2Value);

    auto* renderer = object.AddComponent<SpriteRenderer>();
    // The mode before the sprite, so a Simple renderer's size follows its sprite.
    Set(drawMode, *renderer, &SpriteRenderer::SetDrawMode);
    // Set without a null test, unlike the material in Apply: with no sprite reference, SetSprite
    // gets whatever Get returns for it.
    renderer->SetSprite(references.Get<Sprite>("sprite"));
    // Comes after the sprite, because setting the sprite can change the size and would undo one
    // given in the document.
    Set(size, *renderer, &SpriteRenderer::SetSize);
    Set(color, *renderer, &SpriteRenderer::SetColor);
    Set(flipX, *renderer, &SpriteRenderer::SetFlipX);
    Set(flipY, *renderer, &SpriteRenderer::SetFlipY);
    base.Apply(*renderer, references);
}

void MakeLineRenderer(GameObject& object, const nlohmann::json& fields,
                      const ComponentRegistry::References& references) {
    RendererFields base = RendererFields::Read(fields);
    std::optional<std::vector<Vector3>> positions =
        OptionalField(fields, "positions", Vector3ListValue);
    std::optional<bool> useWorldSpace = OptionalField<bool>(fields, "useWorldSpace");
    std::optional<float> startWidth = OptionalField<float>(fields, "startWidth");
    std::optional<float> endWidth = OptionalField<float>(fields, "endWidth");
    std::optional<float> widthMultiplier = OptionalField<float>(fields, "widthMultiplier");
    std::optional<Color> startColor = OptionalField(fields, "startColor", ColorValue);
    std::optional<Color> endColor = OptionalField(fields, "endColor", ColorValue);

    auto* line = object.AddComponent<LineRenderer>();
    if (positions) {
        // The count is set from the list first, so three positions make a line of three points. An
        // empty list sets the count to 0, while an absent field leaves the component's own points.
        line->SetPositionCount(static_cast<int>(positions->size()));
        line->SetPositions(*positions);
    }
    // These are public members of the line, so they are written directly; Set is for values that
    // go through a setter.
    SetIf(line->useWorldSpace, useWorldSpace);
    SetIf(line->startWidth, startWidth);
    SetIf(line->endWidth, endWidth);
    SetIf(line->widthMultiplier, widthMultiplier);
    SetIf(line->startColor, startColor);
    SetIf(line->endColor, endColor);
    base.Apply(*line, references);
}

}  // namespace

void RegisterRendererTypes() {
    // The names given here are the ones the makers pass to References::Get, so a rename has to be
    // made in both places.
    const ComponentRegistry::ReferenceField material{"material", &Material::StaticType()};
    ComponentRegistry::Register("SpriteRenderer", {{"sprite", &Sprite::StaticType()}, material},
                                &MakeSpriteRenderer);
    ComponentRegistry::Register("LineRenderer", {material}, &MakeLineRenderer);
}

}  // namespace engine
