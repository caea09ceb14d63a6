#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// A Java "Runnable" handed to a plug-in method; the plug-in decides when and where it runs.
using JavaRunnable = std::function<void()>;
// Arguments and results of plug-in calls. std::monostate is Java's void (or a null string).
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::vector<std::string>, JavaRunnable>;
using JavaArgs = std::vector<JavaValue>;

// Raised by a plug-in call that Java would refuse: no such class, no such static method,
// arguments or result of the wrong type. It reaches the caller unguarded; the binding layer
// turns it into a script error carrying `what()`.
class AndroidJavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The bridge to "Android classes": C++ implementations of the game's plug-in classes,
// registered by class name and static method name, called with JavaValue arguments.
class AndroidJavaBridge {
  public:
    using StaticMethod = std::function<JavaValue(const JavaArgs&)>;

    static void RegisterStatic(std::string className, std::string methodName, StaticMethod method);
    static void UnregisterClass(std::string_view className);
    static bool HasClass(std::string_view className);

    static JavaValue Invoke(std::string_view className, std::string_view methodName,
                            const JavaArgs& args = {});

    // Invoke() with the result taken as R (void discards it).
    template <class R = void>
    static R CallStatic(std::string_view className, std::string_view methodName,
                        const JavaArgs& args = {}) {
        JavaValue result = Invoke(className, methodName, args);
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_same_v<R, JavaValue>) {
            return result;
        } else {
            return ResultAs<R>(std::move(result), className, methodName);
        }
    }

    // Argument `index` of a plug-in call as T; the wrong type or a missing one raises.
    template <class T>
    static const T& Arg(const JavaArgs& args, size_t index, std::string_view methodName) {
        const T* value = index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
        if (!value) ThrowBadArgument(methodName, index);
        return *value;
    }

  private:
    template <class R>
    static R ResultAs(JavaValue result, std::string_view className, std::string_view methodName) {
        if constexpr (std::is_same_v<R, std::string>) {
            // A Java method may answer a string with null.
            if (std::holds_alternative<std::monostate>(result)) return {};
        }
        if (R* value = std::get_if<R>(&result)) return std::move(*value);
        ThrowBadResult(className, methodName);
    }
    [[noreturn]] static void ThrowBadArgument(std::string_view methodName, size_t index);
    [[noreturn]] static void ThrowBadResult(std::string_view className,
                                            std::string_view methodName);
};

}  // namespace engine
