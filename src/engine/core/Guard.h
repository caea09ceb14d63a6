#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Object;

// Logs an exception that escaped an engine callback, naming the callback and its object.
void LogCallbackFailure(std::string_view callback, const Object* where, std::exception_ptr error);

// Runs `fn`; an exception is logged and swallowed so that nothing leaves a frame callback.
template <class F>
bool RunGuarded(std::string_view callback, const Object* where, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        LogCallbackFailure(callback, where, std::current_exception());
        return false;
    }
}

}  // namespace engine
