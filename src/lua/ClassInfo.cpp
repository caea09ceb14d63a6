/*
 * Walks the base links depth first to tell whether one class derives from another and to adjust an
 * object pointer to that base.
 */
#include "lua/ClassInfo.h"

namespace lua::detail {

void* ClassInfo::CastTo(TypeId target, void* p) const {
    if (typeId == target) return p;
    for (const BaseLink& base : bases) {
        if (void* up = base.info->CastTo(target, base.upcast(p))) return up;
    }
    return nullptr;
}

bool ClassInfo::IsA(TypeId target) const {
    if (typeId == target) return true;
    for (const BaseLink& base : bases) {
        if (base.info->IsA(target)) return true;
    }
    return false;
}

}  // namespace lua::detail
