// A downloaded bundle's manifest after deciphering: any bytes give entries or a clean refusal,
// never more entries than the reader allows, and a refusal keeps what came before the fault.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "generic/bundle_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::BundleManifestFormat;
  if (size > 2 * BundleManifestFormat::kMaxBytes) return 0;
  std::map<std::string, std::string> entries;
  try {
    riposte::BundleRecord::ParseManifest(std::span(data, size), entries);
  } catch (const std::runtime_error&) {
  }
  if (entries.size() > BundleManifestFormat::kMaxEntries) __builtin_trap();
  return 0;
}
