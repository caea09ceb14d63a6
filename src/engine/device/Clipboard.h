#pragma once

#include <string>

namespace engine {

// The system clipboard's text; kept in memory on the desktop.
class Clipboard {
  public:
    static void SetText(std::string text);
    static std::string Text();
};

}  // namespace engine
