/*
 * Provides RC4, an RSA signature check and password-based AES encryption of strings on top of
 * libcrypto. EncryptString and DecryptString mirror each other: both derive the key from the
 * secret and a shared salt and go through RunCipher, with the IV carried in front of the
 * ciphertext and read back by ReadByteArray. VerifySignature gets its key from DecodePublicKey,
 * which walks the DER by hand. The salt and the default RC4 key come from SecretSettings. Failed
 * key derivations and cipher steps empty the thread's OpenSSL error queue, so that stale entries
 * do not surface in later calls.
 */
#include "foundation/crypto/crypto_utils.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <array>
#include <cstring>
#include <memory>
#include <sstream>

#include "foundation/crypto/base64.h"
#include "foundation/secret_settings.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// Part of the stored format: with another count, salt or digest, texts encrypted earlier no longer
// decrypt.
constexpr int kKeyDerivationRounds = 1000;
constexpr size_t kKeySize = 32;  // AES-256
constexpr size_t kBlockSize = 16;

// Wipes a buffer of key material when it goes out of scope, on every path.
template <class Buffer>
struct Wipe {
  // A reference, so the guard must be declared after its buffer: locals are destroyed in reverse
  // order, and the wipe then runs while the buffer still exists. The size is read at that moment,
  // which covers a vector filled after the guard was made.
  Buffer& buffer;
  ~Wipe() { OPENSSL_cleanse(buffer.data(), buffer.size()); }
};

// This and the deleters below let unique_ptr own OpenSSL objects, so that early returns and throws
// release them.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BnFree {
  void operator()(BIGNUM* b) const { BN_free(b); }
};
struct ParamBldFree {
  void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};

// A view and not a copy: the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The salt is the ASCII text taken once, at first use.
const std::vector<uint8_t>& Salt() {
  // The language runs this initialiser once even when threads race to it. A salt set afterwards is
  // not picked up.
  static const std::vector<uint8_t> salt = [] {
    const std::string& text = SecretSettings::Current().key_salt;
    return std::vector<uint8_t>(text.begin(), text.end());
  }();
  return salt;
}

// Fills the whole key by PBKDF2. Equal secret and salt give an equal key, which is how
// DecryptString arrives at the one EncryptString used.
void DeriveKey(std::string_view secret, std::array<uint8_t, kKeySize>& key) {
  const auto& salt = Salt();
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                        static_cast<int>(salt.size()), kKeyDerivationRounds, EVP_sha1(),
                        static_cast<int>(key.size()), key.data()) != 1) {
    ERR_clear_error();
    throw CryptoError("key derivation failed");
  }
}

void CheckArgument(std::string_view value, const char* name) {
  if (value.empty()) throw CryptoArgumentError(name);
}

// Runs the cipher over input into out; throws CryptoError (bad padding, mostly).
void RunCipher(bool encrypt, const std::array<uint8_t, kKeySize>& key, std::span<const uint8_t> iv,
               std::span<const uint8_t> input, std::vector<uint8_t>& out) {
  // libcrypto reads 16 bytes through the IV pointer without knowing the span's length, so a
  // shorter IV would be read past its end. DecryptString takes the IV length from its input, so
  // the check can fail there.
  if (iv.size() != kBlockSize) {
    throw CryptoError("Specified initialization vector (IV) does not match the block size.");
  }
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError("cipher unavailable");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt ? 1 : 0) != 1) {
    ERR_clear_error();
    throw CryptoError("cipher set-up failed");
  }
  // Output is appended. EncryptString has already put the IV length and the IV into out, and a
  // failure cuts back to start so that this prefix stays.
  size_t start = out.size();
  // One spare block covers the padding: 16 bytes of plain text encrypt to 32, because PKCS#7 adds
  // a whole block to input that is already aligned.
  out.resize(start + input.size() + kBlockSize);
  int written = 0, tail = 0;
  // Inputs far beyond int range never reach us (strings and files of the game are small),
  // but feed in pieces anyway so the length never overflows.
  size_t pos = 0;
  size_t at = start;
  while (pos < input.size()) {
    int piece = static_cast<int>(std::min<size_t>(input.size() - pos, 1 << 30));
    if (EVP_CipherUpdate(ctx.get(), out.data() + at, &written, input.data() + pos, piece) != 1) {
      ERR_clear_error();
      OPENSSL_cleanse(out.data() + start, out.size() - start);
      out.resize(start);
      throw CryptoError("cipher failed");
    }
    pos += piece;
    // Advances by what was written, which can differ from piece: the cipher holds back an
    // incomplete block until more input or the final call.
    at += written;
  }
  // When encrypting, this writes the padded last block; when decrypting, it checks the padding and
  // strips it.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + at, &tail) != 1) {
    ERR_clear_error();
    // Wiping comes before the resize, since afterwards the vector's size no longer reaches the
    // partial output.
    OPENSSL_cleanse(out.data() + start, out.size() - start);
    out.resize(start);
    throw CryptoError("Padding is invalid and cannot be removed.");
  }
  out.resize(at + tail);
}

}  // namespace

