// A loadout's effective stats, effect list, set-up grants and rating, and the player's variant
// loadout, over small item and effect fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "content/rules/stat_table.h"
#include "content/rules/rule_state.h"
#include "data/master_settings.h"
#include "fight/fight_game_hosts.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_effects.h"
#include "fight/loadout/loadout_sources.h"
#include "fight/loadout/player_loadout.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

using namespace loadout_names;

ShopItemPtr Item(const std::string& id, const std::string& category,
                 std::vector<std::pair<std::string, int>> stats = {}) {
  auto item = std::make_shared<ShopItem>();
  item->Id = id;
  item->Category = category;
  for (const auto& [k, v] : stats) item->Stats.Set(k, v, false);
  return item;
}

// The document ends with this function, so the definition must have taken all it needs from the
// nodes by the time Load returns.
EffectPtr Effect(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  auto effect = std::make_shared<ItemDefinition>();
  effect->Load(doc.first_child());
  return effect;
}

// Lists the effects by id, which makes order and duplicates visible in a failure. A null entry
// shows up as text instead of crashing the test.
std::vector<std::string> Ids(const std::vector<EffectPtr>& effects) {
  std::vector<std::string> ids;
  for (const auto& e : effects) ids.push_back(e ? e->GetId() : "null");
  return ids;
}

class LoadoutItemsTest : public ::testing::Test {
 protected:
  // Sources, rating rules and rating factors are shared by the whole process. Derived fixtures
  // inherit this clean-up, so a test that installs its own sources need not undo them.
  void TearDown() override {
    LoadoutSources::Reset();
    FighterLoadout::ClearRatingRules();
    RatingFactorTable::Instance().Clear();
  }
  // Keeps a stat that is absent apart from one stored as 0, a difference several tests depend on.
  static std::optional<int32_t> Stat(const FighterLoadout& l, const std::string& key) {
    int32_t v = 0;
    if (!l.TryGetStatValue(key, v)) return std::nullopt;
    return v;
  }
};

