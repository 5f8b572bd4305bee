// The names of the shipped data set that reach the name map: every one the map turns into a
// resource name (a table's key, and every icon path) names a picture the data set ships. The
// content tables hand their names over through the same hooks the game installs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/achievements.h"
#include "core/util/name_map.h"
#include "core/util/resource_names.h"
#include "data/config_names.h"
#include "data/content_names.h"
#include "data/content_tables.h"
#include "data/data_hosts.h"
#include "platform/engine/object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

namespace nc = names::content;

// A name the data handed to the map, the map's text for it, and where it came from.
struct MappedName {
  std::string name, mapped, where;
};

class ShippedNameMapTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ContentTableHooks hooks;
    hooks.resolve = Recording(&current_, [](const std::string& t) { return NameMap::Resolve(t).value_or(t); });
    hooks.resolveSecond = Recording(&current_, [](const std::string& t) { return NameMap::ResolveSecond(t).value_or(t); });
    hooks.iconPath = Recording(&current_, [](const std::string& t) { return NameMap::GetIconPath(t); }, true);
    DataHosts::Modify([&hooks](DataHosts& hosts) { hosts.contentTables = std::move(hooks); });
  }
  void TearDown() override {
    DataHosts::Modify([](DataHosts& hosts) { hosts.contentTables = {}; });
    EngineTest::TearDown();
  }

  // The hook over the map: what it changed (or, for icon paths, every path) is kept.
  std::function<std::string(const std::string&)> Recording(std::string* where,
                                                           std::function<std::string(const std::string&)> map,
                                                           bool always = false) {
    return [this, where, map, always](const std::string& text) {
      std::string mapped = map(text);
      if (always || mapped != text) reached_.push_back({text, mapped, *where});
      return mapped;
    };
  }

  void ParseTable(const char* file, const std::function<void(pugi::xml_node)>& parse) {
    current_ = file;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(testing::ReadSourceFile(std::string("assets/data/content/") + file).c_str())) << file;
    parse(doc);
  }

  std::string current_;
  std::vector<MappedName> reached_;
};

TEST_F(ShippedNameMapTest, EveryMappedNameOfTheDataNamesAShippedPicture) {
  using P = ContentTableParsers;
  ParseTable(nc::LeagueTable, [](pugi::xml_node r) { P::ParseSeasonTable(r); });
  ParseTable(nc::LootContainerTable, [](pugi::xml_node r) { P::ParseLootContainerTable(r); });
  ParseTable(nc::ItemIndexTable, [](pugi::xml_node r) { P::ParseItemIndex(r); });
  ParseTable(nc::DailyQuestTable, [](pugi::xml_node r) { P::ParseDailyQuestTable(r); });
  ParseTable(nc::ClanSettingsTable, [](pugi::xml_node r) { P::ParseClanTable(r); });
  // The achievement stages map their titles themselves.
  pugi::xml_document master;
  ASSERT_TRUE(master.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
  namespace an = achievement_names;
  for (pugi::xml_node track : master.document_element().child(names::master::sections::AchievementTracksElement).children()) {
    for (pugi::xml_node stage : track.children(an::kStage)) {
      const std::string title = stage.attribute(an::kStageName).value();
      AchievementStage loaded;
      loaded.Load(stage);
      if (loaded.name != title) reached_.push_back({title, loaded.name, "master.xml"});
    }
  }

  // The data reaches the map at all: the season's tier icons and the loot box's icon.
  ASSERT_GE(reached_.size(), 4u);
  for (const MappedName& m : reached_) {
    EXPECT_TRUE(ResourceNames::Load<engine::Object>(ResourceNameTexts::kCommonFolder, std::string_view(m.mapped)))
        << m.where << ": \"" << m.name << "\" maps to \"" << m.mapped << "\", which the data set does not ship";
  }
}

}  // namespace
}  // namespace riposte
