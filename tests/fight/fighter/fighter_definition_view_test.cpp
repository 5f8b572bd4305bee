// A fighter's values as the definitions' value functions read them.
#include <gtest/gtest.h>

#include <string>

#include "content/items/item_definition.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_definition_view.h"
#include "fight/loadout/fighter_loadout.h"
#include "fighter_test_support.h"
#include "foundation/text/text_template.h"

namespace riposte {
namespace {

std::string Render(const ItemDefinition& owner, const char* source) {
  TextTemplate text;
  owner.BindResolvers(text);
  text.Parse(std::string_view(source));
  return text.Render(false).text.value_or("<none>");
}

TEST(FighterDefinitionViewTest, PropertiesStatsAndTheOpponentWord) {
  auto me = testing::MakeFighter([](FighterLoadout& l) {
    l.maxHealth = 200.0f;
    l.isPlayer = true;
  });
  auto them = testing::MakeFighter([](FighterLoadout& l) { l.maxHealth = 50.0f; });
  me->SetHealth(120.5f);
  them->SetHealth(40.0f);
  me->SetKnockedDown(true);
  me->knockdownTimer = 3;
  me->meterLevelName = "gold";
  me->SetDamageBonus(2.5f);
  me->SetMeterCharges(1);
  me->SetMeter(0.25f);
  me->SetDamageFactor(1.5f);
  me->SetDamageOffset(-4.0f);
  me->GetConditionState().namedValues["rage"] = 7.5f;
  // Each view wraps one fighter, and the opponent word works through the link set on `mine`, not
  // through the fighters, which are not linked here.
  FighterDefinitionView mine(*me);
  FighterDefinitionView theirs(*them);
  mine.SetOpponent(&theirs);
  ItemDefinition owner;
  owner.SetFighter(&mine);
  // Flags read as 1 or 0, and whole numbers lose their decimals: -4.0f becomes "-4". A name
  // missing from namedValues gives empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"?fighter[].health", "120.5"},  {"?fighter[].flagA", "1"},    {"?fighter[].flagB", "1"},
      {"?fighter[].text", "gold"},     {"?fighter[].number", "2.5"}, {"?fighter[].charges", "1"},
      {"?fighter[].meter", "0.25"},    {"?fighter[].numberB", "1.5"}, {"?fighter[].numberC", "-4"},
      {"?fighter[].player", "1"},      {"?value[rage]", "7.5"},      {"?value[calm]", ""},
      {"?fighter[opponent].health", "40"}, {"?fighter[opponent].player", "0"},
      {"?fighter[opponent].flagB", "0"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Render(owner, source), expected) << source;
  // Without an opponent view there is no value: the call keeps its own text.
  mine.SetOpponent(nullptr);
  EXPECT_EQ(Render(owner, "?fighter[opponent].health"), "opponent");
}

}  // namespace
}  // namespace riposte
