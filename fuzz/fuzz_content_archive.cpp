// The content archive is a download: a zip archive whose data entry is enciphered and signed,
// and whose tables are read from the deciphered zip archive. The first byte picks the reader:
// a zip archive (its entries and their texts), the signature check with a key from the input,
// or the password-based string cipher.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_source.h"
#include "foundation/crypto/base64.h"
#include "foundation/crypto/crypto_utils.h"

using namespace riposte;

namespace {

// Small enough that the replay stays quick, large enough for every table of the assets.
constexpr std::size_t kEntryLimit = 1 << 20;

void FuzzZip(std::span<const uint8_t> bytes) {
  std::vector<std::string> names;
  try {
    ZipArchive archive(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    names = archive.Names();
    for (const auto& name : names) {
      if (!archive.Has(name)) __builtin_trap();
      try {
        if (archive.Read(name, kEntryLimit).size() > kEntryLimit) __builtin_trap();
      } catch (const ZipError&) {
      }
    }
  } catch (const ZipError&) {
    return;
  }
  try {
    ArchiveLoader loader(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    for (const auto& name : names) {
      try {
        loader.GetText(name);
      } catch (const ZipError&) {
      }
    }
    loader.Dispose();
    if (loader.GetText("a") != std::string()) __builtin_trap();
  } catch (const ZipError&) {
  }
}

// Input: one length byte, that many bytes of signature, the rest a DER key (also tried as
// Base64 text).
void FuzzSignature(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  const std::size_t n = std::min<std::size_t>(bytes[0], bytes.size() - 1);
  const auto signature = bytes.subspan(1, n);
  const auto key = bytes.subspan(1 + n);
  if (auto decoded = CryptoUtils::DecodePublicKey(key)) {
    if (decoded->modulus.empty() || decoded->exponent.empty()) __builtin_trap();
  }
  const uint8_t digest[20] = {};
  const std::string key_text = Base64::Encode(key);
  CryptoUtils::VerifySignature(digest, signature, key_text);
  try {
    CryptoUtils::VerifySignature(
        digest, signature,
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
  } catch (const Base64FormatError&) {
  }
}

void FuzzCipherText(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  try {
    const auto decoded = Base64::Decode(text);
    if (Base64::Decode(Base64::Encode(decoded)) != decoded) __builtin_trap();
  } catch (const Base64FormatError&) {
    return;  // the ciphers below would only refuse it too (after a slow key derivation)
  }
  try {
    CryptoUtils::DecryptString(text, "secret");
  } catch (const std::exception&) {
  }
  try {
    CryptoUtils::DecryptText(text, "c2VjcmV0");
  } catch (const Base64FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      FuzzZip(rest);
      break;
    case 1:
      FuzzSignature(rest);
      break;
    default:
      FuzzCipherText(rest);
  }
  return 0;
}
