#pragma once

#include "QuadRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace render_test {

// An orthographic camera at z = -10 looking along +z, sized so that one world unit is one pixel
// of a `size` x `size` screen, with world (0, 0) at the screen's centre.
inline engine::Camera* PixelCamera(int size, engine::Color background = engine::Color::blue(),
                                   const char* name = "Main Camera") {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = static_cast<float>(size) / 2;
    camera->backgroundColor = background;
    return camera;
}

inline QuadRenderer* Quads(const char* name, engine::Vector3 at = {}) {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<QuadRenderer>();
}

}  // namespace render_test
