/*
 * Reads JSON nodes into a flat list and makes GameObjects from it. Parse puts a parent before its
 * children and stores its index with them, so Instantiate needs one pass in list order and finds
 * each parent already made. Components may queue references to other nodes on the way; these are
 * resolved after the pass. Malformed nodes throw while parsing, before an object exists, whereas a
 * component that fails while being made is logged and the rest of the tree still gets made.
 */
#include "engine/asset/TemplateTree.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/asset/AssetContext.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/NodeReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The rect goes through the registry under this name like a component, so it depends on that type
// being registered.
constexpr std::string_view kRectType = "RectTransform";

Vector3 ReadVector(const nlohmann::json& node, std::string_view key, Vector3 fallback) {
    return OptionalField(node, key, Vector3Value).value_or(fallback);
}

// One path (or, in a list, a null: an entry of none).
void ReadReference(const std::string& type, const ComponentRegistry::ReferenceField& field,
                   const nlohmann::json& value, AssetContext* context,
                   ComponentRegistry::References& references) {
    // A null keeps its place in the list, so the entries after it do not move up. For a single
    // field, ReadReferences has already skipped null.
    if (field.list && value.is_null()) {
        references.Add(field.key, nullptr);
        return;
    }
    if (!value.is_string()) {
        throw std::runtime_error("component '" + type + "': \"" + field.key + "\" is not a path");
    }
    // Without a context the path is still checked to be a string, but nothing is looked up or
    // added.
    if (context) {
        references.Add(field.key,
                       context->Reference(value.get_ref<const std::string&>(), *field.type));
    }
}

ComponentRegistry::References ReadReferences(const std::string& type, const nlohmann::json& fields,
                                             AssetContext* context) {
    ComponentRegistry::References references;
    // The registry decides which fields are asset paths. They also stay in the component's JSON,
    // which its factory receives whole.
    for (const ComponentRegistry::ReferenceField& field :
         ComponentRegistry::ReferenceFieldsOf(type)) {
        auto it = fields.find(field.key);
        if (it == fields.end() || it->is_null()) continue;
        if (!field.list) {
            ReadReference(type, field, *it, context, references);
            continue;
        }
        if (!it->is_array()) {
            throw std::runtime_error("component '" + type + "': \"" + field.key +
                                     "\" is not a list of paths");
        }
        for (const nlohmann::json& entry : *it)
            ReadReference(type, field, entry, context, references);
    }
    return references;
}

TemplateNode::Component ReadComponent(const nlohmann::json& component, AssetContext* context) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        throw std::runtime_error("a component needs a \"type\" name");
    }
    auto fields = component.find("fields");
    bool absent = fields == component.end();
    // Only a left-out "fields" counts as absent; an explicit null is not an object and throws.
    if (!absent && !fields->is_object()) {
        throw std::runtime_error("component \"fields\" is not an object");
    }
    // The fields are copied, so the node does not need the document afterwards. A component
    // without any gets an empty object, which the lookups in ReadReferences can search.
    TemplateNode::Component read{
        component["type"].get<std::string>(), absent ? nlohmann::json::object() : *fields, {}};
    read.references = ReadReferences(read.type, read.fields, context);
    return read;
}

// Every member given, so the made rect does not depend on what the transform held before; the
// anchored position defaults to the node's "position" (x, y).
std::optional<nlohmann::json> ReadRect(const nlohmann::json& node, Vector3 position) {
    auto rect = node.find("rect");
    if (rect == node.end()) return std::nullopt;
    if (!rect->is_object()) throw FieldError("rect", "is not an object");
    const std::pair<std::string_view, Vector2> members[] = {
        {"anchorMin", {0.5f, 0.5f}},
        {"anchorMax", {0.5f, 0.5f}},
        {"pivot", {0.5f, 0.5f}},
        {"anchoredPosition", {position.x, position.y}},
        {"sizeDelta", {100.0f, 100.0f}}};
    nlohmann::json read = nlohmann::json::object();
    for (const auto& [member, fallback] : members) {
        auto it = rect->find(member);
        // With position (10, 20, 0) and no "anchoredPosition", the fallback gives [10, 20]. A
        // member that is present but null does not fall back; it goes to Vector2Value.
        Vector2 value =
            it == rect->end() ? fallback : Vector2Value(*it, "rect." + std::string(member));
        read[std::string(member)] = {value.x, value.y};
    }
    return read;
}

// The node's own members; its "children" are read by the caller.
TemplateNode ReadNode(const nlohmann::json& node, size_t parent, AssetContext* context) {
    if (!node.is_object()) throw std::runtime_error("an object of a template is not a JSON object");
    TemplateNode result;
    result.name = DocumentField<std::string>(node, "name", result.name);
    result.active = DocumentField(node, "active", true);
    result.layer = DocumentField(node, "layer", 0);
    result.position = ReadVector(node, "position", {});
    result.eulerAngles = ReadVector(node, "rotation", {});
    result.scale = ReadVector(node, "scale", Vector3::one());
    // Needs the position read above, which is the fallback for the anchored position.
    result.rect = ReadRect(node, result.position);
    for (const auto& component : DocumentList(node, "components"))
        result.components.push_back(ReadComponent(component, context));
    result.parent = parent;
    return result;
}

