// The settings-element reader on any document: defaults for what is unreadable, a repaired
// sound element, never a crash.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "content/saved/settings_element.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace riposte;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  pugi::xml_node settings = document.first_child();
  const SoundValues sound = SettingsElement::ReadSound(settings.child(SettingsNames::kSound));
  (void)sound;
  // After the repair both children exist (when there was a sound element to repair).
  if (pugi::xml_node s = settings.child(SettingsNames::kSound)) {
    if (!s.child(SettingsNames::kEffects) || !s.child(SettingsNames::kMusic)) __builtin_trap();
  }
  SettingsElement::ReadUserIndex(settings);
  SettingsElement::ReadLanguage(settings);
  SettingsElement::ParseLevel(settings.attribute(SettingsNames::kQuality1).value());
  return 0;
}
