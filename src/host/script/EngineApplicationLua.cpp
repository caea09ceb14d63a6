/*
 * Describes the running app and the list of platforms to Lua. Application has static members
 * throughout, so scripts use the class itself and need no object, and the platform property yields
 * a value of the enum registered here.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineApplication(lua::State& s) {
    using engine::Application;
    // The two folder paths are turned into plain strings, since the engine gives them as path
    // objects. isPlaying asks whether an engine exists instead of calling into one, so reading it
    // does not need a running engine.
    lua::Class<Application>(s, "Engine.Application", "The running app.")
        .StaticProperty("platform", &Application::Platform, "The platform the game runs on.")
        .StaticProperty(
            "persistentDataPath", [] { return Application::PersistentDataPath().string(); },
            "The folder for the game's own files.")
        .StaticProperty(
            "streamingAssetsPath", [] { return Application::PackagedPath().string(); },
            "The read-only folder packaged with the app.")
        .StaticProperty("targetFrameRate", &Application::TargetFrameRate,
                        &Application::SetTargetFrameRate, "Frames per second the loop aims at.")
        .StaticProperty(
            "isPlaying", [] { return engine::Engine::Exists(); }, "Whether the engine is running.")
        .Static("Quit", &Application::Quit, "Ends the app after this frame.");
}

void RegisterEngineRuntimePlatform(lua::State& s) {
    using engine::RuntimePlatform;
    // Other is listed as a value of its own, so scripts that branch on the platform need a case
    // for it besides the named ones.
    lua::Enum<RuntimePlatform>(s, "Engine.RuntimePlatform", "The platforms the game runs on.")
        .Value("Android", RuntimePlatform::Android)
        .Value("IPhonePlayer", RuntimePlatform::IPhonePlayer)
        .Value("WindowsPlayer", RuntimePlatform::WindowsPlayer)
        .Value("OSXPlayer", RuntimePlatform::OSXPlayer)
        .Value("WindowsEditor", RuntimePlatform::WindowsEditor)
        .Value("Other", RuntimePlatform::Other);
}

}  // namespace host