TEST_F(LoadoutItemsTest, EffectiveStatsComeFromBaseItemsEffectsAndTheRulesTables) {
  StatTable flat, perLevel;
  flat.Set("luck", 3, false);
  perLevel.Set("luck", 2, false);
  perLevel.Set("focus", 1, false);
  LoadoutSources sources;
  // The flag beside each name says whether the stat is stored just when some source has it. With
  // true and no source it stays absent, with false it is stored as 0.
  sources.statDescriptors = [] {
    return std::vector<StatDescriptor>{{"power", true}, {"guard", true}, {"luck", true},
                                       {"focus", true}, {"speed", true}, {"level", false}};
  };
  // These sources refer to tables local to the test, so they must not be asked once the test body
  // has ended.
  sources.flatBonusTable = [&flat]() -> const StatTable* { return &flat; };
  sources.perLevelTable = [&perLevel]() -> const StatTable* { return &perLevel; };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });

  FighterLoadout l;
  l.level = 4;
  l.baseStats = std::make_shared<StatTable>();
  // The base value 7 replaces the sum for guard and is not added to it, so the 100 on the item in
  // slot A does not show.
  l.baseStats->Set("guard", 7, false);
  l.SetSlotItem(kSlotA, Item("fist", kSlotA, {{"power", 10}, {"guard", 100}}));
  l.SetSlotItem(kSlotC, Item("vest", kSlotC, {{"power", 5}, {"luck", 1}}));
  auto charm = std::make_shared<ItemDefinition>();
  charm->stats.Set("power", 2, false);
  l.effectsA.push_back(charm);
  // The test reads the effective stats after this call, which gathers the base table, items,
  // effects and bonus tables set up above.
  l.RefreshStats();

  struct Case {
    const char* key;
    std::optional<int32_t> expected;
    const char* why;
  } cases[] = {
      {"power", 17, "two items and an effect"},
      {"guard", 7, "a base stat hides every other source"},
      {"luck", 1 + 3 + 2 * 4, "item, flat bonus and the per-level bonus times the level"},
      {"focus", 4, "the per-level table alone makes the stat present"},
      {"speed", std::nullopt, "in no table and only when present: absent"},
      {"level", 0, "in no table but always stored: 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Stat(l, c.key), c.expected) << c.key << ": " << c.why;

  // A second refresh starts from scratch.
  l.SetSlotItem(kSlotA, nullptr);
  // The item with power 10 is gone, so 5 + 2 = 7 remains. Adding on top of the earlier result
  // would give 24.
  l.RefreshStats();
  EXPECT_EQ(Stat(l, "power"), 7);
}

// The tables of the configuration are the loadout's own defaults: a fighter's level reaches its
// stats (the damage level reads it), so a level-5 fighter and a level-1 one differ.
TEST_F(LoadoutItemsTest, TheConfiguredBonusTablesGiveEveryFighterItsLevelAsAStat) {
  // References to the rule tables themselves, so the values set here are seen by every loadout
  // until they are cleared.
  StatTable& steps = RuleState::StatStepValues().Values;
  StatTable& bases = RuleState::StatBaseValues().Values;
  steps.Set(kStat7, 1, false);
  steps.Set(kStat5, 2, false);
  bases.Set(kStat5, 3, false);
  struct Case {
    int32_t level;
    int32_t levelStat;
    int32_t luck;
  } cases[] = {{1, 1, 3 + 2}, {5, 5, 3 + 10}, {0, 0, 3}};
  // The level stat is 1 * level, and the second stat is 3 + 2 * level: 5 at level 1 and 13 at
  // level 5. Level 0 still gets its level stat, stored as 0.
  for (const Case& c : cases) {
    FighterLoadout l;
    l.level = c.level;
    l.RefreshStats();
    EXPECT_EQ(Stat(l, kStat7), c.levelStat) << c.level;
    EXPECT_EQ(Stat(l, kStat5), c.luck) << c.level;
  }
  // The fixture's TearDown does not touch these two tables, so they are emptied here. The checks
  // above are EXPECT, so a failure does not skip this step.
  steps.Clear();
  bases.Clear();
}

TEST_F(LoadoutItemsTest, ACopyHasStatTablesOfItsOwn) {
  FighterLoadout source;
  source.SetStatValue("power", 5);
  source.baseStats = std::make_shared<StatTable>();
  source.baseStats->Set("guard", 3, false);
  auto copy = source.Clone();
  EXPECT_EQ(Stat(*copy, "power"), 5);
  // Changes both the effective and the base table of the copy, then refreshes it, so a table
  // shared with the source through either pointer would be noticed.
  copy->SetStatValue("power", 9);
  copy->baseStats->Set("guard", 4, false);
  copy->RefreshStats();
  EXPECT_EQ(Stat(source, "power"), 5) << "refreshing the copy leaves the source alone";
  int32_t guard = 0;
  ASSERT_TRUE(source.baseStats->Apply("guard", guard, false, false));
  EXPECT_EQ(guard, 3);
}

TEST_F(LoadoutItemsTest, StatBonusesTruncateTheSumAndNeverAddAStat) {
  FighterLoadout l;
  l.SetStatValue("power", 10);
  l.SetStatValue("guard", -3);
  // The sum is truncated, not the bonus: 10 + 2.7 gives 12, and -3 + 1.5 = -1.5 gives -1, while
  // cutting the bonus to 1 first would give -2. The loadout has no luck, so that bonus is dropped.
  l.AddStatBonuses({{"power", 2.7f}, {"guard", 1.5f}, {"luck", 4.0f}});
  EXPECT_EQ(Stat(l, "power"), 12);
  EXPECT_EQ(Stat(l, "guard"), -1) << "-1.5 truncates toward zero";
  EXPECT_EQ(Stat(l, "luck"), std::nullopt);
}

TEST_F(LoadoutItemsTest, EffectListOrderSpecialSlotOwnedRecordsAndExclusions) {
  auto own = Effect("<item name='own'/>");
  auto second = Effect("<item name='second'/>");
  // Its name differs from its lineage, so the exclusion list entry can match it by lineage alone.
  auto third = Effect("<item name='third' lineage='banned'/>");
  auto sword = Effect("<item name='sword_perk'/>");
  auto special = Effect("<item name='special_perk'/>");
  auto ownedAlways = Effect("<item name='owned_always'><vars always='1'/></item>");
  auto ownedPlain = Effect("<item name='owned_plain'/>");
  auto ownedSpecial = Effect("<item name='owned_special'/>");
  auto weapon = Item("sword", kSlotA);
  weapon->FightDefinitions = {sword};
  auto slotB = Item("orb", kSlotB);
  slotB->FightDefinitions = {special};
  auto granted = Item("gift", kSlotE);
  // Marks the item as a gift of the fight. The source below would hand out an owned effect for it,
  // so the missing entry in the result comes from this flag.
  granted->GrantedByFight = true;

  LoadoutSources sources;
  sources.ownsItem = [](const ShopItem&) { return true; };
  // The sword's record holds one always-active and one plain effect, to show that an ordinary slot
  // takes just the first of them.
  sources.ownedEffects = [&](const ShopItem& item) {
    if (item.Id == "sword") return std::vector<EffectPtr>{ownedAlways, ownedPlain};
    if (item.Id == "orb") return std::vector<EffectPtr>{ownedSpecial};
    return std::vector<EffectPtr>{ownedAlways};
  };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });

  FighterLoadout l;
  l.isPlayer = true;
  l.effectsA = {own};
  l.effectsB = {second};
  l.effectsC = {third};
  l.SetSlotItem(kSlotA, weapon);
  l.SetSlotItem(kSlotB, slotB);
  l.SetSlotItem(kSlotE, granted);
  l.excludedEffects = {"banned"};
  // Items in the order A, B, E, F, C, D; an owned record adds its always-active effects, and
  // in the special slot also the effects the rules accept; a fight-granted item adds none.
  EXPECT_EQ(Ids(l.CollectEffects()),
            (std::vector<std::string>{"own", "second", "sword_perk", "owned_always", "special_perk",
                                      "owned_special"}));
  // CollectEffects also marks the effects themselves: those from slot B are flagged as special on
  // the way. This flag is what later tells DisableSpecialEffects which ones to switch off.
  EXPECT_FALSE(sword->GetFromSpecialCategory());
  EXPECT_TRUE(special->GetFromSpecialCategory());

  // The opponent's loadout never adds owned records.
  l.isPlayer = false;
  EXPECT_EQ(Ids(l.CollectEffects()), (std::vector<std::string>{"own", "second", "sword_perk", "special_perk"}));

  // RebuildEffects drops what effectsA held: twice gives the same list.
  l.isPlayer = true;
  l.RebuildEffects();
  // The first rebuild already replaces effectsA with the collected list, so own, which stood
  // there, is gone and second comes first. The second rebuild must not collect its own output
  // again.
  const auto once = Ids(l.effectsA);
  l.RebuildEffects();
  EXPECT_EQ(Ids(l.effectsA), once);
  EXPECT_EQ(once.front(), "second");

  // Only the special slot's effects are switched off; the next round switches all on.
  l.EnableEffects();
  l.DisableSpecialEffects();
  EXPECT_FALSE(special->GetLoadoutFlag());
  EXPECT_TRUE(sword->GetLoadoutFlag());

  std::vector<EffectPtr> all = {own, second, third};
  FighterLoadout::RemoveExcludedEffects(all, {""});
  EXPECT_TRUE(all.empty()) << "an empty name matches every effect";
}

