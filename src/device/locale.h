#pragma once
// The device's locale through the locale plug-in (answered at once, no callback), and the
// table between the engine's language numbers and the language codes the device reports.
// Main thread.
#include <optional>
#include <string>
#include <string_view>

namespace riposte {

class NativeLocale {
 public:
  // The number of the engine's Unknown language; also the answer for numbers without a text.
  static constexpr int kUnknown = 42;

  // Each is none when the locale has no such value.
  static std::optional<std::string> GetLanguageCode();
  static std::optional<std::string> GetCountryCode();
  static std::optional<std::string> GetCurrencyCode();
  static std::optional<std::string> GetCurrencySymbol();
  // The first preferred language, '-' replaced by '_' ("pt-BR" -> "pt_BR").
  static std::optional<std::string> GetPreferredLanguage();

  // The code of a language number (ISO 639-1, as the device reports it); 40, 41 and numbers
  // outside the table give the text of Unknown.
  static const std::string& LanguageText(int language);
  // The first number whose code is exactly the text; Unknown when none is.
  static int LanguageId(std::string_view text);
};

class Locale {
 public:
  // The device's language code: what the localisation, the service settings and the chat use.
  static std::optional<std::string> LanguageCode() { return NativeLocale::GetLanguageCode(); }
};

}  // namespace riposte