// What one Instantiate call shares while it makes the objects.
struct Making {
    // Both references point at what Instantiate holds, so a Making must not outlive that call.
    const std::string& source;
    NodeReferences& nodes;
    bool warnedNoRect = false;
};

// False when no type of that name is registered; a factory that throws is logged and what it
// queued is dropped.
bool AddComponent(GameObject& object, std::string_view type, const nlohmann::json& fields,
                  const ComponentRegistry::References& references, Making& making) {
    // Marks where this component's own entries begin. With 3 queued before and 2 added by a
    // factory that then throws, the queue is cut from 5 back to 3.
    size_t queued = making.nodes.pendingCount();
    try {
        return ComponentRegistry::Make(type, object, fields, references, making.nodes);
    } catch (const std::exception& error) {
        making.nodes.DropFrom(queued);
        Log::Error("{0}: component '{1}' on '{2}': {3}", making.source, type, object.name(),
                   error.what());
        // True despite the failure: the type is registered, and false would make the caller log a
        // second, wrong message about a missing type.
        return true;
    }
}

void MakeRect(GameObject& object, const nlohmann::json& rect, Making& making) {
    if (AddComponent(object, kRectType, rect, {}, making) || making.warnedNoRect) return;
    // Once per tree: a whole interface screen would otherwise repeat it for every node.
    making.warnedNoRect = true;
    Log::Warning("{0}: no component type '{1}' for the rect of '{2}'; plain transforms kept",
                 making.source, kRectType, object.name());
}

GameObject* MakeObject(const TemplateNode& node, Transform* parent, Making& making) {
    GameObject* object = GameObject::Create(node.name);
    Transform* transform = object->transform();
    // The parent is set first, so the local values that follow are relative to it.
    if (parent) transform->SetParent(parent, false);
    transform->SetLocalPosition(node.position);
    transform->SetLocalEulerAngles(node.eulerAngles);
    transform->SetLocalScale(node.scale);
    object->SetLayer(node.layer);
    // Inactive before its components come, so they get no OnEnable.
    if (!node.active) object->SetActive(false);
    // The parent's rect was made before this one (depth-first order), so this one is placed in it.
    if (node.rect) MakeRect(*object, *node.rect, making);
    // Runs in document order after the rect. A component that throws or has an unknown type does
    // not stop the ones after it, and the object is kept.
    for (const TemplateNode::Component& component : node.components) {
        if (!AddComponent(*object, component.type, component.fields, component.references,
                          making)) {
            Log::Warning("{0}: no component type '{1}' on '{2}'; skipped", making.source,
                         component.type, object->name());
        }
    }
    return object;
}

}  // namespace

// Walks depth first with its own stack instead of recursion. If A has children B and C, and B has
// child D, the list is A, B, D, C with parents none, 0, 1, 0.
TemplateTree TemplateTree::Parse(const std::vector<const nlohmann::json*>& roots,
                                 AssetContext* context) {
    struct Pending {
        const nlohmann::json* node;
        size_t parent;
    };
    std::vector<Pending> pending;
    // Pushed in reverse because the stack gives back the last entry first; the first root must
    // become node 0.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        pending.push_back({*it, TemplateNode::kNoParent});
    TemplateTree tree;
    while (!pending.empty()) {
        // Copied out, since the entry is popped at once and later pushes may move the storage.
        Pending next = pending.back();
        pending.pop_back();
        // Taken before the node is added, so it is that node's own index, which its children store
        // as their parent.
        size_t index = tree.nodes_.size();
        tree.nodes_.push_back(ReadNode(*next.node, next.parent, context));
        // Pushed last to first, so the first child comes off next.
        const nlohmann::json& children = DocumentList(*next.node, "children");
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({&*it, index});
    }
    return tree;
}

GameObject* TemplateTree::Instantiate(Transform* parent, const std::string& source) const {
    NodeReferences nodes(source);
    Making making{source, nodes};
    std::vector<GameObject*> made;
    made.reserve(nodes_.size());
    for (const TemplateNode& node : nodes_) {
        // The parent's index is lower than this node's, so its object is already in `made`. Only
        // root nodes go under the caller's `parent`.
        Transform* under =
            node.parent == TemplateNode::kNoParent ? parent : made[node.parent]->transform();
        // `made` grows in step with `nodes_`, so its size is the index of the node about to be
        // made.
        nodes.SetReferrer(made.size());
        made.push_back(MakeObject(node, under, making));
    }
    // Must wait for the loop to end, as Resolve needs an object in `made` for each node, at the
    // same index.
    nodes.Resolve(nodes_, made);
    // With several roots only the first one's object is returned; an empty tree gives null.
    return made.empty() ? nullptr : made.front();
}

}  // namespace engine
