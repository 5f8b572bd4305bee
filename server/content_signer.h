#pragma once
// The key pair the server signs the content it serves with: RSA, PKCS #1 v1.5 over SHA-1, as the
// game verifies its content archive. Made fresh for each server that serves content, so no key
// is built in; only its public half leaves the server.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace riposte::game_server {

class ContentSigner {
 public:
  static constexpr int kKeyBits = 2048;

  // Throws std::runtime_error when no key can be made.
  ContentSigner();
  ~ContentSigner();
  ContentSigner(const ContentSigner&) = delete;
  ContentSigner& operator=(const ContentSigner&) = delete;

  // Throws std::runtime_error when signing fails.
  std::vector<std::uint8_t> Sign(std::span<const std::uint8_t> data) const;
  // X.509 SubjectPublicKeyInfo, Base64.
  std::string PublicKeyBase64() const;

 private:
  struct Key;
  std::unique_ptr<Key> key_;
};

}  // namespace riposte::game_server
