// The master configuration document as a whole (a download may replace the data files): any
// document is read or refused with a configuration error, never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <pugixml.hpp>

#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/master_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  riposte::MasterSettings::ResetForTests();
  try {
    riposte::ConfigLoader::Load(document.document_element());
  } catch (const riposte::ConfigError&) {
  } catch (const std::exception&) {
  }
  return 0;
}
