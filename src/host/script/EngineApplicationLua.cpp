/*
 * Gives scripts the application's settings, paths and platform, together with the platform names
 * to compare against. Everything is static, so scripts use Engine.Application itself and need no
 * object.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineApplication(lua::State& s) {
    using engine::Application;
    // The paths are turned into strings so that scripts can join and print them. Only
    // targetFrameRate is given a setter. isPlaying tells whether an engine instance exists at the
    // moment it is read, not a stored flag.
    lua::Class<Application>(s, "Engine.Application")
        .StaticProperty("platform", &Application::Platform)
        .StaticProperty("persistentDataPath",
                        [] { return Application::PersistentDataPath().string(); })
        .StaticProperty("streamingAssetsPath", [] { return Application::PackagedPath().string(); })
        .StaticProperty("targetFrameRate", &Application::TargetFrameRate,
                        &Application::SetTargetFrameRate)
        .StaticProperty("isPlaying", [] { return engine::Engine::Exists(); })
        .Static("Quit", &Application::Quit);
}

void RegisterEngineRuntimePlatform(lua::State& s) {
    using engine::RuntimePlatform;
    // A platform added to the C++ enum has no name in scripts until it gets a line here.
    lua::Enum<RuntimePlatform>(s, "Engine.RuntimePlatform")
        .Value("Android", RuntimePlatform::Android)
        .Value("IPhonePlayer", RuntimePlatform::IPhonePlayer)
        .Value("WindowsPlayer", RuntimePlatform::WindowsPlayer)
        .Value("OSXPlayer", RuntimePlatform::OSXPlayer)
        .Value("WindowsEditor", RuntimePlatform::WindowsEditor)
        .Value("Other", RuntimePlatform::Other);
}

}  // namespace host
