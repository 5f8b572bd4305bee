/*
 * Keeps two kinds of text in the native key store: device ids, held under a service name, and a
 * random signing secret, held under the application's identifier plus ".signing". Ids come through
 * the plug-in call, whereas the secret is made here and stored directly. Both use the same account
 * name, so only the service tells them apart.
 */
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

namespace {

// The account the plug-in keeps every service's id under.
constexpr const char* kAccount = "UNIQUE_ID";

// 128 bits from the system's own source: a secret, not an id.
std::optional<std::string> NewSecret() {
  unsigned char bytes[16];
  std::size_t got = 0;
  // The system may deliver fewer bytes than asked for, so the loop continues behind what it has.
  // An interrupted call is repeated; other failures give no secret rather than a partly filled
  // one.
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  // High half first, two digits per byte: 0xAF becomes "af", and 16 bytes make 32 characters.
  for (unsigned char b : bytes) {
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  return secret;
}

}  // namespace

std::optional<std::string> Keychain::GetSigningSecret() {
  if (auto kept = native::KeychainStore::Find(SigningService(), kAccount)) return kept;
  std::optional<std::string> secret = NewSecret();
  if (!secret) return std::nullopt;
  native::KeychainStore::Add(SigningService(), kAccount, *secret);  // refused: the caller keeps it
  return secret;
}

bool Keychain::MakeDeviceIdWithSigningSecret() {
  const std::string service = engine::Application::identifier();
  // Makes the pair only when neither entry exists yet, so an id or secret already in use is not
  // replaced.
  if (native::KeychainStore::refusesWrites() || native::KeychainStore::Find(service, kAccount) || HasSigningSecret()) {
    return false;
  }
  const std::optional<std::string> secret = NewSecret();
  return secret &&
         native::KeychainStore::AddAll({{service, kAccount, native::NewUuidString()}, {SigningService(), kAccount, *secret}});
}

bool Keychain::HasSigningSecret() {
  return native::KeychainStore::Find(SigningService(), kAccount).has_value();
}

std::string Keychain::StoreFile() { return native::KeychainStore::storeFile(); }

std::string Keychain::LostWhy() { return native::KeychainStore::LostWhy(); }

}  // namespace riposte
