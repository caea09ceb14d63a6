#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "lua/Handle.h"

namespace host {

// A member object of a component (a control's event) as scripts hold it: alive as long as the
// component is, so a kept `button.onClick` reports its button's destruction instead of dangling.
template <class M>
struct ComponentMember {
    engine::Ref<engine::Component> owner;
    M* member = nullptr;
};

// The handle to `member` of `owner`.
template <class M>
ComponentMember<M> MemberOf(engine::Component& owner, M& member) {
    return {&owner, &member};
}

}  // namespace host

template <class M>
struct lua::HandleTraits<host::ComponentMember<M>> {
    using Object = M;
    static M* Get(const host::ComponentMember<M>& h) {
        return h.owner.IsAlive() ? h.member : nullptr;
    }
    static const void* Identity(const host::ComponentMember<M>& h) { return h.member; }
};
