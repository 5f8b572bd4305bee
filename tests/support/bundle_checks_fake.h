#pragma once
// A recording stand-in for the bundle registry's checks: manifests are plain XML "enciphered"
// by reversing their bytes, and an asset's digest is the MD5 of its bytes and the seed. The
// real checks (data cipher, content hash) are tested beside the shipped bundles.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/crypto/digest.h"
#include "generic/bundles/bundle_registry.h"
#include "generic/generic_hosts.h"
#include "platform/engine/asset_bundle.h"

namespace riposte::testing {

class BundleChecksFake : public BundleChecks {
 public:
  int deciphered = 0;
  int digested = 0;

  std::optional<std::vector<std::uint8_t>> DecipherManifest(
      std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> key,
      std::span<const std::uint8_t> iv) override {
    ++deciphered;
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.rbegin(), bytes.rend());
  }
  std::string AssetDigest(std::span<const std::uint8_t> bytes, std::uint64_t seed) override {
    ++digested;
    return Of(std::string(bytes.begin(), bytes.end()), seed);
  }
  static std::string Of(const std::string& text, std::uint64_t seed) {
    return Digest::ToHexUpper(Digest::Md5(std::string_view(text + "/" + std::to_string(seed))));
  }

  // Installs a fresh fake and answers it.
  static std::shared_ptr<BundleChecksFake> Install() {
    auto fake = std::make_shared<BundleChecksFake>();
    GenericHosts::Modify([&](GenericHosts& hosts) { hosts.bundleChecks = fake; });
    return fake;
  }

  // A manifest text asset for the fake: (short name, digest) pairs, reversed.
  static std::string Manifest(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<manifest><assets>";
    for (const auto& [name, digest] : entries) {
      xml += "<asset name='" + name + "' digest='" + digest + "'/>";
    }
    xml += "</assets></manifest>";
    return std::string(xml.rbegin(), xml.rend());
  }
};

}  // namespace riposte::testing
