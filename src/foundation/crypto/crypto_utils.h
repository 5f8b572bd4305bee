#pragma once
// The game's small cryptographic routines: RC4 with the storage key, the SHA-1/RSA check of
// data-file signatures, and password-based string encryption (AES-256-CBC, PBKDF2-HMAC-SHA1).
// Nothing here logs; key material is wiped before every return or throw.
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/number_format.h"

namespace riposte {

// A failed cipher operation: bad padding (a wrong secret, most of the time), bad IV size.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An empty argument where one is required; what() names the argument.
class CryptoArgumentError : public engine::ArgumentNullException {
 public:
  using engine::ArgumentNullException::ArgumentNullException;
};

struct RsaPublicKey {
  std::vector<uint8_t> modulus;   // big-endian, without a leading zero byte
  std::vector<uint8_t> exponent;  // big-endian
};

class CryptoUtils {
 public:
  // RC4 in place with the storage key (SecretSettings::storage_key).
  static void Rc4(std::span<uint8_t> data);
  // RC4 in place; an empty key throws std::out_of_range.
  static void Rc4(std::span<uint8_t> data, std::span<const uint8_t> key);
  static void EncryptBytes(std::span<uint8_t> data) { Rc4(data); }
  static void DecryptBytes(std::span<uint8_t> data) { Rc4(data); }

  // Base64 data deciphered with RC4 (the storage key, or the Base64 key) and read as UTF-8.
  // Texts that are not Base64 throw Base64FormatError.
  static std::string DecryptText(std::string_view data_base64);
  static std::string DecryptText(std::string_view data_base64, std::string_view key_base64);

  // RSASSA-PKCS1-v1_5 with SHA-1 of a 20-byte digest, under the Base64 SubjectPublicKeyInfo.
  // Every failure is false, except a key text that is not Base64 (Base64FormatError).
  static bool VerifySignature(std::span<const uint8_t> digest, std::span<const uint8_t> signature,
                              std::string_view public_key_base64);
  // The restricted DER reading of an rsaEncryption SubjectPublicKeyInfo: long length forms
  // (0x81, 0x82) only, so a modulus below 128 bytes is refused.
  static std::optional<RsaPublicKey> DecodePublicKey(std::span<const uint8_t> der);

  // Base64 of: IV length (int32 LE), IV, AES-256-CBC/PKCS#7 of the UTF-8 text; the key is
  // PBKDF2-HMAC-SHA1(secret, salt, 1000 rounds). Empty text or secret: CryptoArgumentError.
  static std::string EncryptString(std::string_view plain_text, std::string_view secret);
  // Throws Base64FormatError, CryptoError (padding, IV) or std::runtime_error (layout).
  static std::string DecryptString(std::string_view cipher_text, std::string_view secret);

  // A length-prefixed (int32 LE) byte array; std::runtime_error when the stream holds less.
  static std::vector<uint8_t> ReadByteArray(std::istream& stream);
};

// The names the storage code uses.
struct Rc4Cipher {
  static void Apply(std::span<uint8_t> data) { CryptoUtils::Rc4(data); }
  static void Apply(std::span<uint8_t> data, std::span<const uint8_t> key) {
    CryptoUtils::Rc4(data, key);
  }
  static void ApplyDefaultKey(std::span<uint8_t> data) { CryptoUtils::EncryptBytes(data); }
};

}  // namespace riposte
