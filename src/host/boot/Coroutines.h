#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace host {

// The task host: runs stepwise tasks for static code that has no component of its own.
class Coroutines {
  public:
    // The empty component the tasks run on, on the hidden "COROUTINES" object.
    class CoreCoroutines : public engine::Behaviour {};

    // Starts `function` on the host component, creating it first when needed; the first
    // step runs inside this call.
    static engine::TaskHandle Run(engine::Task function);
    static void StopCoroutine(engine::TaskHandle c);
    static void StopAll();

    // The host component, or none before the first Run or after its object was destroyed.
    static CoreCoroutines* Host() { return _this.Get(); }

  private:
    static CoreCoroutines& _EnsureHost();

    static engine::Ref<CoreCoroutines> _this;
};

}  // namespace host
