/*
 * Sends events and round calls to a FightEventTracker and checks which entries it asks, what it
 * hands them and what it then does to the fighters, the controller and the loadouts. Tests add
 * their entries to the set-up before a tracker is built over it, and events reach the entries once
 * the test sets the enabled flag. Many entries for both sides are split into one clone per side,
 * so what a clone saw or decided is read from the clone or traced back with GetOrigin. Some tests
 * also change process-wide state, such as the set-up hooks, the record list, the random generator
 * and the draw seed, which the fixture or the test puts back where it matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/config/modifier_kinds.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/setup/fight_setup.h"
#include "content/config/fight_event_entries.h"
#include "content/config/fight_modifier_factory.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "fight/internal/tracking/fight_event_tracker.h"
#include "foundation/random/random_utils.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

// A side-bound entry of any kind that records what the tracker asks of it.
class ProbeEntry : public SidedFightModifier, public TrackedEntryValues {
 public:
  // The event types are registered with the base class and also kept in events_, because Clone has
  // to hand them on to the copy.
  ProbeEntry(int kind, int side, std::vector<int> events = {},
             pugi::xml_node element = pugi::xml_node())
      : SidedFightModifier(kind, side, element), events_(std::move(events)) {
    for (int type : events_) AddEventType(type);
  }
  bool Check(const FightEvent& event) override {
    seen.push_back(event.type);
    sawFighters = event.first != nullptr && event.second != nullptr;
    record = event.record;
    // The pointer shows which record was handed over. The copy keeps the values of that moment,
    // since the controller reuses the record for later events and clears it with the round.
    if (record != nullptr) recordCopy = *record;
    // A true answer makes the tracker carry out the entry's effect, so tests that only watch the
    // routing set this to false.
    return answer;
  }
  FightModifierPtr Clone() const override {
    // The copy takes over the answer and the values but starts with an empty log and zero
    // counters. It still has the side of its source, 3 for an entry of both sides, until the split
    // gives it 1 or 2. The XML element is not handed on, so a test that depends on element data
    // uses an entry of one side.
    auto copy = std::make_shared<ProbeEntry>(GetKind(), GetValue(), events_);
    copy->answer = answer;
    copy->amount = amount;
    copy->text = text;
    copy->invulnerable = invulnerable;
    return copy;
  }
  void Prepare(const ModifierFightContext&) override { ++roundStarts; }
  void OnRoundEnd() override { ++roundEnds; }
  void OnTrackerReset() override { ++resets; }
  float Amount() const override { return amount; }
  std::string Text() const override { return text; }
  bool Invulnerable() const override { return invulnerable; }
  // Two different fixed numbers, so that the panel call shows both values arriving and in which
  // order.
  int32_t PanelValueA() const override { return 4; }
  int32_t PanelValueB() const override { return 9; }

  // Set this and the value fields below before the tracker is built, or the clones are made with
  // the defaults.
  bool answer = true;
  float amount = 0.0f;
  std::string text;
  bool invulnerable = false;
  std::vector<int> seen;
  int roundStarts = 0;
  int roundEnds = 0;
  int resets = 0;
  bool sawFighters = false;
  // Stays null until the entry is asked, which tests use as proof that an event passed it by.
  const ModifierEventRecord* record = nullptr;
  ModifierEventRecord recordCopy;

 private:
  std::vector<int> events_;
};

// A plain entry with a text or round settings.
class PlainEntry : public FightModifier, public TrackedEntryValues {
 public:
  // A count or a number of seconds of -1 means that the entry does not set that value.
  PlainEntry(int kind, std::string t = {}, int32_t count = -1, int32_t seconds = -1)
      : FightModifier(kind, pugi::xml_node()), text(std::move(t)), count_(count), seconds_(seconds) {}
  std::string Text() const override { return text; }
  int32_t RoundCount() const override { return count_; }
  int32_t RoundSeconds() const override { return seconds_; }
  std::string text;

 private:
  int32_t count_, seconds_;
};

class FightEventTrackerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();
    setup = testing::MakeSetup(1);
  }
  void TearDown() override {
    // The tracker works on the controller through a raw pointer and must not outlive it.
    tracker.reset();
    if (controller) controller->ExitFight();
    controller.reset();
    // The hooks are installed globally, so without this a requirement test would leave its
    // counters and scale to the next one.
    SetupHooks::ResetForTests();
    EngineTest::TearDown();
  }
  // Returns the pointer in its own type, so the test can read probe fields while the set-up shares
  // the same object.
  template <class T>
  std::shared_ptr<T> Add(std::shared_ptr<T> entry) {
    setup->AddEntry(entry);
    return entry;
  }
  // The controller with its own tracker, and a second tracker over the same entries that the
  // test drives directly.
  FightEventTracker& Start() {
    controller = std::make_unique<FightController>(
        setup, testing::MakeLoadout(true), std::vector<LoadoutPtr>{testing::MakeLoadout(false)},
        presenter);
    tracker = std::make_unique<FightEventTracker>(controller.get(), *setup);
    tracker->StartRound(1);
    return *tracker;
  }
  float Health(int side) { return controller->GetFighterBySide(side)->GetLoadout()->GetHealth(); }

  testing::ScopedFightHosts hosts;
  std::shared_ptr<testing::RecordingPresenter> presenter =
      std::make_shared<testing::RecordingPresenter>();
  FightSetupPtr setup;
  std::unique_ptr<FightController> controller;
  std::unique_ptr<FightEventTracker> tracker;
  // One result serves a whole test, so a field set for one event is still set for the next unless
  // the test changes it.
  FightResult result;
};

TEST_F(FightEventTrackerTest, EventsReachEntriesOnlyWhileEnabled) {
  auto entry = Add(std::make_shared<ProbeEntry>(40, 1, std::vector<int>{1}));
  FightEventTracker& t = Start();
  // The flag is off after construction and StartRound, so this event is dropped, not queued: the
  // log later holds one event and not two.
  t.OnEvent(1, 3, result);
  EXPECT_TRUE(entry->seen.empty());
  t.enabled = true;
  t.OnEvent(1, 3, result);
  EXPECT_EQ(entry->seen, (std::vector<int>{1}));
  EXPECT_TRUE(entry->sawFighters) << "the event carries both fighters";
  t.enabled = false;  // a round has ended
  t.OnEvent(1, 3, result);
  EXPECT_EQ(entry->seen.size(), 1u);
}

// With an event a modifier is handed the fight's record of the event's side, filled with the
// event's code, move and numbers.
TEST_F(FightEventTrackerTest, AModifierIsHandedTheEventRecordOfItsSide) {
  auto mine = Add(std::make_shared<ProbeEntry>(40, 1, std::vector<int>{6}));
  auto theirs = Add(std::make_shared<ProbeEntry>(40, 2, std::vector<int>{6}));
  FightEventTracker& t = Start();
  t.enabled = true;
  result.player.stateIndex = 4;
  result.player.comboValue = 2;
  result.opponent.stateIndex = 7;
  t.OnEvent(6, 1, result);
  // The record belongs to the controller, with side 1 at index 0 and side 2 at index 1. It is
  // filled from the result of that side, here stateIndex 4 as the first value and comboValue 2 as
  // the second.
  ASSERT_EQ(mine->record, &controller->modifierEvents[0]);
  EXPECT_EQ(mine->recordCopy.code, 6);
  EXPECT_EQ(mine->recordCopy.firstValue, 4);
  EXPECT_EQ(mine->recordCopy.secondValue, 2);
  EXPECT_EQ(mine->recordCopy.number, 1);
  EXPECT_EQ(mine->recordCopy.move, nullptr) << "an event of no move";
  EXPECT_EQ(theirs->record, nullptr) << "not asked";
  t.OnEvent(6, 2, result);
  ASSERT_EQ(theirs->record, &controller->modifierEvents[1]);
  EXPECT_EQ(theirs->recordCopy.firstValue, 7);
  EXPECT_EQ(theirs->recordCopy.number, 2);
  EXPECT_EQ(controller->modifierEvents[0].firstValue, 4) << "each side keeps its own record";
  // The records are cleared with the round, so an entry that needs a value later has to copy it
  // during Check.
  controller->ResetRound();
  EXPECT_EQ(controller->modifierEvents[1].code, 0);
}

TEST_F(FightEventTrackerTest, SidesRouteToOwnClonesAndUnsplitBothSideEntries) {
  auto both = Add(std::make_shared<ProbeEntry>(14, 3, std::vector<int>{6, 9}));  // split
  auto onlyTwo = Add(std::make_shared<ProbeEntry>(14, 2, std::vector<int>{6}));
  auto unsplit = Add(std::make_shared<ProbeEntry>(18, 3, std::vector<int>{6, 9}));  // kind 18
  // Set before Start, so that the clones copy the false answer and no effect fires while the
  // routing is counted.
  for (auto& e : {both, onlyTwo, unsplit}) e->answer = false;
  FightEventTracker& t = Start();
  t.enabled = true;
  const auto* six = t.GetEventList(6);
  // Two clones of the split entry, the entry of side 2 and the unsplit entry make 2 + 1 + 1 = 4.
  ASSERT_EQ(six->size(), 4u);
  // The clones stand where their source stood in the set-up, side 1 before side 2.
  auto clone1 = std::static_pointer_cast<ProbeEntry>((*six)[0]);
  auto clone2 = std::static_pointer_cast<ProbeEntry>((*six)[1]);
  EXPECT_EQ(clone1->GetValue(), 1);
  EXPECT_EQ(clone2->GetValue(), 2);
  EXPECT_EQ(t.GetOrigin(clone1.get()), both);
  EXPECT_EQ(t.GetOrigin(clone2.get()), both);
  // Only clones have an origin; the source entry itself gives null.
  EXPECT_EQ(t.GetOrigin(both.get()), nullptr);

  // An event of side 1 reaches the clone of side 1 and the unsplit entry, whose side 3 covers
  // both.
  t.OnEvent(6, 1, result);
  EXPECT_EQ(clone1->seen.size(), 1u);
  EXPECT_TRUE(clone2->seen.empty());
  EXPECT_TRUE(onlyTwo->seen.empty());
  EXPECT_EQ(unsplit->seen.size(), 1u);
  t.OnEvent(6, 3, result);  // both sides: every entry of the list
  EXPECT_EQ(clone1->seen.size(), 2u);
  EXPECT_EQ(clone2->seen.size(), 1u);
  EXPECT_EQ(onlyTwo->seen.size(), 1u);
  EXPECT_EQ(unsplit->seen.size(), 2u);
  // The sides are checked on this list as well, but the entries see the type that was sent, 13,
  // not the 9 they registered for.
  t.OnEvent(13, 3, result);  // served by the type-9 list
  EXPECT_EQ(unsplit->seen.back(), 13);
  EXPECT_EQ(clone1->seen.back(), 13);
  // A type without a list is logged and reaches nobody.
  const size_t before = unsplit->seen.size();
  // Neither type 3 nor type 14 was registered by an entry here, so the call must return without
  // touching the other lists.
  t.OnEvent(3, 3, result);
  t.OnEvent(14, 3, result);
  EXPECT_EQ(unsplit->seen.size(), before);
  EXPECT_TRUE(both->seen.empty()) << "the split entry itself is not registered";
}

TEST_F(FightEventTrackerTest, AGuardEntryForBothSidesSplitsKeepingItsMarkAndRejectsEveryEvent) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<l><guard side='either'/><playerRule side='opponent'/></l>"));
  FightModifierPtr guard = FightModifierFactory::Create(doc.first_child().first_child());
  FightModifierPtr playerRule = FightModifierFactory::Create(doc.first_child().last_child());
  ASSERT_TRUE(guard && playerRule);
  EXPECT_EQ(guard->GetKind(), 15);
  EXPECT_EQ(std::dynamic_pointer_cast<SidedFightModifier>(playerRule)->GetValue(), 1)
      << "kind 31 is the player's whatever its side word";
  guard->SetMember(true);  // picked at random
  Add(guard);
  Start();
  // A fresh tracker: its round would let only the picks of a group stay.
  FightEventTracker t(controller.get(), *setup);
  std::vector<std::shared_ptr<SidedFightModifier>> clones;
  // Finds the clones by their origin, so the test does not depend on where they stand in the list.
  for (const FightModifierPtr& entry : t.GetTriggered()) {
    if (t.GetOrigin(entry.get()) == guard) clones.push_back(std::dynamic_pointer_cast<SidedFightModifier>(entry));
  }
  ASSERT_EQ(clones.size(), 2u);
  const RuleSubject* player = controller->GetFighterBySide(1)->AsSubject();
  const RuleSubject* opponent = controller->GetFighterBySide(2)->AsSubject();
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(clones[i]);
    EXPECT_EQ(clones[i]->GetKind(), 15);
    EXPECT_EQ(clones[i]->GetValue(), static_cast<int>(i) + 1);
    EXPECT_TRUE(clones[i]->IsMember()) << "the clone keeps the random-pick mark";
    EXPECT_TRUE(clones[i]->GetEvents().empty());
    // The clones have no event types, so the tracker would not offer them these events. Check is
    // called directly, with both fighters filled in, to show that the refusal does not come from
    // missing data.
    for (int type : {0, 6, 9, 13, 22}) {
      FightEvent event;
      event.type = type;
      event.first = player;
      event.second = opponent;
      EXPECT_FALSE(clones[i]->Check(event)) << "side " << i + 1 << " type " << type;
    }
  }
}

TEST_F(FightEventTrackerTest, APanelEntryRelaysItsValuesToTheRoundClock) {
  // The probe keeps its true answer, so the event at line-up 6 fires it and the panel values are
  // sent on to the presenter.
  Add(std::make_shared<ProbeEntry>(18, 3, std::vector<int>{6}));
  FightEventTracker& t = Start();
  t.ApplyRoundSetup();
  EXPECT_TRUE(presenter->Saw("SetupClockPanel(0,0,0,-220,100)"));
  t.enabled = true;
  t.OnEvent(6, 2, result);
  EXPECT_TRUE(presenter->Saw("SetClockPanelValue(4,9)"));
  EXPECT_EQ(controller->resultProvider, nullptr) << "it decides only when its data says so";
}

TEST_F(FightEventTrackerTest, AGrantOfTheDataReachesBothSidesOfItsSplit) {
  auto shield = std::make_shared<ItemDefinition>();
  shield->id = "shield";
  // The grant names its item by id, so the definition has to be in the shared record list for the
  // grant to resolve to it.
  RecordList::Instance().Definitions.push_back(shield);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<stance effect='shield'/>"));  // no side: both, split in two
  Add(FightModifierFactory::Create(doc.document_element()));
  FightEventTracker& t = Start();
  EXPECT_EQ(t.GetPlayerGrants(), std::vector<EffectPtr>{shield});
  EXPECT_EQ(t.GetOpponentGrants(), std::vector<EffectPtr>{shield});
  // The list is a singleton; the shield would otherwise still be there for later tests.
  RecordList::Instance().Clear();
}

TEST_F(FightEventTrackerTest, AFiredHealthEntryChangesOnlyItsSideAndCanDecideTheRound) {
  auto both = Add(std::make_shared<ProbeEntry>(9, 3, std::vector<int>{5}));
  // Set before Start so that both clones carry the amount.
  both->amount = -30.0f;
  FightEventTracker& t = Start();
  t.enabled = true;
  t.OnEvent(5, 2, result);
  EXPECT_FLOAT_EQ(Health(1), 100.0f);
  EXPECT_FLOAT_EQ(Health(2), 70.0f);
  EXPECT_EQ(controller->resultProvider, nullptr);
  // The health goes 70, 40, 10, -20 over these three events. The check below is for 0 or less, so
  // it holds whether or not the health is clamped at 0.
  t.OnEvent(5, 2, result);
  t.OnEvent(5, 2, result);
  t.OnEvent(5, 2, result);  // 100 - 4 x 30 leaves the fighter dead
  EXPECT_LE(Health(2), 0.0f);
  ASSERT_NE(controller->resultProvider, nullptr);
  // The entry that decided the round is the clone of side 2, so it is compared through its origin.
  EXPECT_EQ(t.GetOrigin(controller->resultProvider.get()), both);
}

TEST_F(FightEventTrackerTest, AKnockOutEntryFiringOnATickZeroesItsSideAndDecides) {
  pugi::xml_document doc;
  doc.load_string("<e knockOut='true'/>");
  // The knockOut attribute comes from the element passed in. With a single side there is no clone,
  // and the provider can be compared with this pointer directly.
  auto ko = Add(std::make_shared<ProbeEntry>(5, 1, std::vector<int>{1}, doc.document_element()));
  auto plain = Add(std::make_shared<ProbeEntry>(7, 2, std::vector<int>{1}));
  plain->answer = false;
  FightEventTracker& t = Start();
  t.enabled = true;
  // Side 3 offers the tick to both entries. Only the first answers true, so side 1 drops to 0 and
  // side 2 keeps its 100.
  t.OnEvent(1, 3, result);
  EXPECT_FLOAT_EQ(Health(1), 0.0f);
  EXPECT_FLOAT_EQ(Health(2), 100.0f);
  EXPECT_EQ(controller->resultProvider, ko);
}

TEST_F(FightEventTrackerTest, UnmetRequirementsScaleBothFightersTwice) {
  pugi::xml_document doc;
  doc.load_string("<need id='wins' minimum='5'/>");
  Add(std::make_shared<NamedValueRequirement>(doc.document_element()));
  SetupHooks hooks;
  // The counter is 4 where the entry needs at least 5, so the requirement is unmet by one.
  hooks.profileCounter = [](const std::string& key) { return key == "wins" ? 4 : 0; };
  hooks.requirementScale = [] { return 2.0f; };
  SetupHooks::Install(hooks);
  FightEventTracker& t = Start();
  EXPECT_EQ(t.GetEventList(12)->size(), 2u);  // one clone per side
  t.ApplyRequirementFactors();
  // The two factors mirror each other: 2 to the power -1 is 0.5 for the player, and 2 to the power
  // 1 is 2 for the opponent.
  EXPECT_FLOAT_EQ(controller->GetFighterBySide(1)->GetRequirementFactor(), std::exp2(-2.0f / 2.0f));
  EXPECT_FLOAT_EQ(controller->GetFighterBySide(2)->GetRequirementFactor(), std::exp2(2.0f / 2.0f));
  hooks.profileCounter = [](const std::string&) { return 5; };
  SetupHooks::Install(hooks);
  // With the counter at 5 the minimum is met exactly. The factors return to 1, so each call works
  // them out afresh and does not multiply onto the earlier 0.5 and 2.
  t.ApplyRequirementFactors();
  EXPECT_EQ(controller->GetFighterBySide(1)->GetRequirementFactor(), 1.0f);
  EXPECT_EQ(controller->GetFighterBySide(2)->GetRequirementFactor(), 1.0f);
  // A scale of 0 changes nothing.
  hooks.profileCounter = [](const std::string&) { return 0; };
  hooks.requirementScale = [] { return 0.0f; };
  SetupHooks::Install(hooks);
  t.ApplyRequirementFactors();
  EXPECT_EQ(controller->GetFighterBySide(1)->GetRequirementFactor(), 1.0f);
}

TEST_F(FightEventTrackerTest, RoundSettingsAndLoadoutTexts) {
  Add(std::make_shared<PlainEntry>(29, "", 3, 45));
  Add(std::make_shared<PlainEntry>(29, "", 5, -1));  // the later one applies; -1 keeps
  auto c1 = Add(std::make_shared<PlainEntry>(38, "first"));
  Add(std::make_shared<PlainEntry>(38, "last"));
  Add(std::make_shared<PlainEntry>(39, "a-text"));
  for (int kind : {23, 33, 35, 37}) Add(std::make_shared<PlainEntry>(kind));
  FightEventTracker& t = Start();
  // The settings are written into a set-up of its own, with start values that show which fields
  // were changed.
  FightSetup other;
  other.roundCount = 2;
  other.roundSeconds = 60;
  t.ApplyRoundSettings(other);
  // The last entry gives 5 rounds in place of 2. Its -1 keeps the set-up's own 60 seconds and does
  // not fall back to the 45 of the earlier entry.
  EXPECT_EQ(other.roundCount, 5);
  EXPECT_EQ(other.roundSeconds, 60);
  FighterLoadout loadout;
  c1->SetActive(false);  // texts apply whatever the active flag
  t.ApplyLoadoutTexts(&loadout);
  EXPECT_EQ(loadout.textC, "last");
  EXPECT_EQ(loadout.textA, "a-text");
  // Kinds 23, 33, 35 and 37 are left out of every list.
  EXPECT_EQ(t.GetRegistered().size(), 5u);
  t.ApplyLoadoutTexts(nullptr);  // logged, nothing else
}

TEST_F(FightEventTrackerTest, AnExclusionStaysInOneSideListOverRounds) {
  auto mine = Add(std::make_shared<ProbeEntry>(25, 1));
  mine->text = "poison";
  FightEventTracker& t = Start();
  // Start has already begun round 1, so the round is begun four times in all. A list that was
  // added to and not rebuilt would grow past one.
  for (int round = 1; round <= 3; ++round) {
    t.StartRound(round);
    EXPECT_EQ(t.GetPlayerExclusions().size(), 1u) << round;
    EXPECT_TRUE(t.GetOpponentExclusions().empty()) << round;
  }
}

TEST_F(FightEventTrackerTest, TheKind34EntryOfTheDataReachesTheInvulnerabilityPass) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<sideBonus side='player'/>"));
  // The test needs the concrete type for SetFlag. The entry has one side, so the tracker works
  // with this same object and sees the flag change.
  auto entry = std::dynamic_pointer_cast<Kind34EquipmentDef>(
      FightModifierFactory::Create(doc.document_element()));
  ASSERT_NE(entry, nullptr);
  Add(entry);
  FightEventTracker& t = Start();
  RoundContext context;
  t.ApplyRoundStart(context);
  EXPECT_FALSE(controller->GetFighterBySide(2)->IsInvulnerable());
  entry->SetFlag();
  // The argument is the side of the entry, while the effect lands on the other fighter: an entry
  // of side 1 makes side 2 invulnerable. The flag alone is picked up by this call.
  t.UpdateInvulnerability(1);
  EXPECT_TRUE(controller->GetFighterBySide(2)->IsInvulnerable());
  EXPECT_FALSE(controller->GetFighterBySide(1)->IsInvulnerable());
}

TEST_F(FightEventTrackerTest, InvulnerabilityFollowsTheActiveFlagsOfASide) {
  auto shield = Add(std::make_shared<ProbeEntry>(34, 1, std::vector<int>{10}));
  shield->invulnerable = true;
  FightEventTracker& t = Start();
  RoundContext context;
  t.ApplyRoundStart(context);
  EXPECT_TRUE(controller->GetFighterBySide(2)->IsInvulnerable());
  EXPECT_FALSE(controller->GetFighterBySide(1)->IsInvulnerable());
  // The entry still reports true, but an inactive entry no longer counts, so the update has to
  // clear the fighter's state as well as set it.
  shield->SetActive(false);
  t.UpdateInvulnerability(1);
  EXPECT_FALSE(controller->GetFighterBySide(2)->IsInvulnerable());
}

TEST_F(FightEventTrackerTest, EntriesApplyOnlyToTheirRounds) {
  auto entry = Add(std::make_shared<ProbeEntry>(40, 1, std::vector<int>{1}));
  pugi::xml_document doc;
  doc.load_string("<e targets='2|3'/>");
  // The rounds are loaded before Start, which begins round 1 and so already finds the entry
  // outside its rounds 2 and 3.
  entry->Load(doc.document_element());
  FightEventTracker& t = Start();
  EXPECT_FALSE(entry->IsActive());
  t.StartRound(2);
  EXPECT_TRUE(entry->IsActive());
  t.StartRound(4);
  EXPECT_FALSE(entry->IsActive());
}

TEST_F(FightEventTrackerTest, RoundHooksReachActiveEntries) {
  auto entry = Add(std::make_shared<ProbeEntry>(19, 2));
  FightEventTracker& t = Start();
  RoundContext context;
  t.ApplyRoundStart(context);
  t.EndRound();
  EXPECT_EQ(entry->roundStarts, 1);
  EXPECT_EQ(entry->roundEnds, 1);
  // Starting the first round may already have reset the entry, so later resets are counted from
  // this value.
  const int resets = entry->resets;
  t.StartRound(2);
  EXPECT_EQ(entry->resets, resets + 1);
  // Inactive entries are prepared and ended no more, but still reset.
  entry->SetActive(false);
  t.ApplyRoundStart(context);
  t.EndRound();
  t.ResetState();
  EXPECT_EQ(entry->roundStarts, 1);
  EXPECT_EQ(entry->roundEnds, 1);
  // One reset comes from StartRound(2) and one from ResetState, which reaches the entry although
  // it is inactive.
  EXPECT_EQ(entry->resets, resets + 2);
}

// Supplies a chosen seed for once-per-fight draws; the other two methods are neutral answers.
class FixedProgress : public SetupProgress {
 public:
  explicit FixedProgress(int32_t seed) : seed_(seed) {}
  int32_t Count() const override { return 0; }
  int32_t Seed() const override { return seed_; }
  bool TryRenew(int32_t) override { return false; }

 private:
  int32_t seed_;
};

// A random choice among name entries, drawn once per fight (mode 1) or every round (mode 2).
std::shared_ptr<RandomChoiceEntry> MakeChoice(int32_t mode, int options) {
  auto choice = std::make_shared<RandomChoiceEntry>();
  choice->mode = mode;
  for (int i = 0; i < options; ++i) {
    auto option = std::make_shared<PlainEntry>(4, "option" + std::to_string(i));
    // Marks the option as part of a random group, so it takes part in the round only when it is
    // picked.
    option->SetMember(true);
    choice->options.push_back(option);
  }
  // The draw starts with every option still open.
  choice->candidates = choice->options;
  return choice;
}

TEST_F(FightEventTrackerTest, SeededOncePerFightChoicesRepeatAndPerRoundChoicesAreDrawnAgain) {
  // Puts the static seed function back when the test leaves, also when an ASSERT returns early.
  struct RestoreClock {
    int64_t (*saved)() = FightEventTracker::drawSeed;
    ~RestoreClock() { FightEventTracker::drawSeed = saved; }
  } restore;
  int64_t clock = 1;
  FightEventTracker::drawSeed = [] { return int64_t{12345}; };
  // The same progress seed gives the same once-per-fight pick in every fight.
  std::vector<std::string> firstPicks;
  for (int fight = 0; fight < 2; ++fight) {
    FightSetup s;
    s.progress = std::make_shared<FixedProgress>(77);
    auto once = MakeChoice(1, 8);
    s.AddEntry(once);
    // No controller is needed here, because the test only starts rounds and applies name entries
    // to a loadout.
    FightEventTracker t(nullptr, s);
    // The two fights start from generator seeds 1 and 2, so equal picks must come from the
    // progress seed of 77 and not from leftover generator state.
    RandomUtils::SetSeed(clock++);  // whatever the generator held before
    t.StartRound(1);
    ASSERT_NE(once->GetChoice(), nullptr);
    firstPicks.push_back(std::static_pointer_cast<PlainEntry>(once->GetChoice())->text);
    // Registered as a name entry of the round; kept in round 2.
    FighterLoadout loadout;
    t.ApplyNameEntries(&loadout);
    EXPECT_EQ(loadout.auxNames, (std::vector<std::string>{firstPicks.back()}));
    t.StartRound(2);
    EXPECT_EQ(std::static_pointer_cast<PlainEntry>(once->GetChoice())->text, firstPicks.back());
    // The same loadout is filled a second time and must still hold one name.
    t.ApplyNameEntries(&loadout);
    EXPECT_EQ(loadout.auxNames.size(), 1u) << "the previous pick left before the new one came";
  }
  EXPECT_EQ(firstPicks[0], firstPicks[1]);

  // Per-round choices draw again in every round.
  FightSetup s;
  auto everyRound = MakeChoice(2, 50);
  s.AddEntry(everyRound);
  FightEventTracker t(nullptr, s);
  int calls = 0;
  // The seed function is a plain function pointer, so its lambda cannot capture. It reaches the
  // local count through this static pointer.
  static int* counter = nullptr;
  counter = &calls;
  FightEventTracker::drawSeed = [] { return int64_t{++*counter}; };
  std::vector<FightModifierPtr> picks;
  for (int round = 1; round <= 4; ++round) {
    t.StartRound(round);
    picks.push_back(everyRound->GetChoice());
  }
  // The seed is asked for exactly once in each of the four rounds.
  EXPECT_EQ(calls, 4);
  // Two rounds may well pick the same option out of 50, so the test only rules out that all four
  // picks are the same.
  EXPECT_FALSE(picks[0] == picks[1] && picks[1] == picks[2] && picks[2] == picks[3]);
}

TEST_F(FightEventTrackerTest, ARoundWithoutChoicesLeavesTheSharedGeneratorAlone) {
  // Building the fight comes before seeding, so anything it draws does not affect the comparison.
  Start();
  RandomUtils::SetSeed(11);
  const float expected = RandomUtils::Value();
  RandomUtils::SetSeed(11);
  tracker->StartRound(1);
  tracker->StartRound(2);
  // A draw or a new seed during the two rounds would move the generator on, and the next value
  // would no longer be the first one after seed 11.
  EXPECT_EQ(RandomUtils::Value(), expected);
}

TEST_F(FightEventTrackerTest, AHitRaceShowsBothCountsAndDecidesTheRoundOnceDone) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<hitRace rule='race' target='2'/>"));
  Add(FightModifierFactory::Create(doc.document_element()));
  FightEventTracker& t = Start();
  t.ApplyRoundSetup();
  EXPECT_TRUE(presenter->Saw("SetupClockPanel(1,2,0,-220,100)")) << "the rule and the target at the round set-up";
  t.enabled = true;
  // Hits landed by the side given: the attacker's record counts.
  const int attackers[] = {1, 2, 1};
  const char* shown[] = {"SetClockPanelValue(1,0)", "SetClockPanelValue(1,1)", "SetClockPanelValue(2,1)"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Checked before each event, so the last pass also shows that 1:1 left the round undecided.
    EXPECT_EQ(controller->resultProvider, nullptr) << "not done yet";
    // Both flags are written each time, because the shared result would otherwise still name the
    // previous attacker.
    result.player.dealtLast = attackers[i] == 1;
    result.opponent.dealtLast = attackers[i] == 2;
    t.OnEvent(6, attackers[i], result);
    EXPECT_TRUE(presenter->Saw(shown[i]));
  }
  ASSERT_NE(controller->resultProvider, nullptr);
  EXPECT_EQ(controller->resultProvider->GetKind(), 18);
  // Compares addresses: the winner has to be the controller's own player loadout, not an equal
  // copy.
  EXPECT_EQ(controller->GetRoundWinner(true).get(), &controller->GetPlayerLoadout()) << "the player reached the target";
}

}  // namespace
}  // namespace riposte
