/*
 * Pins down the order of component callbacks: Recorder components write tagged entries such as
 * A.Update to a journal, which is compared with an expected list. The table cases build objects in
 * a setup, clear the journal and compare what the action then records. The tests after the table
 * cover an exception in Update and the teardown at the engine's end and in a scene load.
 * Components still write during that teardown, so a journal has to outlive its engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestRecorder.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

struct World {
    Journal journal;  // outlives the engine, whose end still records OnDisable and OnDestroy
    engine::Engine engine;

    Recorder* Add(GameObject* o, const std::string& tag) {
        return o->AddComponent<Recorder>(journal, tag);
    }
    // Runs `action`, then returns what it recorded.
    Journal Record(const std::function<void()>& action) {
        // Drops what the setup recorded. The journal is returned by value, so entries written when
        // the engine ends don't reach the result.
        journal.clear();
        action();
        return journal;
    }
};

// `expected` lists the action's calls alone; Awake or Start from a setup don't belong in it.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> setup;  // may be empty
    std::function<void(World&)> action;
    Journal expected;
};

const LifecycleCase kCases[] = {
    {"add to an active object, then two frames",
     nullptr,
     [](World& w) {
         // Start comes once, before the first Update; the second frame has only the two updates.
         w.Add(GameObject::Create("a"), "A");
         w.engine.RunFrames(2);
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}},
    {"add to an inactive object, activate later",
     nullptr,
     [](World& w) {
         GameObject* o = GameObject::Create("a");
         o->SetActive(false);
         w.Add(o, "A");
         // Nothing is recorded here, not even Awake, which waits for the first activation.
         w.engine.RunFrame();
         o->SetActive(true);
         w.engine.RunFrame();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"parent deactivation reaches active children only",
     [](World& w) {
         GameObject* parent = GameObject::Create("p");
         GameObject* child = GameObject::Create("c");
         GameObject* sleeper = GameObject::Create("s");
         child->transform()->SetParent(parent->transform());
         sleeper->transform()->SetParent(parent->transform());
         // The sleeper's own flag is off before its Recorder is added, so the parent's return
         // doesn't wake it and no S entry may appear.
         sleeper->SetActive(false);
         w.Add(parent, "P");
         w.Add(child, "C");
         w.Add(sleeper, "S");
     },
     [](World& w) {
         GameObject* parent = GameObject::Find("p");
         parent->SetActive(false);
         // A frame with the whole tree inactive adds no entry. No frame follows the reactivation,
         // so the expected list ends at OnEnable.
         w.engine.RunFrame();
         parent->SetActive(true);
     },
     {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"a disabled behaviour gets no calls until enabled",
     nullptr,
     [](World& w) {
         GameObject* o = GameObject::Create("a");
         Recorder* r = w.Add(o, "A");
         // Awake and OnEnable have already run inside Add. Start hasn't, and it waits for the
         // first frame in which the behaviour is enabled.
         r->SetEnabled(false);
         w.engine.RunFrame();
         r->SetEnabled(true);
         w.engine.RunFrame();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"destroy during Update takes effect at the end of the frame",
     [](World& w) {
         w.Add(GameObject::Create("a"), "A");
         w.Add(GameObject::Create("b"), "B");
         // Gets Awake, OnEnable and Start out of the way, so the action records plain frames.
         w.engine.RunFrame();
     },
     [](World& w) {
         // A updates before B, so B is marked before its own turn and still gets Update and
         // LateUpdate in that frame. The hook stays set and runs again in the second frame, when B
         // is gone.
         GameObject::Find("a")->GetComponent<Recorder>()->onUpdate = [] {
             engine::Object::Destroy(GameObject::Find("b"));
         };
         w.engine.RunFrames(2);
     },
     {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy",
      "A.Update", "A.LateUpdate"}},
    {"destroying a tree disables parents first and destroys children first",
     [](World& w) {
         GameObject* parent = GameObject::Create("p");
         GameObject* child = GameObject::Create("c");
         GameObject* grandchild = GameObject::Create("g");
         child->transform()->SetParent(parent->transform());
         grandchild->transform()->SetParent(child->transform());
         w.Add(parent, "P");
         w.Add(child, "C");
         w.Add(grandchild, "G");
         w.engine.RunFrame();
     },
     [](World& w) {
         // Called between frames, Destroy still waits: the tree gets one more full frame and is
         // taken down at its end. OnDisable then goes P, C, G and OnDestroy goes G, C, P.
         engine::Object::Destroy(GameObject::Find("p"));
         w.engine.RunFrame();
     },
     {"P.Update", "C.Update", "G.Update", "P.LateUpdate", "C.LateUpdate", "G.LateUpdate",
      "P.OnDisable", "C.OnDisable", "G.OnDisable", "G.OnDestroy", "C.OnDestroy", "P.OnDestroy"}},
    {"a component added during Update starts next frame",
     [](World& w) {
         w.Add(GameObject::Create("a"), "A");
         w.engine.RunFrame();
     },
     [](World& w) {
         Recorder* a = GameObject::Find("a")->GetComponent<Recorder>();
         a->onUpdate = [&w, a] {
             a->onUpdate = nullptr;
             w.Add(GameObject::Create("b"), "B");
         };
         // B wakes inside A's Update but gets neither Update nor LateUpdate in that frame. Its
         // Start opens the next one, ahead of A's Update.
         w.engine.RunFrames(2);
     },
     {"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate", "B.Start", "A.Update", "B.Update",
      "A.LateUpdate", "B.LateUpdate"}},
    {"a component added before the update phase starts in the same frame",
     nullptr,
     [](World& w) {
         // Post only queues the work. RunFrame runs it ahead of the update phase, so the new
         // component gets Start and Update in that same frame.
         engine::MainThreadQueue::Post([&w] { w.Add(GameObject::Create("a"), "A"); });
         w.engine.RunFrame();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
    {"a removed component gets OnDisable and OnDestroy, its object lives on",
     [](World& w) {
         GameObject* o = GameObject::Create("a");
         w.Add(o, "A");
         w.Add(o, "B");
         w.engine.RunFrame();
     },
     [](World& w) {
         GameObject* o = GameObject::Find("a");
         // Index 0 is A, the first one added. It still takes part in the next frame and gets
         // OnDisable and OnDestroy at its end; the frame after that has B alone.
         o->RemoveComponent(o->GetComponents<Recorder>()[0]);
         w.engine.RunFrame();
         w.engine.RunFrame();
     },
     {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy",
      "B.Update", "B.LateUpdate"}},
    {"application events reach every live component, inactive ones too",
     [](World& w) {
         w.Add(GameObject::Create("a"), "A");
         GameObject* b = GameObject::Create("b");
         w.Add(b, "B");
         b->SetActive(false);
     },
     [](World& w) {
         // These events go out at once, without a frame, in the order the objects were made.
         w.engine.SendApplicationPause(true);
         w.engine.SendApplicationFocus(false);
         w.engine.SendApplicationQuit();
     },
     {"A.Pause(true)", "B.Pause(true)", "A.Focus(false)", "B.Focus(false)", "A.Quit", "B.Quit"}},
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, OrderOfCalls) {
    const LifecycleCase& c = GetParam();
    World w;
    // Calling an empty std::function throws, and some cases have no setup.
    if (c.setup) c.setup(w);
    EXPECT_EQ(w.Record([&] { c.action(w); }), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) {
                             // A test name in gtest may hold only letters, digits and underscores.
                             // The case names have spaces, so the index is used here and the name
                             // goes into the failure message.
                             return "case" + std::to_string(info.index);
                         });

TEST(LifecycleFailures, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    World w;
    engine::LogCapture log;
    // The log names the object, thrower, and not the tag T. B comes after it, so its Update shows
    // that the exception didn't end the phase.
    w.Add(GameObject::Create("thrower"), "T")->onUpdate = [] { throw std::runtime_error("boom"); };
    w.Add(GameObject::Create("b"), "B");
    w.engine.RunFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update of 'thrower' failed: boom"));
    EXPECT_NE(std::find(w.journal.begin(), w.journal.end(), "B.Update"), w.journal.end());
}

// Notes when it is freed, which comes after its object's OnDestroy.
class Freed : public engine::Behaviour {
  public:
    Freed(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    // Writes to the journal from the destructor, so the journal must still exist when the engine
    // frees its objects.
    ~Freed() override { journal_.push_back(tag_ + ".freed"); }

  private:
    Journal& journal_;
    std::string tag_;
};

// Handlers of later objects may still use earlier ones (and what those own), at the engine's
// end as in a scene load.
TEST(LifecycleShutdown, EveryOnDestroyRunsBeforeAnyObjectIsFreed) {
    // These are separate roots, so each gets OnDisable and OnDestroy together in the order of
    // creation; both frees come last.
    const Journal expected{"A.OnDisable", "A.OnDestroy", "B.OnDisable",
                           "B.OnDestroy", "A.freed",     "B.freed"};
    auto populate = [](Journal& journal) {
        for (const char* tag : {"A", "B"}) {
            GameObject* o = GameObject::Create(tag);
            o->AddComponent<Recorder>(journal, tag);
            o->AddComponent<Freed>(journal, tag);
        }
    };
    // Declared outside the block so that the engine's end at the closing brace can still write to
    // it.
    Journal journal;
    {
        engine::Engine engine;
        populate(journal);
        engine.RunFrame();
        journal.clear();
    }
    EXPECT_EQ(journal, expected) << "at the engine's end";

    engine::Engine engine;
    populate(journal);
    engine.RunFrame();
    journal.clear();
    // The load waits for the next frame, which runs in full for the old objects before they are
    // torn down; hence four update entries ahead of the shared list.
    engine::SceneManager::LoadScene("next", nullptr);
    engine.RunFrame();
    Journal frame{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"};
    frame.insert(frame.end(), expected.begin(), expected.end());
    EXPECT_EQ(journal, frame) << "in a scene load";
}

TEST(LifecycleShutdown, EngineEndDestroysEverything) {
    Journal journal;
    {
        engine::Engine engine;
        GameObject::Create("a")->AddComponent<Recorder>(journal, "A");
        engine.RunFrame();
        // Leaves only what the engine's end adds: no Destroy call is needed for an object to get
        // its last two callbacks.
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"A.OnDisable", "A.OnDestroy"}));
}

}  // namespace
