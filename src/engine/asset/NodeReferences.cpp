/*
 * Lets a component's fields refer to other nodes of the same document before those nodes' objects
 * exist. While components are made, Object, Objects and ObjectsOrComponents check the JSON and
 * queue what they find in pending_, with callbacks for the results. Resolve then looks each path
 * up in a sorted index of the nodes, hands the objects to the callbacks in queue order and empties
 * the queue. Malformed references throw while being queued; paths that lead nowhere only log a
 * warning and give null.
 */
#include "engine/asset/NodeReferences.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <tuple>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kReferenceShape = "is not a node reference {\"node\": path}";

// Finds a node by (parent, name) in O(log n) per step, so resolving many long paths into wide
// trees stays near linear; the first node of a name among its siblings wins.
class NodeIndex {
  public:
    // Keeps a reference to `nodes` and views of their names, so the vector must outlive the index
    // and stay unchanged.
    explicit NodeIndex(const std::vector<TemplateNode>& nodes) : nodes_(nodes) {
        entries_.reserve(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            entries_.push_back({nodes[i].parent, nodes[i].name, i});
        std::sort(entries_.begin(), entries_.end());
    }

    std::optional<size_t> Find(std::string_view path) const {
        size_t at = 0;
        if (nodes_.empty()) return std::nullopt;
        // An empty path is node 0, which is also where paths without a leading slash start.
        if (path.empty()) return at;
        if (path.front() == '/') {
            // A leading slash starts above the roots, so the first name is matched against nodes
            // without a parent. "/Root/A" finds Root under kNoParent, then A under Root, while "A"
            // looks for A directly under node 0.
            at = TemplateNode::kNoParent;
            path.remove_prefix(1);
        }
        while (true) {
            size_t slash = path.find('/');
            std::optional<size_t> child = Child(at, path.substr(0, slash));
            // Stops at the first name not found, or after the last one, where no slash is left and
            // `child` is the answer.
            if (!child || slash == std::string_view::npos) return child;
            at = *child;
            path.remove_prefix(slash + 1);
        }
    }

    // "/Root/A/B": the form a reference would use for the node.
    std::string PathOf(size_t node) const {
        // Resolve may run with no nodes at all, and then the referrer has no path to show.
        if (node >= nodes_.size()) return {};
        std::vector<std::string_view> names;
        // Climbs from the node to its root, so the names come out deepest first and are joined in
        // reverse below.
        for (size_t at = node; at != TemplateNode::kNoParent; at = nodes_[at].parent)
            names.push_back(nodes_[at].name);
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            path.append("/").append(*it);
        return path;
    }

  private:
    struct Entry {
        size_t parent;
        std::string_view name;
        size_t index;
        bool operator<(const Entry& other) const {
            return std::tie(parent, name, index) < std::tie(other.parent, other.name, other.index);
        }
    };

    std::optional<size_t> Child(size_t parent, std::string_view name) const {
        // Index 0 sorts before or equal to every entry with this parent and name, so lower_bound
        // lands on the lowest index among duplicates.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{parent, name, 0});
        if (it == entries_.end() || it->parent != parent || it->name != name) return std::nullopt;
        return it->index;
    }

    const std::vector<TemplateNode>& nodes_;
    std::vector<Entry> entries_;
};

// The member `key` of `fields`, or `fields` itself when it is the value (see the header).
const nlohmann::json* MemberOf(const nlohmann::json& fields, std::string_view key, bool list) {
    // For key "target", {"node": "A"} is itself the reference, while {"target": {"node": "A"}}
    // holds it as a member. When the key is present the member wins, even if the key is "node".
    if (list ? fields.is_array()
             : (fields.is_object() && fields.contains("node") && !fields.contains(key))) {
        return &fields;
    }
    if (!fields.is_object()) return nullptr;
    auto it = fields.find(key);
    // Null counts as absent: nothing is queued and the assign callback never runs, so the
    // component keeps its own value.
    return it == fields.end() || it->is_null() ? nullptr : &*it;
}

std::string TextMember(const nlohmann::json& reference, std::string_view member,
                       std::string_view key) {
    auto it = reference.find(member);
    if (it == reference.end()) return {};
    if (!it->is_string()) throw FieldError(key, kReferenceShape);
    return it->get<std::string>();
}

}  // namespace

void NodeReferences::Object(const nlohmann::json& fields, std::string_view key,
                            std::function<void(GameObject*)> assign) {
    Queue(fields, key, false, [assign = std::move(assign)](GameObject* object) {
        assign(object);
        return true;
    });
}

