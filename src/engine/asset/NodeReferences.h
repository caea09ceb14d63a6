#pragma once

// A component field that names another node of the same template or scene document:
//
//   "fields": { "content": {"node": "Viewport/Content", "component": "RectTransform"},
//               "targets": [{"node": "A"}, null, {"node": "/Overlay/B"}] }
//
//   ComponentRegistry::Register(
//       "ScrollRect", {},
//       [](GameObject& object, const nlohmann::json& fields, const ComponentRegistry::References&,
//          NodeReferences& nodes) {
//           auto* scroll = object.AddComponent<ScrollRect>();
//           nodes.Component<RectTransform>(fields, "content",
//                                          [scroll](RectTransform* c) { scroll->SetContent(c); });
//           nodes.Objects(fields, "targets", [scroll](std::vector<GameObject*> objects) { ... });
//       });
//
// The assignments run once the whole tree is made (after every component's Awake and OnEnable,
// before any Start), so a field may name a node that comes later in the document.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

struct TemplateNode;

// The node references of the components of one tree being made. A reference is
// {"node": path, "component": type name (optional)}. The path is made of node names joined by
// "/", from the document's first root node ("" is that root); a leading "/" starts from a root
// of the document by its name ("/Overlay/Close": the root "Overlay", then its child "Close").
// Among siblings of the same name the first one is meant.
//
// `fields` is the object holding the member `key` (a component's "fields"), or the member's value
// itself. An absent or null member queues nothing; a member that is not a reference (a list of
// them for the list forms) throws std::runtime_error naming `key`, which fails the component. A
// reference that does not resolve is one warning naming the document, the referring node, the
// field and the path, and the assignment gets none.
class NodeReferences {
  public:
    // Queues `assign` with the object the field names.
    void Object(const nlohmann::json& fields, std::string_view key,
                std::function<void(GameObject*)> assign);
    // The same for the component of type T on that object (found with GetComponent<T>()); an
    // object without one is a warning and none. "component" in the reference only names it in
    // the warning.
    template <class T>
    void Component(const nlohmann::json& fields, std::string_view key,
                   std::function<void(T*)> assign) {
        Queue(fields, key, false, [assign = std::move(assign)](GameObject* object) {
            T* component = object ? object->GetComponent<T>() : nullptr;
            assign(component);
            return object == nullptr || component != nullptr;
        });
    }
    // A list of references: `assign` gets the objects in order, none for a null entry and for
    // one that does not resolve.
    void Objects(const nlohmann::json& fields, std::string_view key,
                 std::function<void(std::vector<GameObject*>)> assign);
    // A list whose entries may name a component by its registered type name
    // ({"node": "Icon", "component": "Image"}): `assign` gets, in order, that component
    // (ComponentRegistry::FindComponent), or the object of an entry that names none; none for a
    // null entry, one that does not resolve and an object without the component.
    void ObjectsOrComponents(const nlohmann::json& fields, std::string_view key,
                             std::function<void(std::vector<engine::Object*>)> assign);
    // The same for the components of type T on those objects.
    template <class T>
    void Components(const nlohmann::json& fields, std::string_view key,
                    std::function<void(std::vector<T*>)> assign) {
        auto found = std::make_shared<std::vector<T*>>();
        Queue(
            fields, key, true,
            [found](GameObject* object) {
                found->push_back(object ? object->GetComponent<T>() : nullptr);
                return object == nullptr || found->back() != nullptr;
            },
            [found, assign = std::move(assign)] { assign(std::move(*found)); });
    }

    // For the tree that makes the objects (TemplateTree::Instantiate).
    explicit NodeReferences(std::string source) : source_(std::move(source)) {}
    // The node whose components are being made next.
    void SetReferrer(size_t node) { referrer_ = node; }
    size_t pendingCount() const { return pending_.size(); }
    // Drops what a component that failed to be made had queued.
    void DropFrom(size_t count) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(count), pending_.end());
    }
    // Runs the queued assignments; `made[i]` is the object of `nodes[i]`.
    void Resolve(const std::vector<TemplateNode>& nodes, const std::vector<GameObject*>& made);

  private:
    // One referenced node; an unnamed one stands for a null entry of a list.
    struct Target {
        bool named = false;
        std::string path;
        std::string component;
    };
    struct Pending {
        size_t referrer;
        std::string key;
        bool list;
        std::vector<Target> targets;
        // Gets each target's object (none when it did not resolve); false when the object lacks
        // what the field needs.
        std::function<bool(GameObject*)> take;
        // Runs after the last target (the list forms hand over what they collected).
        std::function<void()> done;
    };

    void Queue(const nlohmann::json& fields, std::string_view key, bool list,
               std::function<bool(GameObject*)> take, std::function<void()> done = {});

    std::string source_;
    size_t referrer_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace engine
