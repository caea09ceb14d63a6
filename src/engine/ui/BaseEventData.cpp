#include "engine/ui/BaseEventData.h"

namespace engine {

std::shared_ptr<BaseEventData> BaseEventData::Clone() const {
    return std::make_shared<BaseEventData>(*this);
}

}  // namespace engine