// A grant entry with one field for each condition the loadout asks about. The defaults describe an
// entry that applies at level 0 and up, needs an owned item and is not flagged.
struct Grant : ItemGrantSource {
  std::string id;
  bool hasRecord = true;
  int minLevel = 0;
  bool unowned = false;
  bool flagged = false;
  bool AppliesAtLevel(int level) const override { return level >= minLevel; }
  bool IsActiveNow() const override { return true; }
  // Answers null when there is no record. Otherwise the pointer leads to the member id, so it
  // holds as long as this entry lives.
  const std::string* OwnedItemId() const override { return hasRecord ? &id : nullptr; }
  bool UseUnowned() const override { return unowned; }
  bool SkipWhenFlagged() const override { return flagged; }
  int Side() const override { return 1; }
};

TEST_F(LoadoutItemsTest, EquipFromEntriesGrantsWhatTheEntriesAllow) {
  auto ownedRing = Item("ring_owned", kSlotF);
  auto catalogHelm = Item("helm", kSlotD);
  auto catalogCharm = Item("charm", kSlotE);
  LoadoutSources sources;
  // The owned ring and the catalog items come from separate lookups, so the test can tell which of
  // the two a grant was served from.
  sources.ownedItem = [&](const std::string& id) { return id == "ring_owned" ? ownedRing : nullptr; };
  sources.catalogItem = [&](const std::string& id) -> ShopItemPtr {
    if (id == "helm") return catalogHelm;
    if (id == "charm") return catalogCharm;
    return nullptr;
  };
  // Ownership is decided by the object's address, not its id, so neither a catalog item nor a new
  // instance counts as owned.
  sources.ownsItem = [&](const ShopItem& item) { return &item == ownedRing.get(); };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });

  // Builds an entry from its id and a small function that changes the fields the case is about,
  // then hands it over as the interface type.
  auto grant = [](std::string id, auto&& set) {
    auto g = std::make_shared<Grant>();
    g->id = std::move(id);
    set(*g);
    return std::static_pointer_cast<ItemGrantSource>(g);
  };
  std::vector<ItemGrantPtr> entries = {
      grant("ring_owned", [](Grant&) {}),
      grant("helm", [](Grant& g) { g.unowned = true; }),
      grant("charm", [](Grant&) {}),                                  // not owned, no unowned use
      grant("x", [](Grant& g) { g.hasRecord = false; }),              // logged
      grant("ghost", [](Grant& g) { g.unowned = true; }),             // unknown: logged
      grant("", [](Grant& g) { g.unowned = true; }),                  // empty id
      grant("helm", [](Grant& g) { g.unowned = true, g.minLevel = 5; }),  // level too low
  };
  FighterLoadout l;
  auto oldHelm = Item("old_helm", kSlotD);
  // Fills the slot first, so that the helm has something to replace.
  l.SetSlotItem(kSlotD, oldHelm);
  engine::LogCapture log;
  // Grants at level 3 without skipping flagged entries. The last helm entry asks for level 5 and
  // is passed over.
  l.EquipFromEntries(entries, false, 3);
  // Two entries count as errors: the one without a record and the id that no lookup knows. The
  // unowned charm and the entry above the level are normal refusals and stay silent.
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
  ASSERT_NE(l.slotF, nullptr);
  EXPECT_EQ(l.slotF->Id, "ring_owned");
  // The grant marks its item as given by the fight. Doing that on a new instance keeps the mark
  // off the player's own ring, which would otherwise stop adding its owned effects.
  EXPECT_NE(l.slotF, ownedRing) << "a new instance, not the owned definition";
  EXPECT_TRUE(l.slotF->GrantedByFight);
  EXPECT_FALSE(ownedRing->GrantedByFight);
  ASSERT_NE(l.slotD, nullptr);
  EXPECT_EQ(l.slotD->Id, "helm") << "the grant replaces the slot's item";
  EXPECT_EQ(l.slotE, nullptr);

  // Flagged entries are skipped only when asked to.
  FighterLoadout m;
  auto flagged = grant("helm", [](Grant& g) { g.unowned = true, g.flagged = true; });
  // The same entry is refused with the switch on and accepted with it off, so the flag has no
  // effect by itself.
  m.EquipFromEntries({flagged}, true, 0);
  EXPECT_EQ(m.slotD, nullptr);
  m.EquipFromEntries({flagged}, false, 0);
  EXPECT_NE(m.slotD, nullptr);
}

