/*
 * Checks the object model under the lifecycle: handles that detect dead objects, component lookup,
 * messages, searching by name and path, and scene replacement. Each test starts its own engine,
 * and several share the same pattern of making a change, running one frame and then looking again,
 * because destruction and scene loads wait for the frame to end. Both the state before the frame
 * and the state after it are part of what is promised.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestRecorder.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;

// This pair exists to show that lookups and handles work through a base type.
class Base : public engine::Behaviour {};
class Derived : public Base {
  public:
    explicit Derived(int v) : value(v) {}
    int value;
};

class Listener : public engine::Component {
  public:
    void OnMessage(std::string_view name, const std::any& value) override {
        // The cast throws std::bad_any_cast for anything but an int, so messages sent to a
        // Listener must carry one.
        heard.push_back(std::string(name) + "=" + std::to_string(std::any_cast<int>(value)));
    }
    std::vector<std::string> heard;
};

TEST(Handles, LiveUntilTheEndOfTheFrameThenDeadForever) {
    engine::Engine engine;
    GameObject* o = GameObject::Create("a");
    // Handles to the object, a component and its transform are taken together, to show that one
    // Destroy ends them all.
    Ref<GameObject> object = o;
    Ref<Derived> component = o->AddComponent<Derived>(7);
    Ref<engine::Transform> transform = o->transform();

    Object::Destroy(o);
    EXPECT_TRUE(object.IsAlive()) << "destroy is deferred";
    EXPECT_EQ(component->value, 7);
    engine.RunFrame();

    EXPECT_FALSE(object.IsAlive());
    EXPECT_FALSE(component.IsAlive());
    EXPECT_FALSE(transform);
    // A dead handle offers two behaviours: Get returns null for callers that check, while access
    // through the arrow throws instead of following a stale pointer.
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_THROW((void)component->value, engine::DeadHandleError);

    // A new object may reuse the slot; the old handles stay dead.
    Ref<GameObject> fresh = GameObject::Create("b");
    EXPECT_FALSE(object.IsAlive());
    // A handle therefore has to identify the object itself and not just the place where it was
    // stored.
    EXPECT_FALSE(object == fresh);
    EXPECT_TRUE(fresh.IsAlive());
    // A handle to a derived type converts to one of its base, and still leads to the same
    // component.
    Ref<Base> upcast = Ref<Derived>(fresh->AddComponent<Derived>(1));
    EXPECT_EQ(upcast.Get(), fresh->GetComponent<Base>());
}

TEST(Handles, DestroyedComponentLeavesItsObject) {
    engine::Engine engine;
    GameObject* o = GameObject::Create("a");
    Ref<Derived> c = o->AddComponent<Derived>(1);
    // Destroying a component leaves its object in place.
    Object::Destroy(c.Get());
    Object::Destroy(c.Get());  // twice is harmless
    engine.RunFrame();
    EXPECT_FALSE(c.IsAlive());
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    // The one that remains is the transform, which counts as a component.
    EXPECT_EQ(o->componentCount(), 1u);
}

TEST(Components, LookupByTypeIncludesDerivedTypes) {
    engine::Engine engine;
    GameObject* o = GameObject::Create("a");
    auto* first = o->AddComponent<Derived>(1);
    auto* second = o->AddComponent<Derived>(2);
    // With several matches the one added first is returned, and the list below keeps the order of
    // adding.
    EXPECT_EQ(o->GetComponent<Base>(), first);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{first, second}));
    EXPECT_EQ(o->GetComponent<engine::Transform>(), o->transform());
    EXPECT_EQ(o->GetComponent<Listener>(), nullptr);

    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(o->transform());
    auto* deep = child->AddComponent<Listener>();
    EXPECT_EQ(o->GetComponentInChildren<Listener>(), deep);
    child->SetActive(false);
    // An inactive child is skipped unless the caller passes true.
    EXPECT_EQ(o->GetComponentInChildren<Listener>(), nullptr);
    EXPECT_EQ(o->GetComponentInChildren<Listener>(true), deep);
}

TEST(Components, SendMessageReachesEveryComponentAndNeedsNoReceiver) {
    engine::Engine engine;
    GameObject* o = GameObject::Create("a");
    auto* one = o->AddComponent<Listener>();
    auto* two = o->AddComponent<Listener>();
    o->SendMessage("Reward", 5);
    EXPECT_EQ(one->heard, (std::vector<std::string>{"Reward=5"}));
    EXPECT_EQ(two->heard, one->heard);
    // Having no receiver is not an error, so a sender need not check first.
    GameObject::Create("quiet")->SendMessage("Reward", 1);  // nobody listens: nothing happens
}

TEST(Find, ByNameAndPathActiveOnly) {
    engine::Engine engine;
    GameObject* ui = GameObject::Create("UI");
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* button = GameObject::Create("Button");
    canvas->transform()->SetParent(ui->transform());
    button->transform()->SetParent(canvas->transform());
    EXPECT_EQ(GameObject::Find("UI"), ui);
    // A bare name matches at any depth, not just among the roots.
    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    EXPECT_EQ(GameObject::Find("UI/Canvas"), canvas);
    EXPECT_EQ(GameObject::Find("/UI/Canvas/Button"), button);
    // A leading slash fixes the first name to a root. Canvas sits under UI, so this finds nothing
    // although the bare name does.
    EXPECT_EQ(GameObject::Find("/Canvas"), nullptr) << "not a root";
    EXPECT_EQ(GameObject::Find("UI/Missing"), nullptr);
    EXPECT_EQ(ui->transform()->Find("Canvas/Button"), button->transform());
    canvas->SetActive(false);
    EXPECT_EQ(GameObject::Find("UI/Canvas"), nullptr);
    // The button's own flag is still on, but its inactive parent hides it from the global search.
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(ui->transform()->Find("Canvas/Button"), button->transform())
        << "Transform::Find sees inactive";
}

TEST(Scenes, ReplacementKeepsSurvivorsAndBuildsTheNewScene) {
    // Declared before the engine, because the surviving recorder writes to it again when the
    // engine ends.
    std::vector<std::string> journal;
    engine::Engine engine;
    GameObject* kept = GameObject::Create("Game");
    kept->AddComponent<enginetest::Recorder>(journal, "Game");
    GameObject* keptChild = GameObject::Create("Child");
    keptChild->transform()->SetParent(kept->transform());
    Object::DontDestroyOnLoad(kept);
    Ref<GameObject> gone = GameObject::Create("Level1");
    gone->AddComponent<enginetest::Recorder>(journal, "Level1");
    engine.RunFrame();
    // Drops Awake, Start and the first frame's calls, so the list below holds only the frame that
    // replaces the scene.
    journal.clear();

    // The callback fills the new scene. It runs when the change is carried out, not during this
    // call, so whatever it captures must live until then.
    auto op = engine::SceneManager::LoadScene("Battle", [](engine::Scene& scene) {
        EXPECT_EQ(scene.name(), "Battle");
        GameObject::Create("Map");
    });
    EXPECT_FALSE(op->isDone());
    // The old scene stays active until the frame ends, so code later in the same frame still works
    // with the old objects.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Untitled");
    engine.RunFrame();

    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Battle");
    EXPECT_FALSE(gone.IsAlive());
    // Keeping a root keeps its whole tree, though only the root was marked.
    EXPECT_EQ(GameObject::Find("Game/Child"), keptChild);
    ASSERT_NE(GameObject::Find("Map"), nullptr);
    EXPECT_EQ(GameObject::Find("Map")->scene(), &engine::SceneManager::GetActiveScene());
    EXPECT_EQ(kept->scene(), &engine::SceneManager::DontDestroyOnLoadScene());
    // Both objects get their full frame before the change. Then only Level1 is disabled and
    // destroyed; the survivor gets no call at all, not even OnDisable and OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"Game.Update", "Level1.Update", "Game.LateUpdate",
                                                 "Level1.LateUpdate", "Level1.OnDisable",
                                                 "Level1.OnDestroy"}));
}

TEST(Scenes, DontDestroyOnLoadNeedsARoot) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    // The call is refused with a warning and does not mark the root instead, so the whole tree
    // goes with the old scene.
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only works for root GameObjects"));
    // A null callback is allowed and adds nothing to the new scene.
    engine::SceneManager::LoadScene("next", nullptr);
    engine.RunFrame();
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST(Objects, IdsNamesAndFlags) {
    engine::Engine engine;
    GameObject* a = GameObject::Create("COROUTINES");
    GameObject* b = GameObject::Create();
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(b->name(), "New Game Object");
    // HideAndDontSave combines several flags. It includes HideInHierarchy and DontSave but not
    // HideInInspector, as the three checks show.
    a->SetHideFlags(engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(engine::HasFlag(a->hideFlags(), engine::HideFlags::HideInHierarchy));
    EXPECT_TRUE(engine::HasFlag(a->hideFlags(), engine::HideFlags::DontSave));
    EXPECT_FALSE(engine::HasFlag(a->hideFlags(), engine::HideFlags::HideInInspector));
    auto* c = a->AddComponent<Listener>();
    // A component has no name of its own here; it reports that of its object.
    EXPECT_EQ(c->name(), "COROUTINES");
    a->SetLayer(5);
    EXPECT_EQ(a->layer(), 5);
}

}  // namespace
