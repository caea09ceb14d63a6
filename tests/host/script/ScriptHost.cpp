/*
 * Prepares the Lua state for a script test: the constructor registers component types, installs
 * the file loader, steps the binding registration to its end and then adds the `Test` table. The
 * functions in that table let a script start host coroutines, drive drags and key input, build
 * animators and record mixed audio. The destructor clears process-wide values that would otherwise
 * reach the next test.
 */
#include "ScriptHost.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioFrameRecorder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Shader.h"
#include "engine/task/AsyncOperation.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/script/BindCustom.h"
#include "host/script/EngineHandles.h"
#include "host/script/StateMachineBridge.h"
#include "host/ui/TextProComponentTypes.h"
#include "host/ui/UiHelperComponentTypes.h"

namespace scripttest {

namespace {

// The name is taken by value because its dots are replaced in place. A file that cannot be opened
// gives nullopt, while an empty file gives an empty vector, so a missing script can be told from
// an empty one.
std::optional<std::vector<std::byte>> LoadTestScript(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    std::ifstream in(std::filesystem::path(LUA_SCRIPTS_DIR) / (name + ".lua"), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* bytes = reinterpret_cast<const std::byte*>(text.data());
    return std::vector<std::byte>(bytes, bytes + text.size());
}

// A host routine that waits one frame `yields` times.
engine::Task CountedRoutine(int yields) {
    for (int i = 0; i < yields; ++i)
        co_await engine::NextFrame{};
}

engine::Task TimedRoutine(float seconds) {
    co_await engine::WaitForSeconds{seconds};
}

// The unreachable co_return is what makes this a coroutine. Without it the throw would leave the
// plain call itself, before Test.FailingRoutine had a Task to wrap; with it the exception is
// raised inside the coroutine body.
engine::Task FailingRoutine() {
    throw std::runtime_error("host routine failed");
    co_return;
}

// What the event system does for one drag over the object's drag handlers.
void Drag(engine::GameObject& object, float x, float y) {
    // One event object serves all three phases and is changed between them: for x = 10 the begin
    // handlers see position 10, and the drag and end handlers see 15 with a delta of 5, while
    // pressPosition stays at 10.
    engine::PointerEventData data;
    data.pointerId = 1;
    data.pressPosition = data.position = {x, y};
    for (auto* h : object.GetComponents<engine::IBeginDragHandler>())
        h->OnBeginDrag(data);
    data.dragging = true;
    data.delta = {5, 0};
    data.position = {x + 5, y};
    for (auto* h : object.GetComponents<engine::IDragHandler>())
        h->OnDrag(data);
    data.dragging = false;
    for (auto* h : object.GetComponents<engine::IEndDragHandler>())
        h->OnEndDrag(data);
}

// An animator whose every state carries a StateMachineBridge, as animation data would set it up.
engine::Ref<engine::Animator> AddAnimator(engine::GameObject& object,
                                          const std::vector<std::string>& states) {
    auto* animator = object.AddComponent<engine::Animator>();
    for (const std::string& state : states) {
        animator->AddState(state, 0.5f);
        animator->AddStateBehaviour<host::StateMachineBridge>(state);
    }
    return animator;
}

// A mono clip of `seconds` whose every sample is `level`.
std::shared_ptr<engine::AudioClip> LevelClip(float seconds, float level) {
    // The cast drops any fraction of a frame, and the sample vector is sized from the same count,
    // so the two agree.
    const auto frames = static_cast<int64_t>(seconds * engine::AudioClip::kMixRate);
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip::kMixRate, 1, frames,
        std::vector<float>(static_cast<size_t>(frames), level));
}

void RegisterAudioHelpers(lua::State& s) {
    // RecordMix and MixPeak close over the same recorder, so a script calls RecordMix before it
    // asks for a peak. Their shared_ptr copies keep the recorder alive after this function
    // returns.
    auto recorder = std::make_shared<engine::AudioFrameRecorder>();
    lua::RegisterFunction(s, "Test.LevelClip", &LevelClip);
    lua::RegisterFunction(s, "Test.RecordMix",
                          [recorder] { engine::AudioMixer::Current().AddOutput(recorder); });
    // The loudest sample of mix frames [from, to) since RecordMix.
    lua::RegisterFunction(s, "Test.MixPeak", [recorder](int64_t from, int64_t to) {
        return recorder->Peak(from, to);
    });
}

// The Send functions hold a reference to the engine, which the fixture destroys before the Lua
// state, so they must not be called while the state closes.
void RegisterTestHelpers(lua::State& s, engine::Engine& e) {
    RegisterAudioHelpers(s);
    lua::RegisterFunction(s, "Test.HostRoutine", [](int yields) {
        return std::make_shared<engine::Task>(CountedRoutine(yields));
    });
    lua::RegisterFunction(s, "Test.TimedRoutine", [](float seconds) {
        return std::make_shared<engine::Task>(TimedRoutine(seconds));
    });
    lua::RegisterFunction(s, "Test.FailingRoutine",
                          [] { return std::make_shared<engine::Task>(FailingRoutine()); });
    lua::RegisterFunction(s, "Test.IsRunning", &engine::Component::IsRunning);
    lua::RegisterFunction(s, "Test.NewOperation", &engine::AsyncOperation::Make);
    lua::RegisterFunction(
        s, "Test.Complete",
        [](const std::shared_ptr<engine::AsyncOperation>& op) { op->Complete(); });
    lua::RegisterFunction(s, "Test.SendApplicationPause",
                          [&e](bool paused) { e.SendApplicationPause(paused); });
    lua::RegisterFunction(s, "Test.SendApplicationFocus",
                          [&e](bool focused) { e.SendApplicationFocus(focused); });
    lua::RegisterFunction(s, "Test.SendApplicationQuit", [&e] { e.SendApplicationQuit(); });
    lua::RegisterFunction(s, "Test.Drag", &Drag);
    lua::RegisterFunction(s, "Test.AddAnimator", &AddAnimator);
    lua::RegisterFunction(s, "Test.InjectKeyDown", &engine::Input::InjectKeyDown);
    lua::RegisterFunction(s, "Test.InjectKeyUp", &engine::Input::InjectKeyUp);
    lua::RegisterFunction(s, "Test.QuitRequested", &engine::Application::QuitRequested);
}

}  // namespace

ScriptHost::ScriptHost() {
    // The interface types as the game registers them, so scripts can copy what they build.
    engine::RegisterUiCoreComponentTypes();
    engine::RegisterUiTextComponentTypes();
    engine::RegisterUiControlComponentTypes();
    host::RegisterUiHelperComponentTypes();
    host::RegisterTextProComponentTypes();
    state.SetSourceLoader(&LoadTestScript);
    lua::Registration registration(state, host::BindLists(), nullptr, {});
    // Step returns false while work remains, so the empty loop finishes the registration before
    // the test helpers are added or a script runs.
    while (!registration.Step(16)) {
    }
    RegisterTestHelpers(state, engine);
}

ScriptHost::~ScriptHost() {
    // The quit request is static, so one left by a script would be seen by the next test in the
    // process.
    engine::Application::ClearQuitRequest();
    // Global shader values outlive the engine; the next script starts without them.
    engine::Shader::ClearGlobals();
}

}  // namespace scripttest
