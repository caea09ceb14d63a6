// Compiled only for its diagnostics: clang must reject the write to `bad_` without its lock and
// accept every use of `good_`.
#include "engine/core/Mutex.h"

class Counter {
  public:
    void Good() {
        engine::MutexLock lock(mutex_);
        ++good_;
        lock.Unlock();
        lock.Lock();
        while (good_ == 0)
            lock.Wait(changed_);
        Locked();
    }
    void Bad() { ++bad_; }

  private:
    void Locked() REQUIRES(mutex_) { --good_; }

    engine::Mutex mutex_;
    std::condition_variable changed_;
    int good_ GUARDED_BY(mutex_) = 0;
    int bad_ GUARDED_BY(mutex_) = 0;
};

int main() {
    Counter counter;
    counter.Bad();
}
