/*
 * Ties an object's handle slot to its lifetime, from constructor to destructor, and passes destroy
 * and keep requests on to the world.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
int32_t nextInstanceId = 1;
}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(nextInstanceId++) {
    ObjectTable::Register(this, slot_, generation_);
}

Object::~Object() {
    ObjectTable::Release(slot_);
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyQueued_) return;
    // Refused because a game object uses its transform_ without a null check.
    if (dynamic_cast<Transform*>(object)) {
        Log::Error(
            "Destroying the Transform of '{0}' is not allowed; destroy its game object instead",
            object->name());
        return;
    }
    // Set before queueing, so a repeated Destroy returns early and the object is queued once.
    object->destroyQueued_ = true;
    Engine::Current().world().QueueDestroy(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* target = dynamic_cast<GameObject*>(object);
    // A component stands for its game object; for null both casts give nullptr and nothing
    // happens.
    if (Component* c = dynamic_cast<Component*>(object)) target = c->gameObject();
    if (target) Engine::Current().world().KeepOnLoad(target);
}

}  // namespace engine
