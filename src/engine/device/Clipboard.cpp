/*
 * Keeps one text in a process-wide state behind a mutex; Text returns a copy made under the lock,
 * so callers never share the string.
 */
#include "engine/device/Clipboard.h"

#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::string text;
};

State& Instance() {
    static State state;
    return state;
}

}  // namespace

void Clipboard::SetText(std::string text) {
    auto& s = Instance();
    std::lock_guard lock(s.mutex);
    s.text = std::move(text);
}

std::string Clipboard::Text() {
    auto& s = Instance();
    std::lock_guard lock(s.mutex);
    return s.text;
}

}  // namespace engine
