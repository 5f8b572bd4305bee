// The data package's pieces: its inner archive's entries by their stored names, one dispose,
// and the signature, which holds only over the deciphered bytes under an RSA key.
#include <gtest/gtest.h>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "data/content_archive_crypto.h"
#include "data/content_source.h"
#include "data/data_cipher.h"
#include "foundation/crypto/base64.h"
#include "tests/support/sha1_signature.h"

namespace riposte {
namespace {

// Builds small zips and signatures in memory and checks how the package classes treat them. The
// first test writes a zip with ZipArchive and looks its texts up through ArchiveLoader. The second
// enciphers a zip under the current archive settings, deciphers it back and then runs Verify over
// the plain bytes with different keys and signatures. Verify takes no key argument, so each key
// goes in through the static ContentArchiveSettings, and the fixture puts the defaults back after
// each test.
std::vector<uint8_t> ContentPackageBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::string PublicKeyOf(EVP_PKEY* key) {
  unsigned char* der = nullptr;
  // i2d_PUBKEY allocates the buffer itself because der comes in null. The Base64 text is made
  // before the buffer goes back through OPENSSL_free.
  const int length = i2d_PUBKEY(key, &der);
  std::string text = Base64::Encode(std::span<const uint8_t>(der, static_cast<size_t>(length)));
  OPENSSL_free(der);
  return text;
}

using testing::SignSha1;

TEST(ContentPackageTest, EntriesAreFoundOnlyByTheirStoredNamesUntilTheOneDispose) {
  ArchiveLoader loader(ZipArchive::Write({
      {"tables/items.xml", ContentPackageBytes("<items/>")},
      {"top.xml", ContentPackageBytes("<top/>")},
  }));
  // A name that is not stored gives the empty text, so a bare file name, a backslash, a leading
  // slash and another letter case must each miss.
  struct Case {
    std::string name;
    std::string text;
  } cases[] = {
      {"tables/items.xml", "<items/>"},
      {"items.xml", ""},
      {"tables\\items.xml", ""},
      {"/tables/items.xml", ""},
      {"Tables/Items.xml", ""},
      {"top.xml", "<top/>"},
      {"missing.xml", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(loader.GetText(c.name), c.text) << c.name;
  loader.Dispose();
  loader.Dispose();
  EXPECT_EQ(loader.GetText("top.xml"), "");
}

class ContentPackageSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rsa_ = EVP_RSA_gen(2048);
    ec_ = EVP_EC_gen("P-256");
    ASSERT_TRUE(rsa_ && ec_);
  }
  void TearDown() override {
    ContentArchiveSettings::ResetToDefaults();
    EVP_PKEY_free(rsa_);
    EVP_PKEY_free(ec_);
  }
  // Changes the public key in a copy of the current settings, so the cipher key and iv stay as
  // they were.
  static void UseKey(std::string publicKey) {
    ContentArchiveSettings settings = ContentArchiveSettings::Current();
    settings.publicKeyBase64 = std::move(publicKey);
    ContentArchiveSettings::Apply(std::move(settings));
  }
  EVP_PKEY* rsa_ = nullptr;
  EVP_PKEY* ec_ = nullptr;
};

TEST_F(ContentPackageSignatureTest, OnlyAnRsaSignatureOverTheDecipheredBytesHolds) {
  const std::vector<uint8_t> inner =
      ZipArchive::Write({{"items.xml", ContentPackageBytes("<items/>")}});
  const auto& settings = ContentArchiveSettings::Current();
  const auto enciphered = DataCipher::EncryptBytes(inner, settings.key, settings.iv);
  ASSERT_TRUE(enciphered);
  const auto deciphered = ContentArchiveCrypto::Decipher(*enciphered);
  ASSERT_TRUE(deciphered);
  EXPECT_EQ(*deciphered, inner);

  const std::vector<uint8_t> overPlain = SignSha1(rsa_, inner);
  std::vector<uint8_t> cut = overPlain;
  cut.pop_back();
  struct Case {
    const char* what;
    std::string key;
    std::vector<uint8_t> signature;
    bool holds;
  } cases[] = {
      {"over the deciphered bytes", PublicKeyOf(rsa_), overPlain, true},
      {"over the enciphered bytes", PublicKeyOf(rsa_), SignSha1(rsa_, *enciphered), false},
      {"one byte short", PublicKeyOf(rsa_), cut, false},
      {"no signature", PublicKeyOf(rsa_), {}, false},
      {"an EC key", PublicKeyOf(ec_), SignSha1(ec_, inner), false},
      {"an EC key, the RSA signature", PublicKeyOf(ec_), overPlain, false},
      {"a key that is not Base64", "not base64 at all!", overPlain, false},
      {"no key", "", overPlain, false},
  };
  for (const Case& c : cases) {
    UseKey(c.key);
    EXPECT_EQ(ContentArchiveCrypto::Verify(inner, c.signature), c.holds) << c.what;
  }
  // Bytes that are not whole cipher blocks do not decipher.
  std::vector<uint8_t> broken = *enciphered;
  // The enciphered length is a multiple of the block size, so dropping one byte surely leaves a
  // partial last block.
  broken.pop_back();
  EXPECT_FALSE(ContentArchiveCrypto::Decipher(broken));
}

}  // namespace
}  // namespace riposte
