#pragma once

// Mutexes that clang's -Wthread-safety can check. libstdc++'s std::mutex carries no
// annotations, so members say which Mutex guards them (GUARDED_BY) and functions which one they
// expect held (REQUIRES); the asan build turns a missed lock into a compile error. Other
// compilers see plain mutexes.

#include <chrono>
#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define LARKSPIN_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define LARKSPIN_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) LARKSPIN_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY LARKSPIN_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) LARKSPIN_THREAD_ANNOTATION(guarded_by(x))
#define REQUIRES(...) LARKSPIN_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) LARKSPIN_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) LARKSPIN_THREAD_ANNOTATION(release_capability(__VA_ARGS__))

namespace engine {

template <class Native>
class CAPABILITY("mutex") BasicMutex {
  public:
    void lock() ACQUIRE() { native_.lock(); }
    void unlock() RELEASE() { native_.unlock(); }
    Native& native() { return native_; }

  private:
    Native native_;
};

using Mutex = BasicMutex<std::mutex>;
// For the few owners whose callbacks may lock again on the same thread. The analysis treats it
// as a plain mutex, so a function must not lock it twice in sight of the compiler.
using RecursiveMutex = BasicMutex<std::recursive_mutex>;

// Holds a mutex for its scope. Unlock and Lock let a scope step out of the lock for slow work;
// the Wait functions release it while they wait and hold it again when they return.
template <class Native>
class SCOPED_CAPABILITY BasicMutexLock {
  public:
    explicit BasicMutexLock(BasicMutex<Native>& mutex) ACQUIRE(mutex) : lock_(mutex.native()) {}
    ~BasicMutexLock() RELEASE() {}
    BasicMutexLock(const BasicMutexLock&) = delete;
    BasicMutexLock& operator=(const BasicMutexLock&) = delete;

    void Unlock() RELEASE() { lock_.unlock(); }
    void Lock() ACQUIRE() { lock_.lock(); }

    void Wait(std::condition_variable& cv) { cv.wait(lock_); }
    template <class Clock, class Duration>
    std::cv_status WaitUntil(std::condition_variable& cv,
                             const std::chrono::time_point<Clock, Duration>& time) {
        return cv.wait_until(lock_, time);
    }

  private:
    std::unique_lock<Native> lock_;
};

using MutexLock = BasicMutexLock<std::mutex>;
using RecursiveMutexLock = BasicMutexLock<std::recursive_mutex>;

}  // namespace engine
