/*
 * Turns a login result into one log line, with the cancelled flag spelled True or False.
 */
#include "host/sdk/services/FacebookLoginService.h"

#include <fmt/format.h>

namespace host {

std::string FacebookLoginResult::ToString() const {
    return fmt::format("FacebookLoginResult error: '{0}' cancelled: {1} raw result: {2} bytes",
                       error, cancelled ? "True" : "False", rawResult.size());
}

}  // namespace host
