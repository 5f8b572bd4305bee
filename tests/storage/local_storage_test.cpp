#include "storage/local_storage.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/engine_settings.h"
#include "storage/signed_save.h"
#include "storage/damaged_files.h"
#include "storage/data_digest.h"
#include "storage/signed_save.h"
#include "storage/xml_text.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/failing_writes.h"

namespace riposte {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class LocalStorageTest : public testing::DataFilesTest {
 protected:
  void TearDown() override {
    SignedSave::stepHook = nullptr;
    DataFilesTest::TearDown();
  }
  std::string File(const char* name) { return (root() / name).string(); }
};

TEST_F(LocalStorageTest, WithChecksOffEverythingVerifiesAndNothingIsWritten) {
  LocalStorage::SetIntegrityChecksEnabled(false);
  EXPECT_TRUE(LocalStorage::VerifyFile(File("missing.xml")));
  WriteFile(File("a.bin"), "abc");
  LocalStorage::SignFile(File("a.bin"), false);
  EXPECT_FALSE(std::filesystem::exists(File("a.bin.sig")));
  LocalStorage::SignFile(File("a.bin"), true);  // forced
  EXPECT_TRUE(std::filesystem::exists(File("a.bin.sig")));
  LocalStorage::DeleteSignature(File("a.bin"));
  EXPECT_TRUE(std::filesystem::exists(File("a.bin.sig")));
}

TEST_F(LocalStorageTest, AChangedByteFailsAndReportsFileAndSignature) {
  const std::string path = File("save.dat");
  WriteFile(path, "player data");
  LocalStorage::SignFile(path, false);
  const std::string signature = ReadFile(path + ".sig");
  EXPECT_EQ(signature.size(), 32u);
  EXPECT_EQ(signature, DataDigest::OfText("player data", LocalStorage::SignatureKey()));
  EXPECT_TRUE(LocalStorage::VerifyFile(path));

  WriteFile(path + ".sig", Lower(signature));  // case is ignored
  EXPECT_TRUE(LocalStorage::VerifyFile(path));

  WriteFile(path, "player dats");
  EXPECT_FALSE(LocalStorage::VerifyFile(path));
  EXPECT_FALSE(LocalStorage::IsValid());
  EXPECT_EQ(DamagedFiles::Paths(), (std::vector<std::string>{path, path + ".sig"}));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "save.dat"));
}

TEST_F(LocalStorageTest, AMissingSignatureIsDamageButAMissingFileIsNot) {
  WriteFile(File("unsigned.dat"), "x");
  EXPECT_FALSE(LocalStorage::VerifyFile(File("unsigned.dat")));
  EXPECT_EQ(DamagedFiles::Paths().size(), 2u);
  EXPECT_FALSE(LocalStorage::VerifyFile(File("nothing.dat")));
  EXPECT_EQ(DamagedFiles::Paths().size(), 2u);
  EXPECT_FALSE(LocalStorage::VerifyFile(File("unsigned.dat")));  // checked again: listed once
  EXPECT_EQ(DamagedFiles::Paths().size(), 2u);
}

// A signature file is read no further than a signature can be long: a huge one is no match.
TEST_F(LocalStorageTest, ALongSignatureFileIsReadOnlyAsFarAsASignatureCanBe) {
  const std::string path = File("save.dat");
  WriteFile(path, "player data");
  LocalStorage::SignFile(path, false);
  const std::string signature = ReadFile(path + ".sig");
  WriteFile(path + ".sig", signature + std::string(1 << 20, ' '));
  EXPECT_EQ(LocalStorage::ReadSignature(path + ".sig")->size(),
            LocalStorage::kMaxSignatureBytes + 1);
  EXPECT_FALSE(LocalStorage::VerifyFile(path));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "does not match"));

  WriteFile(path + ".sig", "\xEF\xBB\xBF" + signature);  // a byte-order mark is no part of it
  EXPECT_TRUE(LocalStorage::VerifyFile(path));
}

