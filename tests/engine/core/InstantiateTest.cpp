/*
 * Copies object trees with GameObject::Instantiate and compares the result with the source:
 * placement, child order, flags, component fields and the references between them. Fields are
 * copied by functions registered per component type, which get a CopyMap to turn a reference into
 * the tree into one to its copy. The registrations are made once for the suite, while each test
 * has an engine of its own. A component whose type has no registration is left out of the copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace {

using engine::CopyMap;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Holds references the copy must remap (inside the tree) or keep (outside it).
class Link : public engine::Behaviour {
  public:
    int value = 0;
    Ref<Link> other;
    Ref<GameObject> target;
};

// Added by Needy's Awake, as a graphic adds its renderer.
class Helper : public engine::Component {
  public:
    int value = 0;
};

// Its Awake adds a Helper where there is none, so a copied Needy can bring a Helper along before
// the copier gets to the source's own.
class Needy : public engine::Component {
  public:
    void Awake() override {
        if (!GetComponent<Helper>()) gameObject()->AddComponent<Helper>();
    }
};

class Unregistered : public engine::Component {};

class Instantiate : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Map gives the copy's counterpart for a reference into the copied tree and hands back a
        // reference to anything else as it was. Assigning `from.other` directly would leave the
        // copy pointing into the original.
        engine::ComponentCopier::Register<Link>([](const Link& from, Link& to, const CopyMap& map) {
            to.value = from.value;
            to.other = map.Map(from.other);
            to.target = map.Map(from.target);
        });
        engine::ComponentCopier::Register<Helper>(
            [](const Helper& from, Helper& to, const CopyMap&) { to.value = from.value; });
        // Needy has no fields to carry over, but without an entry it would be left out like
        // Unregistered.
        engine::ComponentCopier::Register<Needy>({});
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }

    engine::Engine engine_;
};

TEST_F(Instantiate, CopiesObjectsPlacementOrderAndFlags) {
    GameObject* root = GameObject::Create("card");
    GameObject* a = Child(root, "a");
    GameObject* b = Child(root, "b");
    GameObject* a1 = Child(a, "a1");
    b->SetActive(false);
    a1->SetLayer(5);
    a1->SetHideFlags(engine::HideFlags::DontSave);
    a->transform()->SetLocalPosition({1, 2, 3});
    a->transform()->SetLocalScale({2, 2, 2});
    a->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetLocalPosition({100, 0, 0});

    // The holder stands at x = 100, so a copy that kept its world position would show a local x of
    // -100; the check below wants 0.
    GameObject* copy = GameObject::Instantiate(*root, holder->transform());

    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name(), "card");
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 0, 0)) << "local values kept";
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* ca = copy->transform()->GetChild(0)->gameObject();
    GameObject* cb = copy->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(ca->name(), "a");
    EXPECT_EQ(cb->name(), "b");
    EXPECT_FALSE(cb->activeSelf()) << "an inactive child stays inactive";
    EXPECT_TRUE(ca->activeInHierarchy());
    EXPECT_EQ(ca->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(ca->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(ca->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    GameObject* ca1 = ca->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(ca1->layer(), 5);
    EXPECT_EQ(ca1->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_EQ(root->transform()->childCount(), 2) << "the original is untouched";

    // No parent is given, so the copy stands alone although `b` itself is a child of root.
    GameObject* loose = GameObject::Instantiate(*b);
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_FALSE(loose->activeSelf()) << "an inactive root copies inactive";
}

TEST_F(Instantiate, RemapsReferencesInsideTheTreeAndKeepsOthers) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* child = Child(root, "child");
    auto* first = root->AddComponent<Link>();
    auto* second = child->AddComponent<Link>();
    first->value = 7;
    // The two links point at each other, so neither can be remapped fully until both copies exist.
    first->other = second;
    first->target = outside;
    second->other = first;
    second->target = root;
    second->SetEnabled(false);

    GameObject* copy = GameObject::Instantiate(*root);
    auto* copyFirst = copy->GetComponent<Link>();
    auto* copySecond = copy->transform()->GetChild(0)->gameObject()->GetComponent<Link>();

    ASSERT_NE(copyFirst, nullptr);
    ASSERT_NE(copySecond, nullptr);
    EXPECT_EQ(copyFirst->value, 7);
    EXPECT_EQ(copyFirst->other.Get(), copySecond);
    EXPECT_EQ(copyFirst->target.Get(), outside);
    EXPECT_EQ(copySecond->other.Get(), copyFirst);
    EXPECT_EQ(copySecond->target.Get(), copy);
    // Link's copy function doesn't touch the enabled flag, so Instantiate has to carry it over
    // itself.
    EXPECT_FALSE(copySecond->enabled());
}

TEST_F(Instantiate, ReusesWhatAwakeAddedAndCountsPerExactType) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Needy>();
    // This Helper comes from Needy's Awake, the next one is added by hand. In the copy, Awake
    // again makes the first, which must take the value 3; adding one for each source Helper
    // regardless would leave three.
    root->GetComponent<Helper>()->value = 3;
    root->AddComponent<Helper>()->value = 4;
    auto* plain = root->AddComponent<Link>();
    root->AddComponent<Link>()->other = plain;

    GameObject* copy = GameObject::Instantiate(*root);

    auto helpers = copy->GetComponents<Helper>();
    ASSERT_EQ(helpers.size(), 2u);
    EXPECT_EQ(helpers[0]->value, 3);
    EXPECT_EQ(helpers[1]->value, 4);
    auto links = copy->GetComponents<Link>();
    ASSERT_EQ(links.size(), 2u);
    // Matching goes by position within a type: the second Link's reference to the first must lead
    // to the first Link of the copy.
    EXPECT_EQ(links[1]->other.Get(), links[0]);
    EXPECT_EQ(copy->componentCount(), root->componentCount());
}

TEST_F(Instantiate, LeavesOutUnregisteredTypesWithOneWarning) {
    engine::LogCapture log;
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Unregistered>();
    Child(root, "child")->AddComponent<Unregistered>();
    root->AddComponent<Link>();

    GameObject* copy = GameObject::Instantiate(*root);

    EXPECT_EQ(copy->GetComponentInChildren<Unregistered>(), nullptr);
    EXPECT_NE(copy->GetComponent<Link>(), nullptr);
    // Two objects in the tree carry the type, yet it is reported once.
    EXPECT_EQ(log.Count("Unregistered"), 1u);
    EXPECT_FALSE(engine::ComponentCopier::CanCopy(*root->GetComponent<Unregistered>()));
    // Transform can be copied without this suite registering it.
    EXPECT_TRUE(engine::ComponentCopier::CanCopy(*root->transform()));
}

// One call per level would go 10000 deep on the stack, so the copier has to walk the tree in a
// loop, as the count below does.
TEST_F(Instantiate, CopiesADeepChainWithoutRecursion) {
    constexpr int kDepth = 10000;
    GameObject* root = GameObject::Create("0");
    GameObject* tail = root;
    for (int i = 1; i < kDepth; ++i)
        tail = Child(tail, std::to_string(i));
    // A reference from the deepest object to the root makes the map hold good across the whole
    // chain.
    tail->AddComponent<Link>()->target = root;

    GameObject* copy = GameObject::Instantiate(*root);

    // The root counts as 1 and is named 0, so the last object is named 9999.
    int depth = 1;
    Transform* t = copy->transform();
    while (t->childCount() == 1) {
        t = t->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(t->gameObject()->name(), std::to_string(kDepth - 1));
    EXPECT_EQ(t->gameObject()->GetComponent<Link>()->target.Get(), copy);
}

}  // namespace
