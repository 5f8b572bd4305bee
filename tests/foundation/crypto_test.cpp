/*
 * Checks RC4, Base64, MD5 and SHA-1, signature verification, public key decoding and secret-based
 * string encryption against known answers and damaged input. Base64 and the digest helpers prepare
 * inputs for the later tests, so a fault there shows up in the signature and string tests too. The
 * tests share constants but no mutable state and can run in any order. Refusals come in two forms
 * that callers must tell apart: malformed Base64 and bad arguments throw, while a key or signature
 * that decodes but does not fit gives false or an empty optional.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/crypto/base64.h"
#include "foundation/crypto/crypto_utils.h"
#include "foundation/crypto/digest.h"

namespace riposte {
namespace {

// A view built from a plain literal ends at the first zero byte, so input with embedded zeros has
// to arrive as a std::string that carries its length.
std::vector<uint8_t> CryptoBytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Keys made once with the openssl tool; the signatures are of SHA-1("hello signed data").
constexpr std::string_view kKey1000 =
    "MIGbMA0GCSqGSIb3DQEBAQUAA4GJADCBhQJ+ALw2iQWRiTMx+NE80i022T6DQtwrtNABJWGyJtUuNEMN3RkzfI2sEc"
    "emrxAG08xQ4EX/3YDOQttnuBP7XZwQetayC0GMeI/dLTlbIUMzOtWmy1nGNw47T1S0sY9oIMEcbuT0K7QVN+vLLILE"
    "9aq2Sp21DCdZI08cTP57yjcZAgMBAAE=";
constexpr std::string_view kKey1024 =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDEmtMO58nB7A+ELT9cR3YVjVEqfBn6DCBZpFpgh9JMDVdSS8tFom"
    "0HPKoUcDRGTuq11GQUbRn6CFXe27pGVKOEabzS5JgrWdK1ycPP8HtpZ+X2RTRALiACG3o1begCLhG6oBIP0IxFTYT5"
    "/XBQeXwY2VAz67A6ZT/wOndLb2frHQIDAQAB";
constexpr std::string_view kKey2048 =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAuofC5HDk4y25UuYHuBeHOlQlMdCikTdE1PswQHllrhKtEO"
    "4ii6gnqO5aXb+tWVXsJxNz8zk5demq+i1fjwtN+EdARCYc5Om80W+jo6o78j+brOq52OtO4Fx0HDAzs2scf2A3J0wM"
    "PhXyQFtPG4l02PrGaEjH3tnsCpAu6vIThstgADqicWz7goWqrOgA7VlW32QfmMrhbA+2wnT6Rl4JY1HnJVzAYmdZE4"
    "NF5CS/DArE8rQY+UA/6gq1LrxAzf74wxxM+BDM5IFhv4kX8mHZi8D4Nw2JB1sDFx+KstW0wcbktvNPjf1kazC7l7vj"
    "1G7zn1F7mELBVzMdlj4fupzzBQIDAQAB";
constexpr std::string_view kSig1024 =
    "ZpEoNSv/xVobi3OV/RNM7dNXbbTDUREjBgyePKV11oGnLgT35l/7IkiTLwGLku1piZFq0Whp/V3QPwKdV78Dh9Jiwr"
    "pkbINw0Y7IiQc2cyS5i0AOaJKU5aUDvZ9sKi2u5+2hlTlTAyLZKYAq5jYX2Ggj3sJruHPozBvrPcLgEp0=";
constexpr std::string_view kSig2048 =
    "FJwJ6NumyT2kmG22m92w55eYbAHitPtKr0UGnB8FAdf0mvBdts9l/dvW+ZJNuX3ieffBTCl725RXKSUtUVcqSkXKLM"
    "+u/FCX9D/775WH7OfTgiUxHDpYaB/9lIeI4cZ81qiD2rTOrCNqk+zegMdfeArlXbprHmkqbQlhcSY6SIQW2ictrFmEW"
    "uJvxRc76t7A+Sltzk4+oYfYwPAXcRVo63hgg3EAMQ2rG7MQVhazuThq0Ta9D3vj3klnjqKx0TNUrLCCaYHSTbnEUhej"
    "E/7Qyl+uazAMFlCI+zytcZ98UgN3MAYAQ2zX/3aEGMws2Xx86ZRjBj5zDw3VuTOL1mt1vw==";

TEST(Rc4, PublishedVectors) {
  struct Case {
    std::string key, plain, cipher_hex;
  };
  // RC4 XORs the data with a keystream. Since 0 ^ k is k, the all-zero plaintext in the last case
  // yields the keystream itself.
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
      // RFC 6229, 40-bit key 0x0102030405: the first 16 bytes of keystream.
      {"\x01\x02\x03\x04\x05", std::string(16, '\0'), "b2396305f03dc027ccc3524a0a1118a8"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> data = CryptoBytes(c.plain);
    // Overwrites data with the ciphertext, so each case starts from a new copy of its plaintext.
    CryptoUtils::Rc4(data, CryptoBytes(c.key));
    EXPECT_EQ(Digest::ToHexLower(data), c.cipher_hex) << c.key;
  }
}

TEST(Rc4, DefaultKeyRoundTripAndEdges) {
  std::vector<uint8_t> data = CryptoBytes("user storage contents");
  const std::vector<uint8_t> original = data;
  CryptoUtils::EncryptBytes(data);
  // Without this check, two functions that did nothing would pass the round trip.
  EXPECT_NE(data, original);
  CryptoUtils::DecryptBytes(data);
  EXPECT_EQ(data, original);

  std::vector<uint8_t> empty;
  CryptoUtils::EncryptBytes(empty);
  EXPECT_TRUE(empty.empty());

  std::vector<uint8_t> some = CryptoBytes("x");
  // An empty key must be refused before any byte changes, which the next check confirms.
  EXPECT_THROW(CryptoUtils::Rc4(some, std::vector<uint8_t>{}), std::out_of_range);
  EXPECT_EQ(some, CryptoBytes("x"));
}

TEST(Rc4, DecryptTextWithAndWithoutKey) {
  const std::string text = "caf\xc3\xa9 au lait";
  std::vector<uint8_t> data = CryptoBytes(text);
  CryptoUtils::Rc4(data, CryptoBytes("k3y"));
  // Both arguments are Base64, the ciphertext first and the key second. RC4 is its own inverse, so
  // the Rc4 call above serves as the encryption.
  EXPECT_EQ(CryptoUtils::DecryptText(Base64::Encode(data), Base64::Encode(CryptoBytes("k3y"))),
            text);

  data = CryptoBytes(text);
  Rc4Cipher::ApplyDefaultKey(data);
  EXPECT_EQ(CryptoUtils::DecryptText(Base64::Encode(data)), text);

  EXPECT_THROW(CryptoUtils::DecryptText("not base64!"), Base64FormatError);
  // The ciphertext is well formed here, so the exception can come only from the key.
  EXPECT_THROW(CryptoUtils::DecryptText(Base64::Encode(data), "@@"), Base64FormatError);
}

TEST(Base64, RoundTripsAndRefusals) {
  // Lengths 0 to 6 cover each remainder modulo 3, and so the endings with no, two and one padding
  // characters.
  for (std::string_view s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    EXPECT_EQ(Base64::Decode(Base64::Encode(CryptoBytes(s))), CryptoBytes(s)) << s;
  }
  EXPECT_EQ(Base64::Encode(CryptoBytes("foobar")), "Zm9vYmFy");
  // Spaces and line breaks are skipped; what remains is Zm9vYg==, eight characters that give four
  // bytes.
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nYg== "), CryptoBytes("foob"));
  // In order: a length that is no multiple of four, a stray pad after a full group, data after a
  // pad, three pads, a character outside the alphabet, and a pad in front.
  for (std::string_view bad : {"Zm9", "Zm9v=", "Zg=a", "Z===", "Zm9v!A==", "=Zm9"}) {
    EXPECT_THROW(Base64::Decode(bad), Base64FormatError) << bad;
  }
}

TEST(Digest, KnownValues) {
  EXPECT_EQ(Digest::Md5HexLower(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Digest::Md5HexLower("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Digest::ToHexLower(Digest::Sha1(CryptoBytes("abc"))),
            "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(VerifySignature, AcceptsBothKeySizesAndRefusesOthers) {
  const auto digest = Digest::Sha1(CryptoBytes("hello signed data"));
  const auto other = Digest::Sha1(CryptoBytes("hello signed date"));
  const auto sig1024 = Base64::Decode(kSig1024);
  const auto sig2048 = Base64::Decode(kSig2048);

  EXPECT_TRUE(CryptoUtils::VerifySignature(digest, sig1024, kKey1024));
  EXPECT_TRUE(CryptoUtils::VerifySignature(digest, sig2048, kKey2048));

  EXPECT_FALSE(CryptoUtils::VerifySignature(other, sig1024, kKey1024));
  EXPECT_FALSE(CryptoUtils::VerifySignature(digest, sig1024, kKey2048));  // wrong length
  // A SHA-1 digest has 20 bytes; with 19 the call returns false rather than throwing.
  EXPECT_FALSE(
      CryptoUtils::VerifySignature(std::span<const uint8_t>(digest).first(19), sig1024, kKey1024));
  std::vector<uint8_t> flipped = sig2048;
  flipped[10] ^= 1;
  EXPECT_FALSE(CryptoUtils::VerifySignature(digest, flipped, kKey2048));

  // A 1000-bit modulus has a short-form INTEGER length, which the reader refuses.
  EXPECT_FALSE(CryptoUtils::DecodePublicKey(Base64::Decode(kKey1000)).has_value());
  // 1000 bits are 125 bytes, or 126 with the leading zero, below the 128 where DER needs the long
  // form. A key that cannot be decoded counts as a failed verification; text that is not Base64
  // throws instead.
  EXPECT_FALSE(CryptoUtils::VerifySignature(digest, sig1024, kKey1000));
  EXPECT_THROW(CryptoUtils::VerifySignature(digest, sig1024, "**"), Base64FormatError);
}

TEST(DecodePublicKey, ReadsModulusAndExponent) {
  auto key = CryptoUtils::DecodePublicKey(Base64::Decode(kKey1024));
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->modulus.size(), 128u);  // the leading 0 of the INTEGER dropped
  // The top bit of 0xC4 is set, so DER puts a zero byte in front to keep the number positive;
  // without it 1024 / 8 = 128 bytes remain.
  EXPECT_EQ(key->modulus[0], 0xC4);
  EXPECT_EQ(key->exponent, (std::vector<uint8_t>{0x01, 0x00, 0x01}));
  key = CryptoUtils::DecodePublicKey(Base64::Decode(kKey2048));
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->modulus.size(), 256u);

  const std::vector<uint8_t> der = Base64::Decode(kKey1024);
  std::vector<uint8_t> wrong_oid = der;
  wrong_oid[14] ^= 1;  // last arc of 1.2.840.113549.1.1.1
  EXPECT_FALSE(CryptoUtils::DecodePublicKey(wrong_oid).has_value());
  // Prefixes from nothing to one byte short of the whole key: truncation has to end in an empty
  // optional, not in a read past the span.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{3}, size_t{18}, size_t{25}, der.size() - 1}) {
    EXPECT_FALSE(CryptoUtils::DecodePublicKey(std::span(der).first(cut)).has_value()) << cut;
  }
  std::vector<uint8_t> bits = der;
  bits[21] = 1;  // unused bits of the BIT STRING
  EXPECT_FALSE(CryptoUtils::DecodePublicKey(bits).has_value());
}

TEST(StringEncryption, RoundTripFormatAndWrongSecret) {
  const std::string plain = "a secret text \xe2\x82\xac";
  const std::string sealed = CryptoUtils::EncryptString(plain, "pass");
  EXPECT_EQ(CryptoUtils::DecryptString(sealed, "pass"), plain);
  EXPECT_NE(CryptoUtils::EncryptString(plain, "pass"), sealed);  // fresh IV each time

  const std::vector<uint8_t> raw = Base64::Decode(sealed);
  // Guards the lines below: with a shorter buffer begin() + 4 could run past the end and the
  // unsigned size() - 20 could wrap. The layout is a 4-byte little-endian length, an IV of that
  // length, then the ciphertext.
  ASSERT_GE(raw.size(), 4u + 16u + 16u);
  EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + 4),
            (std::vector<uint8_t>{16, 0, 0, 0}));
  EXPECT_EQ((raw.size() - 20) % 16, 0u);

  // A wrong secret fails the padding check, or (rarely) yields other text.
  try {
    EXPECT_NE(CryptoUtils::DecryptString(sealed, "Pass"), plain);
  } catch (const CryptoError&) {
  }
  EXPECT_THROW(CryptoUtils::EncryptString("", "pass"), CryptoArgumentError);
  EXPECT_THROW(CryptoUtils::EncryptString(plain, ""), CryptoArgumentError);
  EXPECT_THROW(CryptoUtils::DecryptString("", "pass"), CryptoArgumentError);
  EXPECT_THROW(CryptoUtils::DecryptString("%%%%", "pass"), Base64FormatError);
}

TEST(StringEncryption, DamagedLayouts) {
  // Length prefix only partly there, an IV shorter than promised, a negative length, an IV of
  // the wrong size.
  const std::vector<std::vector<uint8_t>> cases = {
      {16, 0},
      {16, 0, 0, 0, 1, 2, 3},
      {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4},
  };
  // As a signed 32-bit number the four 0xFF bytes are -1. The second case promises 16 bytes and
  // supplies 3.
  for (const auto& c : cases) {
    EXPECT_THROW(CryptoUtils::DecryptString(Base64::Encode(c), "pass"), std::runtime_error);
  }
  std::vector<uint8_t> small_iv = {4, 0, 0, 0, 1, 2, 3, 4};
  // Appends 16 zero bytes as one ciphertext block, so the layout itself is complete and the IV
  // size is left as the reason to refuse.
  small_iv.resize(small_iv.size() + 16);
  EXPECT_THROW(CryptoUtils::DecryptString(Base64::Encode(small_iv), "pass"), CryptoError);

  // A huge claimed length is read piecewise and fails on the short stream.
  std::istringstream huge(
      std::string("\xff\xff\xff\x7f"
                  "abc",
                  7));
  // The prefix is 0x7FFFFFFF with three bytes behind it. The literal is split before abc because
  // those letters are hex digits and would be absorbed into the preceding escape.
  EXPECT_THROW(CryptoUtils::ReadByteArray(huge), std::runtime_error);
  // The explicit 7 keeps the zero bytes inside the string. The prefix 2 takes xy and leaves z
  // unread.
  std::istringstream fine(std::string("\x02\x00\x00\x00xyz", 7));
  EXPECT_EQ(CryptoUtils::ReadByteArray(fine), CryptoBytes("xy"));
}

}  // namespace
}  // namespace riposte
