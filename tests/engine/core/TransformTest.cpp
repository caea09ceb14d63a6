/*
 * Checks the transform hierarchy: conversion between local and world space, reparenting, sibling
 * order, activation passed down from parents, and turning towards a target. Each test builds small
 * trees with Make, which sets local values on parentless objects, and then compares world results
 * with numbers that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compares each component with a tolerance, since rotations and divisions by scale leave small
// float errors; the label tells which check failed.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class Transforms : public ::testing::Test {
  protected:
    // The object has no parent yet, so these local values are also its world values until a test
    // reparents it.
    Transform* Make(const char* name, Vector3 position, Vector3 euler, Vector3 scale) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetLocalPosition(position);
        t->SetLocalEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }
    engine::Engine engine;
};

TEST_F(Transforms, WorldAndLocalRoundTrip) {
    Transform* parent = Make("parent", {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform* child = Make("child", {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // With false the child keeps its local values and so moves along with the parent.
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    // Forward of a parent turned 90 degrees is world +x; scale 2 doubles the offset.
    ExpectNear(child->position(), {3, 2, 3}, "child world position");
    ExpectNear(child->forward(), Vector3::right(), "child forward");
    ExpectNear(child->lossyScale(), {2, 2, 2}, "lossy scale");

    // The position is given in world space, so it has to be converted into the parent's turned and
    // doubled space before it is stored; reading it back tests both directions.
    child->SetPosition({5, -1, 0});
    ExpectNear(child->position(), {5, -1, 0}, "set world position");
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({0.5f, 7, -2})), {0.5f, 7, -2},
               "point round trip");
    ExpectNear(child->localToWorldMatrix().MultiplyPoint({1, 1, 1}),
               child->TransformPoint({1, 1, 1}), "matrix agrees");
    Quaternion world = Quaternion::Euler(10, 20, 30);
    child->SetRotation(world);
    EXPECT_EQ(child->rotation(), world);
    // World rotation is parent times local, so the local part is the inverse of the parent's
    // rotation times the world rotation.
    EXPECT_EQ(child->localRotation(), Quaternion::Inverse(parent->rotation()) * world);
}

TEST_F(Transforms, ReparentKeepingOrNotKeepingWorldPlacement) {
    struct Case {
        bool worldPositionStays;
        Vector3 expectedWorld;
        Vector3 expectedLocal;
    };
    // The parent sits at x = 2 with scale 2 on x. Keeping world x = 1 needs local x = (1 - 2) / 2
    // = -0.5; keeping local x = 1 puts the child at world x = 2 + 2 * 1 = 4.
    const Case cases[] = {
        {true, {1, 0, 0}, {-0.5f, 0, 0}},  // stays where it was
        {false, {4, 0, 0}, {1, 0, 0}},     // keeps its local values under the new parent
    };
    for (const Case& c : cases) {
        Transform* parent = Make("p", {2, 0, 0}, {0, 0, 0}, {2, 1, 1});
        Transform* t = Make("t", {1, 0, 0}, {0, 45, 0}, {1, 1, 1});
        t->SetParent(parent, c.worldPositionStays);
        ExpectNear(t->position(), c.expectedWorld, "world");
        ExpectNear(t->localPosition(), c.expectedLocal, "local");
        if (c.worldPositionStays) {
            EXPECT_EQ(t->rotation(), Quaternion::Euler(0, 45, 0));
            // The parent stretches x only, so the child's local scale has to offset that for its
            // world scale to stay 1.
            ExpectNear(t->lossyScale(), {1, 1, 1}, "scale kept");
        }
        // Without the second argument SetParent keeps the world placement, so detaching moves
        // nothing in either case.
        t->SetParent(nullptr);
        ExpectNear(t->position(), c.expectedWorld, "back to root keeps world");
    }
}

TEST_F(Transforms, SiblingOrderAndCyclesRefused) {
    Transform* root = Make("root", {}, {}, {1, 1, 1});
    Transform* a = Make("a", {}, {}, {1, 1, 1});
    Transform* b = Make("b", {}, {}, {1, 1, 1});
    a->SetParent(root);
    b->SetParent(root);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // Moving b to the front pushes a from index 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);

    engine::LogCapture log;
    // The node a is already a child of root, so this would close a loop. The call logs an error
    // and leaves both links as they were.
    root->SetParent(a);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its own ancestor"));
    EXPECT_TRUE(a->IsChildOf(root));
    EXPECT_EQ(a->root(), root);
}

TEST_F(Transforms, ParentActivationFollowsReparenting) {
    Transform* sleeping = Make("sleeping", {}, {}, {1, 1, 1});
    sleeping->gameObject()->SetActive(false);
    Transform* t = Make("t", {}, {}, {1, 1, 1});
    // The child's own flag stays on; only its state in the hierarchy follows the sleeping parent,
    // so detaching wakes it without another SetActive.
    t->SetParent(sleeping);
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    EXPECT_TRUE(t->gameObject()->activeSelf());
    t->SetParent(nullptr);
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
}

TEST_F(Transforms, LookAtAndRotateTowards) {
    Transform* t = Make("t", {1, 1, 1}, {}, {1, 1, 1});
    // From (1, 1, 1) the target lies at offset (0, 0, -6), which is straight back.
    t->LookAt(Vector3(1, 1, -5));
    ExpectNear(t->forward(), Vector3::back(), "looks back");
    ExpectNear(t->up(), Vector3::up(), "stays upright");

    t->SetRotation(Quaternion::identity());
    // Forward and right are 90 degrees apart, so a step of 30 leaves 60.
    t->RotateTowards(Vector3::right(), 30);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), t->forward()), 30.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(t->forward(), Vector3::right()), 60.0f, 1e-3f);
    // The step of 90 is larger than the 60 degrees left, so the turn must stop at the target and
    // not overshoot.
    t->RotateTowards(Vector3::right(), 90);
    ExpectNear(t->forward(), Vector3::right(), "reaches the target");

    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 0, 90});
    ExpectNear(t->right(), Vector3::up(), "rotate about own z");
    t->SetPosition({1, 0, 0});
    // A quarter turn about world up carries +z to +x, as in the round-trip test above, and
    // therefore +x to -z.
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -1}, "orbit");
}

}  // namespace
