/*
 * Pins the cipher helpers from raw byte vectors up to whole files: a round trip gives back the
 * input, a failure comes back as an empty result, an empty text or an exception depending on the
 * entry point, and a failed write leaves the previous file intact. Most tests share one key and
 * one initialization vector, while the data-key tests pass neither. The fixture supplies the
 * scratch folders and the log that the failure tests inspect.
 */
#include "data/data_cipher.h"

#include <gtest/gtest.h>

#include "base/startup_exception.h"
#include "data/xml_utils.h"
#include "foundation/crypto/base64.h"
#include "support/failing_writes.h"
#include "tests/support/data_files_fixture.h"

namespace riposte {
namespace {

using engine::LogType;

std::vector<std::uint8_t> DataCipherBytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

class DataCipherTest : public testing::DataFilesTest {
 protected:
  // 32 characters make a 32-byte key, which selects AES-256. The vector below must be 16 bytes,
  // one AES block, whatever the key length.
  const std::vector<std::uint8_t> key_ = DataCipherBytes("0123456789abcdef0123456789abcdef");
  const std::vector<std::uint8_t> iv_ = DataCipherBytes("fedcba9876543210");
};

TEST_F(DataCipherTest, CiphertextIsThePaddedBlocksAndRoundTrips) {
  // Padding is added even when the input already ends on a block boundary, so n bytes become (n /
  // 16 + 1) * 16: 0 gives 16, and the 16 bytes below give 32.
  EXPECT_EQ(DataCipher::EncryptBytes({}, key_, iv_)->size(), 16u);  // one block of padding
  const auto sixteen = DataCipherBytes("exactly16bytes!!");
  const auto cipher = DataCipher::EncryptBytes(sixteen, key_, iv_);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size(), 32u);
  EXPECT_EQ(*DataCipher::DecryptBytes(*cipher, key_, iv_), sixteen);
  // The key length chooses the AES variant.
  const auto key16 = DataCipherBytes("0123456789abcdef");
  EXPECT_EQ(*DataCipher::DecryptBytes(*DataCipher::EncryptBytes(sixteen, key16, iv_), key16, iv_),
            sixteen);
}

TEST_F(DataCipherTest, DataKeyRoundTripKeepsNonAsciiText) {
  const std::string text =
      "<r v=\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x82\xAC\"/>";
  const auto cipher = DataCipher::EncryptWithDataKey(text);
  ASSERT_TRUE(cipher);
  // The Base64 text must stay on one line; an encoder that wraps its output would fail here.
  EXPECT_EQ(cipher->find('\n'), std::string::npos);
  EXPECT_EQ(DataCipher::DecryptFileText(*cipher), text);
}

TEST_F(DataCipherTest, FailuresAreLoggedAndGiveNothing) {
  // Five bytes is no AES key size. This refusal is logged as Exception, while the decryption below
  // logs an Error, so each count stays at one.
  EXPECT_FALSE(DataCipher::EncryptBytes(DataCipherBytes("x"), DataCipherBytes("short"), iv_));
  EXPECT_EQ(log().Count(LogType::Exception), 1u);
  EXPECT_FALSE(DataCipher::DecryptBytes(DataCipherBytes("x"), key_, DataCipherBytes("short iv")));
  EXPECT_EQ(log().Count(LogType::Error), 1u);
  // A wrong key fails the padding check (or, rarely, yields garbage): never the plaintext.
  const auto cipher = DataCipher::EncryptBytes(DataCipherBytes("secret data"), key_, iv_);
  // Only the last key byte differs. Garbage passes the padding check when it happens to end in
  // valid padding, for example a final byte of 1, so both outcomes are accepted.
  const auto other =
      DataCipher::DecryptBytes(*cipher, DataCipherBytes("0123456789abcdef0123456789abcdeX"), iv_);
  EXPECT_TRUE(!other || *other != DataCipherBytes("secret data"));
}

TEST_F(DataCipherTest, ACiphertextThatIsNotWholeBlocksGivesTheEmptyText) {
  // Fifteen bytes encode to 20 valid Base64 characters, so decoding succeeds and the block length
  // check is what refuses the data.
  const std::string fifteen = Base64::Encode(DataCipherBytes("fifteen bytes!!"));
  EXPECT_EQ(DataCipher::DecryptFromBase64(fifteen, key_, iv_), "");
  EXPECT_TRUE(log().Contains(LogType::Error, "Length of the data to decrypt is invalid"));
  // The space and the exclamation mark lie outside the Base64 alphabet. Bad encoding throws,
  // unlike a bad length, which gives the empty text.
  EXPECT_THROW(DataCipher::DecryptFromBase64("not base64!", key_, iv_), Base64FormatError);
}

TEST_F(DataCipherTest, ADataFileThatIsNotBase64RaisesTheStartupFailure) {
  const std::string plain = "<config key=\"sesame\"/>";
  EXPECT_THROW(DataCipher::DecryptFileText(plain), StartupException);
  // The file's text may hold secrets, so no log entry may quote it. The loop also passes when
  // nothing was logged.
  for (const auto& entry : log().entries()) {
    EXPECT_EQ(entry.message.find("sesame"), std::string::npos) << entry.message;
  }
}

TEST_F(DataCipherTest, FilesAreEncipheredInPlaceOrToATarget) {
  const std::string path = (root() / "plain.bin").string();
  WriteFile(path, "file content");
  // Without a target the source itself is overwritten: 12 bytes of text plus 4 of padding make the
  // 16 checked next.
  DataCipher::EncryptFileToFile(key_, iv_, path, std::nullopt, true);
  EXPECT_EQ(ReadFile(path).size(), 16u);
  EXPECT_EQ(*DataCipher::DecryptFile(key_, iv_, path, true), DataCipherBytes("file content"));

  const std::string target = (root() / "back.bin").string();
  DataCipher::DecryptFileToFile(key_, iv_, path, target, true);
  EXPECT_EQ(ReadFile(target), "file content");
  EXPECT_FALSE(DataCipher::DecryptFile(key_, iv_, (root() / "missing").string(), true));
}

// A byte-order mark before the Base64 text (an editor saved it as UTF-8 with one) is no part of
// the ciphertext.
TEST_F(DataCipherTest, AByteOrderMarkBeforeTheBase64TextIsSkipped) {
  const auto cipher = DataCipher::EncryptWithDataKey("<r a='1'/>");
  ASSERT_TRUE(cipher);
  // The last argument says that the text is enciphered; the plain document in the next test passes
  // false there.
  const auto document = XmlUtils::LoadText("\xEF\xBB\xBF" + *cipher, true, true);
  ASSERT_NE(document, nullptr);
  EXPECT_STREQ(document->child("r").attribute("a").value(), "1");
}

// Enciphered files and saved documents are replaced atomically: a write that fails half-way
// leaves the old file as it was.
TEST_F(DataCipherTest, AFailedWriteKeepsTheOldFile) {
  const std::string source = (root() / "source.bin").string();
  const std::string target = (root() / "target.bin").string();
  WriteFile(source, std::string(4096, 's'));
  WriteFile(target, "old");
  auto document = XmlUtils::LoadText("<r>" + std::string(4096, 'x') + "</r>", true, false);
  const std::string saved = (root() / "saved.xml").string();
  WriteFile(saved, "old");
  {
    // The 4096-byte inputs are written before the limit applies, and the scope ends before the
    // files are read back. Both outputs are far above 64 bytes (the ciphertext alone would be
    // 4112), so each write breaks off part-way.
    testing::FileSizeLimit limit(64);
    EXPECT_ANY_THROW(DataCipher::EncryptFileToFile(key_, iv_, source, target, true));
    EXPECT_ANY_THROW(XmlUtils::Save(*document, saved));
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(ReadFile(saved), "old");
  EXPECT_EQ(ReadFile(source), std::string(4096, 's'));
}

TEST_F(DataCipherTest, ResourceTextsByNameWithoutExtension) {
  WriteFile(resources() / "data" / "t.xml", "resource text");
  const auto cipher = DataCipher::EncryptText("data/t.xml", key_, iv_);
  ASSERT_TRUE(cipher);
  WriteFile(resources() / "data" / "e.txt", *cipher);
  EXPECT_EQ(DataCipher::DecryptTextSafe("/data/e.txt", key_, iv_), "resource text");
  EXPECT_FALSE(DataCipher::EncryptText("data/none.xml", key_, iv_));
  // Only the last extension goes, and only when its dot follows the last slash: a dot in a folder
  // name is kept.
  EXPECT_EQ(DataCipher::NormalizeText("a/b.c.xml"), "a/b.c");
  EXPECT_EQ(DataCipher::NormalizeText("a.d/b"), "a.d/b");
}

}  // namespace
}  // namespace riposte
