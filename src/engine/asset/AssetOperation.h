#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

// An asynchronous operation that ends with an object (an archive, an asset) or with none.
// Tasks wait for it like any operation and read result() once it is done.
template <class T>
class ResultOperation : public AsyncOperation {
  public:
    const std::shared_ptr<T>& result() const { return result_; }
    void Finish(std::shared_ptr<T> result) {
        result_ = std::move(result);
        Complete();
    }

  private:
    std::shared_ptr<T> result_;
};

// Runs `work` on the worker pool, then `then` with its result on the main thread, in the
// frame's completion phase. An exception from `work` is logged with `what` and gives none.
template <class T>
void RunOnWorker(std::string what, std::function<std::shared_ptr<T>()> work,
                 std::function<void(std::shared_ptr<T>)> then) {
    WorkerPool::Run([what = std::move(what), work = std::move(work), then = std::move(then)] {
        std::shared_ptr<T> result;
        try {
            result = work();
        } catch (const std::exception& error) {
            Log::Error("{0}: {1}", what, error.what());
        }
        MainThreadQueue::Post([then, result] { then(result); });
    });
}

// The same, finishing the returned operation with the result.
template <class T>
std::shared_ptr<ResultOperation<T>> RunOnWorker(std::string what,
                                                std::function<std::shared_ptr<T>()> work) {
    auto operation = std::make_shared<ResultOperation<T>>();
    RunOnWorker<T>(std::move(what), std::move(work), [operation](std::shared_ptr<T> result) {
        operation->Finish(std::move(result));
    });
    return operation;
}

}  // namespace engine
