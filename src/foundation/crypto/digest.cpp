/*
 * Computes MD5 and SHA-1 through libcrypto and writes digests as hexadecimal text. The public
 * functions are thin layers over two helpers, one that hashes in a single call and one that spells
 * out the bytes. Md5Matches uses both to compare a given text with the digest it computes itself.
 */
#include "foundation/crypto/digest.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace riposte {
namespace {

template <size_t N>
std::array<uint8_t, N> Compute(const EVP_MD* md, const void* data, size_t size) {
  std::array<uint8_t, N> out{};
  unsigned int length = 0;
  // N has to be the size md produces, 16 for MD5 and 20 for SHA-1, as libcrypto writes the full
  // digest into out.
  if (EVP_Digest(data, size, out.data(), &length, md, nullptr) != 1 || length != N) {
    throw std::runtime_error("digest failed");
  }
  return out;
}

std::string ToHex(std::span<const uint8_t> bytes, const char* digits) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High half first: 0xA7 gives digits[10], then digits[7].
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace

Digest::Md5Value Digest::Md5(std::span<const uint8_t> bytes) {
  return Compute<16>(EVP_md5(), bytes.data(), bytes.size());
}

Digest::Md5Value Digest::Md5(std::string_view text) {
  return Compute<16>(EVP_md5(), text.data(), text.size());
}

Digest::Sha1Value Digest::Sha1(std::span<const uint8_t> bytes) {
  return Compute<20>(EVP_sha1(), bytes.data(), bytes.size());
}

std::string Digest::ToHexLower(std::span<const uint8_t> bytes) {
  return ToHex(bytes, "0123456789abcdef");
}

std::string Digest::ToHexUpper(std::span<const uint8_t> bytes) {
  return ToHex(bytes, "0123456789ABCDEF");
}

std::string Digest::Md5HexLower(std::string_view text) {
  return ToHexLower(Md5(text));
}

bool Digest::Md5Matches(std::span<const uint8_t> bytes, std::string_view hex) {
  const std::string own = ToHexLower(Md5(bytes));
  if (hex.size() != own.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Only A to F need folding, because own is lower case; a stray character simply mismatches.
    const char c = hex[i] >= 'A' && hex[i] <= 'F' ? static_cast<char>(hex[i] - 'A' + 'a') : hex[i];
    if (c != own[i]) return false;
  }
  return true;
}

}  // namespace riposte
