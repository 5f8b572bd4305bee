/*
 * Splits a POSIX locale name into language, country and language tag, looks the currency up by
 * country, and hands the values out through C entry points as copied strings. The entry points
 * read one shared LocaleSettings object, filled from the environment on first use and again by
 * ResetToDefaults. Callers can also change it through the reference that Current returns, and no
 * lock guards it.
 */
#include "platform/native/locale.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/native/native_string.h"

namespace native {

namespace {

// The views point at string literals, so the table can be constexpr and owns no text.
struct Currency {
  std::string_view country;
  std::string_view code;
  std::string_view symbol;
};

// The regions the game is sold in, enough for a believable default.
constexpr Currency kCurrencies[] = {
    {"US", "USD", "$"},
    {"GB", "GBP", "\xC2\xA3"},
    {"DE", "EUR", "\xE2\x82\xAC"},
    {"FR", "EUR", "\xE2\x82\xAC"},
    {"ES", "EUR", "\xE2\x82\xAC"},
    {"IT", "EUR", "\xE2\x82\xAC"},
    {"NL", "EUR", "\xE2\x82\xAC"},
    {"PT", "EUR", "\xE2\x82\xAC"},
    {"AT", "EUR", "\xE2\x82\xAC"},
    {"FI", "EUR", "\xE2\x82\xAC"},
    {"BR", "BRL", "R$"},
    {"RU", "RUB", "\xE2\x82\xBD"},
    {"UA", "UAH", "\xE2\x82\xB4"},
    {"JP", "JPY", "\xC2\xA5"},
    {"CN", "CNY", "\xC2\xA5"},
    {"KR", "KRW", "\xE2\x82\xA9"},
    {"CA", "CAD", "$"},
    {"AU", "AUD", "$"},
    {"PL", "PLN", "z\xC5\x82"},
    {"TR", "TRY", "\xE2\x82\xBA"},
    {"SE", "SEK", "kr"},
    {"NO", "NOK", "kr"},
    {"DK", "DKK", "kr."},
    {"CH", "CHF", "CHF"},
    {"IN", "INR", "\xE2\x82\xB9"},
    {"MX", "MXN", "$"},
};

char* LocaleAnswer(const std::optional<std::string>& value) {
  return value ? CopyString(*value) : nullptr;
}

}  // namespace

LocaleSettings LocaleSettings::FromLocaleName(const std::string& name) {
  LocaleSettings s;
  std::string_view text = name;
  // An absent marker gives npos, the largest value, so min picks the earlier marker or keeps the
  // whole text: "de_DE.UTF-8" becomes "de_DE".
  text = text.substr(0, std::min(text.find('.'), text.find('@')));
  auto sep = text.find_first_of("_-");
  // A language is two or three letters; a name without one (an empty or damaged variable)
  // reads as the C locale.
  const std::string_view language = text.substr(0, sep);
  // The ASCII ranges are spelled out so that the process locale cannot affect the test.
  const bool is_language =
      (language.size() == 2 || language.size() == 3) &&
      std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      });
  if (!is_language) {
    s.language_code = "en";
    s.preferred_languages = {"en"};
    return s;
  }
  // language[_Script][_REGION]: a script is four letters ("zh_Hans_CN"), a region two letters
  // or three digits; other parts (variants) are kept in the language tag only.
  s.language_code = std::string(language);
  std::string preferred = *s.language_code;
  // `sep` is relative to the text still left, so each pass cuts off the previous part and searches
  // again. "zh_Hans_CN" yields "Hans", then "CN", giving the tag "zh-Hans-CN" and country "CN". A
  // trailing separator ends the loop.
  while (sep != std::string_view::npos && sep + 1 < text.size()) {
    text.remove_prefix(sep + 1);
    sep = text.find_first_of("_-");
    const std::string_view part = text.substr(0, sep);
    // A doubled separator, as in "de__DE", leaves an empty part; skipping it keeps a double '-'
    // out of the tag.
    if (part.empty()) continue;
    preferred += "-" + std::string(part);
    const bool letters = std::all_of(part.begin(), part.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    const bool digits =
        std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The first part shaped like a region wins. Its case is kept, so "de_de" gives country "de",
    // which matches no uppercase table entry and gets no currency.
    if (!s.country_code && ((letters && part.size() == 2) || (digits && part.size() == 3))) {
      s.country_code = std::string(part);
    }
  }
  // A country outside the table leaves both currency fields without a value.
  if (s.country_code) {
    for (const auto& c : kCurrencies) {
      if (c.country == *s.country_code) {
        s.currency_code = std::string(c.code);
        s.currency_symbol = std::string(c.symbol);
      }
    }
  }
  s.preferred_languages = {preferred};
  return s;
}

LocaleSettings LocaleSettings::FromProcess() {
  // The first variable that is set and not empty decides, whatever it holds: LC_ALL=C gives
  // English even when LANG is "de_DE".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return FromLocaleName(value);
  }
  return FromLocaleName("C");
}

LocaleSettings& LocaleSettings::Current() {
  static LocaleSettings current = FromProcess();
  return current;
}

void LocaleSettings::ResetToDefaults() {
  // Assigns into the existing object, so references obtained from Current stay valid and see the
  // new values.
  Current() = FromProcess();
}

}  // namespace native

extern "C" char* LocaleLanguageCode() {
  return native::LocaleAnswer(native::LocaleSettings::Current().language_code);
}
extern "C" char* LocaleCountryCode() {
  return native::LocaleAnswer(native::LocaleSettings::Current().country_code);
}
extern "C" char* LocaleCurrencyCode() {
  return native::LocaleAnswer(native::LocaleSettings::Current().currency_code);
}
extern "C" char* LocaleCurrencySymbol() {
  return native::LocaleAnswer(native::LocaleSettings::Current().currency_symbol);
}
extern "C" char* LocalePreferredLanguage() {
  const auto& list = native::LocaleSettings::Current().preferred_languages;
  // front() on an empty vector is undefined, so this check has to come first.
  if (list.empty()) return nullptr;
  std::string text = list.front();
  // Works on a copy; the stored list keeps its '-' form.
  std::replace(text.begin(), text.end(), '-', '_');
  return native::CopyString(text);
}
