/*
 * Every digest here takes the same path: BytesOf reduces the asset to bytes, and one hash turns
 * them into text. A change to BytesOf therefore changes all of the digests at once.
 */
#include "core/system/asset_digest.h"

#include <span>

#include "core/system/spooky_hash.h"
#include "foundation/crypto/salted_digest.h"
#include "platform/engine/asset_bundle.h"
#include "platform/engine/assets.h"

namespace riposte {

std::vector<std::uint8_t> AssetDigest::BytesOf(const engine::Object& asset) {
  // The pointer form of the cast yields null for other asset types, which then fall through to the
  // name; two such assets with equal names digest alike.
  if (const auto* text = dynamic_cast<const engine::TextAsset*>(&asset)) return text->bytes();
  const std::string& name = asset.name();
  return std::vector<std::uint8_t>(name.begin(), name.end());
}

std::string AssetDigest::SpookySeeded(const engine::Object& asset, std::uint64_t seed1, std::uint64_t seed2,
                                      int mode) {
  return SpookyHash::HashAsset(BytesOf(asset), seed1, seed2, mode);
}

std::string AssetDigest::Spooky(const engine::Object& asset) { return SpookyHash::HashBytes(BytesOf(asset)); }

std::string AssetDigest::Salted(const engine::Object& asset, std::string_view salt) {
  return SaltedDigest::OfBytes(BytesOf(asset), salt);
}

std::string AssetDigest::Hash128(const engine::Object& asset) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::vector<std::uint8_t> bytes = BytesOf(asset);
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // High nibble first, so byte 0x3A becomes the characters 3 and A. The hash runs over this text,
  // so digit order and letter case both affect the result.
  for (const std::uint8_t byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return engine::Hash128::Compute(std::string_view(hex)).ToString();
}

}  // namespace riposte
