#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {

class AssetContext;
class GameObject;
class Transform;

// One object of a template or scene document: what GameObject it becomes and its components
// with their fields. Its children are the nodes that name it as their parent.
struct TemplateNode {
    struct Component {
        std::string type;
        nlohmann::json fields;
        // What the type's reference fields named, resolved when the document loaded.
        ComponentRegistry::References references;
    };
    static constexpr size_t kNoParent = std::numeric_limits<size_t>::max();

    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    Vector3 position;
    Vector3 eulerAngles;  // degrees
    Vector3 scale = Vector3::one();
    // The "rect" member with each of its members given (absent ones as their defaults), made into
    // the object's "RectTransform" before its components; none for a node with a plain transform.
    std::optional<nlohmann::json> rect;
    std::vector<Component> components;
    // Index of the parent node in its tree; kNoParent for a root.
    size_t parent = kNoParent;
};

// The object trees of a document, flat in depth-first order (a parent before its children,
// siblings in document order). Documents are outside input: reading, instantiating and
// destroying a tree take loops over this list, never recursion as deep as the tree.
class TemplateTree {
  public:
    // Reads the node objects `roots` and everything below them, resolving the components'
    // reference fields through `context` (without one, a tree made in code, they name
    // nothing); throws std::runtime_error.
    static TemplateTree Parse(const std::vector<const nlohmann::json*>& roots,
                              AssetContext* context = nullptr);

    const std::vector<TemplateNode>& nodes() const { return nodes_; }
    // Makes the objects, the roots under `parent` or as roots of the active scene, and returns
    // the first root's object (none for an empty tree). Components of unknown types are skipped
    // with a warning; a factory that throws is logged and skipped. The components' node
    // references are assigned once every object is made. Main thread only.
    GameObject* Instantiate(Transform* parent, const std::string& source) const;

  private:
    std::vector<TemplateNode> nodes_;
};

}  // namespace engine
