/*
 * Checks how storage folders are derived from the engine settings, how named locations with
 * placeholders expand, and how JSON dumps are saved under the persistent folder. Locations are
 * registered as templates and expanded when asked for, in relative, absolute and raw form. Each
 * test changes the shared settings or the location table first and then reads the paths back.
 */
#include "device/internal/storage_paths.h"

#include <gtest/gtest.h>

#include <map>

#include "device/device_fixture.h"

namespace riposte {
namespace {

using engine::EngineSettings;
using engine::LogType;
using engine::RuntimePlatform;

class StoragePathsTest : public testing::DeviceTest {};

TEST_F(StoragePathsTest, Roots) {
  // A reference to the live settings: the paths must follow each change made below, so they can't
  // be computed once and kept.
  auto& s = EngineSettings::Current();
  s.platform = RuntimePlatform::IPhonePlayer;
  EXPECT_EQ(StoragePaths::RootFolder(), dir() / "persistent/Data");
  EXPECT_EQ(StoragePaths::SecondFolder(), dir() / "persistent/Shared");
  // On this platform the content folder is the persistent folder itself; on Linux it is a folder
  // inside the data path.
  EXPECT_EQ(StoragePaths::ContentFolder(), dir() / "persistent");
  EXPECT_EQ(StoragePaths::BuiltinFolder(), dir() / "game/assets/Data");

  // Elsewhere too: never derived from the data set's path, never inside it.
  s.platform = RuntimePlatform::LinuxPlayer;
  s.data_path = "/home/u/assets-pack/assets";
  EXPECT_EQ(StoragePaths::RootFolder(), dir() / "persistent/Data");
  EXPECT_EQ(StoragePaths::SecondFolder(), dir() / "persistent/Shared");
  s.persistent_data_path = dir() / "persistent//";
  // Trailing slashes of the persistent path are trimmed, so no doubled separator ends up in the
  // result.
  EXPECT_EQ(StoragePaths::RootFolder(), dir() / "persistent/Data");
  s.data_path = dir() / "game/assets";
  EXPECT_EQ(StoragePaths::ContentFolder(), dir() / "game/assets/Content");
  EXPECT_EQ(StoragePaths::BuildKindFolder(), "debug");
}

TEST_F(StoragePathsTest, Locations) {
  EngineSettings::Current().platform = RuntimePlatform::Android;
  const std::string root = StoragePaths::RootFolder();
  StoragePaths::SetLocation("saves", "<root>/<build>/saves/");
  StoragePaths::SetLocation("cache", "<local><kind>/cache\\");
  // The plain form drops the leading slash, hence substr(1), and the absolute form keeps it.
  // Trailing separators of either kind are cut when the template is stored.
  EXPECT_EQ(StoragePaths::GetLocation("saves"), root.substr(1) + "/debug/saves");
  EXPECT_EQ(StoragePaths::GetAbsoluteLocation("saves"), root + "/debug/saves");
  EXPECT_EQ(StoragePaths::GetRawLocation("saves"), "<root>/<build>/saves");

  LocationPaths p = StoragePaths::GetLocationPaths("cache");
  // First leaves out both placeholders, Second is the template as stored, and Third replaces
  // <kind> with the build folder, giving debug/cache.
  EXPECT_EQ(p.First, "cache");
  EXPECT_EQ(p.Second, "<local><kind>/cache");
  EXPECT_EQ(p.Third, "debug/cache");
  EXPECT_EQ(p.Template, "<local><kind>/cache");
  EXPECT_TRUE(p.HasFirst && p.HasSecond && p.HasThird);
  LocationPaths f = p.WithFile("a.xml");
  EXPECT_EQ(f.First, "cache/a.xml");
  EXPECT_EQ(f.Third, "debug/cache/a.xml");
  // Adding a file name extends the paths but leaves the template as it was.
  EXPECT_EQ(f.Template, p.Template);

  // The text is read as a local-only template.
  LocationPaths t = StoragePaths::LocationPathsFromTemplate("<root>/x");
  EXPECT_EQ(t.First, "<root>/x");
  // Only Second expands <root>, behind a <local> prefix; First and Third keep the text unchanged.
  EXPECT_EQ(t.Second, "<local>" + root + "/x");
  EXPECT_EQ(t.Third, "<root>/x");
  StoragePaths::SetLocation("kind only", "<kind>");
  LocationPaths k = StoragePaths::GetLocationPaths("kind only");
  // Without <kind> nothing is left for First, so it is empty and flagged as absent, while Third
  // still has the build folder.
  EXPECT_FALSE(k.HasFirst);
  EXPECT_EQ(k.First, "");
  EXPECT_TRUE(k.HasThird);
  // Empty paths stay empty; a bare "x" would look like a valid location.
  EXPECT_EQ(LocationPaths{}.WithFile("x"), LocationPaths{});
}

TEST_F(StoragePathsTest, UnknownLocations) {
  EXPECT_EQ(StoragePaths::GetLocation("nowhere"), "");
  EXPECT_EQ(StoragePaths::GetLocationPaths("nowhere"), LocationPaths{});
  EXPECT_EQ(log().Count(LogType::Error), 0u);  // the line goes through the debug log switch
  DebugLog::SetEnabled(true);
  EXPECT_EQ(StoragePaths::GetLocation("nowhere"), "");
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

TEST_F(StoragePathsTest, JsonDumps) {
  using Table = std::map<std::string, int>;
  // A missing dump loads as an empty value instead of failing.
  EXPECT_EQ(JsonDumpStore::Load<Table>("missing"), Table{});
  JsonDumpStore::Save("scores", Table{{"a", 1}, {"b", 2}});
  EXPECT_EQ(JsonDumpStore::Folder(), dir() / "persistent/JsonDumps");
  EXPECT_EQ(JsonDumpStore::Load<Table>("scores"), (Table{{"a", 1}, {"b", 2}}));
  // The map keeps its keys sorted and the output has no spaces, so the text can be compared
  // exactly.
  EXPECT_EQ(FileUtils::ReadAllText(JsonDumpStore::PathOf("scores")), R"({"a":1,"b":2})");
}

}  // namespace
}  // namespace riposte