TEST_F(LocalStorageTest, SignaturePathsGetTheSuffixOnce) {
  LocalStorage::WriteSignature(File("a.xml.sig"), "ABC");
  EXPECT_EQ(ReadFile(File("a.xml.sig")), "ABC");
  EXPECT_FALSE(std::filesystem::exists(File("a.xml.sig.sig")));
  EXPECT_EQ(LocalStorage::ReadSignature(File("a.xml.sig")), "ABC");
  EXPECT_EQ(LocalStorage::ReadSignature(File("b.xml.sig")), std::nullopt);

  LocalStorage::CopySignature(File("a.xml"), File("copy/b.xml"));
  EXPECT_EQ(ReadFile(File("copy/b.xml.sig")), "ABC");
  LocalStorage::DeleteSignature(File("a.xml"));
  EXPECT_FALSE(std::filesystem::exists(File("a.xml.sig")));
}

TEST_F(LocalStorageTest, DocumentsAreSignedOverTheirSaveText) {
  pugi::xml_document doc;
  doc.append_child("r").append_attribute("a").set_value("1");
  LocalStorage::SignDocument(doc, File("d.xml"), false);
  WriteFile(File("d.xml"), XmlText::Serialize(doc));
  EXPECT_TRUE(LocalStorage::VerifyDocument(doc, File("d.xml")));
  EXPECT_TRUE(LocalStorage::VerifyFile(File("d.xml")));
  doc.document_element().attribute("a").set_value("2");
  EXPECT_FALSE(LocalStorage::VerifyDocument(doc, File("d.xml")));
}

// The checks finish a pair save that a crash cut short before they read the signature: a
// reader that never asked for that still finds the old pair or the new one, and nothing is
// flagged. Both checks, stopped at every step.
TEST_F(LocalStorageTest, TheChecksFinishAnInterruptedPairSaveFirst) {
  const SaveStep steps[] = {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                            SaveStep::RenameSignature, SaveStep::SyncFolder};
  const std::string path = (root() / "pair" / "d.xml").string();
  auto text_of = [](const char* name) {
    pugi::xml_document doc;
    doc.append_child(name);
    return XmlText::Serialize(doc);
  };
  const std::string old_text = text_of("old");
  const std::string new_text = text_of("new");
  const auto save = [&](const std::string& text) {
    return SignedSave::Write(path, text, false, nullptr, SignedSave::Temporaries::Removed);
  };
  for (const bool as_document : {false, true}) {
    for (const SaveStep step : steps) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) + (as_document ? " document" : " file"));
      ASSERT_TRUE(save(old_text));
      SignedSave::stepHook = [&](const std::string&, SaveStep at) {
        return at == step ? StepAction::Stop : StepAction::Continue;
      };
      EXPECT_THROW(save(new_text), SaveStopped);
      SignedSave::stepHook = nullptr;
      const std::string text = ReadFile(path);
      EXPECT_EQ(text, step > SaveStep::RenameData ? new_text : old_text);
      if (as_document) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str()));
        EXPECT_TRUE(LocalStorage::VerifyDocument(doc, path));
      } else {
        EXPECT_TRUE(LocalStorage::VerifyFile(path));
      }
      EXPECT_TRUE(DamagedFiles::IsEmpty());
      EXPECT_EQ(testing::NamesIn((root() / "pair").string()),
                (std::vector<std::string>{"d.xml", "d.xml.sig"}));
    }
  }
}

// A carriage return in text survives its own save: written as a reference, not raw (the parser
// turns a raw one into a line feed), so the reloaded file still matches its signature.
TEST_F(LocalStorageTest, TextWithACarriageReturnReloadsByteForByte) {
  pugi::xml_document doc;
  auto r = doc.append_child("r");
  r.append_child(pugi::node_pcdata).set_value("a\rb\r\nc");
  r.append_attribute("v").set_value("x\ry");
  const std::string text = XmlText::Serialize(doc);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  pugi::xml_document back;
  ASSERT_TRUE(back.load_string(text.c_str()));
  EXPECT_STREQ(back.child("r").text().get(), "a\rb\r\nc");
  EXPECT_EQ(XmlText::Serialize(back), text);
}

