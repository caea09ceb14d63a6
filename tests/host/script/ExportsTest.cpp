#include <algorithm>
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "ScriptHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "host/script/BindCustom.h"
#include "host/script/ComponentClass.h"
#include "lua/Ref.h"

namespace {

using scripttest::ScriptHost;

std::vector<std::string> Members(const lua::State& state, std::string_view cls) {
    const lua::ApiClass* api = state.Api().Find(cls);
    std::vector<std::string> names;
    if (!api) return names;
    for (const lua::ApiMember& m : api->members) {
        if (m.kind != lua::MemberKind::Constructor) names.push_back(m.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportLists, RegistrationRunsOneSlicePerFrameThenCallsReadyOnce) {
    engine::LogCapture log;
    lua::State state;
    engine::Engine engine;
    int ready = 0;
    bool registeredWhenReady = false;
    lua::Registration registration(
        state, host::BindLists(),
        [&] {
            ++ready;
            registeredWhenReady =
                state.DoString("assert(LuaBridgeBase.Bind and Engine.Vector3 and string.format)");
        },
        {});
    // As the entry component drives it: a stepwise task, a few registrations per frame.
    struct Driver : engine::Behaviour {};
    auto* driver = engine::GameObject::Create("driver")->AddComponent<Driver>();
    auto slices = [](lua::Registration& r) -> engine::Task {
        while (!r.Step(4))
            co_await engine::NextFrame{};
    };
    driver->StartCoroutine(slices(registration));
    int frames = 0;
    while (!registration.Finished() && frames < 100) {
        engine.RunFrame();
        ++frames;
    }
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(registeredWhenReady);
    EXPECT_GT(frames, 5) << "the lists are spread over several frames";
    engine.RunFrames(2);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(lua_gettop(state.L()), 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Lines().front().text;
}

// The host's own script classes, one registration function each.
const std::set<std::string> kOwnClasses = {
    "LuaBridgeBase",
    "LuaBridgeDragable",
    "LuaBridgeApplication",
    "LuaBridgeType",
    "BehaviourFunc",
    "ChannelDefines",
    "GameSDK",
    "InterstitialAd",
    "PhoneUtility",
    "RewardAd",
    "SDKAccount",
    "XRes",
    "GamePrefs",
    "GUtility",
    "DateTime",
    "OrvelSDK_SignInWithApple",
    "Updater",
    "UpdaterHander",
    "Updater.UpdateStage",
    "UpdaterHander.ConfirmResult",
};

TEST(ExportLists, UiListIsTheToolkitTailOfTheEngineListAndAdListIsEmpty) {
    auto engineList = host::EngineBindList::GetBindList();
    auto ui = host::UIBindList::GetBindList();
    ASSERT_LE(ui.size(), engineList.size());
    EXPECT_TRUE(std::equal(ui.begin(), ui.end(), engineList.end() - static_cast<long>(ui.size())));
    EXPECT_TRUE(host::AdBindList::GetBindList().empty());
    EXPECT_EQ(host::BindCustom::GetBindList().size(), kOwnClasses.size());
}

class Exports : public ScriptHost {};

TEST_F(Exports, OwnClassesHaveExactlyTheirListedMembers) {
    EXPECT_EQ(
        Members(state, "GamePrefs"),
        (std::vector<std::string>{"GetInt", "GetString", "Load", "Save", "SetInt", "SetString"}));
    EXPECT_EQ(Members(state, "ChannelDefines"),
              (std::vector<std::string>{"GetChannelID", "GetChannelName", "GetRewardAdID"}));
    EXPECT_EQ(Members(state, "LuaBridgeBase"), (std::vector<std::string>{"Bind"}));
    EXPECT_TRUE(Members(state, "LuaBridgeApplication").empty());
    EXPECT_TRUE(Members(state, "LuaBridgeDragable").empty());
    EXPECT_EQ(state.Api().Find("BehaviourFunc")->enumValues.size(), 12u);
}

TEST_F(Exports, EveryEngineEntryIsUnderTheEngineTable) {
    for (const auto& c : state.Api().Classes()) {
        if (c->name.empty() || c->name.starts_with("Test")) continue;
        bool own = c->name.starts_with("Engine.") || kOwnClasses.contains(c->name) ||
                   c->name == "ByteBuffer";
        EXPECT_TRUE(own) << c->name;
    }
    EXPECT_TRUE(Run(
        "assert(type(Engine.Debug.Log) == 'function' and Engine.GameObject and Engine.Animator)"));
}

// Records each message with the kind its value arrived as.
struct Listener : engine::Component {
    void OnMessage(std::string_view name, const std::any& value) override {
        heard.push_back(std::string(name) + " " + Describe(value));
    }
    static std::string Describe(const std::any& value) {
        if (!value.has_value()) return "none";
        if (const auto* s = std::any_cast<std::string>(&value))
            return "string[" + std::to_string(s->size()) + "] " + *s;
        if (const auto* b = std::any_cast<bool>(&value)) return *b ? "bool true" : "bool false";
        if (const auto* i = std::any_cast<int64_t>(&value)) return "int64 " + std::to_string(*i);
        if (const auto* d = std::any_cast<double>(&value)) return "double " + std::to_string(*d);
        if (const auto* r = std::any_cast<lua::Ref>(&value))
            return std::string("ref ") + lua_typename(r->MainThread(), r->Type());
        return "other";
    }
    std::vector<std::string> heard;
};

TEST_F(Exports, MessagesFromScriptsCarryTheirValuesAsPlainValues) {
    auto* go = engine::GameObject::Create("listener");
    auto* listener = go->AddComponent<Listener>();
    ASSERT_TRUE(Run(R"lua(
        local go = Engine.GameObject.Find("listener")
        go:SendMessage("text", "3_no fill")
        go:SendMessage("digits", "42")
        go:SendMessage("bytes", "a\0b")
        go:SendMessage("count", 7)
        go:SendMessage("big", math.maxinteger)
        go:SendMessage("ratio", 0.5)
        go:SendMessage("flag", false)
        go:SendMessage("nothing", nil)
        go:SendMessage("bare")
        go:SendMessage("table", {})
        go.transform:SendMessage("from a component", "hi")
    )lua"));
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"text string[9] 3_no fill", "digits string[2] 42",
                                        std::string("bytes string[3] a\0b", 19), "count int64 7",
                                        "big int64 9223372036854775807", "ratio double 0.500000",
                                        "flag bool false", "nothing none", "bare none",
                                        "table ref table", "from a component string[2] hi"}));
}

// Another engineer's component, exported by one line, is reachable by class from scripts.
struct Turret : engine::Behaviour {
    int shots = 0;
};

TEST_F(Exports, ComponentsOfOtherEngineersExportByOneLine) {
    host::ComponentClass<Turret>(state, "Turret").Field("shots", &Turret::shots);
    ASSERT_TRUE(Run(R"lua(
        local go = Engine.GameObject("tower")
        local turret = go:AddComponent(Turret)
        turret.shots = 3
        assert(rawequal(go:GetComponent(Turret), turret) and rawequal(go:GetComponent("Turret"), turret))
        assert(turret.enabled and rawequal(turret.gameObject, go), "behaviour members reach it")
        assert(rawequal(go:GetComponent(Engine.Behaviour), turret), "found as its base, seen as itself")
    )lua"));
    auto* go = engine::GameObject::Find("tower");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Turret>()->shots, 3);
}

}  // namespace
