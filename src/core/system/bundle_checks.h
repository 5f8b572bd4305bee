#pragma once
// The bundle registry's checks over the game's own cipher and hash: manifests are deciphered
// with the data cipher (AES-CBC, PKCS #7) and text assets digested with SpookyHash, both the
// same as the packing tool's, so the digests it lists are the ones checked here.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "generic/bundles/bundle_registry.h"

namespace riposte {

class ContentBundleChecks final : public BundleChecks {
 public:
  std::optional<std::vector<std::uint8_t>> DecipherManifest(
      std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> key,
      std::span<const std::uint8_t> iv) override;
  std::string AssetDigest(std::span<const std::uint8_t> bytes, std::uint64_t seed) override;

  // The same digest without an instance (the packing tool).
  static std::string DigestOf(std::span<const std::uint8_t> bytes, std::uint64_t seed);
  // A manifest for these assets (short name, bytes), enciphered: what the tool packs.
  static std::vector<std::uint8_t> WriteManifest(
      const std::vector<std::pair<std::string, std::string>>& shortNamesAndBytes,
      std::uint64_t seed, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
  // The bundle file of a source folder (AssetBundleBuilder::FromFolder) with its manifest, named
  // as the file will be listed (`fileName`, lower-cased), under the registry's seed and the
  // secrets file's manifest key. The same folder always gives the same bytes; an asset with the
  // manifest's short name is refused (std::runtime_error).
  static std::vector<std::uint8_t> PackFolder(const std::string& folder, const std::string& fileName);
};

}  // namespace riposte
