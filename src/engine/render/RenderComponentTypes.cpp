#include "engine/render/RenderComponentTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

template <class T>
std::optional<T> Field(const nlohmann::json& fields, std::string_view key) {
    if (!fields.contains(key)) return std::nullopt;
    return DocumentField<T>(fields, key, {});
}

// Four numbers, as [r, g, b, a] or [x, y, width, height].
std::optional<std::array<float, 4>> Four(const nlohmann::json& fields, std::string_view key,
                                         const char* shape) {
    auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    auto fails = [&] { return std::runtime_error("\"" + std::string(key) + "\" is not " + shape); };
    if (!it->is_array() || it->size() != 4) throw fails();
    std::array<float, 4> values{};
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) throw fails();
        values[i] = (*it)[i].get<float>();
    }
    return values;
}

std::optional<CameraClearFlags> ClearFlags(const nlohmann::json& fields) {
    std::optional<int> value = Field<int>(fields, "clearFlags");
    if (!value) return std::nullopt;
    if (*value < static_cast<int>(CameraClearFlags::Skybox) ||
        *value > static_cast<int>(CameraClearFlags::Nothing)) {
        throw std::runtime_error("\"clearFlags\" is not one of 1 to 4");
    }
    return static_cast<CameraClearFlags>(*value);
}

std::optional<uint32_t> CullingMask(const nlohmann::json& fields) {
    std::optional<int64_t> value = Field<int64_t>(fields, "cullingMask");
    // Masks are often written as signed 32-bit numbers: -1 is every layer.
    if (value && (*value < int64_t{INT32_MIN} || *value > int64_t{UINT32_MAX}))
        throw std::runtime_error("\"cullingMask\" is not a 32-bit mask");
    return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

template <class T>
void SetIf(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

// Every field is read and checked before the camera is added, so a bad one adds no camera; an
// absent one keeps the camera's default.
void MakeCamera(GameObject& object, const nlohmann::json& fields) {
    auto orthographic = Field<bool>(fields, "orthographic");
    auto orthographicSize = Field<float>(fields, "orthographicSize");
    auto fieldOfView = Field<float>(fields, "fieldOfView");
    auto nearClipPlane = Field<float>(fields, "nearClipPlane");
    auto farClipPlane = Field<float>(fields, "farClipPlane");
    auto clearFlags = ClearFlags(fields);
    auto colour = Four(fields, "backgroundColor", "[r, g, b, a]");
    auto depth = Field<float>(fields, "depth");
    auto cullingMask = CullingMask(fields);
    auto rect = Four(fields, "rect", "[x, y, width, height]");

    Camera* camera = object.AddComponent<Camera>();
    SetIf(camera->orthographic, orthographic);
    SetIf(camera->orthographicSize, orthographicSize);
    SetIf(camera->fieldOfView, fieldOfView);
    SetIf(camera->nearClipPlane, nearClipPlane);
    SetIf(camera->farClipPlane, farClipPlane);
    SetIf(camera->clearFlags, clearFlags);
    if (colour) camera->backgroundColor = {(*colour)[0], (*colour)[1], (*colour)[2], (*colour)[3]};
    SetIf(camera->depth, depth);
    SetIf(camera->cullingMask, cullingMask);
    if (rect) camera->rect = {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
}

}  // namespace

void RegisterRenderComponentTypes() {
    ComponentRegistry::Register("Camera", &MakeCamera);
}

}  // namespace engine
