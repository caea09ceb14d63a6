/*
 * Runs the start-up sequence and the per-frame work of the entry component. Start loads the
 * preferences, initialises the SDKs, registers component types, starts the Lua bridge and builds
 * the containers for effects and sounds. The bridge registers its functions in slices through a
 * coroutine, and OnLuaReady then sets the globals and runs the main script. After that Update
 * drains the main-thread queue and passes on the back key, while track_open, shared by AFTrackOpen
 * and OnApplicationPause, decides when a resume is reported.
 */
#include "host/boot/Game.h"

#include "engine/anim/AnimComponentTypes.h"
#include "engine/audio/AudioComponentTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/audio/AudioComponentTypes.h"
#include "host/audio/AudioManager.h"
#include "host/boot/CallbackHelp.h"
#include "host/boot/ChannelDefines.h"
#include "host/boot/DevelopmentTips.h"
#include "host/boot/GamePrefs.h"
#include "host/res/LuaFilePicker.h"
#include "host/res/XRes.h"
#include "host/script/BindCustom.h"
#include "host/sdk/AdComponentTypes.h"
#include "host/sdk/GameSDK.h"
#include "host/ui/ScrollPoolComponentTypes.h"
#include "host/ui/TextProComponentTypes.h"
#include "host/ui/UiHelperComponentTypes.h"
#include "host/util/PhoneUtility.h"
#include "lua/Globals.h"
#include "lua/Registration.h"
#include "lua/State.h"

namespace host {

namespace {

constexpr const char* kMainScript = "auto_update";
// Registration functions run per frame while the bridge starts.
constexpr size_t kRegistrationSlice = 8;

// With `false` the object keeps its local transform instead of its world position when it gets its
// parent.
engine::GameObject* MakeContainer(const char* name, engine::Transform* parent) {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    return object;
}

}  // namespace

// Defined here because the header only forward-declares lua::State and lua::Registration, and the
// unique_ptr members need the complete types to delete them. Members go in reverse order, so
// registration_ is freed before the state it refers to.
Game::Game() = default;
Game::~Game() = default;

void Game::Start() {
    // Comes first because a successful load replaces both preference maps: a value set earlier
    // would be lost, and a Save before it would write the file without the stored values.
    GamePrefs::Load();
    GameSDK::InitIronSource();
    GameSDK::InitAppsFlyer();
    GameSDK::InitFB();
    RegisterAdComponentTypes();
    engine::RenderComponentTypes::Register();
    engine::AudioComponentTypes::Register();
    engine::PhysicsComponentTypes::Register();
    engine::RegisterAnimComponentTypes();
    engine::RegisterUiCoreComponentTypes();
    engine::RegisterUiEventComponentTypes();
    engine::RegisterUiLayoutComponentTypes();
    engine::RegisterUiTextComponentTypes();
    engine::RegisterUiControlComponentTypes();
    engine::RegisterUiScrollComponentTypes();
    RegisterUiHelperComponentTypes();
    RegisterTextProComponentTypes();
    RegisterScrollPoolComponentTypes();
    RegisterAudioComponentTypes();
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    // Follows SetTargetFrameRate so that the logged frame rate is the one just set.
    LogDeviceInfo();
    XRes::Initialize(false);
    InitLua();

    // The Effects and Sounds containers become children of this object below, so they survive a
    // scene change with it.
    engine::Object::DontDestroyOnLoad(gameObject());
    if (auto* ui = engine::GameObject::Find("UI")) {
        engine::Object::DontDestroyOnLoad(ui);
    } else {
        engine::Log::Warning("Game: no scene object named \"UI\"; going on without it");
    }
    MakeContainer("Effects", transform());
    // Instance() also installs the GameSound hook if nothing has used the manager before.
    AudioManager::Instance().objectContainer = MakeContainer("Sounds", transform())->transform();
    Invoke([this] { PostSetAndroidFullScreen(); }, 1.0f);
    gameObject()->AddComponent<DevelopmentTips>();
    StartCoroutine(AFTrackOpen());
}

void Game::Update() {
    // Queued actions run before the key check, so a back-key handler set by one of them already
    // applies in this frame.
    CallbackHelp::DoAction();
    if (engine::Application::Platform() == engine::RuntimePlatform::Android &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape) && onAndroidBackKey) {
        onAndroidBackKey();
    }
}

// Reports one "Game_open" for each return from a pause: pause, resume, resume sends one, because
// the first resume sets track_open and the second finds it set.
void Game::OnApplicationPause(bool pauseStatus) {
    GameSDK::OnApplicationPause(pauseStatus);
    if (pauseStatus) {
        track_open = false;
    } else if (!track_open) {
        track_open = true;
        GameSDK::AFTrack("Game_open", 10);
    }
}

std::optional<std::vector<std::byte>> Game::LuasLoader(const std::string& fn) {
    return LuaFilePicker::Load(fn);
}

void Game::LogDeviceInfo() {
    engine::Log::Info(engine::Application::PersistentDataPath().string());
    engine::Log::Info(
        "Device: {0}\nProcessor: {1}\nMemory: {2}\nUniqueIdentifier: {3}\nFrameRate: {4}fps\nUDID: "
        "{5}",
        engine::SystemInfo::deviceModel(), engine::SystemInfo::processorType(),
        engine::SystemInfo::systemMemorySize(), engine::SystemInfo::deviceUniqueIdentifier(),
        engine::Application::TargetFrameRate(), PhoneUtility::DeviceUDID());
}

// The state comes first because Registration takes a reference to it, and the loader is set before
// a script can ask for a source.
void Game::InitLua() {
    lua = std::make_unique<lua::State>();
    lua->SetSourceLoader(&Game::LuasLoader);
    registration_ = std::make_unique<lua::Registration>(
        *lua, BindLists(), [this] { OnLuaReady(); },
        lua::Registration::Options{.extendedLibraries = true});
    StartCoroutine(RegisterExports());
}

engine::Task Game::RegisterExports() {
    // Each pass handles at most kRegistrationSlice functions and then gives the frame back; 20
    // functions need at least three steps.
    while (!registration_->Step(kRegistrationSlice))
        co_await engine::NextFrame{};
}

// The globals are set before DoScript so that the main script can read them from its first line.
void Game::OnLuaReady() {
    for (const char* global : {"_OPEN_AUTOUPDATE", "_ANDROID", "_PUBLISH"}) {
        lua::SetGlobal(*lua, global, true);
    }
    // The channel's name itself becomes the name of a global set to true; an empty name sets none.
    if (auto channel = ChannelDefines::GetChannelName(); !channel.empty()) {
        lua::SetGlobal(*lua, channel, true);
    }
    lua::SetGlobal(*lua, "_OVERSEAS", true);
    lua->DoScript(kMainScript);
}

engine::Task Game::AFTrackOpen() {
    co_await engine::WaitForSeconds{0.1f};
    // Set before the event is sent, so a resume notice with no pause before it does not report the
    // opening again.
    track_open = true;
    GameSDK::AFTrack("Game_open", 10);
}

void Game::PostSetAndroidFullScreen() {
    PhoneUtility::SetAndroidFullScreen();
}

}  // namespace host
