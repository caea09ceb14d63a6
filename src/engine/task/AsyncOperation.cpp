#include "engine/task/AsyncOperation.h"

#include <algorithm>

namespace engine {

void AsyncOperation::SetProgress(float progress) {
    if (!done_) progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    progress_ = 1.0f;
    done_ = true;
}

}  // namespace engine
