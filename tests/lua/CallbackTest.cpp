#include <functional>
#include <thread>

#include "LuaFixture.h"

namespace {

struct Bullet {
    int gid = 4;
};

class Callbacks : public luatest::LuaFixture {
  protected:
    // Each Keep function replaces the callback stored before it, so a test can swap a failing
    // handler for a working one.
    Callbacks() {
        lua::Class<Bullet>(state, "Bullet").Field("gid", &Bullet::gid);
        lua::RegisterFunction(state, "Keep0",
                              [this](std::function<void()> f) { plain = std::move(f); });
        lua::RegisterFunction(state, "KeepBool",
                              [this](std::function<void(bool)> f) { onBool = std::move(f); });
        lua::RegisterFunction(state, "KeepStr", [this](std::function<std::string(std::string)> f) {
            localize = std::move(f);
        });
        lua::RegisterFunction(state, "KeepPred",
                              [this](std::function<bool(std::int32_t)> f) { pred = std::move(f); });
        lua::RegisterFunction(state, "KeepSort",
                              [this](std::function<std::int32_t(std::int32_t, std::int32_t)> f) {
                                  compare = std::move(f);
                              });
        lua::RegisterFunction(
            state, "KeepBullet",
            [this](std::function<void(std::shared_ptr<Bullet>)> f) { onBullet = std::move(f); });
    }

    // As members of the derived class, these are destroyed before those of LuaFixture, so the held
    // Lua functions go first.
    std::function<void()> plain;
    std::function<void(bool)> onBool;
    std::function<std::string(std::string)> localize;
    std::function<bool(std::int32_t)> pred;
    std::function<std::int32_t(std::int32_t, std::int32_t)> compare;
    std::function<void(std::shared_ptr<Bullet>)> onBullet;
};

TEST_F(Callbacks, ShapesPassArgumentsAndReturnResults) {
    // Handlers without a result write globals, which GetGlobal reads back after the call.
    ASSERT_TRUE(Run(R"lua(
        Keep0(function(...) calls = (calls or 0) + 1; count = select('#', ...) end)
        KeepBool(function(b) got = b end)
        KeepStr(function(s) return "<" .. s .. ">", "second" end)
        KeepPred(function(n) return n > 2 end)
        KeepSort(function(a, b) return a - b end)
        KeepBullet(function(b) gid = b.gid end)
    )lua"));
    plain();
    EXPECT_EQ(lua::GetGlobal<int>(state, "count"), 0)
        << "a parameterless callback receives no arguments";
    onBool(true);
    EXPECT_EQ(lua::GetGlobal<bool>(state, "got"), true);
    EXPECT_EQ(localize("key"), "<key>") << "the first of two results";
    EXPECT_TRUE(pred(3));
    EXPECT_FALSE(pred(1));
    EXPECT_EQ(compare(7, 2), 5);
    onBullet(std::make_shared<Bullet>());
    EXPECT_EQ(lua::GetGlobal<int>(state, "gid"), 4);
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Callbacks, LuaErrorInsideIsLoggedWithTracebackAndGivesTheDefault) {
    ASSERT_TRUE(Run(R"lua(
        local function fail() error("broken handler") end
        Keep0(fail)
        KeepBool(fail)
        KeepStr(fail)
        KeepPred(fail)
        KeepSort(fail)
    )lua"));
    plain();
    onBool(false);
    EXPECT_EQ(localize("x"), "");
    EXPECT_FALSE(pred(5));
    EXPECT_EQ(compare(1, 2), 0);
    // One entry for each of the five calls above: plain, onBool, localize, pred and compare.
    EXPECT_EQ(log.Count("broken handler"), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stack traceback:"));
    EXPECT_TRUE(StackIsEmpty());
    // Replaces the failing predicate in the same state to show that earlier errors did not spoil
    // it.
    EXPECT_TRUE(Run("KeepPred(function() return true end)"));
    EXPECT_TRUE(pred(0)) << "the host keeps running and calling";
}

TEST_F(Callbacks, ResultOfTheWrongTypeGivesTheDefault) {
    ASSERT_TRUE(Run("KeepStr(function() return {} end) KeepSort(function() return nil end)"));
    EXPECT_EQ(localize("x"), "");
    EXPECT_EQ(compare(1, 1), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad result (string expected, got table)"));
    ASSERT_TRUE(Run("KeepSort(function() return 3000000000 end)"));
    EXPECT_EQ(compare(1, 1), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "bad result (number out of range for int32: 3000000000)"));
}

TEST_F(Callbacks, CallFromAnotherThreadIsRefused) {
    ASSERT_TRUE(Run("KeepPred(function() called = true return true end)"));
    // Starts as true so that the false of a refused call can be told apart from no assignment.
    bool result = true;
    std::thread([&] { result = pred(1); }).join();
    EXPECT_FALSE(result);
    // The handler would have set this global, so its absence proves that the Lua body did not run.
    EXPECT_EQ(lua::GetGlobal<bool>(state, "called"), std::nullopt);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "called from a thread other than the main thread"));
    // Dropping the last copy elsewhere is safe: the reference is freed on the main thread later.
    std::thread([f = std::move(pred)]() mutable { f = nullptr; }).join();
    EXPECT_TRUE(Run("assert(true)"));
}

// rawequal ignores metamethods, so this demands the very same function, not a new wrapper around
// the std::function.
TEST_F(Callbacks, CallbackGoesBackToLuaAsTheSameFunction) {
    std::function<void()> stored;
    lua::RegisterFunction(state, "Store", [&stored](std::function<void()> f) { stored = f; });
    lua::RegisterFunction(state, "Stored", [&stored] { return stored; });
    EXPECT_TRUE(Run("local f = function() end Store(f) assert(rawequal(Stored(), f))"));
}

TEST_F(Callbacks, EventListenersByFunctionIdentity) {
    lua::Event<std::int32_t>::Register(state, "IntEvent");
    // Invoke(1) adds 1 and 2, giving 3. With `twice` removed, Invoke(10) adds 10 and gives 13.
    // Removing a function that was never added changes nothing, even though its body looks
    // harmless.
    ASSERT_TRUE(Run(R"lua(
        ev = IntEvent()
        total = 0
        local function add(n) total = total + n end
        local function twice(n) total = total + 2 * n end
        ev:AddListener(add)
        ev:AddListener(twice)
        ev:AddListener(function() error("listener fails") end)
        ev:Invoke(1)
        assert(total == 3, "every listener ran, the failing one too")
        ev:RemoveListener(twice)
        ev:RemoveListener(function(n) end)
        ev:Invoke(10)
        assert(total == 13)
    )lua"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener fails"));
}

}  // namespace
