#pragma once

#include "engine/core/Behaviour.h"

namespace host {

// The Apple sign-in plug-in's receiver component. The plug-in answers only on platforms that
// offer Apple sign-in; on this product's platform it sits on its receiver object and receives
// nothing.
class AppleSignInPlugin : public engine::Behaviour {};

}  // namespace host
