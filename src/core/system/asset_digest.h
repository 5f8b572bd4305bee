#pragma once
// Digests of an engine asset: of a text asset its bytes, of any other asset the UTF-8 bytes of
// its name. The seeded SpookyHash is the bundle registry's check of text assets; the others
// are the same family over the salted MD5 and the engine's Hash128. Main thread (the hash's
// configuration is shared).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace riposte {

class AssetDigest {
 public:
  static std::vector<std::uint8_t> BytesOf(const engine::Object& asset);
  // Sets the hash's seeds and mode (0: 32, 1: 64, 2: 128 bits), then digests.
  static std::string SpookySeeded(const engine::Object& asset, std::uint64_t seed1, std::uint64_t seed2, int mode);
  // With the seeds and mode as they are set now.
  static std::string Spooky(const engine::Object& asset);
  static std::string Salted(const engine::Object& asset, std::string_view salt);
  // The engine's Hash128 of the bytes' upper-case hexadecimal text, as the engine writes it.
  static std::string Hash128(const engine::Object& asset);
};

}  // namespace riposte
