/*
 * Builds a bundle from a source folder together with an enciphered manifest of asset digests, and
 * gives the registry the matching decipher and digest steps. PackFolder collects the assets and
 * passes them to WriteManifest, which digests, serialises and enciphers. Packing and checking both
 * go through DigestOf, so they agree only while seed, key and initialisation vector are the same
 * on both sides.
 */
#include "core/system/bundle_checks.h"

#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "core/system/spooky_hash.h"
#include "data/data_cipher.h"
#include "foundation/secrets_file.h"
#include "device/resource_paths.h"
#include "platform/engine/asset_bundle.h"

namespace riposte {

std::optional<std::vector<std::uint8_t>> ContentBundleChecks::DecipherManifest(
    std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> key,
    std::span<const std::uint8_t> iv) {
  // The cipher's result is passed on as it is, so the caller has to handle an empty optional.
  return DataCipher::DecryptBytes(bytes, key, iv);
}

std::string ContentBundleChecks::AssetDigest(std::span<const std::uint8_t> bytes,
                                             std::uint64_t seed) {
  return DigestOf(bytes, seed);
}

std::string ContentBundleChecks::DigestOf(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
  // 64 bits (mode 1), both seeds the same, set right before the use: the state is shared.
  return SpookyHash::HashAsset(bytes, seed, seed, 1);
}

std::vector<std::uint8_t> ContentBundleChecks::WriteManifest(
    const std::vector<std::pair<std::string, std::string>>& shortNamesAndBytes, std::uint64_t seed,
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  using F = BundleManifestFormat;
  pugi::xml_document document;
  pugi::xml_node container = document.append_child(F::kRoot).append_child(F::kContainer);
  // Entries keep the order of the input, which makes the XML depend on that order. An empty list
  // still gives a container, just without entries.
  for (const auto& [name, bytes] : shortNamesAndBytes) {
    pugi::xml_node entry = container.append_child(F::kEntry);
    entry.append_attribute(F::kNameAttribute).set_value(name.c_str());
    const std::string digest = DigestOf(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), seed);
    entry.append_attribute(F::kDigestAttribute).set_value(digest.c_str());
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string plain = out.str();
  auto enciphered = DataCipher::EncryptBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()), key, iv);
  // Stops the packing here instead of dereferencing an empty result.
  if (!enciphered) throw std::runtime_error("the manifest could not be enciphered");
  return *enciphered;
}

std::vector<std::uint8_t> ContentBundleChecks::PackFolder(const std::string& folder,
                                                          const std::string& fileName) {
  engine::AssetBundleBuilder builder = engine::AssetBundleBuilder::FromFolder(folder);
  std::vector<std::pair<std::string, std::string>> assets;
  for (auto& [name, bytes] : builder.FileAssets()) {
    // Names are shortened by the registry's own KeyOf, so the manifest lists assets under the keys
    // the registry derives.
    assets.emplace_back(BundleRegistry::KeyOf(name), std::move(bytes));
  }
  const std::string manifestName = device::ToLowerText(fileName);
  // Both sides of the comparison are short names, so a clash is found even where the full names
  // differ. It runs before anything is enciphered or added to the builder.
  for (const auto& asset : assets) {
    // The registry reads the manifest by that short name.
    if (asset.first == BundleRegistry::KeyOf(manifestName)) {
      throw std::runtime_error("bundle " + builder.bundleName() + ": the asset " + asset.first +
                               " has the manifest's name");
    }
  }
  const auto manifest = WriteManifest(assets, BundleRegistry::GetAssetSeed(),
                                      SecretsFile::Bytes("bundle_manifest_key"),
                                      SecretsFile::Bytes("bundle_manifest_iv"));
  // Added only after the digests are taken, so the manifest doesn't list itself.
  builder.AddFile(manifestName, BundleRegistry::KeyOf(manifestName) + ".manifest.bytes", std::string(manifest.begin(), manifest.end()));
  return builder.Build();
}

}  // namespace riposte
