#include "device/internal/keychain.h"

#include <sys/random.h>

#include <cerrno>

#include "platform/engine/application.h"
#include "platform/native/keychain.h"
#include "platform/native/native_string.h"

namespace riposte {

bool Keychain::IsSupported() { return native::KeychainStore::supported(); }

std::optional<std::string> Keychain::GetDeviceId() {
  return native::TakeString(KeychainDeviceId(engine::Application::identifier().c_str()));
}

std::optional<std::string> Keychain::GetFixedServiceId() {
  return native::TakeString(KeychainDeviceId(kFixedService));
}

std::string Keychain::SigningService() {
  return engine::Application::identifier() + ".signing";
}

std::optional<std::string> Keychain::GetSigningSecret() {
  if (auto kept = native::KeychainStore::Find(SigningService(), "UNIQUE_ID")) return kept;
  // 128 bits from the system's own source: a secret, not an id.
  unsigned char bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (unsigned char b : bytes) {
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  native::KeychainStore::Add(SigningService(), "UNIQUE_ID", secret);  // refused: the caller keeps it
  return secret;
}

bool Keychain::HasSigningSecret() {
  // The account the plug-in keeps every service's id under.
  return native::KeychainStore::Find(SigningService(), "UNIQUE_ID").has_value();
}

std::string Keychain::StoreFile() { return native::KeychainStore::storeFile(); }

std::string Keychain::LostWhy() { return native::KeychainStore::LostWhy(); }

}  // namespace riposte
