#include "engine/asset/TemplateTree.h"

#include <stdexcept>

#include "engine/asset/AssetContext.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

Vector3 ReadVector(const nlohmann::json& node, std::string_view key, Vector3 fallback) {
    return OptionalField(node, key, Vector3Value).value_or(fallback);
}

ComponentRegistry::References ReadReferences(const std::string& type, const nlohmann::json& fields,
                                             AssetContext* context) {
    ComponentRegistry::References references;
    for (const ComponentRegistry::ReferenceField& field :
         ComponentRegistry::ReferenceFieldsOf(type)) {
        auto it = fields.find(field.key);
        if (it == fields.end() || it->is_null()) continue;
        if (!it->is_string()) {
            throw std::runtime_error("component '" + type + "': \"" + field.key +
                                     "\" is not a path");
        }
        if (context) {
            references.Add(field.key,
                           context->Reference(it->get_ref<const std::string&>(), *field.type));
        }
    }
    return references;
}

TemplateNode::Component ReadComponent(const nlohmann::json& component, AssetContext* context) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        throw std::runtime_error("a component needs a \"type\" name");
    }
    auto fields = component.find("fields");
    bool absent = fields == component.end();
    if (!absent && !fields->is_object()) {
        throw std::runtime_error("component \"fields\" is not an object");
    }
    TemplateNode::Component read{
        component["type"].get<std::string>(), absent ? nlohmann::json::object() : *fields, {}};
    read.references = ReadReferences(read.type, read.fields, context);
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
    for (const auto& component : DocumentList(node, "components"))
        result.components.push_back(ReadComponent(component, context));
    result.parent = parent;
    return result;
}

void AddComponent(GameObject& object, const TemplateNode::Component& component,
                  const std::string& source) {
    try {
        if (!ComponentRegistry::Make(component.type, object, component.fields,
                                     component.references)) {
            Log::Warning("{0}: no component type '{1}' on '{2}'; skipped", source, component.type,
                         object.name());
        }
    } catch (const std::exception& error) {
        Log::Error("{0}: component '{1}' on '{2}': {3}", source, component.type, object.name(),
                   error.what());
    }
}

GameObject* MakeObject(const TemplateNode& node, Transform* parent, const std::string& source) {
    GameObject* object = GameObject::Create(node.name);
    Transform* transform = object->transform();
    if (parent) transform->SetParent(parent, false);
    transform->SetLocalPosition(node.position);
    transform->SetLocalEulerAngles(node.eulerAngles);
    transform->SetLocalScale(node.scale);
    object->SetLayer(node.layer);
    // Inactive before its components come, so they get no OnEnable.
    if (!node.active) object->SetActive(false);
    for (const TemplateNode::Component& component : node.components)
        AddComponent(*object, component, source);
    return object;
}

}  // namespace

TemplateTree TemplateTree::Parse(const std::vector<const nlohmann::json*>& roots,
                                 AssetContext* context) {
    struct Pending {
        const nlohmann::json* node;
        size_t parent;
    };
    std::vector<Pending> pending;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        pending.push_back({*it, TemplateNode::kNoParent});
    TemplateTree tree;
    while (!pending.empty()) {
        Pending next = pending.back();
        pending.pop_back();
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
    std::vector<GameObject*> made;
    made.reserve(nodes_.size());
    for (const TemplateNode& node : nodes_) {
        Transform* under =
            node.parent == TemplateNode::kNoParent ? parent : made[node.parent]->transform();
        made.push_back(MakeObject(node, under, source));
    }
    return made.empty() ? nullptr : made.front();
}

}  // namespace engine
