#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "LuaFixture.h"

namespace {

using namespace std::string_literals;

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    float Length() const { return std::sqrt(x * x + y * y); }
    // Compares x and y exactly, which is enough here because the tests use small whole numbers.
    bool operator==(const Vec2&) const = default;
};

struct Account {
    int id = 1;
    std::string name = "none";
    int Balance() const { return balance; }
    void SetBalance(int v) { balance = v; }
    void SetSecret(const std::string& s) { secret = s; }
    // Returns the new balance, not the amount: 40 and a deposit of 2 give 42.
    int Deposit(int amount) { return balance += amount; }
    int balance = 0;
    std::string secret;
    // Shared by the whole process, so the 5 written from Lua outlives the test that sets it.
    static inline int count = 0;
};

// The virtual functions make the type polymorphic, which lets the real class of an object be found
// behind an Animal pointer.
struct Animal {
    virtual ~Animal() = default;
    std::string name = "animal";
    virtual std::string Sound() const { return "..."; }
};
struct Dog : Animal {
    std::string Sound() const override { return "woof"; }
    int tricks = 2;
};
struct Tagged {
    int tag = 9;
};
// Tagged is the second base and lies at another address than the Dog part, so reading `tag`
// through this type needs a pointer adjustment.
struct TaggedDog : Dog, Tagged {};

// Left unregistered on purpose of the test data: Shown binds a member pointer whose class is this
// base.
struct Hidden {
    int Secret() const { return 42; }
};
struct Shown : Hidden {};

struct Updater {
    // The gap between 0 and 2 would expose a binding that used positions instead of the real
    // values.
    enum class UpdateStage { Idle = 0, Download = 2 };
    struct Info {
        int size = 10;
    };
};
struct Later {};
// Not nested in C++; only its Lua name, "Later.Kind", places it under Later.
enum class LaterKind { A = 1 };

// Counts living instances. The declared copy constructor also rules out an implicit move
// constructor, so passing by value is counted through the copy.
struct Tracker {
    static inline int alive = 0;
    Tracker() { ++alive; }
    Tracker(const Tracker&) { ++alive; }
    ~Tracker() { --alive; }
};

struct Node {
    int v = 0;
};

struct Calc {};

void RegisterAll(lua::State& s) {
    lua::ValueClass<Vec2>(s, "Engine.Vector2")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("x", &Vec2::x)
        .Field("y", &Vec2::y)
        .Method("Length", &Vec2::Length)
        .Static("Zero", [] { return Vec2{}; })
        .Meta("__add",
              [](const Vec2& a, const Vec2& b) {
                  return Vec2{a.x + b.x, a.y + b.y};
              })
        .Meta("__sub",
              [](const Vec2& a, const Vec2& b) {
                  return Vec2{a.x - b.x, a.y - b.y};
              })
        .Meta("__mul",
              [](const Vec2& a, float k) {
                  return Vec2{a.x * k, a.y * k};
              })
        .Meta("__mul",
              [](float k, const Vec2& a) {
                  return Vec2{a.x * k, a.y * k};
              })
        .Meta("__unm",
              [](const Vec2& a) {
                  return Vec2{-a.x, -a.y};
              })
        .Meta("__tostring",
              [](const Vec2& a) {
                  return "(" + std::to_string(int(a.x)) + ", " + std::to_string(int(a.y)) + ")";
              })
        .Equality();

    lua::Class<Account>(s, "Account", "A bank account.")
        .Constructor<>("Opens an empty account.")
        .Field("id", &Account::id, lua::ReadOnly, "Its number.")
        .Field("name", &Account::name)
        .Property("balance", &Account::Balance, &Account::SetBalance, "Money held.")
        .Property("secret", nullptr, &Account::SetSecret)
        .Method("Deposit", &Account::Deposit, {"Adds money.", {{"amount", "in cents"}}})
        .StaticField("count", &Account::count)
        .StaticProperty(
            "limit", [] { return 10; }, "The most accounts one holder may open.")
        .Constant("KIND", 3);

    lua::Class<Calc>(s, "Calc")
        .Static("Pick", [](std::int32_t) { return "int"s; })
        .Static("Pick", [](double) { return "double"s; })
        .Static("Pick", [](const std::string&) { return "string"s; })
        .Static("Pick", [](bool) { return "bool"s; })
        .Static("Pick", [](const Vec2&) { return "vector"s; })
        .Static("Pick", [](std::int32_t, std::int32_t) { return "two ints"s; })
        .Static("Pick", [](const std::string&, std::int32_t) { return "string and int"s; },
                {"Names what it was given.", {"text", "count"}});

    lua::Class<Animal>(s, "Animal")
        .Field("name", &Animal::name)
        .Method("Sound", &Animal::Sound)
        .Static("Describe", [](const Animal& a) { return a.name + ":" + a.Sound(); });
    lua::Class<Dog>(s, "Dog").Base<Animal>().Constructor<>().Field("tricks", &Dog::tricks);
    lua::Class<Tagged>(s, "Tagged").Field("tag", &Tagged::tag);
    lua::Class<TaggedDog>(s, "TaggedDog").Base<Dog>().Base<Tagged>().Constructor<>();
    lua::Class<Shown>(s, "Shown").Constructor<>().Method("Secret", &Hidden::Secret);
    lua::RegisterFunction(s, "MakePet",
                          []() -> std::shared_ptr<Animal> { return std::make_shared<Dog>(); });

    lua::Enum<LaterKind>(s, "Later.Kind").Value("A", LaterKind::A);
    lua::Class<Later>(s, "Later").Static("Make", [] { return 1; });
    lua::Class<Updater>(s, "Updater").Static("Current", [] {
        return Updater::UpdateStage::Download;
    });
    lua::Enum<Updater::UpdateStage>(s, "Updater.UpdateStage")
        .Value("Idle", Updater::UpdateStage::Idle)
        .Value("Download", Updater::UpdateStage::Download);
    lua::Class<Updater::Info>(s, "Updater.Info")
        .Constructor<>()
        .Field("size", &Updater::Info::size);

    lua::ValueClass<Tracker>(s, "Tracker").Constructor<>();
    lua::RegisterFunction(s, "UseTracker", [](Tracker, std::int32_t n) { return n; });
    lua::RegisterFunction(s, "FailWithLocal", [] {
        Tracker local;
        throw lua::Error("refused on purpose");
    });
    lua::RegisterRawFunction<void()>(s, "RawFailWithLocal",
                                     [](lua_State*) -> int {
                                         Tracker local;
                                         throw lua::Error("raw refusal");
                                     },
                                     {});
    lua::RegisterFunction(s, "Throw", []() -> int { throw std::runtime_error("disk full"); });
}

