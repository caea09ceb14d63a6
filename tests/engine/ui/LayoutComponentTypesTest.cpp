/*
 * Checks that layout components can be made from JSON by type name, and that bad fields are
 * refused with a message naming them. The fixture registers the types before a test and takes them
 * out of the registry afterwards. Good input goes through Make, which returns the object so that
 * getters can be compared with the fields; bad input goes through ErrorOf, which returns the
 * message thrown. Enums are given as numbers, so these tests also pin the numbering that the JSON
 * relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "LayoutTestSupport.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiComponentTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::ComponentRegistry;
using engine::GameObject;
using nlohmann::json;

class LayoutComponentTypesTest : public layout_test::LayoutFixture {
  protected:
    void SetUp() override { engine::RegisterUiLayoutComponentTypes(); }
    // The registry is reached through static calls and is not part of the fixture, so entries left
    // in it would carry over into other tests. Names are listed by hand: a type added to the tests
    // here needs its name added too.
    void TearDown() override {
        for (const char* type : {"HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
                                 "LayoutElement", "AspectRatioFitter", "ContentSizeFitter"})
            ComponentRegistry::Unregister(type);
    }

    GameObject* Make(const char* type, const json& fields) {
        GameObject* object = GameObject::Create(type);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. Callers check the component pointer themselves before they use it.
        EXPECT_TRUE(ComponentRegistry::Make(type, *object, fields, {}));
        return object;
    }

    // Returns the message of the error, or an empty string when the fields were accepted. An empty
    // string contains none of the expected messages, so wrongly accepted fields fail the test.
    std::string ErrorOf(const char* type, const json& fields) {
        GameObject* object = GameObject::Create(type);
        try {
            ComponentRegistry::Make(type, *object, fields, {});
        } catch (const std::runtime_error& e) {
            // A count of one shows that the fields are checked before the component is added, so a
            // failure leaves no half-configured component behind.
            EXPECT_EQ(object->componentCount(), 1u) << "no component besides the transform";
            return e.what();
        }
        return "";
    }
};

TEST_F(LayoutComponentTypesTest, FieldsReachTheComponents) {
    // The flags are set against their defaults where possible, so a field that is not read shows
    // up. childForceExpandHeight is left out on purpose, to see the default survive.
    auto* row = Make("HorizontalLayoutGroup", {{"padding", {1, 2, 3, 4}},
                                               {"childAlignment", 4},
                                               {"spacing", 6.5},
                                               {"childForceExpandWidth", false},
                                               {"childControlHeight", false},
                                               {"childScaleWidth", true},
                                               {"reverseArrangement", true}})
                    ->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->padding(), (engine::RectOffset{1, 2, 3, 4}));
    // Counting from 0, 4 is the middle of the nine alignments.
    EXPECT_EQ(row->childAlignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(row->spacing(), 6.5f);
    EXPECT_FALSE(row->childForceExpandWidth());
    EXPECT_TRUE(row->childForceExpandHeight()) << "absent keeps the default";
    EXPECT_FALSE(row->childControlHeight());
    EXPECT_TRUE(row->childScaleWidth());
    EXPECT_TRUE(row->reverseArrangement());
    // The object was created by name alone, so the rect transform can come only from making the
    // component.
    EXPECT_TRUE(dynamic_cast<engine::RectTransform*>(row->transform())) << "made a rect transform";

    // An empty object is valid input: no field is required.
    EXPECT_TRUE(
        Make("VerticalLayoutGroup", json::object())->GetComponent<engine::VerticalLayoutGroup>());

    using Grid = engine::GridLayoutGroup;
    // Width and height, and the two spacings, differ so that swapped axes would show. The same
    // spacing key that held one number for the row above takes a pair here.
    auto* grid = Make("GridLayoutGroup", {{"cellSize", {30, 40}},
                                          {"spacing", {1, 2}},
                                          {"startCorner", 3},
                                          {"startAxis", 1},
                                          {"constraint", 2},
                                          {"constraintCount", 5}})
                     ->GetComponent<Grid>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->cellSize(), engine::Vector2(30, 40));
    EXPECT_EQ(grid->spacing(), engine::Vector2(1, 2));
    EXPECT_EQ(grid->startCorner(), Grid::Corner::LowerRight);
    EXPECT_EQ(grid->startAxis(), Grid::Axis::Vertical);
    // Constraint 2 is the last value allowed, and the test below refuses 3. Reordering the enum
    // would change the meaning of existing JSON and fail here.
    EXPECT_EQ(grid->constraint(), Grid::Constraint::FixedRowCount);
    EXPECT_EQ(grid->constraintCount(), 5);

    auto* element = Make("LayoutElement", {{"ignoreLayout", true},
                                           {"minWidth", 1},
                                           {"minHeight", 2},
                                           {"preferredWidth", 3},
                                           {"preferredHeight", 4},
                                           {"flexibleWidth", 5},
                                           {"flexibleHeight", 6},
                                           {"layoutPriority", 7}})
                        ->GetComponent<engine::LayoutElement>();
    ASSERT_TRUE(element);
    EXPECT_TRUE(element->ignoreLayout());
    // Six different numbers compared in a fixed order, so two fields wired to each other's setters
    // cannot pass unnoticed.
    EXPECT_EQ((std::array<float, 6>{element->minWidth(), element->minHeight(),
                                    element->preferredWidth(), element->preferredHeight(),
                                    element->flexibleWidth(), element->flexibleHeight()}),
              (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(element->layoutPriority(), 7);

    auto* aspect = Make("AspectRatioFitter", {{"aspectMode", 3}, {"aspectRatio", 1.5}})
                       ->GetComponent<engine::AspectRatioFitter>();
    ASSERT_TRUE(aspect);
    EXPECT_EQ(aspect->aspectMode(), engine::AspectRatioFitter::AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(aspect->aspectRatio(), 1.5f);

    // Different values for the two directions, again to catch a swap.
    auto* content = Make("ContentSizeFitter", {{"horizontalFit", 1}, {"verticalFit", 2}})
                        ->GetComponent<engine::ContentSizeFitter>();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->horizontalFit(), engine::ContentSizeFitter::FitMode::MinSize);
    EXPECT_EQ(content->verticalFit(), engine::ContentSizeFitter::FitMode::PreferredSize);
}

TEST_F(LayoutComponentTypesTest, ABadFieldIsNamedAndAddsNothing) {
    struct Case {
        const char* type;
        json fields;
        const char* error;
    };
    // Numbers sit just outside their range where there is one: 9 for 0 to 8, 3 for 0 to 2, 0 for a
    // count that starts at 1. Padding must have exactly four entries, and the 0.5 shows that they
    // must be whole numbers; for that case just the field's name is expected.
    const Case cases[] = {
        {"HorizontalLayoutGroup",
         {{"childAlignment", 9}},
         "\"childAlignment\" is not one of 0 to 8"},
        {"VerticalLayoutGroup",
         {{"padding", {1, 2, 3}}},
         "\"padding\" is not [left, right, top, bottom]"},
        {"VerticalLayoutGroup", {{"padding", {1, 2, 3, 0.5}}}, "\"padding\""},
        {"VerticalLayoutGroup", {{"spacing", "wide"}}, "\"spacing\" has the wrong type"},
        {"GridLayoutGroup", {{"constraint", 3}}, "\"constraint\" is not one of 0 to 2"},
        {"GridLayoutGroup", {{"constraintCount", 0}}, "\"constraintCount\" is below 1"},
        {"AspectRatioFitter", {{"aspectRatio", 0}}, "\"aspectRatio\" is not above 0"},
        {"AspectRatioFitter", {{"aspectMode", -1}}, "\"aspectMode\" is not one of 0 to 4"},
        {"ContentSizeFitter", {{"verticalFit", 3}}, "\"verticalFit\" is not one of 0 to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        // Looks for a part of the message, so text around it may change. The second ErrorOf call
        // runs only when the check fails, and makes a fresh object of its own.
        EXPECT_NE(ErrorOf(c.type, c.fields).find(c.error), std::string::npos)
            << ErrorOf(c.type, c.fields);
    }
}

}  // namespace