void CryptoUtils::Rc4(std::span<uint8_t> data) {
  const std::string& key = SecretSettings::Current().storage_key;
  Rc4(data, Bytes(key));
}

void CryptoUtils::Rc4(std::span<uint8_t> data, std::span<const uint8_t> key) {
  // The key is indexed modulo its size below, so an empty one would divide by zero.
  if (key.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
  std::array<uint8_t, 256> s;
  Wipe<std::array<uint8_t, 256>> wipe{s};
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (size_t i = 0; i < 256; ++i) {
    // The cast wraps j modulo 256, keeping it a valid index. With a key starting with byte 5, the
    // first step gives j = 0 + 0 + 5 and swaps s[0] with s[5].
    j = static_cast<uint8_t>(j + s[i] + key[i % key.size()]);
    std::swap(s[i], s[j]);
  }
  uint8_t x = 0, y = 0;
  for (uint8_t& b : data) {
    x = static_cast<uint8_t>(x + 1);
    y = static_cast<uint8_t>(y + s[x]);
    std::swap(s[x], s[y]);
    // XOR with the key stream undoes itself, so one routine both enciphers and deciphers. Each
    // call starts the stream anew; data split over two calls does not give the same bytes as one
    // call.
    b ^= s[static_cast<uint8_t>(s[x] + s[y])];
  }
  x = y = j = 0;
}

std::string CryptoUtils::DecryptText(std::string_view data_base64) {
  std::vector<uint8_t> data = Base64::Decode(data_base64);
  Rc4(data);
  std::string text = engine::unicode::FromUtf8(data);
  // Rc4 worked in place, so this buffer holds the clear text by now.
  OPENSSL_cleanse(data.data(), data.size());
  return text;
}

std::string CryptoUtils::DecryptText(std::string_view data_base64, std::string_view key_base64) {
  std::vector<uint8_t> data = Base64::Decode(data_base64);
  std::vector<uint8_t> key = Base64::Decode(key_base64);
  Wipe<std::vector<uint8_t>> wipe_key{key};
  // The returned string is built before locals are destroyed, so the text is read from data before
  // this guard clears it.
  Wipe<std::vector<uint8_t>> wipe_data{data};
  Rc4(data, key);
  return engine::unicode::FromUtf8(data);
}

// Walks the nested structure from the outside in: sequence, algorithm identifier, bit string,
// inner sequence, then the two integers. Each read is first checked against the real size of der
// through has(), and anything unexpected ends in nullopt.
std::optional<RsaPublicKey> CryptoUtils::DecodePublicKey(std::span<const uint8_t> der) {
  static constexpr std::array<uint8_t, 15> kRsaEncryption = {
      0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};
  size_t pos = 0;
  // The subtraction cannot wrap below zero, because pos moves forward only after has() has agreed.
  auto has = [&](size_t n) { return der.size() - pos >= n; };
  auto byte = [&](uint8_t& out) {
    if (!has(1)) return false;
    out = der[pos++];
    return true;
  };
  auto two = [&](uint16_t& out) {  // little-endian: the first byte is the low one
    if (!has(2)) return false;
    out = static_cast<uint16_t>(der[pos] | (der[pos + 1] << 8));
    pos += 2;
    return true;
  };
  auto skip_header = [&]() {
    uint16_t h;
    if (!two(h)) return false;
    size_t skip;
    // Tag and length form are compared as one pair. The bytes 30 82 read as 0x8230: a sequence
    // whose length takes two more bytes, which are skipped. Tag 03 is a bit string.
    if (h == 0x8130 || h == 0x8103) {
      skip = 1;
    } else if (h == 0x8230 || h == 0x8203) {
      skip = 2;
    } else {
      return false;
    }
    if (!has(skip)) return false;
    pos += skip;
    return true;
  };

  if (!skip_header()) return std::nullopt;
  if (!has(kRsaEncryption.size()) ||
      !std::equal(kRsaEncryption.begin(), kRsaEncryption.end(), der.begin() + pos)) {
    return std::nullopt;
  }
  pos += kRsaEncryption.size();
  if (!skip_header()) return std::nullopt;
  uint8_t unused_bits;
  // A bit string opens with the number of unused bits in its last byte; a key fills whole bytes,
  // so that must be zero.
  if (!byte(unused_bits) || unused_bits != 0) return std::nullopt;
  if (!skip_header()) return std::nullopt;

  uint16_t h;
  if (!two(h)) return std::nullopt;
  size_t length;
  if (h == 0x8102) {
    uint8_t n;
    if (!byte(n)) return std::nullopt;
    length = n;
  } else if (h == 0x8202) {
    uint8_t hi, lo;
    if (!byte(hi) || !byte(lo)) return std::nullopt;
    length = (size_t{hi} << 8) | lo;
  } else {
    return std::nullopt;
  }
  // DER integers are signed, so a modulus with its top bit set carries a zero byte in front. It is
  // dropped and taken off the length: a 2048-bit modulus declared as 257 bytes is read as 256.
  if (has(1) && der[pos] == 0 && length > 0) {
    ++pos;
    --length;
  }
  if (!has(length)) return std::nullopt;
  RsaPublicKey key;
  key.modulus.assign(der.begin() + pos, der.begin() + pos + length);
  pos += length;
  uint8_t tag, exponent_length;
  if (!byte(tag) || tag != 2) return std::nullopt;
  // The exponent's length is read as a single byte. 65537 is stored as 02 03 01 00 01: tag, length
  // 3 and three value bytes.
  if (!byte(exponent_length) || !has(exponent_length)) return std::nullopt;
  key.exponent.assign(der.begin() + pos, der.begin() + pos + exponent_length);
  return key;
}

bool CryptoUtils::VerifySignature(std::span<const uint8_t> digest,
                                  std::span<const uint8_t> signature,
                                  std::string_view public_key_base64) {
  std::vector<uint8_t> der = Base64::Decode(public_key_base64);
  std::optional<RsaPublicKey> key = DecodePublicKey(der);
  // A SHA-1 digest has 20 bytes, matching the digest type set for the verification below.
  if (!key || key->modulus.empty() || key->exponent.empty() || digest.size() != 20) return false;

  std::unique_ptr<BIGNUM, BnFree> n(
      BN_bin2bn(key->modulus.data(), static_cast<int>(key->modulus.size()), nullptr));
  std::unique_ptr<BIGNUM, BnFree> e(
      BN_bin2bn(key->exponent.data(), static_cast<int>(key->exponent.size()), nullptr));
  std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> build(OSSL_PARAM_BLD_new());
  if (!n || !e || !build || !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
      !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get())) {
    ERR_clear_error();
    return false;
  }
  // The builder only refers to the pushed numbers until this call, so n and e must stay alive up
  // to here.
  std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(build.get()));
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> from(
      EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* raw = nullptr;
  if (!params || !from || EVP_PKEY_fromdata_init(from.get()) != 1 ||
      EVP_PKEY_fromdata(from.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
    ERR_clear_error();
    return false;
  }
  // raw is owned by nobody until this line takes it over.
  std::unique_ptr<EVP_PKEY, PkeyFree> pkey(raw);
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(pkey.get(), nullptr));
  // The order matters: padding and digest type can only be set after the verify operation is
  // initialised. The digest type is needed because PKCS#1 v1.5 signs an identifier of the hash
  // along with the digest. Only 1 means a match; a mismatch or an error gives another value.
  bool ok = ctx && EVP_PKEY_verify_init(ctx.get()) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) > 0 &&
            EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha1()) > 0 &&
            EVP_PKEY_verify(ctx.get(), signature.data(), signature.size(), digest.data(),
                            digest.size()) == 1;
  // Cleared whatever the result, as a failed verification also leaves entries in the queue.
  ERR_clear_error();
  return ok;
}

