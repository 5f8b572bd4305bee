// The data-version check: the built-in version file against the stored version document.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "config_fixture.h"
#include "data/config_names.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace nv = names::version;

// Gives each test a plain data set and helpers that write the two sides of the comparison, the
// built-in version file and the stored document. A test calls the setters first and
// CheckDataVersion afterwards, then reads the stored file back.
class ConfigVersionTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InstallDataSet(false);
    InitPaths();
  }

  void SetBuiltIn(const std::string& version) {
    WriteFile(resources() / "data" / nv::VersionFileName,
              fmt::format("<version><dataVersion value=\"{}\"/></version>", version));
    // Without this, a second call in one test could still be answered from the engine's cached
    // copy of the earlier version file.
    ForgetBuiltInFiles();
  }
  // A signed stored document under the file name (the primary one unless told otherwise).
  void SetStored(const std::string& data, const std::string& content,
                 const char* name = nv::StoredVersionFileName) {
    SetStoredText(fmt::format("<versions><version><dataVersion value=\"{}\"/>"
                              "<contentVersion value=\"{}\"/></version></versions>",
                              data, content),
                  name);
  }
  void SetStoredText(const std::string& text, const char* name = nv::StoredVersionFileName) {
    // The text is parsed before saving because the signed save takes a document, so even odd
    // layouts must be well-formed XML. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    auto document = XmlUtils::LoadText(text, true, false);
    ASSERT_TRUE(document);
    XmlUtils::SaveWithSignature(*document, (UserFolder() / name).string(), false);
  }
  std::string StoredDataVersion() {
    auto document = XmlUtils::Load(UserFolder().string(), nv::StoredVersionFileName,
                                   XmlSourceKind::File, true, false);
    // "(none)" means the document did not load. A document that loads but lacks one of the
    // elements gives an empty string, since pugixml lets lookups continue on null nodes.
    if (!document) return "(none)";
    return document->child(nv::VersionSectionElement)
        .child(nv::VersionRootElement)
        .child(nv::VersionTag)
        .attribute(names::ValueAttribute)
        .value();
  }
};

TEST_F(ConfigVersionTest, StoredAndBuiltInVersionsDecideWhetherTheStoredDocumentIsWritten) {
  struct Case {
    const char* built_in;
    const char* stored;
    bool written;
    const char* stored_after;
  };
  const Case cases[] = {
      {"1.2.3.7", "1.2.3.0", false, "1.2.3.0"},  // the built-in revision is dropped: equal
      {"1.3.0.0", "1.2.9.9", true, "1.3.0.0"},   // newer built-in data refreshes the document
      {"1.2.0.0", "1.10.0.0", false, "1.10.0.0"},
  };
  for (const Case& c : cases) {
    // The version state is static and outlasts a pass of the loop, so each case starts from a
    // reset configuration.
    ResetConfiguration();
    SetBuiltIn(c.built_in);
    SetStored(c.stored, "4.5.6.7");
    const auto cached = cache() / "data" / "service_settings.xml";
    WriteFile(cached, "<serviceSettings/>");

    ConfigLoader::CheckDataVersion();
    EXPECT_TRUE(ConfigLoader::versionState().downloadedPresent) << c.built_in;
    EXPECT_EQ(StoredDataVersion(), c.stored_after) << c.built_in;
    // The cached service settings go exactly when the stored document is rewritten; with equal or
    // newer stored data they stay.
    EXPECT_EQ(std::filesystem::exists(cached), !c.written) << c.built_in;
    // The content version stays what the stored document says.
    EXPECT_EQ(ConfigLoader::ContentVersion().ToString(), "4.5.6.7") << c.built_in;
    AppVersion expected;
    expected.Parse(c.built_in);
    expected.SetRevision(0);
    EXPECT_EQ(ConfigLoader::DataVersion(), expected) << c.built_in;
  }
}

TEST_F(ConfigVersionTest, OnlyTheAlternativeCopyIsSavedUnderThePrimaryName) {
  SetBuiltIn("1.0.0.0");
  SetStored("1.0.0.0", "2.0.0.0", nv::StoredVersionAltFileName);
  ConfigLoader::CheckDataVersion();
  EXPECT_TRUE(std::filesystem::exists(UserFolder() / nv::StoredVersionFileName));
  EXPECT_EQ(StoredDataVersion(), "1.0.0.0");
  EXPECT_TRUE(ConfigLoader::versionState().downloadedPresent);
  EXPECT_EQ(ConfigLoader::ContentVersion().ToString(), "2.0.0.0");
}

// The outer element is there but holds no version element: the check reports neither present nor
// missing, leaves the file as it was, and the content version stays at zero.
TEST_F(ConfigVersionTest, AStoredSectionWithoutItsRootSetsNeitherFlag) {
  SetBuiltIn("1.0.0.0");
  SetStoredText("<versions><other/></versions>");
  const auto before = ReadFile(UserFolder() / nv::StoredVersionFileName);
  ConfigLoader::CheckDataVersion();
  EXPECT_TRUE(ConfigLoader::versionState().IsUnset());
  EXPECT_EQ(ReadFile(UserFolder() / nv::StoredVersionFileName), before);
  EXPECT_EQ(ConfigLoader::ContentVersion().ToString(), "0.0.0.0");
}

// Here even the outer element differs, which counts as no stored document at all, so the template
// replaces it.
TEST_F(ConfigVersionTest, AStoredDocumentOfAnotherLayoutCountsAsMissing) {
  SetBuiltIn("2.0.0.0");
  SetStoredText("<something/>");
  ConfigLoader::CheckDataVersion();
  EXPECT_TRUE(ConfigLoader::versionState().downloadedMissing);
  // Rewritten from the template with the built-in version.
  EXPECT_EQ(StoredDataVersion(), "2.0.0.0");
}

TEST_F(ConfigVersionTest, StampingWritesBothStoredNames) {
  SetBuiltIn("1.4.0.0");
  SetStored("1.4.0.0", "1.0.0.0");
  EXPECT_EQ(ConfigLoader::GetBuiltInVersionIfDownloaded(), "1.4.0.0");
  ConfigLoader::StampDownloadedVersion("1.1.0.0");
  EXPECT_EQ(StoredDataVersion(), "1.1.0.0");
  EXPECT_TRUE(std::filesystem::exists(UserFolder() / nv::StoredVersionAltFileName));
  std::filesystem::remove(UserFolder() / nv::StoredVersionFileName);
  // The alternative copy still exists here, yet the result is empty: only the primary name counts
  // as downloaded.
  EXPECT_EQ(ConfigLoader::GetBuiltInVersionIfDownloaded(), "");
}

}  // namespace
}  // namespace riposte
