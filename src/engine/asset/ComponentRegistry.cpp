/*
 * Keeps one process-wide map from type name to factory, which registration fills and template
 * instantiation looks up.
 */
#include "engine/asset/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so registering from another file's static initializer works.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    Factories()[std::move(typeName)] = std::move(factory);
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    if (auto it = Factories().find(typeName); it != Factories().end()) Factories().erase(it);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) {
    auto it = Factories().find(typeName);
    // Points into the map: valid until that name is unregistered, whatever else is added.
    return it == Factories().end() ? nullptr : &it->second;
}

}  // namespace engine
