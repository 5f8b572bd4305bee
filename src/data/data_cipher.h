#pragma once
// The game's one symmetric cipher helper: AES in CBC mode with PKCS #7 padding over bytes,
// files and Base64 texts of UTF-8. The key length picks AES-128/192/256; the IV is one block.
// No salt, no key derivation, no tag: the output is exactly the padded ciphertext.
//
// The built-in data files of mobile builds are one Base64 text of the ciphertext of their
// UTF-8 XML under the data key and IV (DataCipherSettings). Main thread; calls share nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/nullable_text.h"

#include "foundation/built_in_secrets.h"

namespace riposte {

using CipherBytes = std::vector<std::uint8_t>;

// The data key and IV are built-in secrets: the defaults never change (the data files are
// enciphered with them); start-up may replace them before the first data file. Never logged.
struct DataCipherSettings : BuiltInSecrets<DataCipherSettings> {
  std::vector<std::uint8_t> data_key;  // 32 bytes
  std::vector<std::uint8_t> data_iv;   // 16 bytes

  static DataCipherSettings Defaults();
};

// A failed cipher step: a key or IV of the wrong size, a ciphertext that is not whole blocks,
// bad padding.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One encryptor or decryptor over a key and IV.
class CipherTransform {
 public:
  // Throws CipherError for a key that is not 16, 24 or 32 bytes or an IV that is not 16.
  CipherTransform(bool encrypt, std::span<const std::uint8_t> key,
                  std::span<const std::uint8_t> iv);
  ~CipherTransform();
  CipherTransform(const CipherTransform&) = delete;
  CipherTransform& operator=(const CipherTransform&) = delete;

  bool encrypting() const { return encrypt_; }
  void Update(std::span<const std::uint8_t> bytes, CipherBytes& out);
  // Emits the padding (enciphering) or checks and strips it (deciphering).
  void Final(CipherBytes& out);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  bool encrypt_;
};

class DataCipher {
 public:
  // Nothing after a failure: EncryptBytes writes it to the exception log, DecryptBytes its text
  // to the error log.
  static std::optional<CipherBytes> EncryptBytes(std::span<const std::uint8_t> bytes,
                                                 std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv);
  static std::optional<CipherBytes> DecryptBytes(std::span<const std::uint8_t> bytes,
                                                 std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv);
  // All bytes through one transform, final block included. Throws CipherError.
  static CipherBytes TransformBytes(std::span<const std::uint8_t> bytes,
                                    CipherTransform& transform);

  // Enciphers and writes the file (nothing is written when enciphering failed).
  static void EncryptBytesToFile(std::span<const std::uint8_t> bytes,
                                 std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv, const std::string& path);
  // from_file: the file itself; otherwise through FileUtil::ReadAllBytes (the built-in
  // resource in resources mode). Nothing after any failure, silently.
  static std::optional<CipherBytes> DecryptFile(std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> iv,
                                                const std::string& path, bool from_file);
  // Writes the result to target, or over source when target is missing.
  static void DecryptFileToFile(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                const std::string& source, NullableText target, bool from_file);
  static void EncryptFileToFile(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                const std::string& source, NullableText target, bool from_file);

  // Base64 of the ciphertext of the UTF-8 text; the empty text when enciphering failed.
  static std::string EncryptToBase64(std::string_view text, std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> iv);
  // The plaintext as UTF-8; the empty text when deciphering failed (logged). A text that is
  // not Base64 throws Base64FormatError (foundation/crypto/base64.h).
  static std::string DecryptFromBase64(std::string_view base64, std::span<const std::uint8_t> key,
                                       std::span<const std::uint8_t> iv);
  // A data file's text under the data key. Not Base64: one error log with the text's length
  // (never the text), then StartupException.
  static std::string DecryptFileText(std::string_view text);
  // Under the data key; nothing after a failure (logged).
  static std::optional<std::string> EncryptWithDataKey(std::string_view text);
  // Over a built-in text resource (named as FileUtil reads it); nothing when there is no such
  // resource or after a failure (logged).
  static std::optional<std::string> EncryptText(std::string_view resource_name,
                                                std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> iv);
  static std::optional<std::string> DecryptTextSafe(std::string_view resource_name,
                                                    std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> iv);
  // The name without its extension.
  static std::string NormalizeText(std::string_view name);
};

}  // namespace riposte
