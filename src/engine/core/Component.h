#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/task/Task.h"

namespace engine {

class GameObject;
class Transform;

// A part of one game object. Override the lifecycle calls you need; the engine calls them on the
// main thread: Awake and OnEnable when added, Start once before the first Update, Update and
// LateUpdate every frame while enabled on an active object, OnDisable/OnEnable on activation
// changes, OnDestroy when the deferred destroy takes effect, and the application events.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A component carries its object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;
    // Enabled (always, unless a Behaviour is switched off) and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Receives SendMessage calls made on this component's object; ignore names you do not know.
    virtual void OnMessage(std::string_view /*name*/, const std::any& /*value*/) {}

    // Starts a stepwise task owned by this component; its first step runs inside this call. Refused
    // (warning, empty handle) while the object is inactive. The task stops when this component is
    // destroyed or its object becomes inactive.
    TaskHandle StartCoroutine(Task task);
    // Stops the task if this component owns it; frames are destroyed at once (after the current
    // step when a task stops itself).
    void StopCoroutine(TaskHandle handle);
    void StopAllCoroutines();
    // True while the task behind `handle` has not ended (on any owner).
    static bool IsRunning(TaskHandle handle);
    // Calls `fn` once after `seconds` of scaled time, while this component exists.
    void Invoke(std::function<void()> fn, float seconds);
    // Cancels this component's pending Invoke calls.
    void CancelInvoke();
    // Delivers OnMessage(name, value) to every component of this object.
    void SendMessage(std::string_view name, const std::any& value = {}) const;

  protected:
    Component() = default;
    // Only Behaviour exposes switching; plain components stay enabled.
    bool enabledFlag() const { return enabled_; }
    void SetEnabledFlag(bool enabled);

  private:
    friend class GameObject;
    friend class World;
    friend class TaskScheduler;

    // Brings activeAndEnabled_ up to date, calling OnEnable or OnDisable on a change.
    void RefreshEnabledState();

    GameObject* gameObject_ = nullptr;
    uint32_t taskCount_ = 0;
    int32_t updateIndex_ = -1;
    int32_t lateUpdateIndex_ = -1;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

}  // namespace engine

// The template members above are defined with GameObject.
#include "engine/core/GameObject.h"
