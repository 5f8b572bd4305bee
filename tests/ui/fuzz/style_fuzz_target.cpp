// Fuzz entry of the style section reader: any section is read, its bad colours and pictures
// logged and left out, never a crash; the style it leaves is read back.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "ui/style_settings.h"

namespace riposte::testing {

int FuzzStyleSection(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  StyleSettings::Load(document.document_element());
  (void)StyleSettings::WindowBodyTextColour();
  (void)StyleSettings::TitleTextColour();
  if (StyleSettings::TierPictures().size() > StyleSettings::kMaxTierPictures) __builtin_trap();
  StyleSettings::ResetForTests();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_STYLE_SECTION
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzStyleSection(data, size);
}
#endif
