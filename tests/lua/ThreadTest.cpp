#include "LuaFixture.h"

namespace {

class Threads : public luatest::LuaFixture {
  protected:
    lua::Function Global(const char* name) {
        lua_getglobal(state.L(), name);
        // The Function must be built while the value is still on the stack. After the pop it has
        // to hold the function by itself, since callers use it later.
        lua::Function f(state.L(), -1);
        lua_pop(state.L(), 1);
        return f;
    }
};

TEST_F(Threads, YieldsOneValueSeveralValuesThenEnds) {
    ASSERT_TRUE(Run(R"lua(
        function body()
            coroutine.yield(5)
            coroutine.yield()
            coroutine.yield("a", "b")
            steps = select('#', coroutine.yield(nil))
            return "done"
        end
    )lua"));
    lua::Thread thread(Global("body"));
    EXPECT_EQ(thread.GetStatus(), lua::Thread::Status::Ready);

    auto r = thread.Resume();
    EXPECT_TRUE(r.yielded);
    EXPECT_EQ(r.value.Type(), LUA_TNUMBER);
    EXPECT_EQ(thread.GetStatus(), lua::Thread::Status::Suspended);

    r = thread.Resume();
    EXPECT_TRUE(r.yielded);
    EXPECT_TRUE(r.value.Empty());

    r = thread.Resume();
    ASSERT_TRUE(r.yielded);
    // Several yielded values arrive packed in one table. The Table has to be made from the stack
    // slot before the pop removes it.
    r.value.Push(state.L());
    lua::Table pair(state.L(), -1);
    lua_pop(state.L(), 1);
    EXPECT_EQ(pair.Length(), 2u);
    EXPECT_EQ(pair.Get<std::string>(2), "b");

    EXPECT_TRUE(thread.Resume().yielded);
    // This resume lets the last yield return, so steps counts the values Resume passed in. The
    // body then ends, and its "done" is a return and not a yield.
    r = thread.Resume();
    EXPECT_FALSE(r.yielded);
    EXPECT_EQ(lua::GetGlobal<int>(state, "steps"), 0) << "resumed with no values";
    EXPECT_EQ(thread.GetStatus(), lua::Thread::Status::Dead);

    EXPECT_FALSE(thread.Resume().yielded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lua thread resumed while dead"));
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Threads, ErrorInsideEndsTheThreadWithTraceback) {
    ASSERT_TRUE(Run("function bad() coroutine.yield(1) local x = nil; return x.field end"));
    lua::Thread thread(Global("bad"));
    EXPECT_TRUE(thread.Resume().yielded);
    EXPECT_FALSE(thread.Resume().yielded);
    EXPECT_EQ(thread.GetStatus(), lua::Thread::Status::Dead);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "attempt to index a nil value"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "in function 'bad'"));
}

TEST_F(Threads, ResumingFromInsideItselfCountsAsEnded) {
    std::unique_ptr<lua::Thread> thread;
    bool innerYielded = true;
    // Captures the pointer by reference because the thread doesn't exist yet. It is created below,
    // before the function that calls ResumeSelf first runs.
    lua::RegisterFunction(state, "ResumeSelf", [&] { innerYielded = thread->Resume().yielded; });
    ASSERT_TRUE(Run("function selfish() ResumeSelf() coroutine.yield() end"));
    thread = std::make_unique<lua::Thread>(Global("selfish"));
    // The refused inner resume must not harm the outer one, which carries on to its own yield.
    EXPECT_TRUE(thread->Resume().yielded);
    EXPECT_FALSE(innerYielded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lua thread resumed while running"));
}

// Each thread resumed from inside another counts the C calls of its caller, so a script that
// starts threads without end hits Lua's C-stack limit instead of overflowing the process stack.
TEST_F(Threads, ThreadsStartedFromThreadsHitTheCStackLimit) {
    std::vector<std::unique_ptr<lua::Thread>> threads;
    lua::RegisterFunction(state, "Spawn", [&](lua::Function fn) {
        threads.push_back(std::make_unique<lua::Thread>(fn));
        threads.back()->Resume();
    });
    ASSERT_TRUE(Run(R"lua(
        depth = 0
        function nest() depth = depth + 1 Spawn(nest) end
        Spawn(nest)
        wrapped = 0
        function nestWrapped() wrapped = wrapped + 1 coroutine.wrap(function() Spawn(nestWrapped) end)() end
        Spawn(nestWrapped)
    )lua"));
    EXPECT_LT(lua::GetGlobal<int>(state, "depth").value_or(0), 1000);
    EXPECT_LT(lua::GetGlobal<int>(state, "wrapped").value_or(0), 1000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stack overflow"));
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Threads, NotAFunctionGivesADeadThread) {
    lua::Thread thread{lua::Function()};
    EXPECT_EQ(thread.GetStatus(), lua::Thread::Status::Dead);
    EXPECT_FALSE(thread.Resume().yielded);
}

}  // namespace
