#pragma once
// A SHA-1 signature of the bytes by the key, as the content archive's signer makes it.
#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace riposte::testing {

inline std::vector<uint8_t> SignSha1(EVP_PKEY* key, const std::vector<uint8_t>& data) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t length = 0;
  EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key);
  EVP_DigestSign(ctx, nullptr, &length, data.data(), data.size());
  std::vector<uint8_t> signature(length);
  EVP_DigestSign(ctx, signature.data(), &length, data.data(), data.size());
  EVP_MD_CTX_free(ctx);
  signature.resize(length);
  return signature;
}

}  // namespace riposte::testing
