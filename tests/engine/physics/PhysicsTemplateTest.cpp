/*
 * Builds colliders from JSON component templates and checks the fields they end up with.
 * FromTemplate wraps a type name and a field list into a one-object template and instantiates it,
 * so a test states only the fields it cares about. Good fields must reach the collider and its
 * copies; a bad one must cost the object its collider and log an error, while the object itself is
 * still made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::SphereCollider;
using engine::Vector3;

class PhysicsTemplateTest : public ::testing::Test {
  protected:
    // The templates name component types by string, so the types are registered before a test
    // instantiates one.
    void SetUp() override { engine::PhysicsComponentTypes::Register(); }

    engine::GameObject* FromTemplate(const char* type, const char* fields) {
        // The nested braces make "components" an array holding one object. The tree is parsed from
        // a pointer to this local node and instantiated within the same statement, while the node
        // still exists.
        nlohmann::json node = {
            {"name", "Tower"},
            {"components", {{{"type", type}, {"fields", nlohmann::json::parse(fields)}}}}};
        return engine::TemplateTree::Parse({&node}).Instantiate(nullptr, "test");
    }

    engine::Engine engine_;
};

TEST_F(PhysicsTemplateTest, CollidersComeFromTemplatesAndCopies) {
    auto* box = FromTemplate("BoxCollider",
                             R"({"center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true})")
                    ->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->center, Vector3(0, 1, 0));
    EXPECT_EQ(box->size, Vector3(2, 3, 4));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(box->enabled());

    auto* sphere = FromTemplate("SphereCollider", R"({"radius": 2, "enabled": false})")
                       ->GetComponent<SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(sphere->radius, 2.0f);
    EXPECT_FALSE(sphere->enabled());
    // The sphere was created disabled, so only the box is listed.
    EXPECT_TRUE(engine::Collider::enabledColliders() == std::vector<engine::Collider*>{box});

    auto* capsule =
        FromTemplate("CapsuleCollider", R"({"radius": 0.25, "height": 3, "direction": 0})")
            ->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    // None of the three values is a collider default (radius 0.5, height 2, direction 1), so a
    // copy that fell back to defaults would fail here.
    auto* copy =
        engine::GameObject::Instantiate(*capsule->gameObject())->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->radius, 0.25f);
    EXPECT_FLOAT_EQ(copy->height, 3.0f);
    EXPECT_EQ(copy->direction, 0);
}

TEST_F(PhysicsTemplateTest, ABadFieldAddsNoCollider) {
    struct Case {
        const char* type;
        const char* fields;
    };
    // The bad values are a vector with two numbers, negative sizes, a direction outside 0 to 2,
    // and values of the wrong JSON type.
    const Case cases[] = {
        {"BoxCollider", R"({"size": [1, 1]})"},       {"BoxCollider", R"({"size": [1, -1, 1]})"},
        {"BoxCollider", R"({"center": "middle"})"},   {"SphereCollider", R"({"radius": -1})"},
        {"SphereCollider", R"({"isTrigger": 1})"},    {"CapsuleCollider", R"({"direction": 3})"},
        {"CapsuleCollider", R"({"height": "tall"})"}, {"CapsuleCollider", R"({"enabled": "yes"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Made before the template is instantiated, so that it catches the error logged on the
        // way.
        engine::LogCapture log;
        engine::GameObject* object = FromTemplate(c.type, c.fields);
        ASSERT_TRUE(object);
        EXPECT_FALSE(object->GetComponent<engine::Collider>());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("component '") + c.type));
    }
    EXPECT_TRUE(engine::Collider::enabledColliders().empty());
}

}  // namespace
