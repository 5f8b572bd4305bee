// What a bundle download reads from outside: the listing (names, salted digests, sizes) and a
// bundle's manifest after deciphering. Any bytes give entries or a clean refusal, never more
// entries than the readers allow; a listing's names never leave their folder.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/bundle_downloads.h"
#include "generic/bundles/bundle_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::BundleManifestFormat;
  if (size > 2 * BundleManifestFormat::kMaxBytes) return 0;
  std::map<std::string, std::string> entries;
  try {
    riposte::BundleRecord::ParseManifest(std::span(data, size), entries);
  } catch (const std::runtime_error&) {
  }
  if (entries.size() > BundleManifestFormat::kMaxEntries) __builtin_trap();

  std::string error;
  const auto listed = riposte::BundleDownloads::ParseListing(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!listed.empty() && !error.empty()) __builtin_trap();
  if (listed.size() > riposte::BundleDownloads::kMaxBundles) __builtin_trap();
  for (const auto& bundle : listed) {
    if (bundle.name.empty() || bundle.name == "." || bundle.name == ".." ||
        bundle.name.find_first_of("/\\") != std::string::npos || bundle.digest.size() != 32 ||
        bundle.size <= 0) {
      __builtin_trap();
    }
  }
  return 0;
}
