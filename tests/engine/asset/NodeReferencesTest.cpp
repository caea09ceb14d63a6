/*
 * Builds small JSON node trees through TemplateTree and checks how node references in component
 * fields resolve and how a node's rect becomes a transform. The TestHolder factory hands each
 * reference field to NodeReferences with a callback, and the callbacks store what they receive in
 * the Holder once the tree exists. Tests compare the Holder with the live objects and inspect the
 * captured log: an unresolved reference warns, a malformed one logs an error, and a bad rect
 * throws out of Parse. The fixture's registrations are static calls that TearDown undoes, so the
 * two lists of types must match.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/NodeReferences.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;
using nlohmann::json;

class Marker : public engine::Component {};

// Holds what its reference fields resolved to; unset until the assignment ran.
class Holder : public engine::Component {
  public:
    // The optional separates two outcomes a bare pointer would merge: empty means the callback did
    // not run, while a held nullptr means it ran and the reference came to nothing.
    std::optional<GameObject*> target;
    std::optional<Marker*> marker;
    std::optional<std::vector<GameObject*>> list;
    std::optional<std::vector<Marker*>> markers;
    std::optional<GameObject*> direct;
    // Whether every object of the tree existed when the assignments ran.
    bool treeComplete = false;
};

// Stands in for the interface layer's rect transform.
class FakeRect : public engine::Transform {
  public:
    json fields;
    // Both values are snapshots the RectTransform factory takes while it runs, so a test can check
    // the order of creation after the whole tree is finished.
    bool parentHadRect = false;
    size_t componentsWhenMade = 0;
};

GameObject* Child(GameObject* object, int index) {
    return object->transform()->GetChild(index)->gameObject();
}

class NodeReferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<Marker>("TestMarker");
        // The Holder is added first because the callbacks capture its raw pointer and write
        // through it after this factory has returned. Fields are read in the order target, marker,
        // list, markers, direct; a malformed one stops the rest from being read.
        engine::ComponentRegistry::Register(
            "TestHolder", {},
            [](GameObject& object, const json& fields, const engine::ComponentRegistry::References&,
               engine::NodeReferences& nodes) {
                auto* holder = object.AddComponent<Holder>();
                nodes.Object(fields, "target", [holder](GameObject* o) {
                    holder->target = o;
                    // "Last" is the final root in the forward and backward path test, so finding
                    // it here shows that even the last node existed before this assignment ran.
                    holder->treeComplete = GameObject::Find("Last") != nullptr;
                });
                nodes.Component<Marker>(fields, "marker",
                                        [holder](Marker* m) { holder->marker = m; });
                nodes.Objects(fields, "list",
                              [holder](std::vector<GameObject*> l) { holder->list = l; });
                nodes.Components<Marker>(fields, "markers",
                                         [holder](std::vector<Marker*> m) { holder->markers = m; });
                // The member's value may be handed over instead of the object holding it.
                if (auto it = fields.find("direct"); it != fields.end())
                    nodes.Object(*it, "direct", [holder](GameObject* o) { holder->direct = o; });
            });
        engine::ComponentRegistry::Register("RectTransform", [](GameObject& object,
                                                                const json& fields) {
            // The parent is inspected and the components are counted before AddComponent, so that
            // the count leaves out the rect about to be made.
            bool parentHadRect = dynamic_cast<FakeRect*>(object.transform()->parent()) != nullptr;
            size_t components = object.GetComponents<engine::Component>().size();
            auto* rect = object.AddComponent<FakeRect>();
            rect->fields = fields;
            rect->parentHadRect = parentHadRect;
            rect->componentsWhenMade = components;
        });
    }
    void TearDown() override {
        // One test unregisters RectTransform itself, so this loop can meet a type that is already
        // gone.
        for (const char* type : {"TestMarker", "TestHolder", "RectTransform"})
            engine::ComponentRegistry::Unregister(type);
    }

    // Instantiates the given documents as sibling roots of one tree and returns the object of the
    // first. The source is the name that warnings begin with.
    static GameObject* Make(const std::vector<json>& roots,
                            const std::string& source = "ui/menu.prefab") {
        // These point into the caller's vector, which stays alive until Make returns, so parsing
        // and instantiation both happen here.
        std::vector<const json*> pointers;
        for (const json& root : roots)
            pointers.push_back(&root);
        return engine::TemplateTree::Parse(pointers).Instantiate(nullptr, source);
    }

    // Wraps the fields in a one-element components array, the shape a node's "components" member
    // takes.
    static json Holding(const json& fields) {
        return json::array({{{"type", "TestHolder"}, {"fields", fields}}});
    }

    engine::Engine engine_;
};

// A relative path starts at the root Menu, not at the node whose component holds it: the empty
// path inside Content resolves to Menu. A leading slash starts among the roots by name, so
// "/Overlay/Close" reaches into the second one. Two children are named Twin, and the path finds
// the first.
TEST_F(NodeReferencesTest, PathsResolveForwardBackwardAndAcrossRootsOnceTheTreeIsMade) {
    json marker = json::array({{{"type", "TestMarker"}}});
    json menu = {
        {"name", "Menu"},
        {"components",
         Holding(
             {{"target", {{"node", "Viewport/Content"}}},
              {"marker", {{"node", "Viewport"}, {"component", "TestMarker"}}},
              {"list", {{{"node", ""}}, nullptr, {{"node", "/Overlay/Close"}}, {{"node", "Twin"}}}},
              {"markers", {{{"node", "Twin"}}, {{"node", "Viewport"}}}},
              {"direct", {{"node", "Viewport"}}}})},
        {"children",
         {{{"name", "Twin"}, {"components", marker}},
          {{"name", "Viewport"},
           {"components", marker},
           {"children",
            {{{"name", "Content"}, {"components", Holding({{"target", {{"node", ""}}}})}}}}},
          {{"name", "Twin"}, {"components", marker}}}}};
    json overlay = {{"name", "Overlay"}, {"children", {{{"name", "Close"}}}}};
    json last = {{"name", "Last"}};

    // Capturing has to begin before Make, since reference warnings are logged while the tree is
    // instantiated.
    engine::LogCapture log;
    GameObject* root = Make({menu, overlay, last});
    GameObject* twin = Child(root, 0);
    GameObject* viewport = Child(root, 1);
    GameObject* content = Child(viewport, 0);
    // Close sits under the second root, out of reach of Child(root, ...), so it is looked up by
    // name.
    GameObject* close = GameObject::Find("Close");

    auto* holder = root->GetComponent<Holder>();
    ASSERT_TRUE(holder->target);
    EXPECT_EQ(*holder->target, content);
    EXPECT_TRUE(holder->treeComplete);
    EXPECT_EQ(holder->marker, viewport->GetComponent<Marker>());
    // The null entry in the document keeps its place as nullptr and, as the empty log below shows,
    // is not worth a warning. Dropping it would shift close and twin forward.
    EXPECT_EQ(holder->list, (std::vector<GameObject*>{root, nullptr, close, twin}));
    // Results follow the order of the field, Twin before Viewport, and again the first Twin is
    // chosen.
    EXPECT_EQ(holder->markers, (std::vector<Marker*>{twin->GetComponent<Marker>(),
                                                     viewport->GetComponent<Marker>()}));
    EXPECT_EQ(holder->direct, viewport);
    // Content's reference points back up to an object made before it, whereas Menu's target points
    // forward to one made after it.
    EXPECT_EQ(content->GetComponent<Holder>()->target, root);
    EXPECT_TRUE(log.Lines().empty());
}

// Each row holds exactly one bad reference, placed on Viewport under Menu. The warning must give
// the source, the holding node's full path, the field and the path that failed.
TEST_F(NodeReferencesTest, AReferenceThatDoesNotResolveIsOneWarningAndNone) {
    struct Case {
        json fields;
        std::string field;  // as the warning names it
        std::string path;
    };
    // A trailing slash is not ignored, so "Viewport/" fails although Viewport exists. A node that
    // is found but lacks the requested component also counts as unresolved. Inside a list the
    // field name carries the index: entry 0 of "list" resolves to the root, so the warning names
    // list[1].
    const Case cases[] = {
        {{{"target", {{"node", "Nowhere"}}}}, "\"target\"", "\"Nowhere\""},
        {{{"target", {{"node", "Plain/Nowhere"}}}}, "\"target\"", "\"Plain/Nowhere\""},
        {{{"target", {{"node", "/Nowhere"}}}}, "\"target\"", "\"/Nowhere\""},
        {{{"target", {{"node", "Viewport/"}}}}, "\"target\"", "\"Viewport/\""},
        {{{"marker", {{"node", "Plain"}, {"component", "TestMarker"}}}},
         "\"marker\"",
         "\"Plain\" has no 'TestMarker'"},
        {{{"list", {{{"node", ""}}, {{"node", "Gone"}}}}}, "\"list[1]\"", "\"Gone\""},
        {{{"markers", {{{"node", "Plain"}}}}}, "\"markers[0]\"", "\"Plain\" has no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        json menu = {
            {"name", "Menu"},
            {"children",
             {{{"name", "Viewport"}, {"components", Holding(c.fields)}}, {{"name", "Plain"}}}}};
        engine::LogCapture log;
        GameObject* viewport = Child(Make({menu}), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "ui/menu.prefab: node '/Menu/Viewport', field " + c.field));
        EXPECT_TRUE(log.Contains(c.path));
        auto* holder = viewport->GetComponent<Holder>();
        // value_or makes an unset field pass as well, because a row fills in just one field. The
        // check two lines down then demands that some callback did run.
        EXPECT_TRUE(holder->target.value_or(nullptr) == nullptr);
        EXPECT_TRUE(holder->marker.value_or(nullptr) == nullptr);
        // Without this, a reference that was silently skipped would look the same as one resolved
        // to none.
        EXPECT_TRUE(holder->target || holder->marker || holder->list || holder->markers);
        if (holder->list) {
            // In the list rows the failing entry comes last, and it must keep its slot as nullptr
            // instead of shortening the list.
            EXPECT_EQ(holder->list->back(), nullptr);
        }
        if (holder->markers) {
            EXPECT_EQ(holder->markers->back(), nullptr);
        }
    }
}

// Calling the registry directly leaves no tree to search, so even the empty path, which names the
// root inside a document, resolves to none. With no source file to name, the warning starts with
// the component type and gives an empty node path.
TEST_F(NodeReferencesTest, OutsideADocumentAReferenceIsAWarningAndNone) {
    GameObject* object = GameObject::Create("Loose");
    engine::LogCapture log;
    // An unresolved reference does not make the component itself fail: Make still reports success.
    ASSERT_TRUE(
        engine::ComponentRegistry::Make("TestHolder", *object, {{"target", {{"node", ""}}}}, {}));
    auto* holder = object->GetComponent<Holder>();
    ASSERT_TRUE(holder->target);
    EXPECT_EQ(*holder->target, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TestHolder: node '', field \"target\""));
}

// A value of the wrong shape is treated more harshly than a path that leads nowhere: the component
// is reported as an error and none of its assignments run.
TEST_F(NodeReferencesTest, AFieldThatIsNotAReferenceFailsItsComponentAndDropsWhatItQueued) {
    // The first four rows fail on the field they name. The last two first queue a valid target and
    // then fail on "list", which shows that assignments queued before the failure are dropped as
    // well.
    const json cases[] = {
        {{"target", "Viewport"}},
        {{"target", {{"node", 3}}}},
        {{"target", {{"path", "Viewport"}}}},
        {{"marker", {{"node", ""}, {"component", 1}}}},
        {{"target", {{"node", ""}}}, {"list", {{"node", ""}}}},
        {{"target", {{"node", ""}}}, {"list", {3}}},
    };
    for (const json& fields : cases) {
        SCOPED_TRACE(fields.dump());
        engine::LogCapture log;
        GameObject* root = Make({{{"name", "Menu"}, {"components", Holding(fields)}}});
        // The failure stays with the component: Make still returns the Menu object, which is used
        // below.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "component 'TestHolder' on 'Menu'"));
        auto* holder = root->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);  // the factory added it before reading the bad field
        EXPECT_FALSE(holder->target || holder->marker || holder->list || holder->markers);
    }
}

// Combines a path 251 names long with 20000 references into 20000 siblings. Scanning the siblings
// afresh for each reference would cost about 200 million name comparisons, and recursion per level
// would go 250 nodes down.
TEST_F(NodeReferencesTest, DeepPathsAndLongListsIntoWideTreesResolve) {
    // About as deep as a loaded document may nest (two levels a node, 512 levels at most).
    constexpr int kDepth = 250;
    constexpr int kWidth = 20000;
    // The tree is read from the node objects, so build the chain from the bottom up.
    json chain = {{"name", "n"}};
    std::string deepest = "Chain/n";
    for (int i = 1; i < kDepth; ++i) {
        // The finished chain is moved into its new parent, because copying it at each level would
        // copy the whole subtree again. The path grows by one "/n" in step, ending with 250 of
        // them after "Chain".
        chain = {{"name", "n"}, {"children", json::array({std::move(chain)})}};
        deepest += "/n";
    }
    json wide = json::array();
    json list = json::array();
    for (int i = 0; i < kWidth; ++i) {
        wide.push_back({{"name", "w" + std::to_string(i)}});
        // References run opposite to the siblings: entry 0 asks for w19999 and the last entry for
        // w0. A result returned in tree order would therefore be noticed.
        list.push_back({{"node", "Wide/w" + std::to_string(kWidth - 1 - i)}});
    }
    json root = {{"name", "Root"},
                 {"components", Holding({{"target", {{"node", deepest}}}, {"list", list}})},
                 {"children",
                  {{{"name", "Chain"}, {"children", json::array({std::move(chain)})}},
                   {{"name", "Wide"}, {"children", wide}}}}};

    engine::LogCapture log;
    GameObject* made = Make({root});
    auto* holder = made->GetComponent<Holder>();
    ASSERT_TRUE(holder->target && *holder->target);
    // The nodes along the chain share the name "n", so the name cannot tell which one was reached.
    // Having no children identifies the bottom one.
    EXPECT_EQ((*holder->target)->transform()->childCount(), 0);
    ASSERT_TRUE(holder->list);
    ASSERT_EQ(holder->list->size(), static_cast<size_t>(kWidth));
    EXPECT_EQ(holder->list->front()->name(), "w" + std::to_string(kWidth - 1));
    EXPECT_EQ(holder->list->back()->name(), "w0");
    EXPECT_TRUE(log.Lines().empty());
}

// Transforms come before other components so that a component can rely on the rect being there,
// and parents come before children so that a rect can find its parent's.
TEST_F(NodeReferencesTest, ARectIsMadeBeforeTheComponentsAndInsideItsParentsRect) {
    json rect = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, -20}}};
    json panel = {{"name", "Panel"},
                  {"rect", rect},
                  {"position", {3, 4, 5}},
                  {"children",
                   {{{"name", "Label"},
                     {"rect", {{"pivot", {0, 1}}}},
                     {"components", json::array({{{"type", "TestMarker"}}})},
                     {"children", {{{"name", "Plain"}}}}}}}};
    engine::LogCapture log;
    GameObject* made = Make({panel});
    GameObject* label = Child(made, 0);

    auto* panelRect = dynamic_cast<FakeRect*>(made->transform());
    auto* labelRect = dynamic_cast<FakeRect*>(label->transform());
    ASSERT_NE(panelRect, nullptr);
    ASSERT_NE(labelRect, nullptr);
    // Every member is given to the type; the anchored position defaults to the node's position.
    EXPECT_EQ(panelRect->fields, json({{"anchorMin", {0, 0}},
                                       {"anchorMax", {1, 1}},
                                       {"pivot", {0.5, 0.5}},
                                       {"anchoredPosition", {3, 4}},
                                       {"sizeDelta", {-20, -20}}}));
    // The label gives only a pivot and has no position, so its own value is kept and the anchored
    // position falls back to the origin.
    EXPECT_EQ(labelRect->fields["pivot"], json({0, 1}));
    EXPECT_EQ(labelRect->fields["anchoredPosition"], json({0, 0}));
    // The anchored position took x and y, but the transform keeps the node's full position,
    // including z = 5.
    EXPECT_EQ(panelRect->localPosition(), engine::Vector3(3, 4, 5));
    EXPECT_TRUE(labelRect->parentHadRect);
    EXPECT_EQ(labelRect->parent(), panelRect);
    EXPECT_EQ(labelRect->componentsWhenMade, 1u);  // only the plain transform
    EXPECT_NE(label->GetComponent<Marker>(), nullptr);
    // Plain has no "rect" member, and sitting below a rect does not give it one.
    EXPECT_EQ(dynamic_cast<FakeRect*>(Child(label, 0)->transform()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// Three nodes ask for a rect, yet one warning is expected, naming the first of them. A's Holder
// must still be made, so the missing type costs the rects and nothing else.
TEST_F(NodeReferencesTest, WithoutARectTransformTypeRectsAreOneWarningAndPlainTransforms) {
    engine::ComponentRegistry::Unregister("RectTransform");
    json rect = {{"sizeDelta", {10, 10}}};
    json panel = {{"name", "Panel"},
                  {"rect", rect},
                  {"children",
                   {{{"name", "A"}, {"rect", rect}, {"components", Holding(json::object())}},
                    {{"name", "B"}, {"rect", rect}}}}};
    engine::LogCapture log;
    GameObject* made = Make({panel});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "ui/menu.prefab: no component type "
                             "'RectTransform' for the rect of 'Panel'"));
    EXPECT_EQ(dynamic_cast<FakeRect*>(made->transform()), nullptr);
    EXPECT_NE(Child(made, 0)->GetComponent<Holder>(), nullptr);
}

// Unlike a bad reference, a bad rect stops the whole document: Parse throws before any object is
// made.
TEST_F(NodeReferencesTest, BadRectValuesFailTheDocumentNamingTheMember) {
    struct Case {
        json rect;
        const char* error;
    };
    // Pairs must have exactly two numbers, so lengths 1 and 3 are refused and "0" is not
    // converted. An explicit null is refused too, although leaving the member out would give its
    // default.
    const Case cases[] = {
        {3, "\"rect\" is not an object"},
        {json::array({0, 0}), "\"rect\" is not an object"},
        {{{"anchorMin", json::array({0})}}, "\"rect.anchorMin\" is not [x, y]"},
        {{{"anchorMax", {0, 1, 2}}}, "\"rect.anchorMax\" is not [x, y]"},
        {{{"pivot", {"0", 1}}}, "\"rect.pivot\" is not [x, y]"},
        {{{"anchoredPosition", nullptr}}, "\"rect.anchoredPosition\" is not [x, y]"},
        {{{"sizeDelta", 100}}, "\"rect.sizeDelta\" is not [x, y]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.dump());
        // The bad rect sits on a child, so the parser has to descend to find it, and the error
        // must pass unchanged through the parent.
        json node = {{"name", "Panel"}, {"children", {{{"name", "Deep"}, {"rect", c.rect}}}}};
        try {
            engine::TemplateTree::Parse({&node});
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