std::string CryptoUtils::EncryptString(std::string_view plain_text, std::string_view secret) {
  CheckArgument(plain_text, "plainText");
  CheckArgument(secret, "sharedSecret");
  std::array<uint8_t, kKeySize> key;
  Wipe<std::array<uint8_t, kKeySize>> wipe_key{key};
  DeriveKey(secret, key);
  std::array<uint8_t, kBlockSize> iv;
  // A new IV for each call makes equal texts encrypt differently, so it has to travel with the
  // result.
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
    ERR_clear_error();
    throw CryptoError("no random bytes for the IV");
  }
  std::vector<uint8_t> out;
  Wipe<std::vector<uint8_t>> wipe_out{out};
  // Matches the largest size RunCipher resizes to, so the vector is not reallocated. For 5 bytes
  // of text that is 4 + 16 + 5 + 16 = 41, of which 36 remain in the end.
  out.reserve(4 + iv.size() + plain_text.size() + kBlockSize);
  const uint32_t n = static_cast<uint32_t>(iv.size());
  // Low byte first, as ReadByteArray expects: a length of 16 is written as 10 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(n >> shift));
  out.insert(out.end(), iv.begin(), iv.end());
  RunCipher(true, key, iv, Bytes(plain_text), out);
  return Base64::Encode(out);
}

