#pragma once
// A developer label: at start it fills the text component on its own object with the device's
// locale as the plug-in reports it (preferred language, language, country, currency code and
// symbol). A value the locale lacks shows as empty.
#include <string>

#include "platform/engine/behaviour.h"

namespace riposte {

class LocaleInfoLabel : public engine::MonoBehaviour {
 public:
  // Filled in this order: preferred language, language code, country code, currency code,
  // currency symbol.
  static constexpr const char* kFormat = "Preferred: {0}\nLanguage: {1}\nCountry: {2}\nCurrency: {3} {4}";

  const char* TypeName() const override { return "LocaleInfoLabel"; }

  // Read at the call, so a changed device setting shows at the next start.
  static std::string Describe();

  // Without a text component on the object nothing is written.
  void Start() override;
};

}  // namespace riposte
