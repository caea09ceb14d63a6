/*
 * Keeps one process-wide table from class name to method name to callable, and dispatches calls by
 * name through it. Registration, removal and lookup take the same mutex, while the callable itself
 * runs after the mutex is released. A failed lookup or type check becomes an AndroidJavaException
 * whose text begins with the name of the matching Java exception.
 */
#include "engine/device/AndroidJavaBridge.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Mutex.h"

namespace engine {

namespace {

using Methods = std::map<std::string, AndroidJavaBridge::StaticMethod, std::less<>>;

struct Registry {
    Mutex mutex;
    std::map<std::string, Methods, std::less<>> classes GUARDED_BY(mutex);
};

// Built on first use, so a registration made during static initialization of another source file
// still finds a ready table.
Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

void AndroidJavaBridge::RegisterStatic(std::string className, std::string methodName,
                                       StaticMethod method) {
    auto& r = Instance();
    MutexLock lock(r.mutex);
    // Indexing creates the class entry with its first method; registering the same pair again
    // replaces the earlier callable.
    r.classes[std::move(className)][std::move(methodName)] = std::move(method);
}

void AndroidJavaBridge::UnregisterClass(std::string_view className) {
    auto& r = Instance();
    MutexLock lock(r.mutex);
    if (auto it = r.classes.find(className); it != r.classes.end()) r.classes.erase(it);
}

bool AndroidJavaBridge::HasClass(std::string_view className) {
    auto& r = Instance();
    MutexLock lock(r.mutex);
    return r.classes.find(className) != r.classes.end();
}

JavaValue AndroidJavaBridge::Invoke(std::string_view className, std::string_view methodName,
                                    const JavaArgs& args) {
    StaticMethod method;
    {
        auto& r = Instance();
        MutexLock lock(r.mutex);
        auto cls = r.classes.find(className);
        if (cls == r.classes.end()) {
            throw AndroidJavaException(
                fmt::format("java.lang.ClassNotFoundException: {}", className));
        }
        auto m = cls->second.find(methodName);
        if (m == cls->second.end()) {
            throw AndroidJavaException(
                fmt::format("java.lang.NoSuchMethodError: no static method \"{}\" in class {}",
                            methodName, className));
        }
        // The copy keeps the callable alive if its class is unregistered before or during the
        // call, even by the method itself.
        method = m->second;
    }
    // Called outside the lock: a plug-in method may call other plug-in methods.
    return method(args);
}

void AndroidJavaBridge::ThrowBadArgument(std::string_view methodName, size_t index) {
    throw AndroidJavaException(fmt::format(
        "java.lang.IllegalArgumentException: {}: argument {} is missing or of the wrong type",
        methodName, index));
}

void AndroidJavaBridge::ThrowBadResult(std::string_view className, std::string_view methodName) {
    throw AndroidJavaException(
        fmt::format("java.lang.ClassCastException: the result of {}.{} has another type", className,
                    methodName));
}

}  // namespace engine
