#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

class Component;
class GameObject;

// The engine's scene graph bookkeeping: owns every game object and the scenes, keeps the per-frame
// component lists in creation order, and carries out starts, updates and deferred destroys.
// Reached through Engine; game code uses GameObject, Object and SceneManager instead.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateGameObject(std::string name);
    // Registers a component that GameObject has just attached, before its Awake.
    void Register(Component* component, bool receivesUpdate, bool receivesLateUpdate);
    void QueueStart(Component* component);
    // Tells the per-frame lists whether the component may update, after its Start or an
    // enable/disable; the lists keep that bit beside the pointer so a frame reads no component
    // that will not run.
    void SyncReady(Component* component);
    void QueueDestroy(Object* object);
    void KeepOnLoad(GameObject* root);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Carries out queued destroys (and the destroys they queue), then pending scene loads.
    void RunDeferredDestroys();
    // Destroys every object now, with OnDisable and OnDestroy, roots in creation order. Every
    // OnDestroy runs before any object is freed, so a handler can still use the objects
    // destroyed before it and what they own.
    void DestroyAll();

    // Calls fn for every component that is not being destroyed, objects in creation order.
    void ForEachComponent(const std::function<void(Component&)>& fn);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    Scene& activeScene() { return *activeScene_; }
    Scene& keptScene() { return *keptScene_; }
    AsyncOperationPtr QueueSceneLoad(std::string name, std::function<void(Scene&)> build);

  private:
    struct Updater {
        Component* component;
        bool ready;
    };
    struct SceneLoad {
        std::string name;
        std::function<void(Scene&)> build;
        AsyncOperationPtr operation;
    };

    template <class Call>
    void RunFrameCalls(const std::vector<Updater>& list, const char* name, Call call);
    void DestroyNow(Object* object);
    void DestroyObjectNow(GameObject* root);
    // Marks the tree as destroying and runs its OnDisable and OnDestroy, children first; the
    // objects stay until FreeTree.
    void RunDestroyHandlers(GameObject* root);
    void FreeTree(GameObject* root);
    // Destroys the roots that `roots()` lists, asking again while handlers add new ones. All
    // their handlers run before any of them is freed.
    template <class Roots>
    void DestroyRootsNow(Roots roots);
    void DestroyComponentNow(Component* component);
    void RunOnDestroy(Component* component);
    void Unregister(Component* component);
    void ReplaceActiveScene(SceneLoad& load);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Updater> updaters_;
    std::vector<Updater> lateUpdaters_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<SceneLoad> sceneLoads_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    bool dirty_ = false;
};

}  // namespace engine
