/*
 * Keeps the process-wide list of active overlay drawers, which each drawer joins and leaves
 * through SetOverlayActive.
 */
#include "engine/render/OverlayDrawer.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<OverlayDrawer*>& ActiveList() {
    static std::vector<OverlayDrawer*> active;
    return active;
}

}  // namespace

std::span<OverlayDrawer* const> OverlayDrawer::Active() {
    return ActiveList();
}

OverlayDrawer::~OverlayDrawer() {
    SetOverlayActive(false);
}

void OverlayDrawer::SetOverlayActive(bool active) {
    // Keeps a drawer from being listed twice, and ensures that the find below has an entry to
    // erase.
    if (active == active_) return;
    active_ = active;
    auto& list = ActiveList();
    if (active) {
        list.push_back(this);
    } else {
        list.erase(std::find(list.begin(), list.end(), this));
    }
}

}  // namespace engine
