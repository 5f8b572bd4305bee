/*
 * Computes a file's digest as lower-case hexadecimal text and compares it with an expected one,
 * whose length alone picks the algorithm.
 */
#include "data/content_digest.h"
#include "platform/engine/ascii.h"

#include <fstream>
#include <memory>

#include <openssl/evp.h>

namespace riposte {

std::string ContentDigest::HexOfFile(const std::string& path, size_t hex_length) {
  // Two digits stand for one byte: 32 digits are the 16 bytes of MD5.
  const EVP_MD* md = hex_length == 32   ? EVP_md5()
                     : hex_length == 40 ? EVP_sha1()
                     : hex_length == 64 ? EVP_sha256()
                                        : nullptr;
  if (!md) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return {};
  char buffer[8192];
  // A short last read ends the loop but still counts: 10000 bytes arrive as 8192, then 1808.
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(in.gcount()));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool ContentDigest::Matches(const std::string& path, std::string_view hex) {
  // Equal lengths follow from choosing the algorithm by hex.size(), so the index below fits both
  // strings.
  const std::string actual = HexOfFile(path, hex.size());
  if (actual.empty()) return false;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (engine::ToLowerAscii(hex[i]) != actual[i]) return false;
  }
  return true;
}

}  // namespace riposte