TEST_F(LoadoutItemsTest, RatingSumsWeightedTermsScaledByModifiersAndFactors) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(
    <ratings valueKey="boost">
      <rating id="main" weight="0.5" scale="2" pairs="power:1">
        <term id="hit" weight="2" pairs="power:3"/>
        <term id="guard" weight="1" pairs="guard:1"/>
        <term id="gone" weight="7" excluded="amulet" pairs="luck:1"/>
        <term id="empty" weight="9"/>
      </rating>
      <rating id="skipped" excluded="amulet" weight="1"><term weight="100" pairs="power:1"/></rating>
      <other weight="1"><term weight="100" pairs="power:1"/></other>
    </ratings>)"));
  // The rules are loaded before the sum is asked for, as is the factor table further down. Both
  // are shared tables that the fixture clears again.
  FighterLoadout::LoadRatingRules(doc.first_child());
  pugi::xml_document factors;
  ASSERT_TRUE(factors.load_string(R"(<f><toughness value="2" stat="guard"/><vitality value="0.5"/></f>)"));
  RatingFactorTable::Instance().Load(factors.first_child());

  std::vector<std::string> keysAsked;
  std::vector<float> powerPairSeen;
  LoadoutSources sources;
  // Stands in for the rating calculation and records what it is asked: the key of the term and the
  // pairs it receives. The fixed answers keep the expected total easy to work out.
  sources.rating = [&](bool, const FighterLoadout&, const FighterLoadout&, const std::vector<StatPair>& pairs,
                       const std::string& key) {
    keysAsked.push_back(key);
    powerPairSeen.push_back(pairs.front().Second);
    return key == "power" ? 4.0f : 1.0f;  // min(1, 0.5 x 4) = 1; 0.5 x 1 = 0.5
  };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });

  FighterLoadout player, opponent;
  // The player wears the amulet, so the term and the rule that name it as excluded drop out. With
  // weights of 7 and 100 they would be hard to miss in the total.
  player.SetSlotItem(kSlotA, Item("amulet", kSlotA));
  player.SetStatValue("guard", 3);
  // Own modifier on the hit term: g = 2, s = 0 (opponent's guard) -> z = 1 -> x1.5.
  player.effectsA.push_back(Effect(
      "<item name='p'><vars boost='2'/><entries><entry kind='rating' tag='own' rule='main' term='hit' "
      "factor='1.5' stat='guard'/><entry kind='rating' tag='opponent' factor='9'/></entries></item>"));
  // Opponent modifier for every rule and term: divides by 2.
  opponent.effectsA.push_back(
      Effect("<item name='o'><entries><entry kind='rating' tag='opponent' factor='2' stat='guard'/></entries></item>"));
  opponent.SetStatValue("guard", 0);
  opponent.SetStatValue("power", 10);

  engine::LogCapture log;
  // The adjustment for power is merged into the rule's base pair, 1 + 0.5 = 1.5, and also added to
  // the opponent's stat, where 10.5 is cut back to 10.
  const float total = player.SumOpponentStats(opponent, {{"power", 0.5f}, {"speed", 9.0f}});
  // hit: 1 x 1.5 / 2 = 0.75, x2 = 1.5; guard: 0.5 / 2 = 0.25, x1; gone and empty add nothing.
  // scale: 1.75 x 2 x (2 x (2 x 3) + 0.5 x 0.5) = 1.75 x 2 x 12.25.
  EXPECT_FLOAT_EQ(total, 1.75f * 2.0f * 12.25f);
  // Each term that counts asks for one rating, in the order of the XML. The term without a pair
  // and the excluded ones ask for nothing.
  EXPECT_EQ(keysAsked, (std::vector<std::string>{"power", "guard"}));
  EXPECT_EQ(powerPairSeen.front(), 1.5f) << "the adjustment merged into the base pair";
  EXPECT_EQ(Stat(opponent, "power"), 10) << "power:0.5 pushed into the opponent truncates to 10";
  EXPECT_GE(log.Count(engine::LogType::Error), 1u) << "the term without a pair is reported";
}

