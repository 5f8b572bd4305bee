// The set-up entries whose values the event tracker shows or applies: what they read from
// their element, what a side split keeps, and the banned-move count's round.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/fight_modifier_factory.h"
#include "content/fight/fight_subject.h"
#include "content/fight/tracked_entries.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "platform/engine/debug.h"
#include "support/rule_subject_fake.h"

namespace riposte {
namespace {

class TrackedEntriesTest : public ::testing::Test {
 protected:
  FightModifierPtr Make(const char* text) {
    EXPECT_TRUE(doc_.load_string(text)) << text;
    return FightModifierFactory::Create(doc_.document_element());
  }
  static const TrackedEntryValues& Values(const FightModifierPtr& entry) {
    const auto* values = dynamic_cast<const TrackedEntryValues*>(entry.get());
    EXPECT_NE(values, nullptr);
    static const TrackedEntryValues none;
    return values ? *values : none;
  }

  engine::LogCapture log_;
  pugi::xml_document doc_;
};

TEST_F(TrackedEntriesTest, PanelAndZoneReadTheirValuesAndKeepThemInClones) {
  auto panel = Make("<bothSides setupA='3' setupB='5' valueB='1' decides='1'/>");
  ASSERT_EQ(panel->GetKind(), 18);
  for (const FightModifierPtr& entry : {panel, panel->Clone()}) {
    const TrackedEntryValues& v = Values(entry);
    EXPECT_EQ(v.PanelSetupA(), 3);
    EXPECT_EQ(v.PanelSetupB(), 5);
    EXPECT_EQ(v.PanelValueA(), 3) << "a current value defaults to its set-up value";
    EXPECT_EQ(v.PanelValueB(), 1);
    EXPECT_TRUE(v.Decides());
    auto sided = std::dynamic_pointer_cast<SidedFightModifier>(entry);
    ASSERT_NE(sided, nullptr);
    EXPECT_TRUE(sided->HandlesEvent(6) && sided->HandlesEvent(9));
  }

  auto zone = Make("<playerEvent textA='in' textB='out' width='2.5' zoneSide='2' x='1.5' y='-4'/>");
  ASSERT_EQ(zone->GetKind(), 32);
  const FightModifierPtr zoneClone = zone->Clone();
  const TrackedEntryValues& z = Values(zoneClone);
  EXPECT_EQ(z.ZoneTextA(), "in");
  EXPECT_EQ(z.ZoneTextB(), "out");
  EXPECT_FLOAT_EQ(z.ZoneWidth(), 2.5f);
  EXPECT_EQ(z.ZoneSide(), 2);
  EXPECT_FLOAT_EQ(z.ZoneX(), 1.5f);
  EXPECT_FLOAT_EQ(z.ZoneY(), -4.0f);
  // A zone side that does not fit its byte hides the zone instead of wrapping.
  for (const char* text : {"<playerEvent zoneSide='256'/>", "<playerEvent zoneSide='-1'/>"}) {
    const FightModifierPtr entry = Make(text);
    EXPECT_EQ(Values(entry).ZoneSide(), 0) << text;
  }
}

TEST_F(TrackedEntriesTest, AGrantFindsItsEffectWhenAsked) {
  auto grant = Make("<stance side='player' effect='shield'/>");
  ASSERT_EQ(grant->GetKind(), 24);
  EXPECT_EQ(Values(grant).GrantedEffect(), nullptr) << "not loaded yet";
  auto shield = std::make_shared<ItemDefinition>();
  shield->id = "shield";
  RecordList::Instance().Definitions.push_back(shield);
  EXPECT_EQ(Values(grant).GrantedEffect(), shield);
  const FightModifierPtr grantClone = grant->Clone();
  EXPECT_EQ(Values(grantClone).GrantedEffect(), shield);
  const FightModifierPtr without = Make("<stance side='player'/>");
  EXPECT_EQ(Values(without).GrantedEffect(), nullptr);
  RecordList::Instance().Clear();
}

TEST_F(TrackedEntriesTest, ABannedMoveCountsForItsSideOnlyAndStartsAgainEachRound) {
  testing::FakeRuleFighter player("player");
  auto ban = Make("<moveBan side='player' count='2'><move name='throw'/></moveBan>");
  ASSERT_EQ(ban->GetKind(), 7);
  auto& entry = dynamic_cast<MoveCountEntry&>(*ban);
  EXPECT_TRUE(entry.HandlesEvent(4) && entry.HandlesEvent(1));
  struct Case {
    int type;
    const char* move;
    bool withFighter;
    bool fires;
  } cases[] = {
      {4, "throw", true, true}, {4, "jab", true, false}, {1, "throw", true, false},
      {4, "throw", false, false}};
  int32_t expected = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.move) + " on " + std::to_string(c.type));
    FightEvent event;
    event.type = c.type;
    event.move = c.move;
    event.first = c.withFighter ? &player : nullptr;
    EXPECT_EQ(entry.Check(event), c.fires);
    if (c.fires) ++expected;
    EXPECT_EQ(entry.Count(), expected);
    EXPECT_EQ(entry.CountPending(), c.fires);
    entry.ClearCountPending();
  }
  entry.OnTrackerReset();
  EXPECT_EQ(entry.Count(), 2);
  EXPECT_FALSE(entry.CountPending());
}

}  // namespace
}  // namespace riposte
