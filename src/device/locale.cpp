/*
 * Reads locale values from the plug-in and translates between language numbers and codes. The
 * device getters each pass one plug-in answer through TakeString. The two translations share one
 * constant table, built on first use, and both fall back to Unknown.
 */
#include "device/locale.h"

#include <array>
#include <map>

#include "platform/native/locale.h"
#include "platform/native/native_string.h"

namespace riposte {

namespace {

// Every language number from 0 (Afrikaans) to 39 (Vietnamese), and 42 (Unknown). Simplified
// and traditional Chinese (40, 41) have no code of their own: the device reports "zh".
const std::map<int, std::string>& Table() {
  static const std::map<int, std::string> table = [] {
    static constexpr std::array<const char*, 40> kCodes = {
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",  // 0-9
        "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",  // 10-19
        "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro",  // 20-29
        "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",  // 30-39
    };
    std::map<int, std::string> t;
    // The position in kCodes is the language number, so an entry inserted or moved would renumber
    // those behind it: "en" must stay at 10.
    for (int i = 0; i < static_cast<int>(kCodes.size()); ++i) t[i] = kCodes[i];
    t[NativeLocale::kUnknown] = "unknown";
    return t;
  }();
  return table;
}

}  // namespace

std::optional<std::string> NativeLocale::GetLanguageCode() {
  return native::TakeString(LocaleLanguageCode());
}

std::optional<std::string> NativeLocale::GetCountryCode() {
  return native::TakeString(LocaleCountryCode());
}

std::optional<std::string> NativeLocale::GetCurrencyCode() {
  return native::TakeString(LocaleCurrencyCode());
}

std::optional<std::string> NativeLocale::GetCurrencySymbol() {
  return native::TakeString(LocaleCurrencySymbol());
}

std::optional<std::string> NativeLocale::GetPreferredLanguage() {
  return native::TakeString(LocalePreferredLanguage());
}

// The reference points into the static table and stays valid. The fallback lookup can't throw,
// because Table() always adds kUnknown.
const std::string& NativeLocale::LanguageText(int language) {
  const auto& table = Table();
  auto it = table.find(language);
  return it != table.end() ? it->second : table.at(kUnknown);
}

// The comparison is exact: "pt" gives 28, but "PT" or a preferred language such as "pt_BR" gives
// kUnknown.
int NativeLocale::LanguageId(std::string_view text) {
  for (const auto& [number, code] : Table()) {
    if (code == text) return number;
  }
  return kUnknown;
}

}  // namespace riposte
