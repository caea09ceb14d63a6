/*
 * Reads the screen size from the settings and stores it through SetSize, which holds both
 * dimensions at 1 or more.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

int SizeSetting(const char* key, int fallback) {
    std::string value = Settings::Get(key);
    if (value.empty()) return fallback;
    try {
        size_t used = 0;
        int size = std::stoi(value, &used);
        // stoi stops at the first character it cannot use, so "1280px" yields 1280 with used = 4
        // of 6 characters and is refused here.
        if (used == value.size() && size > 0) return size;
    } catch (const std::exception&) {
    }
    Log::Warning("Setting {0} is not a size in pixels: {1}; using {2}", key, value, fallback);
    return fallback;
}

}  // namespace

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Screen::LoadSettings() {
    SetSize(SizeSetting("screen.width", 1280), SizeSetting("screen.height", 720));
}

}  // namespace engine
