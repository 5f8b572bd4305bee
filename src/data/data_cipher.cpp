/*
 * Enciphers and deciphers with AES-CBC through OpenSSL's EVP interface. The byte functions build a
 * CipherTransform for one message and run it through TransformBytes, which calls Update and then
 * Final; the file, Base64 and resource functions are layers around that. CipherTransform reports
 * failure by throwing CipherError, and the outer functions turn it into an empty optional or an
 * empty text. The calls that take no key use the one in DataCipherSettings::Current().
 */
#include "data/data_cipher.h"

#include <openssl/evp.h>

#include <exception>

#include "base/startup_exception.h"
#include "device/file_utils.h"
#include "foundation/crypto/base64.h"
#include "foundation/log.h"
#include "foundation/secrets_file.h"
#include "foundation/text/hex.h"
#include "platform/engine/assets.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "storage/file_util.h"

namespace riposte {
namespace {

std::string ToBase64(std::span<const std::uint8_t> bytes) {
  return Base64::Encode(bytes);
}
CipherBytes FromBase64(std::string_view text) {
  return Base64::Decode(text);
}

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(const CipherBytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The extension is stripped before the resource name is formed, so a name with or without it finds
// the same asset.
std::optional<std::string> ResourceText(std::string_view resource_name) {
  const std::string name = FileUtil::ResourceName(DataCipher::NormalizeText(resource_name));
  auto asset = engine::Resources::Load<engine::TextAsset>(name);
  if (!asset) return std::nullopt;
  return asset->text();
}

// The two readers differ by one letter: FileUtils reads the file itself, FileUtil goes through the
// game's own lookup.
std::optional<CipherBytes> ReadInput(const std::string& path, bool from_file) {
  if (from_file) return FileUtils::ReadAllBytes(path);
  return FileUtil::ReadAllBytes(path);
}

}  // namespace

// Sizes are not checked here; a key or IV of the wrong length shows up only when a CipherTransform
// is built from it.
DataCipherSettings DataCipherSettings::Defaults() {
  DataCipherSettings settings;
  settings.data_key = SecretsFile::Bytes("data_key");
  settings.data_iv = SecretsFile::Bytes("data_iv");
  return settings;
}

// Owns the OpenSSL context. Freeing a null context is allowed, so a failed allocation needs no
// special case here and is caught in the constructor below.
struct CipherTransform::Context {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~Context() { EVP_CIPHER_CTX_free(ctx); }
};

// The context is created before the checks; when one of them throws, the unique_ptr member still
// frees it.
CipherTransform::CipherTransform(bool encrypt, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv)
    : context_(std::make_unique<Context>()), encrypt_(encrypt) {
  const EVP_CIPHER* cipher = nullptr;
  switch (key.size()) {
    case 16:
      cipher = EVP_aes_128_cbc();
      break;
    case 24:
      cipher = EVP_aes_192_cbc();
      break;
    case 32:
      cipher = EVP_aes_256_cbc();
      break;
    default:
      throw CipherError("Specified key is not a valid size for this algorithm.");
  }
  // EVP_CipherInit_ex gets bare pointers and cannot see the spans' sizes, so a short key or IV has
  // to be refused before the call or it would be read past its end.
  if (iv.size() != 16) {
    throw CipherError("Specified initialization vector (IV) does not match the block size.");
  }
  // Padding is not set here because EVP has PKCS #7 padding on by default.
  if (!context_->ctx || EVP_CipherInit_ex(context_->ctx, cipher, nullptr, key.data(), iv.data(),
                                          encrypt ? 1 : 0) != 1) {
    throw CipherError("The cipher could not be set up.");
  }
}

// Defined here because unique_ptr needs the complete Context to destroy it, and the header only
// declares that type.
CipherTransform::~CipherTransform() = default;

// Appends to out and may hold back part of the input until the next call or Final. Enciphering 20
// bytes writes 16 here and keeps 4.
void CipherTransform::Update(std::span<const std::uint8_t> bytes, CipherBytes& out) {
  if (bytes.empty()) return;
  const size_t at = out.size();
  // One block more than the input, since bytes held back from an earlier call can come out
  // together with these.
  out.resize(at + bytes.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(context_->ctx, out.data() + at, &written, bytes.data(),
                       static_cast<int>(bytes.size())) != 1) {
    throw CipherError("The cipher step failed.");
  }
  // Cuts off the spare room, which would otherwise stay as zero bytes in the middle of the output.
  out.resize(at + static_cast<size_t>(written));
}

// Call once, after the last Update. For the 20 bytes above it writes one block of the 4 kept bytes
// and 12 of padding; deciphering those 32 bytes gives 16 from Update and the last 4 here.
void CipherTransform::Final(CipherBytes& out) {
  const size_t at = out.size();
  out.resize(at + 16);
  int written = 0;
  if (EVP_CipherFinal_ex(context_->ctx, out.data() + at, &written) != 1) {
    throw CipherError(encrypt_ ? "The final block could not be written."
                               : "Padding is invalid and cannot be removed.");
  }
  out.resize(at + static_cast<size_t>(written));
}

// Uses the transform up: Final ends the message, so each message needs a new one.
CipherBytes DataCipher::TransformBytes(std::span<const std::uint8_t> bytes,
                                       CipherTransform& transform) {
  // Padded CBC output is always whole blocks, so 30 bytes are refused at once. An empty ciphertext
  // passes this test but fails in Final, as it has no padding block.
  if (!transform.encrypting() && bytes.size() % 16 != 0) {
    throw CipherError("Length of the data to decrypt is invalid.");
  }
  CipherBytes out;
  // Enough for the whole run, so neither step reallocates: input that is already whole blocks
  // gains a full block, 32 bytes becoming 48.
  out.reserve(bytes.size() + 16);
  transform.Update(bytes, out);
  transform.Final(out);
  return out;
}

std::optional<CipherBytes> DataCipher::EncryptBytes(std::span<const std::uint8_t> bytes,
                                                    std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> iv) {
  try {
    // Built inside the try so that a key or IV of the wrong size is also logged and gives nothing.
    CipherTransform transform(true, key, iv);
    return TransformBytes(bytes, transform);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return std::nullopt;
  }
}

std::optional<CipherBytes> DataCipher::DecryptBytes(std::span<const std::uint8_t> bytes,
                                                    std::span<const std::uint8_t> key,
                                                    std::span<const std::uint8_t> iv) {
  try {
    CipherTransform transform(false, key, iv);
    return TransformBytes(bytes, transform);
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    return std::nullopt;
  }
}

void DataCipher::EncryptBytesToFile(std::span<const std::uint8_t> bytes,
                                    std::span<const std::uint8_t> key,
                                    std::span<const std::uint8_t> iv, const std::string& path) {
  // Enciphered wholly in memory first, so a failure leaves an existing file at the path untouched.
  const auto cipher = EncryptBytes(bytes, key, iv);
  if (!cipher) return;
  FileUtils::WriteAllBytes(path, *cipher);
}

std::optional<CipherBytes> DataCipher::DecryptFile(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   const std::string& path, bool from_file) {
  try {
    const auto input = ReadInput(path, from_file);
    if (!input) return std::nullopt;
    // Runs its own transform instead of calling DecryptBytes, which would log the failure.
    CipherTransform transform(false, key, iv);
    return TransformBytes(*input, transform);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void DataCipher::DecryptFileToFile(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv, const std::string& source,
                                   NullableText target, bool from_file) {
  // The source is read completely before anything is written, which is what makes writing over it
  // possible.
  const auto plain = DecryptFile(key, iv, source, from_file);
  if (!plain) return;
  FileUtils::WriteAllBytes(target ? std::string(*target) : source, *plain);
}

void DataCipher::EncryptFileToFile(std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv, const std::string& source,
                                   NullableText target, bool from_file) {
  // Declared outside the try because it is used after it. A read that throws is logged; a read
  // that finds nothing ends quietly.
  std::optional<CipherBytes> input;
  try {
    input = ReadInput(source, from_file);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return;
  }
  if (!input) return;
  EncryptBytesToFile(*input, key, iv, target ? std::string(*target) : source);
}

// Even an empty text enciphers to one padding block of 16 bytes, which is 24 Base64 characters, so
// an empty result always means failure.
std::string DataCipher::EncryptToBase64(std::string_view text, std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv) {
  const auto cipher = EncryptBytes(AsBytes(text), key, iv);
  return cipher ? ToBase64(*cipher) : std::string();
}

std::string DataCipher::DecryptFromBase64(std::string_view base64,
                                          std::span<const std::uint8_t> key,
                                          std::span<const std::uint8_t> iv) {
  // Decoded outside any try, so text that is not Base64 throws to the caller, while a failed
  // decipher gives an empty text.
  const CipherBytes cipher = FromBase64(base64);
  const auto plain = DecryptBytes(cipher, key, iv);
  return plain ? AsText(*plain) : std::string();
}

// DecryptBytes handles cipher failures itself, so those come back as an empty text; the catch
// below is for what still throws, such as a Base64 error.
std::string DataCipher::DecryptFileText(std::string_view text) {
  const DataCipherSettings& s = DataCipherSettings::Current();
  try {
    return DecryptFromBase64(text, s.data_key, s.data_iv);
  } catch (const std::exception& e) {
    Log::Error("Data file could not be deciphered (length " + std::to_string(text.size()) +
               "): " + e.what());
    throw StartupException("A data file is damaged.");
  }
}

std::optional<std::string> DataCipher::EncryptWithDataKey(std::string_view text) {
  const DataCipherSettings& s = DataCipherSettings::Current();
  try {
    // Calls EncryptBytes directly rather than EncryptToBase64, so a failure stays a missing value
    // instead of an empty text.
    const auto cipher = EncryptBytes(AsBytes(text), s.data_key, s.data_iv);
    if (!cipher) return std::nullopt;
    return ToBase64(*cipher);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return std::nullopt;
  }
}

std::optional<std::string> DataCipher::EncryptText(std::string_view resource_name,
                                                   std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv) {
  try {
    const auto text = ResourceText(resource_name);
    if (!text) return std::nullopt;
    return EncryptToBase64(*text, key, iv);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return std::nullopt;
  }
}

std::optional<std::string> DataCipher::DecryptTextSafe(std::string_view resource_name,
                                                       std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv) {
  try {
    const auto text = ResourceText(resource_name);
    if (!text) return std::nullopt;
    // A resource that is not Base64 throws here and ends in the catch below, unlike a direct call
    // to DecryptFromBase64.
    return DecryptFromBase64(*text, key, iv);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return std::nullopt;
  }
}

std::string DataCipher::NormalizeText(std::string_view name) {
  return FileUtil::StripExtension(name);
}

}  // namespace riposte
