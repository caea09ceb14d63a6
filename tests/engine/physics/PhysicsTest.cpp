/*
 * Checks ray casts and overlap queries against boxes, spheres and capsules placed through their
 * transforms. Place creates a game object with one collider, and the static Physics queries then
 * find it in the current engine. The ray cases form a table in which each row builds a scene and
 * states the hit it expects; the later tests cover order, destroyed colliders, overlaps and
 * picking through a camera. With default fields a box has sides of 1, a sphere a radius of 0.5,
 * and a capsule a radius of 0.5 and a height of 2 along y.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::SphereCollider;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Puts a collider of type C on a new object. The object belongs to the engine, so the returned
// pointer is good only while the engine and the object live.
template <class C>
C* Place(const Vector3& position, const Vector3& scale = Vector3::one(),
         const Quaternion& rotation = Quaternion::identity()) {
    GameObject* object = GameObject::Create("shape");
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(scale);
    object->transform()->SetRotation(rotation);
    return object->AddComponent<C>();
}

class PhysicsTest : public ::testing::Test {
  protected:
    engine::Engine engine_;
};

struct RayCase {
    const char* name;
    // A function rather than a ready scene, because the objects can be created only once the
    // case's own engine exists. Distance and normal are read only when a hit is expected.
    std::function<void()> build;
    Vector3 origin;
    float maxDistance;
    uint32_t mask;
    bool hits;
    float distance;
    Vector3 normal;
};

// Each case builds its scene in an engine of its own.
TEST(PhysicsRaycast, MeetsEachShapeAsPlacedByItsTransform) {
    const float kInf = Physics::kInfinity;
    const uint32_t kAll = Physics::kAllLayers;
    const RayCase cases[] = {
        {"box",
         [] {
             Place<BoxCollider>({0, 0, 5});
         },
         {},
         kInf,
         kAll,
         true,
         4.5f,
         {0, 0, -1}},
        {"scaled box",
         [] {
             // The z scale of 4 gives a half depth of 2, so the front face is at 5 - 2 = 3.
             Place<BoxCollider>({0, 0, 5}, {2, 2, 4});
         },
         {},
         kInf,
         kAll,
         true,
         3.0f,
         {0, 0, -1}},
        {"box centre and size",
         [] {
             // The centre offset moves the box to z = 4 and its half depth is 1, so the front face
             // is again at 3.
             auto* b = Place<BoxCollider>({0, 0, 5});
             b->center = {0, 0, -1};
             b->size = {1, 1, 2};
         },
         {},
         kInf,
         kAll,
         true,
         3.0f,
         {0, 0, -1}},
        {"box turned 45 degrees",
         [] {
             // The nearest edge is at 5 - 0.7071 = 4.2929. At x = 0.2 the face has receded by
             // another 0.2, since it slopes at 45 degrees, which gives 4.4929.
             Place<BoxCollider>({0, 0, 5}, Vector3::one(), Quaternion::Euler(0, 45, 0));
         },
         {0.2f, 0, 0},
         kInf,
         kAll,
         true,
         4.5f - 0.70710678f + 0.5f + 0.2f,
         {0.70710678f, 0, -0.70710678f}},
        {"box beside the ray",
         [] {
             Place<BoxCollider>({2, 0, 5});
         },
         {},
         kInf,
         kAll,
         false,
         0,
         {}},
        {"ray starting inside a box",
         [] {
             // The ray starts within the shape, and that counts as no hit.
             Place<BoxCollider>({0, 0, 0});
         },
         {},
         kInf,
         kAll,
         false,
         0,
         {}},
        {"box behind the ray",
         [] {
             Place<BoxCollider>({0, 0, -5});
         },
         {},
         kInf,
         kAll,
         false,
         0,
         {}},
        {"sphere off the axis",
         [] {
             // At x = 0.3 a sphere of radius 0.5 is sqrt(0.25 - 0.09) = 0.4 deep, so the hit is at
             // 4.6. The normal is (0.3, 0, -0.4) divided by the radius.
             Place<SphereCollider>({0, 0, 5});
         },
         {0.3f, 0, 0},
         kInf,
         kAll,
         true,
         4.6f,
         {0.6f, 0, -0.8f}},
        {"sphere grows by its largest scale",
         [] {
             // A sphere stays round under uneven scale: the largest factor, 3, makes the radius
             // 1.5 although the ray runs along z, where the scale is 1.
             Place<SphereCollider>({0, 0, 5}, {1, 3, 1});
         },
         {},
         kInf,
         kAll,
         true,
         3.5f,
         {0, 0, -1}},
        {"capsule side",
         [] {
             Place<CapsuleCollider>({0, 0, 5});
         },
         {0, 0.2f, 0},
         kInf,
         kAll,
         true,
         4.5f,
         {0, 0, -1}},
        {"capsule round end",
         [] {
             // The upper cap is centred at y = 0.5, so the ray passes 0.4 above that centre. The
             // cap is sqrt(0.25 - 0.16) = 0.3 deep there, which puts the hit at 4.7.
             Place<CapsuleCollider>({0, 0, 5});
         },
         {0, 0.9f, 0},
         kInf,
         kAll,
         true,
         4.7f,
         {0, 0.8f, -0.6f}},
        {"capsule along z",
         [] {
             // Direction 2 is the z axis. The height includes the round ends, so half of 4 reaches
             // back from 5 to 3.
             auto* c = Place<CapsuleCollider>({0, 0, 5});
             c->direction = 2;
             c->height = 4;
         },
         {},
         kInf,
         kAll,
         true,
         3.0f,
         {0, 0, -1}},
        {"capsule turned onto the ray",
         [] {
             // The y scale doubles the height to 4 and the turn lays that axis along the ray, so
             // the near end is at 5 - 2 = 3.
             Place<CapsuleCollider>({0, 0, 5}, {1, 2, 1}, Quaternion::Euler(90, 0, 0));
         },
         {},
         kInf,
         kAll,
         true,
         3.0f,
         {0, 0, -1}},
        {"beyond the distance",
         [] {
             Place<BoxCollider>({0, 0, 5});
         },
         {},
         4.4f,
         kAll,
         false,
         0,
         {}},
        {"at the distance",
         [] {
             // The limit is inclusive: a hit at exactly 4.5 still counts.
             Place<BoxCollider>({0, 0, 5});
         },
         {},
         4.5f,
         kAll,
         true,
         4.5f,
         {0, 0, -1}},
        {"layer in the mask",
         [] {
             Place<BoxCollider>({0, 0, 5})->gameObject()->SetLayer(8);
         },
         {},
         kInf,
         1u << 8,
         true,
         4.5f,
         {0, 0, -1}},
        {"layer outside the mask",
         [] {
             Place<BoxCollider>({0, 0, 5})->gameObject()->SetLayer(8);
         },
         {},
         kInf,
         ~(1u << 8),
         false,
         0,
         {}},
        {"inactive object",
         [] {
             Place<BoxCollider>({0, 0, 5})->gameObject()->SetActive(false);
         },
         {},
         kInf,
         kAll,
         false,
         0,
         {}},
        {"disabled collider",
         [] {
             Place<BoxCollider>({0, 0, 5})->SetEnabled(false);
         },
         {},
         kInf,
         kAll,
         false,
         0,
         {}},
    };
    for (const RayCase& c : cases) {
        // Has to exist before build() runs, and goes away with its objects at the end of the pass,
        // so no case sees the shapes of another.
        engine::Engine scene;
        c.build();
        auto hit = Physics::Raycast(Ray(c.origin, Vector3::forward()), c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        ExpectNear(hit->normal, c.normal, c.name);
        ExpectNear(hit->point, c.origin + Vector3::forward() * c.distance, c.name);
        ASSERT_NE(hit->collider.Get(), nullptr) << c.name;
        EXPECT_EQ(hit->transform(), hit->collider.Get()->transform()) << c.name;
    }
}

TEST_F(PhysicsTest, RaycastAllIsNearestFirstAndRaycastTakesTheNearest) {
    // Created out of order on purpose of the check: the results must follow the distances 2.5, 5.5
    // and 8.5, not the order of creation. A limit of 6 then drops the last.
    auto* far = Place<BoxCollider>({0, 0, 9});
    auto* near = Place<SphereCollider>({0, 0, 3});
    auto* middle = Place<CapsuleCollider>({0, 0, 6});
    Place<BoxCollider>({3, 0, 6});
    Ray ray({}, Vector3::forward());
    auto hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.Get(), near);
    EXPECT_EQ(hits[1].collider.Get(), middle);
    EXPECT_EQ(hits[2].collider.Get(), far);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
    EXPECT_EQ(Physics::Raycast(ray)->collider.Get(), near);
    EXPECT_EQ(Physics::RaycastAll(ray, 6.0f).size(), 2u);
    EXPECT_TRUE(Physics::RaycastAll(Ray({}, Vector3::zero())).empty());
}

TEST_F(PhysicsTest, HitsForgetADestroyedCollider) {
    auto* box = Place<BoxCollider>({0, 0, 5});
    auto hit = Physics::Raycast(Ray({}, Vector3::forward()));
    ASSERT_TRUE(hit);
    engine::Object::Destroy(box->gameObject());
    // The hit is examined after a frame has run on the destroyed object. Its collider handle then
    // gives null instead of a dangling pointer, and transform() follows suit.
    engine_.RunFrame();
    EXPECT_EQ(hit->collider.Get(), nullptr);
    EXPECT_EQ(hit->transform(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({}, Vector3::forward())));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingShapes) {
    // The query sphere has a radius of 1. This sphere reaches in to 1.4 - 0.5 = 0.9 and the next
    // one only to 1.3; the capsules end at 1.9 - 1 = 0.9 and 2.1 - 1 = 1.1.
    auto* sphereIn = Place<SphereCollider>({1.4f, 0, 0});
    Place<SphereCollider>({1.8f, 0, 0});
    auto* boxIn = Place<BoxCollider>({0, 0, 1.4f});
    auto* capsuleIn = Place<CapsuleCollider>({0, 1.9f, 0});
    Place<CapsuleCollider>({0, 2.1f, 0});
    auto* masked = Place<BoxCollider>({0, 0, -1});
    masked->gameObject()->SetLayer(3);
    auto found = Physics::OverlapSphere({}, 1.0f, ~(1u << 3));
    EXPECT_EQ(found, (std::vector<Collider*>{sphereIn, boxIn, capsuleIn}));
    EXPECT_EQ(Physics::OverlapSphere({}, 1.0f, 1u << 3), std::vector<Collider*>{masked});
}

TEST_F(PhysicsTest, OverlapBoxTestsTurnedBoxesAndCapsules) {
    // Turned 45 degrees, the box reaches 0.7071 towards the query, to x = 0.4929, just inside the
    // query's face at 0.5. Unturned it would stop at 0.7.
    auto* cornerIn = Place<BoxCollider>({1.2f, 0, 0}, Vector3::one(), Quaternion::Euler(0, 0, 45));
    Place<BoxCollider>({1.25f, 5, 0}, Vector3::one(), Quaternion::Euler(0, 0, 45));
    auto* capsule = Place<CapsuleCollider>({0, 0.9f, 0});
    // Direction 0 lays the capsule along x, so its underside is at 0.9 - 0.5 = 0.4, within the
    // query box.
    capsule->direction = 0;
    capsule->height = 4;
    auto* capsuleOut = Place<CapsuleCollider>({0, -2.1f, 0});
    capsuleOut->direction = 0;
    auto found = Physics::OverlapBox({}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(found, (std::vector<Collider*>{cornerIn, capsule}));
    // The query box turns too: turned 45 degrees its corner reaches the capsule below.
    auto turned =
        Physics::OverlapBox({0, -0.9f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(turned, std::vector<Collider*>{capsuleOut});
}

TEST_F(PhysicsTest, TheCameraScreenRayPicksTheObjectUnderThePoint) {
    engine::Screen::SetSize(200, 100);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    auto* middle = Place<BoxCollider>({0, 0, 5});
    auto* right = Place<SphereCollider>({1.5f, 0.5f, 6});
    auto centre = Physics::Raycast(camera->ScreenPointToRay({100, 50, 0}));
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->collider.Get(), middle);
    ExpectNear(centre->point, {0, 0, 4.5f}, "centre");
    // Projecting the sphere's centre to the screen and casting back through that point checks that
    // the two camera conversions undo each other.
    Vector3 onRight = camera->WorldToScreenPoint({1.5f, 0.5f, 6});
    auto picked = Physics::Raycast(camera->ScreenPointToRay(onRight));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->collider.Get(), right);
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({5, 95, 0})));
    // The screen size is set by a static call and not through engine_, so the test does not leave
    // its 200 by 100 behind.
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
