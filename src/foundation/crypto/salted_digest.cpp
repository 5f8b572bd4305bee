/*
 * Computes an optionally salted MD5 of a buffer or a file as upper-case hexadecimal. Both entry
 * points hand the text of the inner digest to Salt, so equal content gives an equal result either
 * way. OfFile logs a read failure and returns an empty text, which callers must tell from a
 * digest.
 */
#include "foundation/crypto/salted_digest.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/crypto/digest.h"
#include "foundation/log.h"

namespace riposte {

std::string SaltedDigest::Salt(const std::string& d1, std::string_view salt) {
  if (salt.empty()) return d1;
  std::string text = d1;
  text.append(salt);
  // Hashes the 32 hexadecimal characters, not the 16 raw bytes, so the letter case of d1 changes
  // the result.
  const Digest::Md5Value outer = Digest::Md5(std::string_view(text));
  return Digest::ToHexUpper(outer);
}

std::string SaltedDigest::OfBytes(std::span<const std::uint8_t> bytes, std::string_view salt) {
  return Salt(Digest::ToHexUpper(Digest::Md5(bytes)), salt);
}

std::string SaltedDigest::OfFile(const std::string& path, std::string_view salt) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Digest: " + path + " could not be read: " + std::strerror(errno));
    return {};
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                   &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
    Log::Error("Digest: no MD5 for " + path);
    return {};
  }
  std::vector<char> buffer(std::size_t{1} << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually falls short and ends the loop, yet its bytes count: 100000 bytes come
    // as 65536 and 34464.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), got) != 1) {
      Log::Error("Digest: MD5 of " + path + " failed");
      return {};
    }
  }
  // The loop also ends at a normal end of file; without this test, a read error midway would yield
  // the digest of a part.
  if (in.bad()) {
    Log::Error("Digest: " + path + " could not be read to its end");
    return {};
  }
  std::array<std::uint8_t, 16> inner{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), inner.data(), &length) != 1 || length != inner.size()) {
    Log::Error("Digest: MD5 of " + path + " failed");
    return {};
  }
  return Salt(Digest::ToHexUpper(inner), salt);
}

}  // namespace riposte
