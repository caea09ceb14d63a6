#pragma once

#include <functional>

namespace host {

// The script's back-key handler, kept below the entry component that runs it so that the
// device utilities can register it without depending on the whole start-up.
struct AndroidBackKey {
    static inline std::function<void()> handler;
};

}  // namespace host
