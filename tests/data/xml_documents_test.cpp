#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_cipher.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "storage/signed_save.h"
#include "storage/data_digest.h"
#include "storage/signed_save.h"
#include "storage/xml_text.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/failing_writes.h"

namespace riposte {
namespace {

using engine::LogType;

TEST(XmlPathTest, CombinePathFollowsTheOneSeparatorRule) {
  struct Case {
    const char* directory;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"a\\b", "c.xml", "a/b/c.xml"},
      {"a/", "c", "a/c"},
      {"a", "/c", "a/c"},
      {"a/", "/c", "a//c"},
      {"a", "", "a"},
      {"a\\", "", "a/"},
      {"a", "b\\c.xml", "a/b\\c.xml"},
      {"", "c.xml", "c.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XmlUtils::CombinePath(c.directory, c.name), c.path) << c.directory << " + " << c.name;
  }
}

class XmlDocumentsTest : public testing::DataFilesTest {
 protected:
  void TearDown() override {
    SignedSave::stepHook = nullptr;
    DataFilesTest::TearDown();
  }
};

TEST_F(XmlDocumentsTest, AnUnknownSourceKindLogsThePathAndReadsNothing) {
  InitPaths();
  WriteFile(resources() / "data" / "a.xml", "<r/>");
  EXPECT_EQ(XmlUtils::Load("data", "a.xml", static_cast<XmlSourceKind>(3), true, false), nullptr);
  EXPECT_TRUE(log().Contains(LogType::Error, "data/a.xml"));
}

TEST_F(XmlDocumentsTest, CommentsStayUnlessIgnored) {
  InitPaths();
  WriteFile(resources() / "data" / "a.xml", "<r><!-- note --><e/></r>");
  auto kept = XmlUtils::Load("data", "a.xml", XmlSourceKind::Resource, false, false);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(XmlExt::IsComment(kept->document_element().first_child()));
  auto dropped = XmlUtils::Load("data", "a.xml", XmlSourceKind::Resource, true, false);
  ASSERT_NE(dropped, nullptr);
  EXPECT_STREQ(dropped->document_element().first_child().name(), "e");
}

TEST_F(XmlDocumentsTest, TheReaderRefusesWhatTheFixedSettingsForbid) {
  const char* refused[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
      "<!DOCTYPE r><r/>",
      "<a/><b/>",
      "text<r/>",
      "<r>\x01</r>",
      "<r><e></r>",
      "<?xml version=\"1.0\"?>",
      "<r/>trailing",
      "<r/><?xml version=\"1.0\"?>",
  };
  for (const char* text : refused) {
    EXPECT_EQ(XmlUtils::LoadText(text, true, false), nullptr) << text;
  }
  EXPECT_EQ(log().Count(LogType::Exception), std::size(refused));
  EXPECT_NE(XmlUtils::LoadText("<?xml version=\"1.0\"?>\n<r a=\"1\"/>\n", true, false), nullptr);
}

// The reader checks eight bytes at a time: a control character at any place in a word is found,
// and tabs, line ends and multi-byte characters next to it are not taken for one.
TEST_F(XmlDocumentsTest, ControlCharactersAreRefusedAtEveryOffset) {
  for (size_t pad = 0; pad < 17; ++pad) {
    const std::string body = "<r>" + std::string(pad, 'a') + "\xC3\xA9\t\r\n";
    EXPECT_NE(XmlUtils::LoadText(body + "\xE2\x82\xAC</r>", true, false), nullptr) << pad;
    for (char c : {'\0', '\x01', '\x08', '\x0B', '\x0C', '\x1F'}) {
      EXPECT_EQ(XmlUtils::LoadText(body + c + "\xE2\x82\xAC</r>", true, false), nullptr)
          << pad << " " << int(c);
    }
  }
}

// Long texts are checked a block at a time: a control character is found on either side of a
// block's edge, and its place is the one reported.
TEST_F(XmlDocumentsTest, ControlCharactersAreFoundAcrossBlockEdges) {
  for (size_t pad : {60u, 61u, 62u, 63u, 64u, 65u, 124u, 125u, 507u, 508u, 509u, 510u, 571u,
                     1019u, 1020u, 1021u, 1533u, 4093u}) {
    const std::string body = "<r>" + std::string(pad, 'a');
    const std::string tail = std::string(700, '\t') + "</r>";
    EXPECT_NE(XmlUtils::LoadText(body + tail, true, false), nullptr) << pad;
    for (char c : {'\0', '\x01', '\x1F'}) {
      EXPECT_EQ(XmlUtils::LoadText(body + c + tail, true, false), nullptr)
          << pad << " " << int(c);
    }
    log().Clear();
    EXPECT_EQ(XmlUtils::LoadText(body + '\x02' + tail, true, false), nullptr);
    EXPECT_TRUE(log().Contains(LogType::Error, "position " + std::to_string(pad + 4))) << pad;
  }
}

// Every byte below 0x20 but tab, line feed and carriage return is refused, in a short text
// and inside a long one's blocks alike.
TEST_F(XmlDocumentsTest, EveryControlByteButTabAndLineEndsIsRefused) {
  for (const size_t pad : {5u, 700u}) {
    const std::string body = "<r>" + std::string(pad, 'a');
    const std::string tail = std::string(pad, '\n') + "</r>";
    for (int c = 0; c < 0x20; ++c) {
      const bool allowed = c == '\t' || c == '\n' || c == '\r';
      const auto document =
          XmlUtils::LoadText(body + static_cast<char>(c) + tail, true, false);
      EXPECT_EQ(document != nullptr, allowed) << pad << " " << c;
    }
  }
}

// Bytes with the high bit set are never taken for control characters, whatever their low bits
// (a lead or continuation byte ending in 0x9 looks like a tab there): every two-byte character,
// and three- and four-byte ones of every lead byte, inside a long text's blocks.
TEST_F(XmlDocumentsTest, MultiByteCharactersAreNeverTakenForControlCharacters) {
  auto utf8 = [](char32_t c) {
    std::string out;
    if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
  };
  std::string text = "<r>";
  for (char32_t c = 0x80; c < 0x800; ++c) text += utf8(c);
  for (char32_t c = 0x1000; c < 0x10000; c += 0x1000) text += utf8(c);
  for (char32_t c = 0x10000; c < 0x110000; c += 0x40000) text += utf8(c);
  EXPECT_NE(XmlUtils::LoadText(text + "</r>", true, false), nullptr);
  log().Clear();
  EXPECT_EQ(XmlUtils::LoadText(text + '\x19' + "</r>", true, false), nullptr);
  const std::size_t characters = 3 + 1920 + 15 + 4;
  EXPECT_TRUE(log().Contains(LogType::Error, "position " + std::to_string(characters + 1)));
}

// The last bytes of a long text, after its whole blocks, are checked too: a control character
// just before the end is found and its place reported, and a clean end passes.
TEST_F(XmlDocumentsTest, AControlCharacterInTheLastBytesIsFound) {
  for (const size_t pad : {57u, 58u, 60u, 100u, 121u, 122u, 500u, 505u, 570u, 1100u}) {
    const std::string body = "<r>" + std::string(pad, 'a');
    EXPECT_NE(XmlUtils::LoadText(body + "</r>", true, false), nullptr) << pad;
    log().Clear();
    EXPECT_EQ(XmlUtils::LoadText(body + '\x02' + "</r>", true, false), nullptr) << pad;
    EXPECT_TRUE(log().Contains(LogType::Error, "position " + std::to_string(pad + 4))) << pad;
  }
}

TEST_F(XmlDocumentsTest, AParseFailureLogsLengthAndPositionButNeverTheText) {
  const std::string secret = "<r><secret-value>sesame</r>";
  EXPECT_EQ(XmlUtils::LoadText(secret, true, false, false, "archive table"), nullptr);
  for (const auto& entry : log().entries()) {
    EXPECT_EQ(entry.message.find("sesame"), std::string::npos) << entry.message;
  }
  EXPECT_TRUE(log().Contains(LogType::Error, std::to_string(secret.size()) + " characters"));
  EXPECT_TRUE(log().Contains(LogType::Error, "line 1"));
  EXPECT_TRUE(log().Contains(LogType::Error, "archive table"));
}

TEST_F(XmlDocumentsTest, WhitespaceTextIsKeptOnlyWhenAsked) {
  const char* text = "<r>\n  <e/>\n</r>";
  auto plain = XmlUtils::LoadText(text, true, false, false);
  auto kept = XmlUtils::LoadText(text, true, false, true);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(plain->document_element().first_child().type(), pugi::node_element);
  EXPECT_EQ(kept->document_element().first_child().type(), pugi::node_pcdata);
}

TEST_F(XmlDocumentsTest, BytesAreDecodedFromTheirByteOrderMark) {
  const std::string utf8 = "\xEF\xBB\xBF<r v=\"\xC3\xA9\"/>";
  auto a = XmlUtils::LoadFromBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()), true);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->document_element().attribute("v").value(), "\xC3\xA9");
  const std::uint8_t utf16[] = {0xFF, 0xFE, '<', 0, 'r', 0, '/', 0, '>', 0};
  auto b = XmlUtils::LoadFromBytes(utf16, true);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->document_element().name(), "r");

  std::istringstream reader("<s/>");
  EXPECT_NE(XmlUtils::LoadFromReader(reader, XmlReaderSettings{}, false), nullptr);
}

