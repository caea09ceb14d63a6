#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A set of root game objects that is loaded and replaced as a whole. Scenes are owned by the
// engine; SceneManager hands them out.
class Scene {
  public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Unique per scene made during the run.
    int handle() const { return handle_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // The root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class Transform;
    friend class World;

    std::string name_;
    int handle_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