class Classes : public luatest::LuaFixture {
  protected:
    Classes() { RegisterAll(state); }
};

TEST_F(Classes, ValueTypesCopyAndHaveOperators) {
    // After c.x = 10 the sum is (3 + 10, 4 + 4), printed as (13, 8), while a.x is still 3.
    ASSERT_TRUE(Run(R"lua(
        local a = Engine.Vector2(3, 4)
        assert(a.x == 3 and a:Length() == 5)
        local b = a
        local c = Engine.Vector2(3, 4)
        assert(a == c and not rawequal(a, c), "equal values, distinct userdata")
        c.x = 10
        assert(a.x == 3, "a copy does not alias")
        assert(tostring(a + c) == "(13, 8)")
        assert(tostring(a - a) == "(0, 0)")
        assert(tostring(a * 2) == "(6, 8)" and tostring(2 * a) == "(6, 8)")
        assert(tostring(-a) == "(-3, -4)")
        assert(Engine.Vector2.Zero() == Engine.Vector2())
        assert(a ~= Account(), "objects of another class are not equal")
    )lua"));
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Classes, OverloadsByCountThenTypes) {
    // The argument count is matched first, then the types. '5' must pick the string overload,
    // although Lua itself can convert such a string to a number.
    const std::pair<const char*, const char*> cases[] = {
        {"Calc.Pick(1)", "int"},
        {"Calc.Pick(1.5)", "double"},
        {"Calc.Pick('a')", "string"},
        {"Calc.Pick(true)", "bool"},
        {"Calc.Pick(Engine.Vector2())", "vector"},
        {"Calc.Pick(1, 2)", "two ints"},
        {"Calc.Pick('a', 2)", "string and int"},
        {"Calc.Pick('5')", "string"},
    };
    for (auto [expression, expected] : cases)
        EXPECT_EQ(Eval<std::string>(expression), expected) << expression;
    std::string message = ErrorOf("Calc.Pick({})");
    EXPECT_NE(message.find("Calc.Pick: no overload takes (table); expected (integer) | (number)"),
              std::string::npos)
        << message;
    // Two overloads take two arguments, but neither accepts an integer followed by a string.
    EXPECT_NE(ErrorOf("Calc.Pick(1, 'x')").find("(string, integer)"), std::string::npos);
}

TEST_F(Classes, FieldAndPropertyAccessKinds) {
    ASSERT_TRUE(Run(R"lua(
        acc = Account()
        assert(acc.id == 1 and acc.name == "none")
        acc.name = "ann"
        acc.balance = 40
        pcall(function() Account.KIND = 4 end)
        pcall(function() Updater.UpdateStage.Idle = 5 end)
        assert(acc.balance == 40 and acc:Deposit(2) == 42)
        acc.secret = "pin"
        assert(Account.KIND == 3 and acc.KIND == 3, "a refused write changes nothing")
        assert(Updater.UpdateStage.Idle == 0)
        Account.count = 5
        assert(Account.count == 5 and Account.limit == 10)
        assert(acc.Nothing == nil and Account.Nothing == nil)
    )lua"));
    EXPECT_EQ(Account::count, 5);
    const std::pair<const char*, const char*> errors[] = {
        {"acc.id = 2", "Account.id is read-only"},
        {"local _ = acc.secret", "Account.secret is write-only"},
        {"Account.limit = 3", "Account.limit is read-only"},
        {"acc.KIND = 4", "Account.KIND is read-only"},
        {"Account.KIND = 4", "Account.KIND is read-only"},
        {"Updater.UpdateStage.Idle = 5", "Updater.UpdateStage.Idle is read-only"},
        {"Updater.UpdateStage.Paused = 5", "Updater.UpdateStage.Paused is read-only"},
        {"setmetatable(Updater.UpdateStage, nil)", "cannot change a protected metatable"},
        {"acc.Deposit = 1", "Account.Deposit is read-only"},
        {"acc.zzz = 1", "Account has no member 'zzz'"},
        {"acc.name = 5", "Account.name: bad value (string expected, got integer)"},
        {"acc.balance = 1 << 31",
         "Account.balance: bad value (number out of range for int32: 2147483648)"},
        {"acc:Nope()", "attempt to call a nil value (method 'Nope')"},
        {"acc.Deposit(5)",
         "Account.Deposit: bad self (Account expected, got integer); call methods with ':'"},
        {"acc:Deposit('x')", "Account.Deposit: bad argument #1 (integer expected, got string)"},
        {"Account.Deposit(acc, 1)", "attempt to call a nil value (field 'Deposit')"},
    };
    for (auto [code, expected] : errors)
        EXPECT_EQ(ErrorOf(code), std::string("test:1: ") + expected) << code;
    // New keys on a class table are plain entries, as on any table.
    EXPECT_TRUE(Run("function Account.Helper() return 7 end assert(Account.Helper() == 7)"));
}

TEST_F(Classes, BaseClassMembersAndDerivedWhereBaseExpected) {
    // Animal.Describe(td) passes through two levels, TaggedDog to Dog to Animal, and finds the
    // default name "animal".
    ASSERT_TRUE(Run(R"lua(
        local d = Dog()
        d.name = "rex"
        assert(d:Sound() == "woof" and d.tricks == 2)
        assert(Animal.Describe(d) == "rex:woof")
        assert(Dog.Describe(d) == "rex:woof", "statics are inherited")
        local pet = MakePet()
        assert(pet.tricks == 2, "a Dog handed out as an Animal is seen as a Dog")
        assert(tostring(pet):find("^Dog: "))
        local td = TaggedDog()
        assert(td.tag == 9 and td.tricks == 2 and Animal.Describe(td) == "animal:woof")
        assert(Shown():Secret() == 42, "members of an unregistered C++ base")
    )lua"));
    EXPECT_NE(ErrorOf("Animal.Describe(Engine.Vector2())")
                  .find("bad argument #1 (Animal expected, got Engine.Vector2)"),
              std::string::npos);
}

// A write finds its property once per key; members registered after that still take effect.
TEST_F(Classes, WritesSeeMembersRegisteredLater) {
    struct Unit : Animal {
        int level = 0;
        int rank = 0;
    };
    static int ownNameWrites = 0;
    lua::Class<Unit>(state, "Unit").Base<Animal>().Constructor<>().Field("rank", &Unit::rank);
    ASSERT_TRUE(Run("u = Unit(); u.name = 'a'; u.rank = 1; u.name = 'b'"));
    lua::Class<Unit>(state, "Unit")
        .Property(
            "name", [](const Unit& u) { return u.name; },
            [](Unit& u, const std::string& v) {
                ++ownNameWrites;
                u.name = v + "!";
            });
    EXPECT_TRUE(Run("u.name = 'c'; assert(u.name == 'c!'); u.rank = 2"));
    EXPECT_EQ(ownNameWrites, 1) << "the class's own property shadows the base one";
    lua::Class<Unit>(state, "Unit").Constant("rank", 7);
    EXPECT_NE(ErrorOf("u.rank = 3").find("Unit.rank is read-only"), std::string::npos);
}

// The accessors check what they are given when the metamethods are called by hand.
TEST_F(Classes, AccessorsCheckSelf) {
    ASSERT_TRUE(Run("acc = Account(); acc.balance = 1; mt = getmetatable(acc)"));
    const std::pair<const char*, const char*> cases[] = {
        {"mt.__newindex(io.stdout, 'balance', 2)",
         "Account.balance: bad self (Account expected, got userdata)"},
        {"mt.__index(io.stdout, 'balance')",
         "Account.balance: bad self (Account expected, got userdata)"},
        {"mt.__newindex(Engine.Vector2(), 'balance', 2)",
         "Account.balance: bad self (Account expected, got Engine.Vector2)"},
        {"mt.__newindex(5, 'balance', 2)",
         "Account.balance: bad self (Account expected, got integer)"},
        {"mt.__newindex(acc, 'balance', 'x')",
         "Account.balance: bad value (integer expected, got string)"},
    };
    for (auto [code, expected] : cases)
        EXPECT_NE(ErrorOf(code).find(expected), std::string::npos)
            << code << " raised: " << ErrorOf(code);
    EXPECT_EQ(Eval<int>("acc.balance"), 1);
}

TEST_F(Classes, NestedTypesAndEnums) {
    ASSERT_TRUE(Run(R"lua(
        assert(Updater.UpdateStage.Download == 2 and math.type(Updater.UpdateStage.Idle) == "integer")
        assert(Updater.Current() == Updater.UpdateStage.Download)
        assert(Updater.Info().size == 10)
        local names = {}
        for name, value in pairs(Updater.UpdateStage) do names[#names + 1] = name .. "=" .. value end
        table.sort(names)
        assert(table.concat(names, ",") == "Download=2,Idle=0", "pairs walks an enum's values")
        assert(Later.Kind.A == 1 and Later.Make() == 1, "a nested type registered before its parent")
        assert(type(Engine) == "table" and Engine.Vector2 ~= nil)
    )lua"));
}

TEST_F(Classes, SameObjectSameUserdata) {
    auto node = std::make_shared<Node>();
    // Static because Lua receives a bare reference, and the object has to outlive the userdata
    // that refers to it.
    static Node single;
    lua::RegisterFunction(state, "GetNode", [node] { return node; });
    lua::RegisterFunction(state, "Single", []() -> Node& { return single; });
    // Registered after the functions that return a Node; it only has to be known before they are
    // called.
    lua::Class<Node>(state, "Node").Field("v", &Node::v);
    // The global `kept` holds on to the userdata, so garbage collection cannot lower the use count
    // checked below. Using the object as a table key works only if each call gives the same
    // userdata.
    ASSERT_TRUE(Run(R"lua(
        assert(rawequal(GetNode(), GetNode()))
        local t = {}
        t[GetNode()] = "found"
        assert(t[GetNode()] == "found")
        GetNode().v = 8
        kept = GetNode()
        assert(rawequal(Single(), Single()))
        Single().v = 3
    )lua"));
    EXPECT_EQ(node->v, 8);
    EXPECT_EQ(single.v, 3);
    EXPECT_EQ(node.use_count(), 3);  // this test, the function, the userdata
}

TEST_F(Classes, ErrorsRunDestructorsFirst) {
    int before = Tracker::alive;
    EXPECT_NE(ErrorOf("FailWithLocal()").find("FailWithLocal: refused on purpose"),
              std::string::npos);
    EXPECT_EQ(Tracker::alive, before);
    EXPECT_EQ(ErrorOf("RawFailWithLocal()"), "test:1: raw refusal")
        << "raised with the caller's position and the message as thrown";
    EXPECT_EQ(Tracker::alive, before);
    ASSERT_TRUE(Run("tracker = Tracker()"));
    EXPECT_EQ(Tracker::alive, before + 1);
    EXPECT_NE(ErrorOf("UseTracker(tracker, 'not a number')").find("bad argument #2"),
              std::string::npos);
    EXPECT_EQ(Tracker::alive, before + 1) << "the by-value copy made for the call was destroyed";
    EXPECT_EQ(Eval<int>("UseTracker(tracker, 4)"), 4);
    EXPECT_EQ(Tracker::alive, before + 1);
}

TEST_F(Classes, CppExceptionBecomesLuaError) {
    EXPECT_NE(ErrorOf("Throw()").find("Throw: disk full"), std::string::npos);
    // Constructors run through "__call", so a failed construction is reported under that name.
    // select(2, ...) skips the false from pcall and leaves the message.
    EXPECT_EQ(Eval<std::string>(
                  "select(2, pcall(Engine.Vector2, 'a', 'b')):match('Engine.Vector2.__call')"),
              "Engine.Vector2.__call");
    EXPECT_TRUE(Run("assert(Calc.Pick(1) == 'int')")) << "the state is still usable";
}

TEST_F(Classes, StackStaysBalanced) {
    // Successful and failing calls are mixed and repeated, so a slot left behind on either path
    // would still be on the stack at the end. The second line fails on purpose, because `id` is
    // read-only.
    for (int i = 0; i < 50; ++i) {
        Run("local a = Account(); a.balance = 3; local _ = a.balance + a:Deposit(1); "
            "Calc.Pick('x', 1)");
        Run("pcall(Throw); pcall(function() local a = Account(); a.id = 3 end)");
    }
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Classes, ApiListsExactlyTheRegisteredMembers) {
    const lua::ApiClass* account = state.Api().Find("Account");
    // An assertion, because the pointer is dereferenced below.
    ASSERT_NE(account, nullptr);
    // Compares the complete list in registration order, with "__call" standing for the
    // constructor. A new Account member has to be added here at its own position.
    EXPECT_EQ(account->MemberNames(),
              (std::vector<std::string>{"__call", "id", "name", "balance", "secret", "Deposit",
                                        "count", "limit", "KIND"}));
    EXPECT_EQ(account->Find("id")->access, lua::Access::ReadOnly);
    EXPECT_EQ(account->Find("secret")->access, lua::Access::WriteOnly);
    EXPECT_EQ(account->Find("Deposit")->kind, lua::MemberKind::Method);
    EXPECT_EQ(state.Api().Find("Updater.UpdateStage")->MemberNames(),
              (std::vector<std::string>{"Idle", "Download"}));
}

TEST_F(Classes, DumpApiWritesAnnotations) {
    std::ostringstream out;
    state.DumpApi(out);
    std::string text = out.str();
    const char* expected[] = {
        "--- A bank account.\n--- Account(): Opens an empty account.\n---@class Account\n",
        "---@field id integer Its number. (read-only)\n",
        "---@field name string\n",
        "---@field balance integer Money held.\n",
        "---@field secret string (write-only)\n",
        "---@field limit integer The most accounts one holder may open. (read-only, static)\n",
        "---@field KIND integer (read-only, static)\n",
        "---@overload fun(): Account\n",
        "--- Adds money.\n---@param amount integer in cents\n---@return integer\n"
        "function Account:Deposit(amount) end\n",
        "---@class Dog : Animal\n",
        "---@class TaggedDog : Dog, Tagged\n",
        "---@operator add(Engine.Vector2): Engine.Vector2\n",
        "---@overload fun(p1: number, p2: number): Engine.Vector2\n",
        "Engine = Engine or {}\n",
        ("---@enum Updater.UpdateStage\nUpdater.UpdateStage = {\n    Idle = 0,\n    Download = "
         "2,\n}\n"),
        "---@return Updater.UpdateStage\nfunction Updater.Current() end\n",
        "---@overload fun(text: string, count: integer): string\nfunction Calc.Pick(p1) end\n",
        "---@return Animal\nfunction MakePet() end\n",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}

TEST_F(Classes, RawFunctionsDumpTheSignatureTheyDeclare) {
    lua::RegisterRawFunction<std::tuple<bool, std::int32_t>(std::string, std::optional<double>)>(
        state, "Raw.Measure", [](lua_State* L) { return lua_gettop(L); },
        {"Measures the text.", {"text", {"scale", "1 when left out"}}});
    std::ostringstream out;
    state.DumpApi(out);
    EXPECT_NE(
        out.str().find("--- Measures the text.\n---@param text string\n"
                       "---@param scale number? 1 when left out\n"
                       "---@return boolean, integer\nfunction Raw.Measure(text, scale) end\n"),
        std::string::npos)
        << out.str();
}

TEST_F(Classes, ParameterNamesMustMatchTheParameters) {
    EXPECT_THROW(lua::Class<Calc>(state, "Calc")
                     .Static("Add", [](int a, int b) { return a + b; }, {"Adds.", {"a"}}),
                 std::logic_error);
    EXPECT_THROW(
        lua::Class<Account>(state, "Account")
            .Method("Withdraw", [](Account&, int) {}, {"Takes money.", {"self", "amount"}}),
        std::logic_error)
        << "the object of a method is not a parameter";
    EXPECT_TRUE(Run("assert(Calc.Add == nil and Account().Withdraw == nil)")) << "nothing added";
    EXPECT_EQ(state.Api().Find("Calc")->Find("Add"), nullptr);
}

}  // namespace