std::string CryptoUtils::DecryptString(std::string_view cipher_text, std::string_view secret) {
  CheckArgument(cipher_text, "cipherText");
  CheckArgument(secret, "sharedSecret");
  std::array<uint8_t, kKeySize> key;
  Wipe<std::array<uint8_t, kKeySize>> wipe_key{key};
  DeriveKey(secret, key);
  std::vector<uint8_t> bytes = Base64::Decode(cipher_text);
  std::istringstream stream(std::string(bytes.begin(), bytes.end()));
  std::vector<uint8_t> iv = ReadByteArray(stream);
  // ReadByteArray has either read the four length bytes and the whole IV or thrown, so offset
  // cannot exceed the size of bytes, which subspan requires. With a 16-byte IV it is 20.
  size_t offset = 4 + iv.size();
  std::vector<uint8_t> plain;
  Wipe<std::vector<uint8_t>> wipe_plain{plain};
  RunCipher(false, key, iv, std::span<const uint8_t>(bytes).subspan(offset), plain);
  return engine::unicode::DecodeWithByteOrderMark(plain);
}

std::vector<uint8_t> CryptoUtils::ReadByteArray(std::istream& stream) {
  std::array<char, 4> raw;
  stream.read(raw.data(), raw.size());
  if (stream.gcount() != static_cast<std::streamsize>(raw.size())) {
    throw std::runtime_error("Stream did not contain properly formatted byte array");
  }
  // Each char goes through uint8_t first; where char is signed, a byte such as 0x80 would
  // otherwise turn negative and set all the higher bits.
  int32_t n =
      static_cast<int32_t>(static_cast<uint8_t>(raw[0]) | (static_cast<uint8_t>(raw[1]) << 8) |
                           (static_cast<uint8_t>(raw[2]) << 16) |
                           (static_cast<uint32_t>(static_cast<uint8_t>(raw[3])) << 24));
  if (n < 0) throw std::runtime_error("Did not read byte array properly");
  // Read in pieces: a damaged length must not make us allocate what it claims.
  std::vector<uint8_t> out;
  constexpr size_t kPiece = 64 * 1024;
  size_t left = static_cast<size_t>(n);
  while (left > 0) {
    // A length of 200000 is read as three pieces of 65536 and one of 3392. If the stream ends
    // early, at most one piece too many was allocated. A length of zero skips the loop and gives
    // an empty array.
    size_t piece = std::min(left, kPiece);
    size_t at = out.size();
    out.resize(at + piece);
    stream.read(reinterpret_cast<char*>(out.data() + at), static_cast<std::streamsize>(piece));
    if (stream.gcount() != static_cast<std::streamsize>(piece)) {
      throw std::runtime_error("Did not read byte array properly");
    }
    left -= piece;
  }
  return out;
}

}  // namespace riposte
