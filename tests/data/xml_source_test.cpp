// The one source resolver of the XML loads, over (source kind, where the file is, cached copy
// present, paths initialised).
#include <gtest/gtest.h>

#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "platform/engine/assets.h"
#include "storage/file_util.h"
#include "tests/support/data_files_fixture.h"

namespace riposte {
namespace {

enum class Where { Resource, DataFileOnDisk, Persistent, Nowhere };

struct SourceCase {
  const char* label;
  XmlSourceKind kind;
  Where where;
  bool cached;
  bool initialised;
  TextSource::Origin origin;
  const char* expected;  // "cache", "resource", "disk", "persistent" or ""
};

void PrintTo(const SourceCase& c, std::ostream* os) {
  *os << c.label;
}

class XmlSourceTestPlain : public testing::DataFilesTest {};

class XmlSourceTest : public testing::DataFilesTest,
                      public ::testing::WithParamInterface<SourceCase> {};

TEST_P(XmlSourceTest, ResolvesTheSourceOfTheText) {
  const SourceCase& c = GetParam();
  if (c.initialised) InitPaths();
  std::string directory = "data";
  switch (c.where) {
    case Where::Resource:
      WriteFile(resources() / "data" / "a.xml", "<r/>");
      break;
    case Where::DataFileOnDisk:
      WriteFile("data/a.xml", "<r/>");
      break;
    case Where::Persistent:
      directory = FilePaths::GetUserFolder();
      WriteFile(directory + "a.xml", "<r/>");
      break;
    case Where::Nowhere:
      break;
  }
  const std::string cache_copy = FilePaths::GetCachePath() + "a.xml";
  if (c.cached) WriteFile(cache_copy, "<c/>");

  const TextSource source =
      XmlUtils::ResolveSource(directory, "a.xml", static_cast<XmlSourceKind>(c.kind));
  EXPECT_EQ(source.origin, c.origin);
  const std::string expected = c.expected;
  if (expected == "cache") {
    EXPECT_EQ(source.location, cache_copy);
    EXPECT_TRUE(source.cache_copy);
  } else if (expected == "resource") {
    EXPECT_EQ(source.location, "data/a");
  } else if (expected == "disk") {
    EXPECT_EQ(source.location, "data/a.xml");
    EXPECT_FALSE(source.cache_copy);
  } else if (expected == "persistent") {
    EXPECT_EQ(source.location, directory + "a.xml");
  }
}

using O = TextSource::Origin;
constexpr auto kAuto = XmlSourceKind::Auto;
constexpr auto kResource = XmlSourceKind::Resource;
constexpr auto kFile = XmlSourceKind::File;
constexpr auto kOther = static_cast<XmlSourceKind>(3);

INSTANTIATE_TEST_SUITE_P(
    Table, XmlSourceTest,
    ::testing::Values(
        // Auto: built-in resource with the cache override once the paths are set up...
        SourceCase{"AutoResource", kAuto, Where::Resource, false, true, O::Resource, "resource"},
        SourceCase{"AutoCached", kAuto, Where::Resource, true, true, O::File, "cache"},
        SourceCase{"AutoMissing", kAuto, Where::Nowhere, false, true, O::None, ""},
        // ...a file under the persistent folder...
        SourceCase{"AutoPersistent", kAuto, Where::Persistent, false, true, O::File, "persistent"},
        SourceCase{"AutoPersistentIgnoresResource", kAuto, Where::Persistent, true, true, O::File,
                   "persistent"},
        // ...and before the paths are set up every directory is "under" the empty persistent
        // root: the file itself, never the resource.
        SourceCase{"AutoUninitialisedReadsFile", kAuto, Where::DataFileOnDisk, false, false,
                   O::File, "disk"},
        SourceCase{"AutoUninitialisedSkipsResource", kAuto, Where::Resource, false, false, O::None,
                   ""},
        // Resource: the cache copy, else the built-in resource.
        SourceCase{"ResourcePlain", kResource, Where::Resource, false, true, O::Resource,
                   "resource"},
        SourceCase{"ResourceCached", kResource, Where::Resource, true, true, O::File, "cache"},
        SourceCase{"ResourceIgnoresDisk", kResource, Where::DataFileOnDisk, false, true, O::None,
                   ""},
        SourceCase{"ResourceUninitialised", kResource, Where::Resource, false, false, O::Resource,
                   "resource"},
        // File: the cache copy of a data path first, else the file; never a resource.
        SourceCase{"FileCached", kFile, Where::DataFileOnDisk, true, true, O::File, "cache"},
        SourceCase{"FileOnDisk", kFile, Where::DataFileOnDisk, false, true, O::File, "disk"},
        SourceCase{"FileIgnoresResource", kFile, Where::Resource, false, true, O::None, ""},
        SourceCase{"FileUninitialised", kFile, Where::DataFileOnDisk, false, false, O::File,
                   "disk"},
        // Any other kind reads nothing.
        SourceCase{"OtherKind", kOther, Where::Resource, true, true, O::None, ""}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.label; });

// A resource's name: the path without its leading separators and its last extension (a dot in
// a folder name or at the very end is no extension).
TEST(ResourceNameTest, LeadingSeparatorsAndTheExtensionGo) {
  const std::pair<const char*, const char*> cases[] = {
      {"data/a.xml", "data/a"},   {"/data/a.xml", "data/a"},  {"\\//data/a.xml", "data/a"},
      {"data/a", "data/a"},       {"data/a.", "data/a."},     {"data.v2/a", "data.v2/a"},
      {"data.v2\\a", "data.v2\\a"}, {"a.b.xml", "a.b"},         {"///", ""},
      {"", ""},                   {".xml", ""},               {"/.x", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(FileUtil::ResourceName(path), name) << path;
}

// The built-in text found by the lookup travels with the source, so that it is read as found.
TEST_F(XmlSourceTestPlain, TheFoundResourceTravelsWithTheSource) {
  InitPaths();
  WriteFile(resources() / "data" / "a.xml", "<r/>");
  const TextSource source = XmlUtils::ResolveSource("data", "a.xml", XmlSourceKind::Resource);
  ASSERT_EQ(source.origin, TextSource::Origin::Resource);
  ASSERT_TRUE(source.asset);
  EXPECT_EQ(source.asset->text(), "<r/>");
  EXPECT_EQ(FileUtil::ReadSource(source).value_or(""), "<r/>");
}

}  // namespace
}  // namespace riposte
