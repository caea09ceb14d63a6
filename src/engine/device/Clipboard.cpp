/*
 * Holds one process-wide text behind a mutex, empty until first set; reading returns a copy, so a
 * later SetText does not affect it.
 */
#include "engine/device/Clipboard.h"

#include "engine/core/Mutex.h"

namespace engine {

namespace {

struct State {
    Mutex mutex;
    std::string text GUARDED_BY(mutex);
};

State& Instance() {
    static State state;
    return state;
}

}  // namespace

void Clipboard::SetText(std::string text) {
    auto& s = Instance();
    MutexLock lock(s.mutex);
    s.text = std::move(text);
}

std::string Clipboard::Text() {
    auto& s = Instance();
    MutexLock lock(s.mutex);
    return s.text;
}

}  // namespace engine
