// The fight scene's settings document (a data file a download may replace): any document is
// read, unreadable numbers keep their defaults and the shakes stay bounded.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "fight_view/scene_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  riposte::SceneSettings settings;
  settings.Load(document.document_element());
  if (settings.shakes.size() > 64) __builtin_trap();
  (void)settings.FindShake(riposte::SceneSettings::kShakeKill);
  return 0;
}
