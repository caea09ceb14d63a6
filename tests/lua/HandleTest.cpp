#include <cstdint>
#include <memory>
#include <vector>

#include "LuaFixture.h"

namespace {

struct Entity {
    virtual ~Entity() = default;
    std::string name;
};
struct Turret : Entity {
    int range = 5;
    int Fire() { return range * 2; }
};

// A weak handle with a generation number, the way engine objects are held.
struct EntityHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// Slots are only ever appended, so an index keeps its meaning for the life of the World.
// Generations start at 1, which means a default handle {0, 0} doesn't match the first slot and
// resolves to null.
class World {
  public:
    template <class T>
    EntityHandle Create(std::string name) {
        auto e = std::make_unique<T>();
        e->name = std::move(name);
        slots_.push_back({std::move(e), ++generation_});
        return {static_cast<std::uint32_t>(slots_.size() - 1), generation_};
    }
    // Frees the object but keeps the slot and its generation, so old handles still find their slot
    // and get null from the empty pointer. Destroying twice does nothing, because Get already
    // returns null.
    void Destroy(EntityHandle h) {
        if (Get(h)) slots_[h.index].object.reset();
    }
    Entity* Get(EntityHandle h) const {
        if (h.index >= slots_.size() || slots_[h.index].generation != h.generation) return nullptr;
        return slots_[h.index].object.get();
    }
    // Searches the slots in order, so the cost grows with every entity created. A non-null pointer
    // that no slot owns gives the default handle, which resolves to null.
    EntityHandle HandleOf(const Entity* e) const {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].object.get() == e) return {i, slots_[i].generation};
        }
        return {};
    }

  private:
    struct Slot {
        std::unique_ptr<Entity> object;
        std::uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::uint32_t generation_ = 0;
};

World* world = nullptr;

}  // namespace

// Stands outside the unnamed namespace because a specialization of a lua template must be declared
// in a namespace that encloses lua.
template <>
struct lua::HandleTraits<EntityHandle> {
    using Object = Entity;
    static Entity* Get(const EntityHandle& h) { return world->Get(h); }
    static const void* Identity(const EntityHandle& h) {
        // Puts the index in the upper 32 bits and the generation in the lower ones, so index 1
        // with generation 2 becomes 0x100000002. The result is a key and not an address, must not
        // be dereferenced, and needs a 64-bit uintptr_t.
        return reinterpret_cast<const void*>((std::uintptr_t{h.index} << 32) | h.generation);
    }
    static EntityHandle FromObject(Entity* e) { return world->HandleOf(e); }
};

namespace {

class Handles : public luatest::LuaFixture {
  protected:
    Handles() {
        world = &world_;
        lua::Class<Entity>(state, "Engine.Entity")
            .Field("name", &Entity::name)
            .Static("Find",
                    [this](const std::string& name) {
                        // Looks before indexing because operator[] would add an entry for an
                        // unknown name. Such a name gives the default handle, which resolves to no
                        // object.
                        return found_.count(name) ? found_[name] : EntityHandle{};
                    })
            .Static("Destroy", [this](EntityHandle h) { world_.Destroy(h); })
            .Static("Raw", [this](const std::string& name) { return world_.Get(found_[name]); })
            .Static("NameOf", [](const Entity& e) { return e.name; });
        lua::Class<Turret>(state, "Engine.Turret")
            .Base<Entity>()
            .Field("range", &Turret::range)
            .Method("Fire", &Turret::Fire);
    }
    ~Handles() override { world = nullptr; }

    World world_;
    std::map<std::string, EntityHandle> found_;
};

TEST_F(Handles, SameObjectSameUserdataWhateverTheHandleValue) {
    found_["a"] = world_.Create<Entity>("alpha");
    found_["copy"] = found_["a"];
    ASSERT_TRUE(Run(R"lua(
        local a = Engine.Entity.Find("a")
        assert(a.name == "alpha")
        assert(rawequal(a, Engine.Entity.Find("copy")))
        local seen = {[a] = true}
        assert(seen[Engine.Entity.Find("copy")])
    )lua"));
}

TEST_F(Handles, DestroyedObjectRaisesNamingItsType) {
    found_["t"] = world_.Create<Turret>("tower");
    ASSERT_TRUE(Run(R"lua(
        t = Engine.Entity.Find("t")
        assert(t.range == 5 and t:Fire() == 10, "the handle's object is seen as its own class")
        t.range = 5
    )lua"));
    world_.Destroy(found_["t"]);
    const char* uses[] = {"return t.name", "t.range = 1", "return t:Fire()",
                          "return Engine.Entity.NameOf(t)", "Engine.Entity.Destroy(t)"};
    for (const char* use : uses)
        EXPECT_NE(ErrorOf(use).find("attempt to use a destroyed Engine.Turret"), std::string::npos)
            << use << " raised: " << ErrorOf(use);
    EXPECT_EQ(Eval<bool>("Engine.Entity.Find('t') == nil"), true) << "a gone handle pushes nil";
}

TEST_F(Handles, ObjectConvertsToItsHandleThroughTraits) {
    found_["x"] = world_.Create<Entity>("x");
    ASSERT_TRUE(Run(R"lua(
        local x = Engine.Entity.Find('x')
        Engine.Entity.Destroy(Engine.Entity.Raw('x'))  -- a plain pointer, turned into a handle
        assert(not pcall(function() return x.name end))
    )lua"));
    EXPECT_EQ(world_.Get(found_["x"]), nullptr);
}

TEST_F(Handles, WeakPtrIsAHandle) {
    struct Item {
        int weight = 3;
    };
    auto item = std::make_shared<Item>();
    lua::Class<Item>(state, "Item").Field("weight", &Item::weight);
    // The lambda keeps only a weak_ptr, so the shared_ptr in this test stays the sole owner and
    // the reset below destroys the Item. Each call returns a new copy of the weak_ptr, and
    // rawequal shows that the copies share one userdata.
    lua::RegisterFunction(state, "GetItem", [w = std::weak_ptr<Item>(item)] { return w; });
    ASSERT_TRUE(Run("item = GetItem(); assert(item.weight == 3 and rawequal(item, GetItem()))"));
    item.reset();
    EXPECT_NE(ErrorOf("return item.weight").find("attempt to use a destroyed Item"),
              std::string::npos);
}

}  // namespace