TEST_F(LoadoutItemsTest, RatingFactorsAnswerTheBareFactorWithoutAStat) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<f><strength value="3" stat="power"/><!-- note --><toughness/></f>)"));
  RatingFactorTable& table = RatingFactorTable::Instance();
  table.Load(doc.first_child());
  ASSERT_EQ(table.Factors().size(), 2u);
  FighterLoadout l;
  EXPECT_EQ(table.GetX(), 3.0f);
  // A stat the table names but the loadout lacks leaves the factor 3 as it is. Once the stat is
  // there, it multiplies: 3 * 4 = 12.
  EXPECT_EQ(table.GetX(l.stats.get()), 3.0f) << "the loadout lacks the stat";
  l.SetStatValue("power", 4);
  EXPECT_EQ(table.GetX(l.stats.get()), 12.0f);
  // The entry exists but has no value attribute, which reads as 0.
  EXPECT_EQ(table.GetY(l.stats.get()), 0.0f);
  engine::LogCapture log;
  // A missing entry also answers 0, so the log message is what tells it apart from an entry
  // without a value.
  EXPECT_EQ(table.GetZ(), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, RatingFactorTable::kEntryZ));
}

// Installs sources that offer two extra items, one of them a consumable. The name and the count
// are members read through this at call time, so a test can change them after SetUp.
class PlayerLoadoutTest : public LoadoutItemsTest {
 protected:
  void SetUp() override {
    LoadoutSources sources;
    sources.firstExtraItemId = [] { return std::string("bonus_ring"); };
    sources.secondExtraItemId = [this] { return second; };
    sources.consumableCount = [this](const std::string& id) { return id == second ? count : 0; };
    sources.catalogItem = [](const std::string& id) -> ShopItemPtr {
      if (id == "bonus_ring") return Item(id, kSlotG);
      if (id == "raid_potion") return Item(id, kSlotG);
      return nullptr;
    };
    // A fraction on purpose: the tests expect 7, which shows that the number is truncated and not
    // rounded.
    sources.contentItemNumber = [](const std::string&) -> std::optional<float> { return 7.9f; };
    sources.variantBonusRange = [](const std::string& id) -> std::optional<std::pair<int, int>> {
      // The upper end is exclusive, so 5 is the single possible roll and the test does not depend
      // on a seed.
      if (id == "bonus_ring") return std::make_pair(5, 6);
      return std::nullopt;
    };
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.loadout = sources; });
  }
  std::string second = "raid_potion";
  int count = 2;
};