TEST_F(XmlDocumentsTest, DataFilesAreDecipheredWhenAsked) {
  InitPaths();
  const std::string xml = "<config v=\"\xE2\x82\xAC\"/>";
  WriteFile(resources() / "data" / "c.xml", *DataCipher::EncryptWithDataKey(xml));
  auto document = XmlUtils::Load("data", "c.xml", XmlSourceKind::Resource, true, true);
  ASSERT_NE(document, nullptr);
  EXPECT_STREQ(document->document_element().attribute("v").value(), "\xE2\x82\xAC");

  // Plain XML with the flag set is not Base64: the decipher fails and no document comes back,
  // without the text in the log.
  WriteFile(resources() / "data" / "p.xml", "<config secret=\"sesame\"/>");
  EXPECT_EQ(XmlUtils::Load("data", "p.xml", XmlSourceKind::Resource, true, true), nullptr);
  EXPECT_TRUE(log().Contains(LogType::Exception, "damaged"));
  for (const auto& entry : log().entries()) {
    EXPECT_EQ(entry.message.find("sesame"), std::string::npos) << entry.message;
  }
}

TEST_F(XmlDocumentsTest, ADecipheredEmptyTextIsParsedAsItCame) {
  // Base64 of 16 bytes that are not a ciphertext of the data key: deciphering gives the empty
  // text, so the text is parsed as it came (and fails, since it is not XML).
  EXPECT_EQ(XmlUtils::LoadText("AAAAAAAAAAAAAAAAAAAAAA==", true, true), nullptr);
  EXPECT_TRUE(log().Contains(LogType::Error, "Padding"));
}

