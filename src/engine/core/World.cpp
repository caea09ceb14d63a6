/*
 * Owns the game objects and drives their lifecycle from creation through Start and the per-frame
 * calls to destruction. Objects and updating components store their own index into the world's
 * lists. Destruction runs the handlers first, then empties slots and sets dirty_, so the stored
 * indexes stay right until Compact closes the gaps and renumbers. Destroys and scene loads are
 * queued and carried out together in RunDeferredDestroys.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Children before parents, siblings in order.
void CollectChildrenFirst(GameObject* o, std::vector<GameObject*>& out) {
    Transform* t = o->transform();
    for (int i = 0; i < t->childCount(); ++i)
        CollectChildrenFirst(t->GetChild(i)->gameObject(), out);
    out.push_back(o);
}

// Drops the entries that are gone and tells each survivor its new index.
template <class T, class Live, class Index>
void CompactList(std::vector<T>& list, Live live, Index index) {
    // Survivors keep their relative order, so creation order is preserved: from A, empty, C, the
    // entry C moves from index 2 to 1.
    std::erase_if(list, [&](const T& entry) { return !live(entry); });
    for (size_t i = 0; i < list.size(); ++i)
        index(list[i]) = static_cast<int32_t>(i);
}

}  // namespace

World::World()
    : activeScene_(std::make_unique<Scene>("Untitled")),
      keptScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

World::~World() = default;

GameObject* World::CreateGameObject(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    // Taken before the push_back below, so it equals the slot the object is about to get.
    raw->worldIndex_ = static_cast<int32_t>(objects_.size());
    raw->scene_ = activeScene_.get();
    activeScene_->roots_.push_back(raw->transform());
    objects_.push_back(std::move(object));
    return raw;
}

void World::Register(Component* component, bool receivesUpdate, bool receivesLateUpdate) {
    if (receivesUpdate) {
        component->updateIndex_ = static_cast<int32_t>(updaters_.size());
        // The entry starts as not ready, so no update reaches the component until SyncReady finds
        // it started and enabled.
        updaters_.push_back({component, false});
    }
    if (receivesLateUpdate) {
        component->lateUpdateIndex_ = static_cast<int32_t>(lateUpdaters_.size());
        lateUpdaters_.push_back({component, false});
    }
}

void World::QueueStart(Component* component) {
    pendingStarts_.emplace_back(component);
}

void World::SyncReady(Component* component) {
    bool ready = component->started_ && component->activeAndEnabled_;
    // An index of -1 means the component has no entry in that list, either because it was never
    // registered there or because Unregister removed it.
    if (component->updateIndex_ >= 0)
        updaters_[static_cast<size_t>(component->updateIndex_)].ready = ready;
    if (component->lateUpdateIndex_ >= 0) {
        lateUpdaters_[static_cast<size_t>(component->lateUpdateIndex_)].ready = ready;
    }
}

void World::QueueDestroy(Object* object) {
    destroyQueue_.emplace_back(object);
}

void World::KeepOnLoad(GameObject* root) {
    if (root->parentObject()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects ('{0}')", root->name());
        return;
    }
    Scene* from = root->scene_;
    // Returning early for a root that is already kept preserves its place among the kept roots.
    if (from == keptScene_.get()) return;
    from->roots_.erase(std::remove(from->roots_.begin(), from->roots_.end(), root->transform()),
                       from->roots_.end());
    root->scene_ = keptScene_.get();
    keptScene_->roots_.push_back(root->transform());
}

void World::RunStarts() {
    // Components enabled by a Start run in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        // A component that is disabled at this point loses its entry in the clear below, so it
        // needs another QueueStart before it can start.
        if (!c || c->started_ || !c->activeAndEnabled_) continue;
        // Set before the call, so a component queued twice still gets a single Start.
        c->started_ = true;
        SyncReady(c);
        RunGuarded("Start", c, [c] { c->Start(); });
    }
    pendingStarts_.clear();
}

void World::RunUpdates() {
    RunFrameCalls(updaters_, "Update", [](Component* c) { c->Update(); });
}

void World::RunLateUpdates() {
    RunFrameCalls(lateUpdaters_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

template <class Call>
void World::RunFrameCalls(const std::vector<Updater>& list, const char* name, Call call) {
    // Components added during the pass wait for their Start next frame; the list may grow, so it
    // is indexed afresh each time.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // Read again at each step: a component unregistered earlier in the pass has left an empty
        // slot with ready false, so its null pointer is never used.
        if (!list[i].ready) continue;
        Component* c = list[i].component;
        RunGuarded(name, c, [c, &call] { call(c); });
    }
}

void World::RunDeferredDestroys() {
    for (;;) {
        while (!destroyQueue_.empty()) {
            std::vector<Ref<Object>> batch;
            // Handlers may queue more destroys while the batch is walked. Those land in the
            // emptied queue and form the next batch.
            batch.swap(destroyQueue_);
            for (const Ref<Object>& r : batch) {
                // Resolved only now, since an earlier entry in the batch may have freed this
                // object along with its parent.
                if (Object* o = r.Get()) DestroyNow(o);
            }
        }
        // Scene loads wait until no destroys are left. The outer loop then goes round again,
        // because building a scene can queue further destroys or loads, and these are handled in
        // the same call.
        if (sceneLoads_.empty()) break;
        std::vector<SceneLoad> loads;
        loads.swap(sceneLoads_);
        for (SceneLoad& load : loads)
            ReplaceActiveScene(load);
    }
    Compact();
}

void World::DestroyNow(Object* object) {
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void World::DestroyObjectNow(GameObject* root) {
    if (root->destroying_) return;
    RunDestroyHandlers(root);
    FreeTree(root);
}

void World::RunDestroyHandlers(GameObject* root) {
    std::vector<GameObject*> tree = root->SelfAndDescendants(true);
    // The whole tree is marked before any handler runs, so a ForEachComponent call made from a
    // handler already leaves it out.
    for (GameObject* o : tree)
        o->destroying_ = true;
    root->RefreshActiveInHierarchy();  // OnDisable, parents first; stops their tasks

    std::vector<GameObject*> childrenFirst;
    // Collected after the OnDisable calls, so it follows the hierarchy they leave behind. A parent
    // P with children A and B gives A, B, P.
    CollectChildrenFirst(root, childrenFirst);
    for (GameObject* o : childrenFirst) {
        // The size is read on each round, so a component added by an OnDestroy on this object gets
        // its own OnDestroy too.
        for (size_t i = 0; i < o->components_.size(); ++i)
            RunOnDestroy(o->components_[i].get());
    }
}

void World::FreeTree(GameObject* root) {
    root->transform()->Detach();
    // Children made by OnDestroy handlers go with the tree.
    for (GameObject* o : root->SelfAndDescendants(true)) {
        for (const auto& c : o->components_)
            Unregister(c.get());
        // The slot is emptied, not erased, because erasing would shift the later objects away from
        // their worldIndex_.
        objects_[static_cast<size_t>(o->worldIndex_)].reset();
    }
    dirty_ = true;
}

template <class Roots>
void World::DestroyRootsNow(Roots roots) {
    // Roots that handlers create are destroyed too. The batch is kept by world index: a handler
    // may have moved a root under another one, which then frees it with its own tree.
    std::vector<int32_t> batch;
    // Passes repeat until one finds only roots already marked by RunDestroyHandlers. With roots A
    // and B, where A's handler creates C, the first pass handles A and B, the second C, and the
    // third ends the loop.
    for (bool found = true; found;) {
        found = false;
        for (GameObject* root : roots()) {
            if (root->destroying_) continue;
            RunDestroyHandlers(root);
            batch.push_back(root->worldIndex_);
            found = true;
        }
    }
    for (int32_t index : batch) {
        // The stored indexes are usable only because objects_ is not compacted between the two
        // loops.
        if (GameObject* root = objects_[static_cast<size_t>(index)].get()) FreeTree(root);
    }
}

void World::DestroyComponentNow(Component* component) {
    if (component->destroying_) return;
    component->destroying_ = true;
    component->RefreshEnabledState();
    RunOnDestroy(component);
    Unregister(component);
    auto& list = component->gameObject_->components_;
    // The component may be gone after this erase, so the handlers and Unregister, which still read
    // it, have to come first.
    list.erase(std::find_if(list.begin(), list.end(),
                            [&](const auto& c) { return c.get() == component; }));
    dirty_ = true;
}

void World::RunOnDestroy(Component* component) {
    // From here on the component refuses new tasks, so stopping once is enough.
    component->destroying_ = true;
    TaskScheduler& tasks = Engine::Current().tasks();
    tasks.StopAll(component);
    tasks.CancelInvokes(component);
    RunGuarded("OnDestroy", component, [component] { component->OnDestroy(); });
}

void World::Unregister(Component* component) {
    // Clearing the entry in place keeps the other indexes valid for a pass that is still walking
    // the list.
    if (component->updateIndex_ >= 0) updaters_[static_cast<size_t>(component->updateIndex_)] = {};
    if (component->lateUpdateIndex_ >= 0) {
        lateUpdaters_[static_cast<size_t>(component->lateUpdateIndex_)] = {};
    }
    component->updateIndex_ = component->lateUpdateIndex_ = -1;
}

AsyncOperationPtr World::QueueSceneLoad(std::string name, std::function<void(Scene&)> build) {
    AsyncOperationPtr operation = AsyncOperation::Make();
    // The load only waits here; the operation handed back is the one ReplaceActiveScene completes
    // once the new scene is built.
    sceneLoads_.push_back({std::move(name), std::move(build), operation});
    return operation;
}

void World::ReplaceActiveScene(SceneLoad& load) {
    // Only the active scene's roots are listed, so objects moved to keptScene_ survive the load.
    // The list is a copy, as handlers may change roots_ while it is walked.
    DestroyRootsNow([this] {
        std::vector<GameObject*> roots;
        for (Transform* t : activeScene_->roots_)
            roots.push_back(t->gameObject());
        return roots;
    });
    // The old scene has to last until its roots are freed: objects created by their handlers still
    // join it and are picked up by the next pass.
    activeScene_ = std::make_unique<Scene>(load.name);
    if (load.build) RunGuarded("Building scene", nullptr, [&] { load.build(*activeScene_); });
    load.operation->Complete();
}

void World::DestroyAll() {
    DestroyRootsNow([this] {
        std::vector<GameObject*> roots;
        // Slots can be empty here if objects were freed since the last Compact. Roots of the kept
        // scene are included.
        for (const auto& o : objects_) {
            if (o && !o->parentObject()) roots.push_back(o.get());
        }
        return roots;
    });
    // Whatever the handlers queued is dropped without running, since its objects are gone.
    pendingStarts_.clear();
    destroyQueue_.clear();
    sceneLoads_.clear();
    Compact();
}

void World::ForEachComponent(const std::function<void(Component&)>& fn) {
    // Walked by index because fn may create objects and grow objects_; those new objects are
    // visited as well.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o || o->destroying_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (!c->destroying_) fn(*c);
        }
    }
}

void World::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    CompactList(
        objects_, [](const std::unique_ptr<GameObject>& o) { return o != nullptr; },
        [](const std::unique_ptr<GameObject>& o) -> int32_t& { return o->worldIndex_; });
    // Unregister leaves a null component behind, which marks the entry for removal here.
    auto live = [](const Updater& u) { return u.component != nullptr; };
    CompactList(updaters_, live,
                [](const Updater& u) -> int32_t& { return u.component->updateIndex_; });
    CompactList(lateUpdaters_, live,
                [](const Updater& u) -> int32_t& { return u.component->lateUpdateIndex_; });
}

}  // namespace engine
