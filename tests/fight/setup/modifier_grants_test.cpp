// Item grants read from the game data reach a set-up's side lists as the loadout equips them.
#include "fight/internal/setup/modifier_grants.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/config/fight_modifier_factory.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

TEST(ModifierGrantsTest, DataItemGrantsJoinTheirSidesLists) {
  engine::LogCapture log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<f><item id='sword' level='2'/><anyItem id='shield' side='opponent' exclusive='true'/>"
      "<item id='ring' side='either'/><levels min='3' max='5'><item id='cap'/></levels></f>"));
  std::vector<FightModifierPtr> modifiers;
  FightModifierFactory::LoadList(doc.document_element(), modifiers);
  FightSetup setup;
  for (const auto& modifier : modifiers) setup.AddEntry(modifier);

  // A grant whose owned item id is null becomes "-", so it shows as a mismatch in the comparison
  // instead of being dereferenced.
  auto ids = [](const std::vector<ItemGrantPtr>& list) {
    std::vector<std::string> out;
    for (const auto& grant : list) out.push_back(grant->OwnedItemId() ? *grant->OwnedItemId() : "-");
    return out;
  };
  const auto player = setup.GetSideItemEntries(1);
  // Both lists keep the order of the data. The sword and the cap name no side and come out on side
  // 1, the ring with side 'either' is in both lists, and the shield is on side 2 alone.
  EXPECT_EQ(ids(player), (std::vector<std::string>{"sword", "ring", "cap"}));
  EXPECT_EQ(player[0]->RecordValue(), 2);
  EXPECT_FALSE(player[0]->UseUnowned());
  // The cap takes its range from the levels element around it, 3 to 5, so level 2 fails and level
  // 4 passes.
  EXPECT_FALSE(player[2]->AppliesAtLevel(2));
  EXPECT_TRUE(player[2]->AppliesAtLevel(4));
  const auto opponent = setup.GetSideItemEntries(2);
  EXPECT_EQ(ids(opponent), (std::vector<std::string>{"shield", "ring"}));
  EXPECT_TRUE(opponent[0]->UseUnowned());
  EXPECT_TRUE(opponent[0]->SkipWhenFlagged());
  modifiers[0]->SetEnabled(false);
  // The grant view follows the modifier's own enabled state.
  EXPECT_FALSE(AsItemGrant(modifiers[0])->IsActiveNow());
  EXPECT_EQ(AsItemGrant(nullptr), nullptr);
}

}  // namespace
}  // namespace riposte
