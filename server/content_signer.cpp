/*
 * Makes one RSA key pair when constructed and keeps it in OpenSSL's key object for the signer's
 * life. Signing and writing out the public half only read that key, so a signature checks against
 * the public half of the same signer and no other.
 */
#include "server/content_signer.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

#include "foundation/crypto/base64.h"

namespace riposte::game_server {

struct ContentSigner::Key {
  EVP_PKEY* pkey = nullptr;
  // EVP_PKEY_free accepts null, which is what the constructor leaves here when it throws.
  ~Key() { EVP_PKEY_free(pkey); }
};

ContentSigner::ContentSigner() : key_(std::make_unique<Key>()) {
  key_->pkey = EVP_RSA_gen(kKeyBits);
  if (!key_->pkey) throw std::runtime_error("the content signing key could not be made");
}

// Defined here because the unique_ptr needs the complete Key to delete it.
ContentSigner::~ContentSigner() = default;

std::vector<std::uint8_t> ContentSigner::Sign(std::span<const std::uint8_t> data) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::size_t length = 0;
  // Without a buffer, EVP_DigestSign only tells the greatest length a signature can have.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_->pkey) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &length, data.data(), data.size()) != 1) {
    throw std::runtime_error("the content could not be signed");
  }
  std::vector<std::uint8_t> signature(length);
  if (EVP_DigestSign(ctx.get(), signature.data(), &length, data.data(), data.size()) != 1) {
    throw std::runtime_error("the content could not be signed");
  }
  // The second call has set length to the bytes really written.
  signature.resize(length);
  return signature;
}

std::string ContentSigner::PublicKeyBase64() const {
  unsigned char* der = nullptr;
  // As der is null, OpenSSL allocates the buffer, and it must be freed with OPENSSL_free.
  const int length = i2d_PUBKEY(key_->pkey, &der);
  if (length <= 0) throw std::runtime_error("the content key's public half could not be written");
  std::string text = Base64::Encode(std::span<const std::uint8_t>(der, static_cast<std::size_t>(length)));
  OPENSSL_free(der);
  return text;
}

}  // namespace riposte::game_server
