#pragma once

#include "lua/Function.h"
#include "lua/Ref.h"

namespace lua {

// A Lua coroutine made from a function, stepped by host code.
class Thread {
  public:
    enum class Status { Ready, Suspended, Running, Dead };

    struct ResumeResult {
        bool yielded = false;  // false: the thread has ended (returned, failed or not resumable)
        Ref value;             // what it yielded: nothing, the one value, or a table of several
    };

    // Makes the thread on the main thread; a value that is not a function gives a dead thread.
    explicit Thread(const Function& fn);

    // Resumes with no arguments. A Lua error inside ends the thread and is logged with its
    // traceback; resuming a thread that is neither ready nor suspended counts as ended, logged.
    ResumeResult Resume();
    Status GetStatus() const { return status_; }

  private:
    Ref TakeResults(int count);

    Ref thread_;
    lua_State* co_ = nullptr;
    Status status_ = Status::Dead;
};

}  // namespace lua
