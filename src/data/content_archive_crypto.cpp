/*
 * Deciphers the content archive's data entry and checks its signature with the values of
 * ContentArchiveSettings. The two steps are separate calls that share only the settings in force,
 * and both turn an exception into a plain failure result, so callers need no handler.
 */
#include "data/content_archive_crypto.h"

#include "data/data_cipher.h"
#include "foundation/crypto/crypto_utils.h"
#include "foundation/crypto/digest.h"
#include "foundation/log.h"
#include "foundation/secrets_file.h"
#include "foundation/text/hex.h"

namespace riposte {
ContentArchiveSettings ContentArchiveSettings::Defaults() {
  ContentArchiveSettings settings;
  settings.key = SecretsFile::Bytes("archive_key");
  settings.iv = SecretsFile::Bytes("archive_iv");
  // The adjacent literals join into one Base64 string with no separator between them.
  settings.publicKeyBase64 =
      "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA50B0J+muQ44Z54PD3Bw4d0Ycqt7qgwkTF6og8nxrqroMWtl"
      "Uyu3s11Qua79uhhM9OaJmvEwvS06VBcK4G5al1jC79g7Ik1RKj/8DVZnZGY5k9aaPa7NDsBbEX0DAVJa7MQOVXmguZe"
      "26WM4jiQ9kv6ZhLSH/vQm88253jE4it+Rb2WFtnsSf7SGaGGwd3UnBrBaaVyvQzxPKmaTFH6MPHhUWzf+yhFp20fra8"
      "7oTWbUSmWNM+qqGycXttGtEkKI20TcEO5VLQuG34Avs2jWFD+EnyC8Qfb3qYcP7H5Acvd6f9h54hNFjnQ1gt+YOPBzGH"
      "vySDHZ3yYRpafBzVR3nbwIDAQAB";
  return settings;
}


std::optional<std::vector<uint8_t>> ContentArchiveCrypto::Decipher(
    std::span<const uint8_t> enciphered) {
  // Key and IV are read from the current settings on every call, so values replaced at start-up
  // apply here.
  const auto& settings = ContentArchiveSettings::Current();
  try {
    return DataCipher::DecryptBytes(enciphered, settings.key, settings.iv);
  } catch (const std::exception&) {
    Log::Error("Content archive: the data entry does not decipher");
    return std::nullopt;
  }
}

// The digest is taken over deciphered bytes, so Decipher has to come first. An exception gives the
// same false as a mismatch.
bool ContentArchiveCrypto::Verify(std::span<const uint8_t> deciphered,
                                  std::span<const uint8_t> signature) {
  try {
    const Digest::Sha1Value digest = Digest::Sha1(deciphered);
    return CryptoUtils::VerifySignature(digest, signature,
                                        ContentArchiveSettings::Current().publicKeyBase64);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace riposte
