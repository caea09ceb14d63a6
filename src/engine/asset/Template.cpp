/*
 * Parses JSON object trees into TemplateNodes and turns those into GameObjects. Parsing is strict
 * and throws on malformed structure, whereas instantiation is lenient: a component that fails is
 * logged and the rest of the tree is still built. Nodes are not changed by instantiation, so one
 * template can be instantiated many times. Scene documents use the same nodes for their roots.
 */
#include "engine/asset/Template.h"

#include <stdexcept>

#include "engine/asset/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Only a missing key gives the fallback. A present value of the wrong shape throws, null included:
// [0, 1] or [0, "1", 2] is an error.
Vector3 ReadVector(const nlohmann::json& node, std::string_view key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        throw std::runtime_error("\"" + std::string(key) + "\" is not [x, y, z]");
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

TemplateNode::Component ReadComponent(const nlohmann::json& component) {
    // The object test comes first because the later ones look up a key.
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        throw std::runtime_error("a component needs a \"type\" name");
    }
    // "fields" may be left out; the factory then gets an empty object, so it can look up keys
    // without testing for null.
    nlohmann::json fields = DocumentField(component, "fields", nlohmann::json::object());
    if (!fields.is_object()) throw std::runtime_error("component \"fields\" is not an object");
    return {component["type"].get<std::string>(), std::move(fields)};
}

void AddComponent(GameObject& object, const TemplateNode::Component& component,
                  const std::string& source) {
    // Looked up at each instantiation, not at parse time, so a type may be registered after the
    // template was loaded.
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(component.type);
    if (!factory) {
        Log::Warning("{0}: no component type '{1}' on '{2}'; skipped", source, component.type,
                     object.name());
        return;
    }
    // Stops one bad component from ending the whole instantiation. A component already added when
    // its fields throw stays on the object.
    try {
        (*factory)(object, component.fields);
    } catch (const std::exception& error) {
        Log::Error("{0}: component '{1}' on '{2}': {3}", source, component.type, object.name(),
                   error.what());
    }
}

}  // namespace

TemplateNode TemplateNode::Parse(const nlohmann::json& node) {
    if (!node.is_object()) throw std::runtime_error("an object of a template is not a JSON object");
    TemplateNode result;
    // The fallback is the member's own default, "GameObject".
    result.name = DocumentField<std::string>(node, "name", result.name);
    result.active = DocumentField(node, "active", true);
    result.layer = DocumentField(node, "layer", 0);
    result.position = ReadVector(node, "position", {});
    result.eulerAngles = ReadVector(node, "rotation", {});
    result.scale = ReadVector(node, "scale", Vector3::one());
    for (const auto& component : DocumentField(node, "components", nlohmann::json::array()))
        result.components.push_back(ReadComponent(component));
    // Recurses, so an error anywhere below fails the whole document.
    for (const auto& child : DocumentField(node, "children", nlohmann::json::array()))
        result.children.push_back(Parse(child));
    return result;
}

// Builds depth first: this object with its components, then each child's subtree under its
// transform. `source` only labels log messages.
GameObject* TemplateNode::Instantiate(Transform* parent, const std::string& source) const {
    GameObject* object = GameObject::Create(name);
    Transform* transform = object->transform();
    // Comes before the local values are set, so they are relative to the parent: position (1, 0,
    // 0) means one unit along the parent's x axis.
    if (parent) transform->SetParent(parent, false);
    transform->SetLocalPosition(position);
    transform->SetLocalEulerAngles(eulerAngles);
    transform->SetLocalScale(scale);
    object->SetLayer(layer);
    // Inactive before its components come, so they get no OnEnable.
    if (!active) object->SetActive(false);
    // Factories run before the children exist, so they can't look for them here.
    for (const Component& component : components)
        AddComponent(*object, component, source);
    for (const TemplateNode& child : children)
        child.Instantiate(transform, source);
    return object;
}

const AssetType& Template::StaticType() {
    static const AssetType type{"Template", "Engine.Template", &Asset::StaticType()};
    return type;
}

std::shared_ptr<Template> Template::FromDocument(const nlohmann::json& document, AssetContext&) {
    // Only a missing "root" is caught here; Parse rejects one that isn't an object.
    auto root = document.find("root");
    if (root == document.end()) throw std::runtime_error("a template needs a \"root\" object");
    return std::make_shared<Template>(TemplateNode::Parse(*root));
}

GameObject* Template::Instantiate(Transform* parent) const {
    // Passes the asset's name as the log label; the object takes its name from the root node.
    return root_.Instantiate(parent, name());
}

}  // namespace engine
