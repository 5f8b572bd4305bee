// A document parsed once for two readers: taken again only while the same text would be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "platform/engine/resources.h"
#include "tests/support/data_files_fixture.h"

namespace riposte {
namespace {

// Gives each test a built-in data/a.xml and no kept document. What XmlUtils keeps is reached
// through static calls and would outlive a test, so it is dropped both before and after.
class XmlReuseTest : public testing::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    InitPaths();
    XmlUtils::ForgetKept();
    WriteFile(resources() / "data" / "a.xml", "<r v=\"built-in\"/>");
  }
  void TearDown() override {
    XmlUtils::ForgetKept();
    DataFilesTest::TearDown();
  }
  // The file name is appended directly, so the cache path must end with a separator. The copy lies
  // there without the "data" folder.
  std::string CachePath() const { return FilePaths::GetCachePath() + "a.xml"; }
  static std::string Value(const pugi::xml_document& d) { return d.document_element().attribute("v").value(); }

  // Reads and keeps the document, as the first reader of a load does.
  const pugi::xml_document* ReadAndKeep() {
    // The raw pointer is taken before the move, which hands the document over. Callers may compare
    // it but not dereference it, since it does not keep the document alive.
    auto first = XmlUtils::LoadReusable("data", "a.xml", XmlSourceKind::Auto, true, false);
    EXPECT_TRUE(first);
    const pugi::xml_document* kept = first.document.get();
    XmlUtils::KeepForReuse(std::move(first));
    return kept;
  }
};

TEST_F(XmlReuseTest, TheSecondReaderTakesTheKeptDocumentOnce) {
  // The built-in round must come first: once the cache copy is written, it overrides the resource.
  for (bool fromCacheCopy : {false, true}) {
    if (fromCacheCopy) WriteFile(CachePath(), "<r v=\"cached\"/>");
    // The counter runs on across loads, so the tests compare it with its value beforehand.
    const int before = XmlUtils::ReusedCount();
    const pugi::xml_document* kept = ReadAndKeep();
    // The whole path with an empty file name must find what was kept under "data" and "a.xml".
    auto second = XmlUtils::LoadOrReuse("data/a.xml", {}, XmlSourceKind::Auto, true, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.get(), kept) << fromCacheCopy;
    EXPECT_EQ(Value(*second), fromCacheCopy ? "cached" : "built-in");
    EXPECT_EQ(XmlUtils::ReusedCount(), before + 1);
    // Taken once: the next load reads again.
    auto third = XmlUtils::LoadOrReuse("data", "a.xml", XmlSourceKind::Auto, true, false);
    ASSERT_TRUE(third);
    // second still owns the kept document here, so its address cannot have been given to a new
    // one.
    EXPECT_NE(third.get(), kept);
    EXPECT_EQ(XmlUtils::ReusedCount(), before + 1);
  }
}

TEST_F(XmlReuseTest, AChangedSourceOrSettingIsReadAfresh) {
  struct Case {
    const char* label;
    std::function<void()> change;
    bool ignoreComments;  // of the second load
    const char* expected;
  };
  // Each case changes one thing between keeping and loading again. The last touches no file and
  // differs only in the comment setting.
  const Case cases[] = {
      {"cache copy appeared", [this] { WriteFile(CachePath(), "<r v=\"downloaded\"/>"); }, true,
       "downloaded"},
      {"resources reloaded",
       [this] {
         WriteFile(resources() / "data" / "a.xml", "<r v=\"new built-in\"/>");
         engine::Resources::ResetForTests();
         engine::Resources::SetRoot(resources().string());
       },
       true, "new built-in"},
      {"other settings", [] {}, false, "built-in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case starts from the built-in text alone, so the cache copy and the rewritten resource
    // of earlier cases are undone.
    std::filesystem::remove(CachePath());
    WriteFile(resources() / "data" / "a.xml", "<r v=\"built-in\"/>");
    engine::Resources::ResetForTests();
    engine::Resources::SetRoot(resources().string());
    const int before = XmlUtils::ReusedCount();
    ReadAndKeep();
    c.change();
    auto second = XmlUtils::LoadOrReuse("data", "a.xml", XmlSourceKind::Auto, c.ignoreComments, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(Value(*second), c.expected);
    // For "other settings" the text is the same either way, and only this unchanged count proves a
    // fresh read.
    EXPECT_EQ(XmlUtils::ReusedCount(), before);
  }
}

TEST_F(XmlReuseTest, ACacheCopyRewrittenInPlaceIsReadAfresh) {
  WriteFile(CachePath(), "<r v=\"one\"/>");
  const int before = XmlUtils::ReusedCount();
  ReadAndKeep();
  // Same size, later time.
  WriteFile(CachePath(), "<r v=\"two\"/>");
  // "one" and "two" are equally long, so size cannot reveal the change. The time is moved by two
  // seconds because a quick rewrite might otherwise keep the same timestamp on a coarse file
  // clock.
  std::filesystem::last_write_time(CachePath(),
                                   std::filesystem::last_write_time(CachePath()) + std::chrono::seconds(2));
  auto second = XmlUtils::LoadOrReuse("data", "a.xml", XmlSourceKind::Auto, true, false);
  ASSERT_TRUE(second);
  EXPECT_EQ(Value(*second), "two");
  EXPECT_EQ(XmlUtils::ReusedCount(), before);
}

}  // namespace
}  // namespace riposte
