/*
 * Steps coroutine tasks by hand, without an engine. MoveNext runs a task to its next wait and
 * returns true, or returns false once it has ended; Current then tells which wait it stopped at.
 * The tests follow this through nested tasks, where waits and exceptions of the inner one pass
 * through the outer, and through the destruction of a suspended task.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task/Task.h"

namespace {

using engine::Task;
using engine::Wait;
using Journal = std::vector<std::string>;

// Records its destruction, so a test can see that a stopped task released its locals.
struct Sentinel {
    Journal& journal;
    std::string name;
    ~Sentinel() { journal.push_back(name + " released"); }
};

Task ThreeWaits(Journal& j) {
    j.push_back("begin");
    co_await engine::NextFrame{};
    j.push_back("after frame");
    co_await engine::WaitForSeconds{2.0f};
    j.push_back("after seconds");
    co_await engine::WaitForEndOfFrame{};
    j.push_back("end");
}

TEST(Task, StepsByHandLikeAnEnumerator) {
    Journal j;
    Task t = ThreeWaits(j);
    EXPECT_TRUE(j.empty()) << "created suspended";
    // Three waits take four calls: three stop at a wait, and the fourth runs the rest of the body
    // and returns false.
    ASSERT_TRUE(t.MoveNext());
    EXPECT_TRUE(std::holds_alternative<engine::NextFrame>(t.Current()));
    ASSERT_TRUE(t.MoveNext());
    ASSERT_TRUE(std::holds_alternative<engine::WaitForSeconds>(t.Current()));
    EXPECT_FLOAT_EQ(std::get<engine::WaitForSeconds>(t.Current()).seconds, 2.0f);
    ASSERT_TRUE(t.MoveNext());
    EXPECT_TRUE(std::holds_alternative<engine::WaitForEndOfFrame>(t.Current()));
    EXPECT_FALSE(t.MoveNext());
    EXPECT_TRUE(t.Done());
    EXPECT_FALSE(t.MoveNext()) << "stays ended";
    EXPECT_EQ(j, (Journal{"begin", "after frame", "after seconds", "end"}));
}

Task Child(Journal& j, int waits) {
    j.push_back("child begin");
    // The waits last 1, 2, 3 seconds and so on, so their order can be read from the values.
    for (int i = 0; i < waits; ++i)
        co_await engine::WaitForSecondsRealtime{1.0f + static_cast<float>(i)};
    j.push_back("child end");
}

Task Parent(Journal& j, int waits) {
    j.push_back("parent begin");
    co_await Child(j, waits);
    j.push_back("parent after child");
    co_await nullptr;
    j.push_back("parent end");
}

TEST(Task, SubTaskRunsInlineAndResumesTheCallerInTheSameStep) {
    Journal j;
    Task t = Parent(j, 0);
    // With no waits in the child, this one step runs through it and on to the parent's own
    // co_await nullptr, which Current reports as NextFrame.
    ASSERT_TRUE(t.MoveNext());
    // A sub-task that never waits does not cost the caller a step.
    EXPECT_EQ(j, (Journal{"parent begin", "child begin", "child end", "parent after child"}));
    EXPECT_TRUE(std::holds_alternative<engine::NextFrame>(t.Current()));

    Journal k;
    Task u = Parent(k, 3);
    std::vector<float> waits;
    // Four waits pass here: the child's three and then the parent's NextFrame, which get_if
    // filters out.
    while (u.MoveNext()) {
        if (auto* w = std::get_if<engine::WaitForSecondsRealtime>(&u.Current()))
            waits.push_back(w->seconds);
    }
    EXPECT_EQ(waits, (std::vector<float>{1, 2, 3}))
        << "the caller's current wait is the sub-task's";
    EXPECT_EQ(k, (Journal{"parent begin", "child begin", "child end", "parent after child",
                          "parent end"}));
}

Task Thrower() {
    co_await engine::NextFrame{};
    throw std::runtime_error("child failed");
}

Task Catcher(Journal& j) {
    try {
        co_await Thrower();
    } catch (const std::runtime_error& e) {
        j.push_back(std::string("caught ") + e.what());
    }
}

TEST(Task, ErrorsReachTheAwaitingCallerOrLeaveMoveNext) {
    Journal j;
    Task caught = Catcher(j);
    // Stops at the wait inside Thrower. The second call resumes there, the error lands in the
    // catch block of Catcher, and the task ends normally.
    EXPECT_TRUE(caught.MoveNext());
    EXPECT_FALSE(caught.MoveNext());
    EXPECT_EQ(j, (Journal{"caught child failed"}));

    Task uncaught = Thrower();
    EXPECT_TRUE(uncaught.MoveNext());
    // With no awaiting task to catch it, the error leaves through MoveNext. That ends the task,
    // and later calls return false without throwing again.
    EXPECT_THROW(uncaught.MoveNext(), std::runtime_error);
    EXPECT_TRUE(uncaught.Done());
    EXPECT_FALSE(uncaught.MoveNext());
}

Task Holder(Journal& j) {
    Sentinel outer{j, "outer"};
    // The journal is a parameter and not a capture, so the sub-task's frame holds the reference
    // itself.
    co_await [](Journal& jj) -> Task {
        Sentinel inner{jj, "inner"};
        co_await engine::NextFrame{};
        jj.push_back("inner resumed");
    }(j);
    j.push_back("outer resumed");
}

TEST(Task, DestroyingATaskReleasesLocalsOfItAndItsSubTasks) {
    Journal j;
    {
        Task t = Holder(j);
        // Leaves both tasks suspended at the inner wait, each with a live Sentinel. Leaving the
        // scope must release the inner locals first, and neither "resumed" line may appear.
        ASSERT_TRUE(t.MoveNext());
    }
    EXPECT_EQ(j, (Journal{"inner released", "outer released"}));
}

// The shape the script layer uses: an outer task steps an inner one by hand and hands the inner
// task's waits on as runtime values.
Task Driver(Task inner, Journal& j) {
    while (inner.MoveNext()) {
        // The kind of wait is known only at run time here, so the whole variant is awaited, and
        // the driver's own Current must show the same alternative.
        Wait w = inner.Current();
        j.push_back("forward " + std::to_string(w.index()));
        co_await w;
    }
    j.push_back("inner ended");
}

TEST(Task, RuntimeWaitsCanBeForwardedFromAHandSteppedTask) {
    Journal j, inner;
    Task t = Driver(ThreeWaits(inner), j);
    std::vector<size_t> seen;
    while (t.MoveNext())
        seen.push_back(t.Current().index());
    // The numbers are positions in the Wait variant: NextFrame 0, WaitForSeconds 1,
    // WaitForEndOfFrame 3. Reordering the alternatives breaks this test.
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 3}));
    EXPECT_EQ(j, (Journal{"forward 0", "forward 1", "forward 3", "inner ended"}));
}

}  // namespace