void NodeReferences::Objects(const nlohmann::json& fields, std::string_view key,
                             std::function<void(std::vector<GameObject*>)> assign) {
    // Shared, because the callback that collects and the one that hands over are separate
    // functions working on the same vector.
    auto found = std::make_shared<std::vector<GameObject*>>();
    Queue(
        fields, key, true,
        [found](GameObject* object) {
            found->push_back(object);
            return true;
        },
        [found, assign = std::move(assign)] { assign(std::move(*found)); });
}

void NodeReferences::ObjectsOrComponents(const nlohmann::json& fields, std::string_view key,
                                         std::function<void(std::vector<engine::Object*>)> assign) {
    auto found = std::make_shared<std::vector<engine::Object*>>();
    auto typeNames = std::make_shared<std::vector<std::string>>();
    size_t queued = pending_.size();
    Queue(
        fields, key, true,
        [found, typeNames](GameObject* object) {
            // Each call adds exactly one entry to `found`, so its size is the index of the current
            // target.
            const std::string& typeName = (*typeNames)[found->size()];
            // A null object was either a null entry or a path already warned about, so returning
            // true avoids a second warning.
            if (!object || typeName.empty()) {
                found->push_back(object);
                return true;
            }
            found->push_back(ComponentRegistry::FindComponent(*object, typeName));
            // A missing component still leaves its null in the list, keeping positions aligned
            // with the document; false makes Resolve warn.
            return found->back() != nullptr;
        },
        [found, assign = std::move(assign)] { assign(std::move(*found)); });
    // Nothing was queued for an absent member, and back() would then be another field's entry or
    // not exist.
    if (pending_.size() == queued) return;
    // The names can be filled in after Queue because `take` runs only in Resolve. A reference
    // without "component" adds an empty name, which asks for the object itself.
    for (const Target& target : pending_.back().targets)
        typeNames->push_back(target.component);
}

void NodeReferences::Queue(const nlohmann::json& fields, std::string_view key, bool list,
                           std::function<bool(GameObject*)> take, std::function<void()> done) {
    const nlohmann::json* member = MemberOf(fields, key, list);
    if (!member) return;
    if (list && !member->is_array()) throw FieldError(key, "is not a list of node references");
    Pending pending{referrer_, std::string(key), list, {}, std::move(take), std::move(done)};
    auto read = [&](const nlohmann::json& reference) {
        // A null entry keeps its place as an unnamed target, which resolves to null without a
        // warning.
        if (list && reference.is_null()) return Target{};
        if (!reference.is_object() || !reference.contains("node")) {
            throw FieldError(key, kReferenceShape);
        }
        return Target{true, TextMember(reference, "node", key),
                      TextMember(reference, "component", key)};
    };
    if (list) {
        pending.targets.reserve(member->size());
        for (const auto& reference : *member)
            pending.targets.push_back(read(reference));
    } else {
        pending.targets.push_back(read(*member));
    }
    // Queued only once every reference has been read, so a field that throws leaves nothing
    // behind.
    pending_.push_back(std::move(pending));
}

// `made` runs parallel to `nodes`: made[i] is the object of nodes[i]. The callbacks must not queue
// more references on this object, since that would change pending_ while it is being walked.
void NodeReferences::Resolve(const std::vector<TemplateNode>& nodes,
                             const std::vector<GameObject*>& made) {
    if (pending_.empty()) return;
    NodeIndex index(nodes);
    for (const Pending& pending : pending_) {
        // Names the entry in warnings: the third of list "targets" is "targets[2]".
        auto field = [&](size_t i) {
            return pending.list ? pending.key + "[" + std::to_string(i) + "]" : pending.key;
        };
        // Caught per field, so a throwing callback costs only the rest of its own field, including
        // `done`, and later fields are still resolved.
        try {
            for (size_t i = 0; i < pending.targets.size(); ++i) {
                const Target& target = pending.targets[i];
                std::optional<size_t> node = target.named ? index.Find(target.path) : std::nullopt;
                GameObject* object = node ? made[*node] : nullptr;
                if (target.named && !node) {
                    Log::Warning("{0}: node '{1}', field \"{2}\": no node \"{3}\"; none", source_,
                                 index.PathOf(pending.referrer), field(i), target.path);
                }
                if (!pending.take(object)) {
                    Log::Warning("{0}: node '{1}', field \"{2}\": node \"{3}\" has no {4}; none",
                                 source_, index.PathOf(pending.referrer), field(i), target.path,
                                 target.component.empty() ? "component of the field's type"
                                                          : "'" + target.component + "'");
                }
            }
            if (pending.done) pending.done();
        } catch (const std::exception& error) {
            Log::Error("{0}: node '{1}', field \"{2}\": {3}", source_,
                       index.PathOf(pending.referrer), pending.key, error.what());
        }
    }
    pending_.clear();
}

}  // namespace engine
