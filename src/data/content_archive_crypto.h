#pragma once
// The content archive's protection: its data entry is enciphered with the data cipher under
// the archive key and IV, and signed (RSA PKCS #1 v1.5 over its SHA-1 digest) with the key
// whose public half is below. The three values are built-in secrets: settings whose defaults
// never change (the published archives depend on them); start-up may replace them before
// the first content load. Never logged.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/built_in_secrets.h"

namespace riposte {

struct ContentArchiveSettings : BuiltInSecrets<ContentArchiveSettings> {
  std::vector<uint8_t> key;     // 32 bytes
  std::vector<uint8_t> iv;      // 16 bytes
  std::string publicKeyBase64;  // X.509 SubjectPublicKeyInfo, Base64

  static ContentArchiveSettings Defaults();
};

class ContentArchiveCrypto {
 public:
  // The deciphered data entry; nothing when deciphering fails (logged without the bytes).
  static std::optional<std::vector<uint8_t>> Decipher(std::span<const uint8_t> enciphered);
  // Whether the signature holds for the deciphered bytes; false on any failure.
  static bool Verify(std::span<const uint8_t> deciphered, std::span<const uint8_t> signature);
};

}  // namespace riposte
