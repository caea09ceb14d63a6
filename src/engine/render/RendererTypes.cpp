#include "engine/render/RendererTypes.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/asset/AssetContext.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Sprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Every field is read before the component is added, so one of the wrong type leaves no
// half-set component behind; an absent field keeps the component's own value.

template <class T>
std::optional<T> Field(const nlohmann::json& fields, std::string_view key) {
    if (!fields.contains(key)) return std::nullopt;
    return DocumentField<T>(fields, key, T{});
}

std::runtime_error WrongShape(std::string_view key, std::string_view shape) {
    return std::runtime_error("\"" + std::string(key) + "\" is not " + std::string(shape));
}

// The numbers of an array of `sizes` elements (one of them), or nothing when `value` is not
// such an array.
std::optional<std::vector<float>> Numbers(const nlohmann::json& value,
                                          std::initializer_list<size_t> sizes) {
    if (!value.is_array() || std::find(sizes.begin(), sizes.end(), value.size()) == sizes.end())
        return std::nullopt;
    std::vector<float> numbers;
    for (const auto& n : value) {
        if (!n.is_number()) return std::nullopt;
        numbers.push_back(n.get<float>());
    }
    return numbers;
}

// [r, g, b] or [r, g, b, a], channels 0..1.
std::optional<Color> ColorField(const nlohmann::json& fields, std::string_view key) {
    auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    auto n = Numbers(*it, {3, 4});
    if (!n) throw WrongShape(key, "[r, g, b] or [r, g, b, a]");
    return Color((*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f);
}

std::optional<Vector2> Vector2Field(const nlohmann::json& fields, std::string_view key) {
    auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    auto n = Numbers(*it, {2});
    if (!n) throw WrongShape(key, "[x, y]");
    return Vector2((*n)[0], (*n)[1]);
}

std::optional<std::vector<Vector3>> PointsField(const nlohmann::json& fields,
                                                std::string_view key) {
    auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    if (!it->is_array()) throw WrongShape(key, "an array of [x, y, z]");
    std::vector<Vector3> points;
    for (const auto& point : *it) {
        auto n = Numbers(point, {3});
        if (!n) throw WrongShape(key, "an array of [x, y, z]");
        points.emplace_back((*n)[0], (*n)[1], (*n)[2]);
    }
    return points;
}

template <class T>
void Set(const std::optional<T>& value, T& target) {
    if (value) target = *value;
}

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

    static RendererFields Read(const nlohmann::json& fields) {
        return {Field<bool>(fields, "enabled"), Field<std::string>(fields, "sortingLayerName"),
                Field<int>(fields, "sortingOrder")};
    }
    void Apply(Renderer& renderer, const ComponentRegistry::References& references) const {
        if (auto material = references.Get<Material>("material"))
            renderer.SetSharedMaterial(std::move(material));
        if (sortingLayerName) renderer.SetSortingLayerName(*sortingLayerName);
        Set(sortingOrder, renderer, &Renderer::SetSortingOrder);
        Set(enabled, renderer, &Renderer::SetEnabled);
    }
};

std::optional<SpriteDrawMode> DrawModeField(const nlohmann::json& fields) {
    std::optional<int> mode = Field<int>(fields, "drawMode");
    if (mode && *mode != 0 && *mode != 1) throw WrongShape("drawMode", "0 (Simple) or 1 (Sliced)");
    if (!mode) return std::nullopt;
    return static_cast<SpriteDrawMode>(*mode);
}

void MakeSpriteRenderer(GameObject& object, const nlohmann::json& fields,
                        const ComponentRegistry::References& references) {
    RendererFields base = RendererFields::Read(fields);
    std::optional<Color> color = ColorField(fields, "color");
    std::optional<bool> flipX = Field<bool>(fields, "flipX");
    std::optional<bool> flipY = Field<bool>(fields, "flipY");
    std::optional<SpriteDrawMode> drawMode = DrawModeField(fields);
    std::optional<Vector2> size = Vector2Field(fields, "size");

    auto* renderer = object.AddComponent<SpriteRenderer>();
    // The mode before the sprite, so a Simple renderer's size follows its sprite.
    Set(drawMode, *renderer, &SpriteRenderer::SetDrawMode);
    renderer->SetSprite(references.Get<Sprite>("sprite"));
    Set(size, *renderer, &SpriteRenderer::SetSize);
    Set(color, *renderer, &SpriteRenderer::SetColor);
    Set(flipX, *renderer, &SpriteRenderer::SetFlipX);
    Set(flipY, *renderer, &SpriteRenderer::SetFlipY);
    base.Apply(*renderer, references);
}

void MakeLineRenderer(GameObject& object, const nlohmann::json& fields,
                      const ComponentRegistry::References& references) {
    RendererFields base = RendererFields::Read(fields);
    std::optional<std::vector<Vector3>> positions = PointsField(fields, "positions");
    std::optional<bool> useWorldSpace = Field<bool>(fields, "useWorldSpace");
    std::optional<float> startWidth = Field<float>(fields, "startWidth");
    std::optional<float> endWidth = Field<float>(fields, "endWidth");
    std::optional<float> widthMultiplier = Field<float>(fields, "widthMultiplier");
    std::optional<Color> startColor = ColorField(fields, "startColor");
    std::optional<Color> endColor = ColorField(fields, "endColor");

    auto* line = object.AddComponent<LineRenderer>();
    if (positions) {
        line->SetPositionCount(static_cast<int>(positions->size()));
        line->SetPositions(*positions);
    }
    Set(useWorldSpace, line->useWorldSpace);
    Set(startWidth, line->startWidth);
    Set(endWidth, line->endWidth);
    Set(widthMultiplier, line->widthMultiplier);
    Set(startColor, line->startColor);
    Set(endColor, line->endColor);
    base.Apply(*line, references);
}

}  // namespace

void RegisterRendererTypes() {
    const ComponentRegistry::ReferenceField material{"material", &Material::StaticType()};
    ComponentRegistry::Register("SpriteRenderer", {{"sprite", &Sprite::StaticType()}, material},
                                &MakeSpriteRenderer);
    ComponentRegistry::Register("LineRenderer", {material}, &MakeLineRenderer);
}

}  // namespace engine