// Signatures cover the save text, so a saved document loaded again must serialise to the same
// bytes: declaration, quoting, escapes, indentation and line ends all survive the round trip.
TEST_F(XmlDocumentsTest, ASavedDocumentReloadsToTheSameBytesAndVerifies) {
  InitPaths();
  pugi::xml_document document;
  pugi::xml_node root = XmlExt::AppendElementToDocument(document, "profile");
  XmlExt::AddAttribute(root, "name").set_value("O'Neil & \"Sons\" <x>");
  XmlExt::AddAttribute(root, "multi").set_value("line\nbreak\ttab");
  XmlExt::AddAttribute(root, "unicode").set_value("\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC");
  pugi::xml_node user = XmlExt::AppendElement(root, "user");
  XmlExt::AddAttribute(user, "coins").set_value("-12");
  user.append_child(pugi::node_pcdata).set_value("text & more");
  XmlExt::AppendElement(root, "empty");
  root.append_child(pugi::node_cdata).set_value("raw <data>");

  const std::string path = FilePaths::GetUserFolder() + "profile.xml";
  XmlUtils::SaveWithSignature(document, path, false);
  const std::string saved = ReadFile(path);
  EXPECT_TRUE(saved.starts_with("<?xml version=\"1.0\"?>\n<profile "));
  EXPECT_EQ(saved.find('\r'), std::string::npos);

  auto loaded =
      XmlUtils::LoadAndVerify(FilePaths::GetUserFolder(), "profile.xml", XmlSourceKind::Auto, true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(LocalStorage::IsValid());
  EXPECT_TRUE(DamagedFiles::IsEmpty());
  EXPECT_EQ(XmlText::Serialize(*loaded), saved);
  EXPECT_TRUE(LocalStorage::VerifyFile(path));  // the file's bytes are the signed text

  XmlUtils::Save(*loaded, path);
  EXPECT_EQ(ReadFile(path), saved);
  // The device layer's own document writer gives the same bytes, so a file it wrote verifies.
  FileUtils::SaveXml(*loaded, path + ".2");
  EXPECT_EQ(ReadFile(path + ".2"), saved);
}

TEST_F(XmlDocumentsTest, LoadAndVerifyChecksTheFileItActuallyRead) {
  InitPaths();
  // A signed cache copy wins over the built-in resource; its own signature is checked.
  pugi::xml_document document;
  XmlExt::AppendElementToDocument(document, "copy");
  const std::string copy = FilePaths::GetCachePath() + "a.xml";
  XmlUtils::SaveWithSignature(document, copy, false);
  WriteFile(resources() / "data" / "a.xml", "<builtin/>");

  auto loaded = XmlUtils::LoadAndVerify("data", "a.xml", XmlSourceKind::File, true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->document_element().name(), "copy");
  EXPECT_TRUE(DamagedFiles::IsEmpty());

  // The copy changed behind its signature: it is the one reported.
  WriteFile(copy, "<copy changed=\"1\"/>");
  loaded = XmlUtils::LoadAndVerify("data", "a.xml", XmlSourceKind::File, true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(LocalStorage::IsValid());
  ASSERT_EQ(DamagedFiles::Paths().size(), 2u);
  EXPECT_EQ(DamagedFiles::Paths()[0], copy);
  EXPECT_EQ(DamagedFiles::Paths()[1], copy + ".sig");
}

TEST_F(XmlDocumentsTest, LoadAndVerifyNeverChecksResourcesOrKindResource) {
  InitPaths();
  WriteFile(resources() / "data" / "a.xml", "<builtin/>");
  EXPECT_NE(XmlUtils::LoadAndVerify("data", "a.xml", XmlSourceKind::Resource, true), nullptr);
  EXPECT_NE(XmlUtils::LoadAndVerify("data", "a.xml", XmlSourceKind::Auto, true), nullptr);
  EXPECT_TRUE(DamagedFiles::IsEmpty());
  EXPECT_TRUE(LocalStorage::IsValid());
}

TEST_F(XmlDocumentsTest, SignFileSignsBytesOrDocumentsAndDropsTheSignatureOfBrokenXml) {
  InitPaths();
  const std::string folder = FilePaths::GetUserFolder();
  WriteFile(folder + "blob.bin", "\x01\x02\x03");
  XmlUtils::SignFile(folder + "blob.bin");
  EXPECT_TRUE(LocalStorage::VerifyFile(folder + "blob.bin"));

  WriteFile(folder + "doc.XML", "<r>\n<e/></r>");
  XmlUtils::SignFile(folder + "doc.XML");
  auto doc = XmlUtils::LoadAndVerify(folder, "doc.XML", XmlSourceKind::Auto, true);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(DamagedFiles::IsEmpty());

  WriteFile(folder + "doc.XML", "<r>");
  XmlUtils::SignFile(folder + "doc.XML");
  EXPECT_FALSE(std::filesystem::exists(folder + "doc.XML.sig"));
}

TEST_F(XmlDocumentsTest, RewriteAndResave) {
  InitPaths();
  const std::string folder = FilePaths::GetUserFolder();
  WriteFile(folder + "a.xml", "<r>\n  <!-- c -->\n  <e a=\"1\"/>\n</r>\n");
  XmlUtils::RewriteFile(folder + "a.xml", folder + "b.xml");
  EXPECT_EQ(ReadFile(folder + "b.xml"), "<?xml version=\"1.0\"?><r><e a=\"1\"/></r>");

  XmlUtils::ResaveFile(folder + "a.xml", folder + "c.xml");
  EXPECT_EQ(ReadFile(folder + "c.xml"), "<?xml version=\"1.0\"?>\n<r>\n  <e a=\"1\" />\n</r>\n");
  EXPECT_TRUE(LocalStorage::VerifyFile(folder + "c.xml"));

  XmlUtils::ResaveFile(folder + "missing.xml", folder + "d.xml");
  EXPECT_FALSE(std::filesystem::exists(folder + "d.xml"));
}

// A signed save cut short at any step, by a crash or a failing write, leaves a pair that the
// next load finds consistent: the old document or the new, verifying, nothing flagged, no
// temporary left. Both writers of a signed document take the one pair write.
TEST_F(XmlDocumentsTest, ASignedSaveCutShortAtAnyStepLoadsAsTheOldOrTheNewPair) {
  InitPaths();
  const std::string folder = FilePaths::GetUserFolder();
  const std::string path = folder + "stamp.xml";
  const std::string source = folder + "source.xml";
  struct Saver {
    const char* name;
    std::function<void(const pugi::xml_document&)> save;
  };
  const Saver savers[] = {
      {"save", [&](const pugi::xml_document& d) { XmlUtils::SaveWithSignature(d, path); }},
      {"resave",
       [&](const pugi::xml_document& d) {
         XmlUtils::Save(d, source);
         XmlUtils::ResaveFile(source, path);
       }},
  };
  const SaveStep steps[] = {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                            SaveStep::RenameSignature, SaveStep::SyncFolder};
  auto document = [](const char* version) {
    auto d = std::make_unique<pugi::xml_document>();
    XmlExt::AddAttribute(XmlExt::AppendElementToDocument(*d, "stamp"), "v").set_value(version);
    return d;
  };
  const auto old_document = document("old");
  const auto new_document = document("new");
  const std::vector<std::string> pair = {"source.xml", "stamp.xml", "stamp.xml.sig"};
  for (const Saver& saver : savers) {
    for (StepAction action : {StepAction::Stop, StepAction::Fail}) {
      for (SaveStep step : steps) {
        SCOPED_TRACE(std::string(saver.name) + " step " + std::to_string(static_cast<int>(step)) +
                     (action == StepAction::Stop ? " stopped" : " failed"));
        SignedSave::stepHook = nullptr;
        XmlUtils::Save(*old_document, source);
        saver.save(*old_document);
        bool threw = false;
        SignedSave::stepHook = [&](const std::string& at, SaveStep now) {
          return at == path && now == step ? action : StepAction::Continue;
        };
        try {
          saver.save(*new_document);
        } catch (const SaveStopped&) {
          threw = true;
        } catch (const FileError& e) {
          threw = true;
          EXPECT_NE(std::string(e.what()).find("stamp.xml"), std::string::npos);
        }
        SignedSave::stepHook = nullptr;
        EXPECT_TRUE(threw) << "a cut-short save is never reported as saved";
        const bool renamed = step > SaveStep::RenameData;
        if (action == StepAction::Fail && !renamed) {
          EXPECT_EQ(testing::NamesIn(folder), pair) << "a failed step leaves no temporary";
        }

        DamagedFiles::ResetForTests();
        auto loaded = XmlUtils::LoadAndVerify(folder, "stamp.xml", XmlSourceKind::Auto, true);
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->child("stamp").attribute("v").value(), renamed ? "new" : "old");
        EXPECT_TRUE(LocalStorage::IsValid());
        EXPECT_TRUE(DamagedFiles::IsEmpty());
        EXPECT_EQ(testing::NamesIn(folder), pair);
      }
    }
  }
}

// The pair write keeps the bytes a plain save and its signature gave, and a finished save
// leaves nothing beside them; with the checks off no signature is written unless forced.
TEST_F(XmlDocumentsTest, ASignedSaveWritesTheSameFilesAndNothingBeside) {
  InitPaths();
  const std::string folder = FilePaths::GetUserFolder() + "sub/";
  pugi::xml_document document;
  XmlExt::AddAttribute(XmlExt::AppendElementToDocument(document, "r"), "a").set_value("1");
  XmlUtils::SaveWithSignature(document, folder + "a.xml");
  EXPECT_EQ(ReadFile(folder + "a.xml"), XmlText::Serialize(document));
  EXPECT_EQ(ReadFile(folder + "a.xml.sig"),
            DataDigest::OfText(XmlText::Serialize(document), LocalStorage::SignatureKey()));
  EXPECT_EQ(testing::NamesIn(folder), (std::vector<std::string>{"a.xml", "a.xml.sig"}));

  LocalStorage::SetIntegrityChecksEnabled(false);
  XmlUtils::SaveWithSignature(document, folder + "b.xml");
  XmlUtils::SaveWithSignature(document, folder + "c.xml", true);
  EXPECT_EQ(testing::NamesIn(folder),
            (std::vector<std::string>{"a.xml", "a.xml.sig", "b.xml", "c.xml", "c.xml.sig"}));
  LocalStorage::SetIntegrityChecksEnabled(true);
  EXPECT_TRUE(LocalStorage::VerifyFile(folder + "c.xml"));

  // A failing write reaches the caller, and the old pair stays.
  {
    testing::FileSizeLimit limit(8);
    XmlExt::AppendElement(document.child("r"), "longer-than-the-limit");
    EXPECT_THROW(XmlUtils::SaveWithSignature(document, folder + "a.xml"), FileError);
  }
  EXPECT_TRUE(LocalStorage::VerifyFile(folder + "a.xml"));
  EXPECT_TRUE(DamagedFiles::IsEmpty());
}

}  // namespace
}  // namespace riposte
