/*
 * Sends analytics calls to static methods of the Android plug-in class. Each one goes through
 * OnPlugin, which skips the call on other platforms and catches its exceptions, so callers get a
 * usable value and need no checks of their own.
 */
#include "host/sdk/RangersAppLog.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/AndroidJavaBridge.h"

namespace host {

namespace {

using Bridge = engine::AndroidJavaBridge;

// Runs a plug-in call on Android only; a failure is logged and leaves the caller's fallback.
template <class F>
void OnPlugin(const char* method, F&& call) {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return;
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error("RangersAppLog.{0} failed: {1}", method, e.what());
    }
}

}  // namespace

void RangersAppLog::OnEventV3(const std::string& label, const std::string& paramJson) {
    OnPlugin("onEventV3", [&] {
        Bridge::CallStatic<void>(kClassName, "onEventV3", {label, paramJson});
    });
}

std::string RangersAppLog::GetAbConfig(const std::string& key, const std::string& defaultValue) {
    // Filled in beforehand: the assignment happens only after the plug-in call has returned, so a
    // skipped or throwing call leaves the default in place.
    std::string value = defaultValue;
    OnPlugin("getAbConfig", [&] {
        value = Bridge::CallStatic<std::string>(kClassName, "getAbConfig", {key, defaultValue});
    });
    return value;
}

std::string RangersAppLog::GetSSID() {
    std::string value;
    // On a skip or failure the value stays the empty string.
    OnPlugin("getSSID", [&] { value = Bridge::CallStatic<std::string>(kClassName, "getSSID"); });
    return value;
}

}  // namespace host
