/*
 * Keeps hooks_ sorted by order and leaves its size alone while Run walks it. Additions made
 * meanwhile wait in added_, and removals only empty the hook; Run settles both after the loop.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace engine {

int FrameHooks::Add(int order, Hook hook) {
    Entry entry{nextId_++, order, std::move(hook)};
    int id = entry.id;
    // Inserting into hooks_ now could reallocate it under the loop in Run.
    if (running_) {
        added_.push_back(std::move(entry));
    } else {
        Insert(std::move(entry));
    }
    return id;
}

void FrameHooks::Insert(Entry entry) {
    // Finds the first larger order, so equal ones keep their adding order: a new 10 in 0, 10, 20
    // lands before the 20.
    auto at = std::upper_bound(hooks_.begin(), hooks_.end(), entry.order,
                               [](int order, const Entry& e) { return order < e.order; });
    hooks_.insert(at, std::move(entry));
}

void FrameHooks::Remove(int id) {
    for (auto* list : {&hooks_, &added_}) {
        for (Entry& e : *list) {
            if (e.id == id) e.hook = nullptr;  // dropped after the current run
        }
    }
}

void FrameHooks::Run() {
    running_ = true;
    for (Entry& e : hooks_) {
        if (e.hook) RunGuarded("Frame hook", nullptr, e.hook);
    }
    running_ = false;
    std::erase_if(hooks_, [](const Entry& e) { return !e.hook; });
    for (Entry& e : added_) {
        // A hook added and removed during the same run is empty by now and never joins.
        if (e.hook) Insert(std::move(e));
    }
    added_.clear();
}

}  // namespace engine