TEST_F(LocalStorageTest, TheKeyBindsSignaturesToTheDeviceAndTheApplication) {
  WriteFile(File("f.dat"), "same content");
  LocalStorage::SignFile(File("f.dat"), false);
  EXPECT_TRUE(LocalStorage::VerifyFile(File("f.dat")));
  // Another device: another keychain id.
  native::KeychainStore::SetStoreFile(File("other-keychain.json"));
  DeviceInfo::ResetForTests();
  EXPECT_FALSE(LocalStorage::VerifyFile(File("f.dat")));
  // Another application on this device.
  native::KeychainStore::SetStoreFile((root() / "keychain.json").string());
  DeviceInfo::ResetForTests();
  EXPECT_TRUE(LocalStorage::VerifyFile(File("f.dat")));
  engine::EngineSettings::Current().identifier = "com.other.game";
  EXPECT_FALSE(LocalStorage::VerifyFile(File("f.dat")));
  EXPECT_NE(LocalStorage::SignatureKey().find(LocalStorage::KeyConstant()), std::string::npos);

  auto settings = LocalStorageSettings::Current();
  settings.key_constant = "replaced";
  LocalStorageSettings::Apply(settings);
  EXPECT_EQ(LocalStorage::KeyConstant(), "replaced");
}

// The key holds a random secret of the home, kept by the keychain: the device id and the
// settings' key alone sign nothing, and another home with the same device id cannot verify
// these files. A file signed with the key of before holds once, in the run that makes the
// secret, and is signed anew with the home's key; in a later run that old key signs nothing.
TEST_F(LocalStorageTest, TheKeyHoldsTheHomesSecretAndAnOldSignatureIsRenewedOnce) {
  const std::string service = engine::Application::identifier() + ".signing";
  auto new_run = [&](bool new_home) {
    if (new_home) native::KeychainStore::Remove(service, "UNIQUE_ID");
    DeviceInfo::ResetForTests();
  };
  auto old_key = [] {
    return DeviceInfo::GetDeviceId() + engine::Application::identifier() + LocalStorage::KeyConstant();
  };
  const std::string path = File("old.dat");
  const std::string later = File("later.dat");
  WriteFile(path, "progress");
  WriteFile(later, "more progress");
  new_run(true);
  WriteFile(path + ".sig", DataDigest::OfText("progress", old_key()));
  EXPECT_NE(LocalStorage::SignatureKey(), old_key());
  EXPECT_TRUE(LocalStorage::VerifyFile(path));
  EXPECT_EQ(ReadFile(path + ".sig"), DataDigest::OfText("progress", LocalStorage::SignatureKey()));

  new_run(false);
  EXPECT_TRUE(LocalStorage::VerifyFile(path));
  WriteFile(later + ".sig", DataDigest::OfText("more progress", old_key()));
  EXPECT_FALSE(LocalStorage::VerifyFile(later)) << "the old key after the run that renewed";

  // Another home on the same device: its own secret.
  new_run(true);
  EXPECT_FALSE(LocalStorage::VerifyFile(path));
}

TEST(DataDigestTest, SaltedAndPlainDigests) {
  EXPECT_EQ(DataDigest::OfBytes({}, std::nullopt), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(DataDigest::OfBytes({}, ""),
            DataDigest::OfText("D41D8CD98F00B204E9800998ECF8427E", std::nullopt));
  EXPECT_TRUE(DataDigest::VerifyText("abc", Lower(DataDigest::OfText("abc", "k")), "k",
                                     StringComparison::OrdinalIgnoreCase));
  EXPECT_FALSE(DataDigest::VerifyText("abc", Lower(DataDigest::OfText("abc", "k")), "k",
                                      StringComparison::Ordinal));
  EXPECT_EQ(DataDigest::OfFile("/nonexistent/file", "k"), "");
}

}  // namespace
}  // namespace riposte
