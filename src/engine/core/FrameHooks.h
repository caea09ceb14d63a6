#pragma once

#include <functional>
#include <vector>

namespace engine {

// An ordered list of callbacks that a frame phase runs (input sources, layout, rendering): lower
// order first, then in the order added. Main thread only.
class FrameHooks {
  public:
    using Hook = std::function<void()>;

    // Returns an id for Remove. A hook added while the list runs joins from the next run.
    int Add(int order, Hook hook);
    void Remove(int id);
    void Run();
    bool empty() const { return hooks_.empty(); }

  private:
    struct Entry {
        int id;
        int order;
        Hook hook;
    };
    void Insert(Entry entry);

    std::vector<Entry> hooks_;
    std::vector<Entry> added_;
    int nextId_ = 1;
    bool running_ = false;
};

}  // namespace engine
