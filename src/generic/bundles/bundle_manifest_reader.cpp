// The reading of a bundle's deciphered manifest, apart from the registry so that its fuzz target
// builds it alone.
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "generic/bundles/bundle_registry.h"

namespace riposte {

// Adds to `into` without clearing it; a name listed twice keeps its last digest. Without the root
// or the container the lookups give a null node with no children, so nothing is added and nothing
// thrown.
void BundleRecord::ParseManifest(std::span<const std::uint8_t> plain,
                                 std::map<std::string, std::string>& into) {
  using F = BundleManifestFormat;
  if (plain.size() > F::kMaxBytes) throw std::runtime_error("the manifest is too large");
  pugi::xml_document document;
  // parse_default drops comments, so one between entries passes, while stray text reaches the type
  // check below.
  const pugi::xml_parse_result parsed =
      document.load_buffer(plain.data(), plain.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    throw std::runtime_error(std::string("the manifest is not XML: ") + parsed.description());
  }
  const pugi::xml_node container = document.child(F::kRoot).child(F::kContainer);
  std::size_t count = 0;
  for (pugi::xml_node child : container.children()) {
    if (child.type() != pugi::node_element) {
      throw std::runtime_error("the manifest's list holds something that is not an entry");
    }
    // Counted before storing: entry 4096 is still taken, entry 4097 throws.
    if (++count > F::kMaxEntries) {
      throw std::runtime_error(fmt::format("the manifest lists more than {} assets", F::kMaxEntries));
    }
    // A missing attribute reads as an empty string; CheckAsset refuses an empty digest.
    into[child.attribute(F::kNameAttribute).as_string()] =
        child.attribute(F::kDigestAttribute).as_string();
  }
}

}  // namespace riposte
