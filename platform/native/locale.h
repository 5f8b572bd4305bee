#pragma once
// Stand-in for the locale plug-in: the current locale's language, country and currency and the
// user's preferred languages. The values come from LocaleSettings; by default they are taken
// from the process locale (LC_ALL, LC_MESSAGES or LANG, e.g. "pt_BR.UTF-8"). A value the locale
// does not have is none and the entry answers null. Main thread.
#include <optional>
#include <string>
#include <vector>

namespace native {

struct LocaleSettings {
  std::optional<std::string> language_code;      // "pt"
  std::optional<std::string> country_code;       // "BR"
  std::optional<std::string> currency_code;      // "BRL"
  std::optional<std::string> currency_symbol;    // "R$"
  std::vector<std::string> preferred_languages;  // "pt-BR", platform form with '-'

  // From a POSIX locale name ("de_DE.UTF-8", "en_GB", "fr", "C"). A name that does not start
  // with a language of two or three letters ("C", "POSIX", "_DE", a damaged value) gives the C
  // locale: English, no country.
  static LocaleSettings FromLocaleName(const std::string& name);
  // From the process environment.
  static LocaleSettings FromProcess();

  static LocaleSettings& Current();
  static void ResetToDefaults();  // FromProcess()
};

}  // namespace native

// The plug-in's entry points; each answers a copy to free with native::FreeString, or null.
extern "C" char* LocaleLanguageCode();
extern "C" char* LocaleCountryCode();
extern "C" char* LocaleCurrencyCode();
extern "C" char* LocaleCurrencySymbol();
// The first preferred language with every '-' replaced by '_'; null when the list is empty.
extern "C" char* LocalePreferredLanguage();
