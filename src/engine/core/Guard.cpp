/*
 * Turns a caught exception into one error line, adding the object's name when an object is given.
 */
#include "engine/core/Guard.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void LogCallbackFailure(std::string_view callback, const Object* where, std::exception_ptr error) {
    // Kept as the text for anything thrown that does not derive from std::exception.
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (where) {
        Log::Error("{0} of '{1}' failed: {2}", callback, where->name(), what);
    } else {
        Log::Error("{0} failed: {1}", callback, what);
    }
}

}  // namespace engine
