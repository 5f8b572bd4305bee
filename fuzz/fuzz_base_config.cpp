// The base configuration and its device profiles (a data file of the build): any document is
// read, or refused with an exception the start-up reports, never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <pugixml.hpp>

#include "device/build_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  riposte::BuildConfig::ResetForTests();
  try {
    riposte::BuildConfig::Init(document);
  } catch (const std::exception&) {
    return 0;
  }
  for (const riposte::DeviceProfile& profile : riposte::BuildConfig::TextEntries()) (void)profile.Matches();
  (void)riposte::BuildConfig::ReferenceSize();
  return 0;
}
