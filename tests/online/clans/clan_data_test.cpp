// The shipped clan settings hold every permission key the game asks for, and the game server's
// clans answer by the same keys, role levels, capacities and position weights; the emblem
// catalogue has its layers of 10, 6 and 24 entries, each picture drawn by the art generator.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "data/content_tables.h"
#include "online/clans/clan_form_rules.h"
#include "online/clans/clan_permissions.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/source_files.h"
#include "server/game_server.h"

namespace riposte {
namespace {

// A failed load is recorded without stopping, and the parser then gets whatever the document
// holds. Callers must therefore assert that the result is not null before they read it.
std::shared_ptr<ClanSettings> ShippedSettings() {
  pugi::xml_document document;
  const auto path = testing::SourceAssets() / "data" / "content" / "clan.xml";
  EXPECT_TRUE(document.load_file(path.c_str())) << path;
  return ContentTableParsers::ParseClanTable(document);
}

TEST(ClanDataTest, EveryKeyTheGameAsksForHasALevel) {
  const auto settings = ShippedSettings();
  ASSERT_TRUE(settings);
  // This goes one way: a key the game asks for must be in the file, while an extra key in the file
  // does not fail here.
  for (const auto key : ClanPermissions::kAllKeys) EXPECT_TRUE(settings->permissions.contains(key)) << key;
  EXPECT_EQ(settings->coefficients.size(), 3u);
  EXPECT_EQ(settings->levels.size(), 3u);
}

TEST(ClanDataTest, TheEmblemCatalogueHasItsThreeLayersAndEveryPictureIsDrawn) {
  const auto settings = ShippedSettings();
  ASSERT_TRUE(settings);
  const EmblemCatalog& catalog = settings->appearance;
  // The counts are taken from the first layer, the third layer and the colours. The second layer
  // is left out of them, but its pictures are looked up below.
  const ClanFormRules::Counts counts{static_cast<std::int32_t>(catalog.first.size()),
                                     static_cast<std::int32_t>(catalog.third.size()),
                                     static_cast<std::int32_t>(catalog.colours.size())};
  EXPECT_EQ(counts, (ClanFormRules::Counts{10, 6, 24}));
  // The default icon takes half of each count: 10, 6 and 24 give 5, 3 and 12.
  EXPECT_EQ(ClanFormRules::DefaultIcon(counts), "5,3,12");
  // The names are searched for in the text of the art list, so no image has to exist for this
  // test.
  const std::string pictures = testing::ReadSourceFile("assets/art.list");
  for (const auto* list : {&catalog.first, &catalog.second, &catalog.third}) {
    for (const auto& name : *list) {
      EXPECT_NE(pictures.find("builtin/riposte/ui/emblems/" + name + ".png"), std::string::npos) << name;
    }
  }
}

TEST(ClanDataTest, TheGameServerAnswersByTheShippedTables) {
  const auto settings = ShippedSettings();
  ASSERT_TRUE(settings);
  game_server::GameServer server;
  const game_server::ClanModel& model = server.clan();
  // The comparator is part of the map's type, and two maps compare only when their types match, so
  // it has to be the one the model uses.
  std::map<std::string, std::int32_t, std::less<>> keys;
  for (const auto& [key, def] : settings->permissions) keys[key] = def.level;
  // Whole maps are compared, so a key missing on either side fails as well as a different level.
  EXPECT_EQ(model.permissions(), keys);
  std::map<std::int32_t, std::int32_t> roles;
  for (const auto& [role, def] : settings->roles) roles[static_cast<std::int32_t>(role)] = def.level;
  EXPECT_EQ(model.role_levels(), roles);
  std::map<std::int32_t, std::uint32_t> capacities;
  for (const auto& level : settings->levels) capacities[static_cast<std::int32_t>(level.level)] = level.memberLimit;
  EXPECT_EQ(model.capacities(), capacities);
  std::map<std::int32_t, float> weights;
  for (const auto& [position, def] : settings->coefficients) weights[position] = def.coefficient;
  // The weights are compared as exact floats, with no tolerance, so both sides must arrive at the
  // very same value.
  EXPECT_EQ(model.weights(), weights);
}

}  // namespace
}  // namespace riposte
