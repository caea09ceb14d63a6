#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/asset/NodeReferences.h"
#include "engine/core/GameObject.h"

namespace engine {

// The component types that templates can name, by type name. A factory adds its component to
// the object being made and applies the template's fields to it. Host components register here
// so that templates from packs can carry them. Registration and making are main thread only;
// the reference fields are read by the loaders' workers too.
class ComponentRegistry {
  public:
    // A field that names another asset by its path: resolved, as a `type`, while the document
    // that holds it loads. A `list` field is an array of paths and nulls.
    struct ReferenceField {
        std::string key;
        const AssetType* type;
        bool list = false;
    };
    // The assets a component's reference fields named, by key.
    class References {
      public:
        void Add(std::string key, AssetPtr asset) {
            assets_.emplace_back(std::move(key), std::move(asset));
        }
        // None when the field was absent, null, or named nothing found.
        template <class T>
        std::shared_ptr<T> Get(std::string_view key) const {
            for (const auto& [k, asset] : assets_) {
                if (k == key) return AssetCast<T>(asset);
            }
            return nullptr;
        }
        // The entries of a list field in order, none for a null or a path found nowhere.
        template <class T>
        std::vector<std::shared_ptr<T>> GetList(std::string_view key) const {
            std::vector<std::shared_ptr<T>> list;
            for (const auto& [k, asset] : assets_) {
                if (k == key) list.push_back(AssetCast<T>(asset));
            }
            return list;
        }

      private:
        std::vector<std::pair<std::string, AssetPtr>> assets_;
    };

    using Factory = std::function<void(GameObject& object, const nlohmann::json& fields)>;
    using ReferringFactory = std::function<void(GameObject& object, const nlohmann::json& fields,
                                                const References& references)>;
    // A factory whose fields may also name other nodes of the document (see NodeReferences).
    using ResolvingFactory =
        std::function<void(GameObject& object, const nlohmann::json& fields,
                           const References& references, NodeReferences& nodes)>;

    // Each replaces an earlier factory of that name.
    static void Register(std::string typeName, Factory factory);
    static void Register(std::string typeName, std::vector<ReferenceField> referenceFields,
                         ReferringFactory factory);
    static void Register(std::string typeName, std::vector<ReferenceField> referenceFields,
                         ResolvingFactory factory);
    // A component T made with AddComponent<T>(), then `apply(component, fields)`.
    template <class T>
    static void Register(std::string typeName,
                         std::function<void(T&, const nlohmann::json&)> apply = {}) {
        RegisterLookup<T>(typeName);
        Register(std::move(typeName), [apply](GameObject& object, const nlohmann::json& fields) {
            T* component = object.AddComponent<T>();
            if (apply) apply(*component, fields);
        });
    }
    // Drops the type's factory and lookup.
    static void Unregister(std::string_view typeName);

    // How a field that names a component by its type name ("Image") finds it on an object. The
    // Register<T> form adds one; types with their own factory add it with this.
    template <class T>
    static void RegisterLookup(std::string typeName) {
        RegisterLookup(std::move(typeName), [](const GameObject& object) -> Component* {
            return object.GetComponent<T>();
        });
    }
    static void RegisterLookup(std::string typeName, Component* (*lookup)(const GameObject&));
    // The component of that type on `object`; none when it has none or the type has no lookup.
    // Main thread.
    static Component* FindComponent(const GameObject& object, std::string_view typeName);

    // The reference fields of a type; none for an unknown one. Any thread.
    static std::vector<ReferenceField> ReferenceFieldsOf(std::string_view typeName);
    // Runs the type's factory on `object`; false when no type of that name is registered. What
    // the factory throws passes on.
    static bool Make(std::string_view typeName, GameObject& object, const nlohmann::json& fields,
                     const References& references, NodeReferences& nodes);
    // The same outside a document, where there is no node to name: each node reference the
    // factory queues is a warning and none, assigned before this returns.
    static bool Make(std::string_view typeName, GameObject& object, const nlohmann::json& fields,
                     const References& references);
};

}  // namespace engine
