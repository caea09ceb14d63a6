/*
 * Keeps one program-wide table from type name to the factory that makes a component, and another
 * to the function that finds one on an object. The simpler factory forms are wrapped into the
 * four-argument one, so Make has a single kind to call. One mutex guards both maps and is held
 * just to read or change them; factories and lookups run after it is released.
 */
#include "engine/asset/ComponentRegistry.h"

#include <map>

#include "engine/asset/TemplateTree.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

struct Type {
    std::vector<ComponentRegistry::ReferenceField> referenceFields;
    ComponentRegistry::ResolvingFactory factory;
};

struct Types {
    Mutex mutex;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Type, std::less<>> byName GUARDED_BY(mutex);
    std::map<std::string, Component* (*)(const GameObject&), std::less<>> lookups GUARDED_BY(mutex);
};

// Made on the first call, so registering during static initialisation works in whatever order the
// source files are initialised.
Types& TheTypes() {
    static Types types;
    return types;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // The lambda takes four arguments, so it converts only to ResolvingFactory and this picks that
    // overload.
    Register(std::move(typeName), {},
             [factory = std::move(factory)](GameObject& object, const nlohmann::json& fields,
                                            const References&,
                                            NodeReferences&) { factory(object, fields); });
}

void ComponentRegistry::Register(std::string typeName, std::vector<ReferenceField> referenceFields,
                                 ReferringFactory factory) {
    Register(std::move(typeName), std::move(referenceFields),
             [factory = std::move(factory)](GameObject& object, const nlohmann::json& fields,
                                            const References& references, NodeReferences&) {
                 factory(object, fields, references);
             });
}

void ComponentRegistry::Register(std::string typeName, std::vector<ReferenceField> referenceFields,
                                 ResolvingFactory factory) {
    Types& types = TheTypes();
    MutexLock lock(types.mutex);
    // Replaces the factory and its reference fields together; a lookup registered under this name
    // stays.
    types.byName[std::move(typeName)] = {std::move(referenceFields), std::move(factory)};
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    Types& types = TheTypes();
    MutexLock lock(types.mutex);
    if (auto it = types.byName.find(typeName); it != types.byName.end()) types.byName.erase(it);
    if (auto it = types.lookups.find(typeName); it != types.lookups.end()) types.lookups.erase(it);
}

void ComponentRegistry::RegisterLookup(std::string typeName,
                                       Component* (*lookup)(const GameObject&)) {
    Types& types = TheTypes();
    MutexLock lock(types.mutex);
    types.lookups[std::move(typeName)] = lookup;
}

Component* ComponentRegistry::FindComponent(const GameObject& object, std::string_view typeName) {
    Component* (*lookup)(const GameObject&) = nullptr;
    {
        Types& types = TheTypes();
        MutexLock lock(types.mutex);
        auto it = types.lookups.find(typeName);
        if (it == types.lookups.end()) return nullptr;
        lookup = it->second;
    }
    return lookup(object);
}

std::vector<ComponentRegistry::ReferenceField> ComponentRegistry::ReferenceFieldsOf(
    std::string_view typeName) {
    Types& types = TheTypes();
    MutexLock lock(types.mutex);
    auto it = types.byName.find(typeName);
    return it == types.byName.end() ? std::vector<ReferenceField>{} : it->second.referenceFields;
}

bool ComponentRegistry::Make(std::string_view typeName, GameObject& object,
                             const nlohmann::json& fields, const References& references,
                             NodeReferences& nodes) {
    // A copy, so a factory that replaces or unregisters its own type does not destroy the function
    // that is running.
    ResolvingFactory factory;
    {
        Types& types = TheTypes();
        MutexLock lock(types.mutex);
        auto it = types.byName.find(typeName);
        if (it == types.byName.end()) return false;
        factory = it->second.factory;
    }
    // Called unlocked: a factory may make objects whose components register types.
    factory(object, fields, references, nodes);
    return true;
}

bool ComponentRegistry::Make(std::string_view typeName, GameObject& object,
                             const nlohmann::json& fields, const References& references) {
    NodeReferences nodes{std::string(typeName)};
    bool made = Make(typeName, object, fields, references, nodes);
    // With no nodes each named reference finds nothing, so the queued callbacks get null while
    // `nodes` still exists. If the factory throws, this is not reached and its queue is dropped
    // unassigned.
    nodes.Resolve({}, {});
    return made;
}

}  // namespace engine
