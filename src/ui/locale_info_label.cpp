/*
 * Builds a text from the device's locale values and a format with numbered slots, and shows it on
 * the object's Text at Start.
 */
#include "ui/internal/locale_info_label.h"

#include <optional>
#include <vector>

#include "device/locale.h"
#include "platform/ui/text.h"

namespace riposte {

std::string LocaleInfoLabel::Describe() {
  // The order sets the slot numbers, from 0 for the preferred language to 4 for the currency
  // symbol.
  const std::vector<std::optional<std::string>> values = {
      NativeLocale::GetPreferredLanguage(), NativeLocale::GetLanguageCode(), NativeLocale::GetCountryCode(),
      NativeLocale::GetCurrencyCode(), NativeLocale::GetCurrencySymbol()};
  std::string out;
  const std::string format = kFormat;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // The format holds only single-digit slots.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}') {
      const std::size_t slot = static_cast<std::size_t>(format[i + 1] - '0');
      // A character below '0' wraps to a huge slot and fails here too, so such braces stay as
      // plain text; a missing value leaves its slot empty.
      if (slot < values.size()) {
        if (values[slot]) out += *values[slot];
        i += 2;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

void LocaleInfoLabel::Start() {
  if (auto label = GetComponent<engine::Text>()) label->set_text(Describe());
}

}  // namespace riposte
