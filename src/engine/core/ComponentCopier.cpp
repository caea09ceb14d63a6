/*
 * Keeps one process-wide table from exact component type to the functions that add and fill a
 * copy.
 */
#include "engine/core/ComponentCopier.h"

#include <utility>

#include "engine/core/Transform.h"

namespace engine {

namespace {

std::unordered_map<std::type_index, ComponentCopier::Entry>& Entries() {
    static std::unordered_map<std::type_index, ComponentCopier::Entry> entries;
    return entries;
}

}  // namespace

void ComponentCopier::Register(std::type_index type, AddFunction add, CopyFunction copy) {
    // Registering a type again replaces its entry.
    Entries()[type] = Entry{std::move(add), std::move(copy)};
}

const ComponentCopier::Entry* ComponentCopier::Find(std::type_index type) {
    auto found = Entries().find(type);
    return found == Entries().end() ? nullptr : &found->second;
}

bool ComponentCopier::CanCopy(const Component& c) {
    // This is the dynamic type, so a subclass of a registered type doesn't count unless registered
    // itself.
    std::type_index type = typeid(c);
    return type == typeid(Transform) || Find(type) != nullptr;
}

}  // namespace engine
