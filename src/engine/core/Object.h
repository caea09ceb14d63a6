#pragma once

#include <cstdint>
#include <string>

#include "engine/core/HideFlags.h"

namespace engine {

// Base of everything in the scene graph: an instance id, a name, hide flags and a slot that weak
// handles (Ref) resolve through. Objects are owned by the engine; code keeps Refs, not pointers,
// across frames.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among all objects of the run.
    int32_t GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    HideFlags hideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

    // Queues a game object (with its children) or a component for destruction at the end of the
    // frame; until then it still exists. Null and already queued objects are ignored.
    static void Destroy(Object* object);
    // Keeps a root game object (or the object of a component) through scene replacement.
    static void DontDestroyOnLoad(Object* object);

  protected:
    explicit Object(std::string name = {});

  private:
    template <class T>
    friend class Ref;
    friend class World;

    std::string name_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int32_t instanceId_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool destroyQueued_ = false;
};

}  // namespace engine