TEST_F(PlayerLoadoutTest, OnlyCopiesOfAPlayerLoadoutReceiveTheExtraItems) {
  // The sources are ready at this point, yet a default-constructed loadout gets nothing from them.
  // The extra items arrive through the copying constructor.
  PlayerLoadout direct;
  EXPECT_EQ(direct.variantSlot1, nullptr);
  EXPECT_EQ(direct.variantSlot2, nullptr);
  EXPECT_EQ(direct.RollVariantBonus(), 0) << "not on the player's side";

  FighterLoadout player;
  player.isPlayer = true;
  // Set before the copy is made, because the count is asked for during construction. The first
  // extra item is not a consumable and still arrives.
  count = 0;
  PlayerLoadout copy(player);
  ASSERT_NE(copy.variantSlot1, nullptr);
  EXPECT_EQ(copy.variantSlot2, nullptr) << "no consumable left";
  // The number is expected both among the loadout's stats and on the item itself, which is read
  // next.
  EXPECT_EQ(Stat(copy, kVariantStat), 7);
  int32_t onItem = 0;
  EXPECT_TRUE(copy.variantSlot1->Stats.Apply(kVariantStat, onItem, false, false));
  EXPECT_EQ(onItem, 7);
  EXPECT_EQ(copy.RollVariantBonus(), 5) << "the range [5, 6)";

  // One consumable is enough for the second slot, so the raid loadout holds two items.
  count = 1;
  RaidLoadout raid(player);
  ASSERT_TRUE(raid.HasRaidItem());
  EXPECT_EQ(raid.GetRaidItem()->Id, "raid_potion");
  EXPECT_EQ(raid.GetItems().size(), 2u);
  auto clone = raid.Clone();
  // The clone has to keep the derived type. As a plain FighterLoadout it would have no variant
  // slots, and the two items would be lost.
  EXPECT_NE(dynamic_cast<PlayerLoadout*>(clone.get()), nullptr);
  EXPECT_EQ(clone->GetItems().size(), 2u);
}

