#pragma once

namespace host {

// The scroll lists as template components ("ScrollPool", "VerticalScrollPool",
// "HorizontalScrollPool", "GridScrollPool") and as copyable components. Main thread, once.
void RegisterScrollPoolComponentTypes();

}  // namespace host
