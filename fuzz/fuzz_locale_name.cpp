// The locale stand-in reads the process locale from the environment (LC_ALL, LC_MESSAGES,
// LANG): any value gives a language code of two or three letters, a country only with a
// language, and a preferred language that starts with the language code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/native/locale.h"

namespace {

bool Letters(const std::string& text) {
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024) return 0;
  const std::string name(reinterpret_cast<const char*>(data), size);
  const native::LocaleSettings s = native::LocaleSettings::FromLocaleName(name);
  if (!s.language_code) std::abort();
  const std::string& language = *s.language_code;
  if (language.size() < 2 || language.size() > 3 || !Letters(language)) std::abort();
  if (s.preferred_languages.size() != 1 || !s.preferred_languages[0].starts_with(language)) {
    std::abort();
  }
  if (s.currency_code && !s.country_code) std::abort();
  return 0;
}