TEST_F(PlayerLoadoutTest, VariantSlotsAreAddressedByTheirSubKeyAndSavedWithTheOthers) {
  PlayerLoadout l;
  auto odd = Item("odd", kSlotG);
  // Both variant slots share one slot name, and the item's sub-category picks between them. One
  // that matches neither puts the item nowhere.
  odd->SubCategory = "neither";
  l.SetSlotItem(kSlotG, odd);
  EXPECT_EQ(l.variantSlot1, nullptr);
  EXPECT_EQ(l.variantSlot2, nullptr);
  auto v1 = Item("v1", kSlotG);
  v1->SubCategory = kVariantSub1;
  auto v2 = Item("v2", kSlotG);
  v2->SubCategory = kVariantSub2;
  l.SetSlotItem(kSlotG, v1);
  l.SetSlotItem(kSlotG, v2);
  // Setting the second item leaves the first in place, although both calls named the same slot.
  EXPECT_EQ(l.GetSlotItem(kSlotG, kVariantSub1), v1);
  EXPECT_EQ(l.GetSlotItem(kSlotG, kVariantSub2), v2);
  EXPECT_EQ(l.GetSlotItem(kSlotG, ""), nullptr);
  SlotRecord record;
  l.SaveSlots(record);
  // Empties one variant slot after saving, so its item must come back from the record.
  l.variantSlot1 = nullptr;
  l.RestoreSlots(record);
  EXPECT_EQ(l.variantSlot1, v1);
  EXPECT_TRUE(l.IsVariantSlot1NonDefault());
}

TEST_F(LoadoutItemsTest, ItemsByIdAndTheirSlotsForStats) {
  FighterLoadout l;
  l.SetSlotItem(kSlotC, Item("vest", kSlotC));
  l.SetSlotItem(kSlotE, Item("charm", kSlotE));
  EXPECT_TRUE(l.HasItemWithId("vest"));
  EXPECT_FALSE(l.HasItemWithId(""));
  // Some stats belong to a slot: this one leads to slot C and gives the id of the item worn there.
  // A stat without a slot gives an empty id.
  EXPECT_EQ(l.GetSlotIdForStat(kStat3), "vest");
  EXPECT_EQ(l.GetSlotIdForStat(kStat7), "");
  EXPECT_TRUE(l.IsSlotENonDefault());
  EXPECT_TRUE(l.RemoveItemById("vest"));
  // The second removal finds nothing and says so, which lets a caller tell whether an item was
  // really taken off.
  EXPECT_FALSE(l.RemoveItemById("vest"));
  EXPECT_EQ(l.slotC, nullptr);
  // Wears the item in the named slot, after which it can be found by its id like the others.
  l.PutOn(kSlotA, Item("stick", kSlotA));
  EXPECT_TRUE(l.HasItemWithId("stick"));
}

TEST_F(LoadoutItemsTest, ModelNamesComeFromTheFirstFourSlotsAndEveryExtraItem) {
  FighterLoadout l;
  auto a = Item("a", kSlotA);
  a->ResourceName = "sword";
  auto c = Item("c", kSlotC);  // no resource: nothing
  auto e = Item("e", kSlotE);
  e->ResourceName = "charm";  // slot E gives no model
  l.SetSlotItem(kSlotA, a);
  l.SetSlotItem(kSlotC, c);
  l.SetSlotItem(kSlotE, e);
  // An extra item without a resource name still gives a model name, unlike the item in slot C.
  // That accounts for the second entry in the expected list.
  l.extraItems.push_back(Item("x", "none"));
  // Builds the model names from the slots and extra items present at this moment, so it has to
  // follow the changes above.
  l.RefreshItems();
  EXPECT_EQ(l.modelNames, (std::vector<std::string>{FighterLoadout::MakeModelName("sword"),
                                                    FighterLoadout::MakeModelName("")}));
}

}  // namespace
}  // namespace riposte
