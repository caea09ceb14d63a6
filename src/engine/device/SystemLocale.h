#pragma once

#include <string>
#include <string_view>

namespace engine {

// Language and country of the system locale, from LC_ALL, else LANG ("de_AT.UTF-8" gives
// "de" and "AT"). Without a named locale ("C", "POSIX", unset) they are "en" and "US".
class SystemLocale {
  public:
    static std::string Language();
    static std::string Country();

    // The same from a locale name.
    static std::string LanguageOf(std::string_view locale);
    static std::string CountryOf(std::string_view locale);

  private:
    static std::string_view Current();
};

}  // namespace engine
