/*
 * Runs coroutine tasks on a real engine, frame by frame, and checks in which frame and in what
 * order their steps happen. A component starts each task and owns it; the task writes to a
 * journal, which the test compares with the expected sequence. The later tests cover how tasks
 * end: by handle, with their owner, by an exception or by stopping themselves. Timings assume
 * frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using engine::Task;
using engine::TaskHandle;
using Journal = std::vector<std::string>;

// Held as a local inside a task, this writes "released" when the coroutine frame is destroyed,
// which makes the moment of a stop visible in the journal.
struct Sentinel {
    Journal& journal;
    ~Sentinel() { journal.push_back("released"); }
};

// Adds nothing to Behaviour; the tests just need a component that can own tasks.
class Host : public engine::Behaviour {};

// Runs frames, writing "frame N" before each so a journal shows in which frame things happened.
class Tasks : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The count still belongs to the previous frame here, so one is added: the line before
            // the first RunFrame reads "frame 1".
            journal.push_back("frame " + std::to_string(engine::Time::frameCount() + 1));
            engine.RunFrame();
        }
    }
    void Note(const std::string& text) { journal.push_back(text); }

    // Declared before engine so that it is destroyed after it. Tasks hold a reference to the
    // journal and may still write to it while the engine goes down.
    Journal journal;
    engine::Engine engine;
    // Initialised after engine, since members are set up in declaration order and the object needs
    // a running engine.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// The first step runs inside StartCoroutine, so a task with 2 steps writes "step 2" in frame 1 and
// "done" in frame 2. The journal is held by reference and must outlive the task.
Task EveryFrame(Journal& j, int steps) {
    for (int i = 1; i <= steps; ++i) {
        j.push_back("step " + std::to_string(i));
        co_await engine::NextFrame{};
    }
    j.push_back("done");
}

TEST_F(Tasks, FirstStepInsideStartThenOneStepPerFrame) {
    TaskHandle h = host->StartCoroutine(EveryFrame(journal, 2));
    Note("returned");
    EXPECT_TRUE(engine::Component::IsRunning(h));
    Frames(3);
    EXPECT_FALSE(engine::Component::IsRunning(h));
    EXPECT_EQ(journal,
              (Journal{"step 1", "returned", "frame 1", "step 2", "frame 2", "done", "frame 3"}));
}

TEST_F(Tasks, ATaskThatNeverWaitsEndsInsideStart) {
    // The lambda captures nothing and gets its state as a parameter. Parameters live in the
    // coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement.
    TaskHandle h = host->StartCoroutine([](Journal& j) -> Task {
        j.push_back("ran");
        co_return;
    }(journal));
    // The handle is set although the task is already over, which tells a finished task from a
    // refused one.
    EXPECT_TRUE(static_cast<bool>(h));
    EXPECT_FALSE(engine::Component::IsRunning(h));
    EXPECT_EQ(journal, (Journal{"ran"}));
}

Task Seconds(Journal& j, float s, bool real) {
    if (real) {
        co_await engine::WaitForSecondsRealtime{s};
    } else {
        co_await engine::WaitForSeconds{s};
    }
    j.push_back("waited at frame " + std::to_string(engine::Time::frameCount()));
}

TEST_F(Tasks, ScaledSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    engine::Time::SetTimeScale(0);
    host->StartCoroutine(Seconds(journal, 0.5f, false));
    host->StartCoroutine(Seconds(journal, 0.5f, true));
    // Half a second is 30 frames of 1/60 second. The real-time wait ends at frame 30, while the
    // scaled one has gained nothing after all 60.
    engine.RunFrames(60);
    EXPECT_EQ(journal, (Journal{"waited at frame 30"}));
    engine::Time::SetTimeScale(1);
    // The scaled wait needs its full 30 frames from here: 29 must not be enough, and the next one,
    // frame 90, ends it.
    engine.RunFrames(29);
    EXPECT_EQ(journal.size(), 1u);
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"waited at frame 30", "waited at frame 90"}));
}

TEST_F(Tasks, EndOfFrameComesAfterRenderingAndBeforeDestroys) {
    engine.RenderHooks().Add(0, [this] { Note("render"); });
    struct Dying : engine::Behaviour {
        Journal* j = nullptr;
        void OnDestroy() override { j->push_back("destroyed"); }
    };
    Dying* dying = GameObject::Create("dying")->AddComponent<Dying>();
    dying->j = &journal;
    host->StartCoroutine([](Journal& j, Dying* d) -> Task {
        j.push_back("start");
        // Destruction is requested before the first frame, yet OnDestroy is expected only after
        // the end-of-frame step of frame 1, so the task can still run before the object goes.
        engine::Object::Destroy(d->gameObject());
        co_await engine::WaitForEndOfFrame{};
        j.push_back("end of frame 1");
        co_await engine::WaitForEndOfFrame{};
        j.push_back("end of frame 2");
    }(journal, dying));
    Frames(2);
    EXPECT_EQ(journal, (Journal{"start", "frame 1", "render", "end of frame 1", "destroyed",
                                "frame 2", "render", "end of frame 2"}));
}

TEST_F(Tasks, WaitingForAnotherTaskAndForAnOperation) {
    auto op = engine::AsyncOperation::Make();
    TaskHandle worker = host->StartCoroutine(EveryFrame(journal, 2));
    host->StartCoroutine([](Journal& j, TaskHandle other, engine::AsyncOperationPtr op) -> Task {
        // The worker ends in frame 2, and this task, started after it, resumes in that same frame.
        co_await other;
        j.push_back("other ended at frame " + std::to_string(engine::Time::frameCount()));
        co_await op;
        j.push_back("operation done at frame " + std::to_string(engine::Time::frameCount()));
    }(journal, worker, op));
    // Two frames more than the worker needs, to show that the pending operation holds the task
    // back.
    engine.RunFrames(4);
    EXPECT_EQ(journal.back(), "other ended at frame 2");
    // The posted action runs in frame 5 before tasks resume, so the waiting task continues in that
    // frame and not in frame 6.
    engine::MainThreadQueue::Post([op] { op->Complete(); });
    engine.RunFrame();
    EXPECT_EQ(journal.back(), "operation done at frame 5");
}

// Tasks resume in start order: a wait that ends during the task phase resumes a task started
// later in that same phase, and one started earlier in the next frame's.
TEST_F(Tasks, AWaitEndingInTheTaskPhaseResumesLaterTasksInThatFrame) {
    auto early = engine::AsyncOperation::Make();
    auto late = engine::AsyncOperation::Make();
    auto waiter = [](Journal& j, engine::AsyncOperationPtr op, std::string name) -> Task {
        co_await op;
        j.push_back(name + " at frame " + std::to_string(engine::Time::frameCount()));
    };
    host->StartCoroutine(waiter(journal, early, "early"));
    host->StartCoroutine(
        [](Journal& j, engine::AsyncOperationPtr a, engine::AsyncOperationPtr b) -> Task {
            // Moves the completions out of StartCoroutine and into the task phase of frame 1. By
            // then "early" has had its turn and must wait for frame 2, while "late" is still to
            // come.
            co_await nullptr;
            a->Complete();
            b->Complete();
            j.push_back("completed");
        }(journal, early, late));
    host->StartCoroutine(waiter(journal, late, "late"));
    Frames(2);
    EXPECT_EQ(journal,
              (Journal{"frame 1", "completed", "late at frame 1", "frame 2", "early at frame 2"}));
}

TEST_F(Tasks, StopByHandleDestroysTheFrameAtOnce) {
    TaskHandle h = host->StartCoroutine([](Journal& j) -> Task {
        // The loop has no exit, so "released" can only come from the frame being destroyed from
        // outside.
        Sentinel s{j};
        for (;;) {
            co_await nullptr;
            j.push_back("tick");
        }
    }(journal));
    engine.RunFrame();
    host->StopCoroutine(h);
    EXPECT_EQ(journal, (Journal{"tick", "released"}));
    EXPECT_FALSE(engine::Component::IsRunning(h));
    // A task still scheduled would add more ticks to the two entries.
    engine.RunFrames(3);
    EXPECT_EQ(journal.size(), 2u);
    host->StopCoroutine(h);  // stopping again is harmless
}

TEST_F(Tasks, StopByAnotherOwnerIsIgnored) {
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    TaskHandle h = host->StartCoroutine(EveryFrame(journal, 5));
    // A handle works only through the component that started the task; from another one the call
    // changes nothing.
    other->StopCoroutine(h);
    EXPECT_TRUE(engine::Component::IsRunning(h));
}

// Never ends by itself, so its Sentinel reports only a stop.
Task Forever(Journal& j) {
    Sentinel s{j};
    for (;;)
        co_await engine::WaitForSeconds{1};
}

TEST_F(Tasks, StopAllAndStopOnDestroyAndDeactivation) {
    struct Case {
        const char* name;
        void (*stop)(Host*);
        // 0 where the stop releases the tasks within the call, 1 for Destroy, which takes effect
        // during the next frame.
        int framesBeforeRelease;
    };
    const Case cases[] = {
        {"StopAllCoroutines", [](Host* h) { h->StopAllCoroutines(); }, 0},
        {"component destroyed", [](Host* h) { engine::Object::Destroy(h); }, 1},
        {"object destroyed", [](Host* h) { engine::Object::Destroy(h->gameObject()); }, 1},
        {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        Journal j;
        Host* owner = GameObject::Create(c.name)->AddComponent<Host>();
        TaskHandle a = owner->StartCoroutine(Forever(j));
        TaskHandle b = owner->StartCoroutine(Forever(j));
        // A control task on another owner. Its 100 steps far outlast the two frames run over all
        // cases, so it may end only if a stop reaches too far.
        TaskHandle unrelated = host->StartCoroutine(EveryFrame(journal, 100));
        c.stop(owner);
        engine.RunFrames(c.framesBeforeRelease);
        // One entry for each of the owner's two tasks, so a missed or repeated release fails as
        // well.
        EXPECT_EQ(j, (Journal{"released", "released"})) << c.name;
        EXPECT_FALSE(engine::Component::IsRunning(a)) << c.name;
        EXPECT_FALSE(engine::Component::IsRunning(b)) << c.name;
        EXPECT_TRUE(engine::Component::IsRunning(unrelated)) << c.name;
    }
}

TEST_F(Tasks, InactiveObjectsRefuseNewTasks) {
    engine::LogCapture log;
    host->gameObject()->SetActive(false);
    TaskHandle h = host->StartCoroutine(EveryFrame(journal, 1));
    EXPECT_FALSE(static_cast<bool>(h));
    // Not even the first step ran: the Task was created suspended and then refused.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game object 'host' is inactive"));
}

TEST_F(Tasks, ATaskStoppingItselfEndsAfterItsStep) {
    // The task needs its own handle, which exists only once StartCoroutine has returned, so it
    // gets a pointer to a slot that is filled afterwards.
    auto* handle = new TaskHandle{};
    *handle = host->StartCoroutine([](Journal& j, Host* h, TaskHandle* self) -> Task {
        Sentinel s{j};
        // Lets StartCoroutine return and fill the slot; without this wait, *self would still be
        // the empty handle.
        co_await nullptr;
        // The frame being executed cannot be destroyed under itself, so the stop takes effect at
        // the next co_await. The rest of this step still runs, and "never" is not reached.
        h->StopCoroutine(*self);
        j.push_back("still in the step");
        co_await nullptr;
        j.push_back("never");
    }(journal, host, handle));
    engine.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"still in the step", "released"}));
    delete handle;
}

TEST_F(Tasks, AnErrorEndsTheTaskWithALogLine) {
    engine::LogCapture log;
    TaskHandle h = host->StartCoroutine([]() -> Task {
        // Puts the throw into RunFrame instead of StartCoroutine. The exception must not escape
        // from there; it becomes a log line naming the owner.
        co_await nullptr;
        throw std::runtime_error("routine broke");
    }());
    engine.RunFrame();
    EXPECT_FALSE(engine::Component::IsRunning(h));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Task of 'host' failed: routine broke"));
}

TEST_F(Tasks, SurvivorsKeepTheirTasksThroughSceneReplacement) {
    engine::Object::DontDestroyOnLoad(host->gameObject());
    TaskHandle h = host->StartCoroutine(EveryFrame(journal, 3));
    engine::SceneManager::LoadScene("next", nullptr);
    // Three steps take three frames, so "done" appears only if the task kept running across the
    // scene change.
    engine.RunFrames(3);
    EXPECT_FALSE(engine::Component::IsRunning(h));
    EXPECT_EQ(journal.back(), "done");
}

TEST_F(Tasks, InvokeRunsOnceAfterScaledSecondsWhileItsComponentLives) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);  // 6 frames at 1/60 s
    Host* doomed = GameObject::Create("doomed")->AddComponent<Host>();
    // Due after 3 frames, well within the 5 run below. The amounts 1, 100 and 1000 differ so that
    // a wrong total tells which call ran.
    doomed->Invoke([&] { calls += 100; }, 0.05f);
    engine::Object::Destroy(doomed);
    Host* cancelled = GameObject::Create("cancelled")->AddComponent<Host>();
    cancelled->Invoke([&] { calls += 1000; }, 0.05f);
    cancelled->CancelInvoke();
    engine.RunFrames(5);
    EXPECT_EQ(calls, 0);
    engine.RunFrame();
    EXPECT_EQ(calls, 1);
    // Far past a second interval of 6 frames, so a repeating call would show.
    engine.RunFrames(10);
    EXPECT_EQ(calls, 1);
}

}  // namespace
