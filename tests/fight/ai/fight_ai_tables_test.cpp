// The AI's table look-ups over decoded tables (outside input: empty tables, empty row slots,
// ticks before the base tick, unknown keys), the candidate intersection and the move
// selector's ranked pick.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/binary_data_reader.h"
#include "fight/ai/fight_ai.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "fight/selector/move_selector.h"
#include "content/fight/behaviour_nodes.h"
#include "content/fight/move_events.h"
#include "content/fight/trigger_entry.h"
#include "fight/fighter/fighter_records.h"
#include "fight/internal/hits/hit_info.h"
#include "support/fake_fight_rules.h"
#include "platform/engine/debug.h"
#include "platform/engine/random.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// Builds a bare move. Order is the rank that the selector compares, and Switch4 marks a move as
// secondary.
std::shared_ptr<MoveData> Move(const std::string& name, int order = 0, bool secondary = false) {
  auto move = std::make_shared<MoveData>();
  move->set_name(name);
  move->Order = order;
  move->Switch4 = secondary;
  return move;
}

// Builds a table in which each pair of neighbouring thresholds bounds one interval and values
// holds one number for each. With {0, 10, 20} and {5, 7}, distance 0 gives 5, distance 10 already
// gives 7, and distance 20 lies outside.
std::shared_ptr<RangeTable> Range(const std::shared_ptr<MoveData>& owner, std::vector<float> thresholds,
                                  std::vector<int32_t> values) {
  auto table = std::make_shared<RangeTable>();
  table->target = owner;
  table->thresholds = std::move(thresholds);
  table->values = std::move(values);
  return table;
}

TEST(FightAiTablesTest, TableHitsTolerateWhatADecodedTableMayLack) {
  auto jab = Move("jab");
  auto kick = Move("kick");
  AiTableSet set;
  set.key = "ryo";
  auto section = std::make_shared<TickTable>();
  section->name = "hand_1";
  // The row is the tick minus this base: tick -2 gives row 0, -1 gives the empty slot 1, -3 falls
  // before the rows and 5 asks for row 7.
  section->value = -2;  // a negative base tick
  auto row = std::make_shared<AiRow>();
  // The kick's first table covers distance 0 with the value 0, yet only the 3 of its second table
  // is expected below: a value of 0 adds no candidate. The null between the tables must be stepped
  // over.
  row->tables = {Range(jab, {0, 10, 20}, {5, 7}), nullptr, Range(kick, {0, 10}, {0}),
                 Range(kick, {0, 10, 20}, {3})};  // fewer values than intervals
  section->rows = {row, nullptr};  // the second slot left empty
  set.sections = {section, nullptr};

  struct Case {
    const char* key;
    int tick;
    float distance;
    std::vector<std::pair<const MoveAiTarget*, int>> hits;
  };
  const Case cases[] = {
      {"hand_1", -2, 0.0f, {{jab.get(), 5}, {kick.get(), 3}}},
      {"hand_1", -2, 10.0f, {{jab.get(), 7}}},  // the kick's second interval has no value
      {"hand_1", -2, 20.0f, {}},
      {"hand_1", -3, 0.0f, {}},  // before the base tick
      {"hand_1", -1, 0.0f, {}},  // an empty row slot
      {"hand_1", 5, 0.0f, {}},   // past the rows
  };
  FightAi ai;
  for (const Case& c : cases) {
    // A fresh list for each case, so that the hits start at index 0.
    std::vector<FightAiCandidate> list;
    const int added = ai.AddTableHits(set, c.key, c.tick, list, c.distance);
    ASSERT_EQ(added, static_cast<int>(c.hits.size())) << c.tick << " " << c.distance;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      EXPECT_EQ(list[i].move, c.hits[i].first);
      EXPECT_EQ(list[i].value, c.hits[i].second);
    }
  }
  // An unknown section key adds nothing either, but it must also log an error that names the key.
  engine::LogCapture log;
  std::vector<FightAiCandidate> list;
  EXPECT_EQ(ai.AddTableHits(set, "elbow_1", -2, list, 0.0f), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "elbow_1"));
}

TEST(FightAiTablesTest, AMoveHasTablesOnlyForTheNameItsEntryAndSetCarry) {
  auto move = Move("jab");
  auto sets = std::make_shared<AiGroupList>();
  auto other = std::make_shared<AiGroup>();
  other->key = "ken";
  auto own = std::make_shared<AiGroup>();
  own->key = "ryo";
  // The set of another name comes first, so the search has to go past it to reach its own.
  sets->push_back(other);
  sets->push_back(own);
  move->AiList(1).emplace_back(sets, "ryo");
  move->AiList(0).emplace_back(std::make_shared<AiGroupList>(), "ryo");

  FightAi ai(nullptr, nullptr, "ryo", nullptr);
  // The second argument picks one of the move's lists. List 1 has an entry named "ryo" whose
  // groups include that key; list 0 has the entry but no groups, and list 2 has no entry.
  EXPECT_EQ(ai.FindOwnSet(move.get(), 1), own.get());
  EXPECT_EQ(ai.FindOwnSet(move.get(), 0), nullptr);  // the entry has no set of the name
  EXPECT_EQ(ai.FindOwnSet(move.get(), 2), nullptr);
  EXPECT_EQ(ai.FindOwnSet(nullptr, 1), nullptr);
  FightAi stranger(nullptr, nullptr, "ken", nullptr);
  // A "ken" group does exist inside the entry, but the entry's own name is compared first and does
  // not fit.
  EXPECT_EQ(stranger.FindOwnSet(move.get(), 1), nullptr);  // the first entry is ryo's
}

TEST(FightAiTablesTest, IntersectionKeepsEachEntryOnceForEveryMatchOfTheOtherList) {
  auto a = Move("a");
  auto b = Move("b");
  auto c = Move("c");
  const std::vector<FightAiCandidate> first = {{a.get(), 1}, {b.get(), 2}, {nullptr, 3}};
  const std::vector<FightAiCandidate> second = {{b.get(), 9}, {b.get(), 8}, {c.get(), 7}};
  const auto both = FightAi::IntersectCandidates(first, second);
  // The b of the first list meets two entries of the second and is kept twice, each time with its
  // value 2. The a has no partner, and the entry without a move is dropped.
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].move, b.get());
  EXPECT_EQ(both[0].value, 2);  // the first list's values
  EXPECT_TRUE(FightAi::IntersectCandidates(first, {}).empty());
  EXPECT_FALSE(FightAi::InGroupList(nullptr, {a}));
  EXPECT_TRUE(FightAi::InGroupList(a.get(), {b, a}));
  // With no move at all, both the window and the attack count as over.
  EXPECT_TRUE(FightAi::PastWindow(nullptr));
  EXPECT_TRUE(FightAi::PastAttack(nullptr));
}

class MoveSelectorPickTest : public engine::testing::EngineTest {
 protected:
  // Gives a fighter that only owns its moves. A test that sends events through the selector must
  // also fill the fighter's trigger look-ups, as the later tests do.
  std::shared_ptr<Fighter> MakeFighter(const std::vector<std::shared_ptr<MoveData>>& moves) {
    auto loadout = std::make_shared<FighterLoadout>();
    auto f = std::make_shared<Fighter>(loadout);
    f->moves = moves;
    return f;
  }
  // The candidates hold plain pointers, so the moves must outlive the list.
  static MoveSelector::CandidateList Candidates(const std::vector<std::shared_ptr<MoveData>>& moves) {
    MoveSelector::CandidateList list;
    for (const auto& m : moves) {
      MoveCandidate c;
      c.move = m.get();
      list.push_back(c);
    }
    return list;
  }
};

TEST_F(MoveSelectorPickTest, OnlyTheHighestRankIsPickedAndSecondaryMovesOnlyFillTheirSlot) {
  auto low = Move("low", 3);
  auto high = Move("high", 5);
  auto high2 = Move("high2", 5);
  // The highest rank of all, but as a secondary move it must not compete with the others; it goes
  // to secondaryReaction instead.
  auto side = Move("side", 9, true);
  auto fighter = MakeFighter({low, high, high2, side});
  MoveSelector selector;
  std::map<std::string, int> picked;
  for (int seed = 0; seed < 200; ++seed) {
    // A fixed seed for each round makes the counts below the same on every run.
    engine::Random::InitState(seed);
    // Without clearing, a pick left from the round before could satisfy the checks.
    fighter->moveRequest.Clear();
    fighter->secondaryReaction = nullptr;
    // The low move stands first, so a higher rank has to displace it, and the equal rank at the
    // end has to join instead of replacing.
    selector.PickRandom(*fighter, Candidates({low, high, side, high2}), false);
    ASSERT_TRUE(fighter->GetRequestedMove());
    ++picked[fighter->GetRequestedMove()->name()];
    EXPECT_EQ(fighter->secondaryReaction, side);
  }
  EXPECT_EQ(picked.count("low"), 0u);
  EXPECT_EQ(picked.count("side"), 0u);
  // Two moves of equal rank share 200 picks, about 100 each; the bound of 60 leaves room for
  // chance but catches a pick that favours the first or the last.
  EXPECT_GT(picked["high"], 60);
  EXPECT_GT(picked["high2"], 60);

  // A list of only secondary moves requests nothing.
  fighter->moveRequest.Clear();
  selector.PickRandom(*fighter, Candidates({side}), false);
  EXPECT_FALSE(fighter->GetRequestedMove());
  // A negative rank never enters an empty list.
  selector.PickRandom(*fighter, Candidates({Move("below", -1)}), false);
  EXPECT_FALSE(fighter->GetRequestedMove());
}

TEST_F(MoveSelectorPickTest, ComponentEndsWaitOnePassLongerThanOtherEvents) {
  auto fighter = MakeFighter({});
  MoveSelector selector;
  // This event goes to the deferred queue and the tick event to the normal one. A pass offers the
  // normal queue, empties it and then moves the deferred events in, so a component end is offered
  // one pass later.
  selector.OnFightEvent(SelectorEventType::ComponentEnded, *fighter, 0);
  selector.OnFightEvent(SelectorEventType::Ticked, *fighter, 0);
  EXPECT_EQ(selector.GetQueue().size(), 1u);
  EXPECT_EQ(selector.GetDeferredQueue().size(), 1u);
  selector.PostTick();
  // The tick event was offered and dropped; the component end now waits in the queue.
  ASSERT_EQ(selector.GetQueue().size(), 1u);
  EXPECT_EQ(selector.GetQueue()[0].type, static_cast<int>(SelectorEventType::ComponentEnded));
  EXPECT_TRUE(selector.GetDeferredQueue().empty());
  selector.PostTick();
  EXPECT_TRUE(selector.GetQueue().empty());
  // A removed fighter takes its queued events along.
  selector.OnFightEvent(SelectorEventType::Ticked, *fighter, 0);
  selector.OnFightEvent(SelectorEventType::ComponentEnded, *fighter, 0);
  selector.RemoveFighter(*fighter);
  EXPECT_TRUE(selector.GetQueue().empty());
  EXPECT_TRUE(selector.GetDeferredQueue().empty());
}

TEST_F(MoveSelectorPickTest, RolesNameTheEventFighterRelativeToTheCandidate) {
  auto self = MakeFighter({});
  auto other = MakeFighter({});
  struct Case {
    int role;
    Fighter* eventFighter;
    bool matches;
  };
  // Role 1 wants the candidate itself, while 2 and 5 accept another fighter. Roles 3 and 4 refuse
  // the other fighter here, and 0 and 6 refuse even the candidate itself.
  const Case cases[] = {{1, self.get(), true},  {1, other.get(), false}, {2, other.get(), true},
                        {2, self.get(), false}, {3, other.get(), false}, {4, other.get(), false},
                        {5, other.get(), true}, {0, self.get(), false},  {6, self.get(), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(MoveSelector::RoleMatches(c.role, c.eventFighter, *self), c.matches) << c.role;
  }
}

TEST_F(MoveSelectorPickTest, AGuardedAiFighterHoldsSideMovesBackFromABeatenOpponent) {
  testing::FakeFightRules::Scoped rules;
  // A share of the full health: 0.25 of 100 puts the limit at 25, which itself still counts as
  // beaten, while 25.5 does not.
  rules->reactionThreshold = 0.25f;
  auto self = MakeFighter({});
  auto other = MakeFighter({});
  other->GetLoadout()->maxHealth = 100.0f;
  auto side2 = Move("side");
  side2->SideKind = 2;
  auto side1 = Move("plain");
  side1->SideKind = 1;
  struct Case {
    const char* what;
    int value;
    std::shared_ptr<MoveData> move;
    bool autoControl, guard, hasOpponent;
    float opponentHealth;
    bool heldBack;
  };
  // The first three cases move the health around the limit. The rest keep it at 10, well below,
  // and change one other condition each, so each condition is shown to be needed.
  const Case cases[] = {
      {"at the threshold", 1, side2, true, true, true, 25.0f, true},
      {"below it", 1, side2, true, true, true, 0.0f, true},
      {"above it", 1, side2, true, true, true, 25.5f, false},
      {"value-0 event", 0, side2, true, true, true, 10.0f, false},
      {"other side kind", 1, side1, true, true, true, 10.0f, false},
      {"not under AI", 1, side2, false, true, true, 10.0f, false},
      {"no guard flag", 1, side2, true, false, true, 10.0f, false},
      {"no opponent", 1, side2, true, true, false, 10.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    self->GetLoadout()->autoControl = c.autoControl;
    self->GetLoadout()->flagG = c.guard;
    // The fighter holds its opponent weakly; other keeps it alive, and an empty pointer stands for
    // no opponent.
    self->opponent = c.hasOpponent ? std::weak_ptr<Fighter>(other) : std::weak_ptr<Fighter>();
    other->GetLoadout()->SetHealth(c.opponentHealth);
    FightEventRecord event;
    event.type = 2;
    event.value = c.value;
    EXPECT_EQ(MoveSelector::HoldsBackAtLowHealth(*self, *c.move, event), c.heldBack);
  }
}

TEST_F(MoveSelectorPickTest, ReactionRecordsApplyTheirEffectsOncePerMatchingEntry) {
  auto fighter = MakeFighter({});
  // A record of two keyed entries on the tick event, each matching; its one effect raises the
  // fighter's named signal.
  auto record = std::make_shared<ReactionEntry>();
  record->move = Move("record");
  // Entries of type 13 answer the tick event sent below. Two matching entries with one effect must
  // raise the signal twice.
  for (int i = 0; i < 2; ++i) record->move->Components.KeyedEntries.push_back(std::make_shared<TriggerEntry>(13));
  record->move->Components.Effects.push_back(std::make_shared<NamedSignalEvent>(pugi::xml_node()));
  // A record on another event stays out.
  auto elsewhere = std::make_shared<ReactionEntry>();
  elsewhere->move = Move("elsewhere");
  elsewhere->move->Components.KeyedEntries.push_back(std::make_shared<TriggerEntry>(9));
  elsewhere->move->Components.Effects.push_back(std::make_shared<NamedSignalEvent>(pugi::xml_node()));
  // Sorts the records by the triggers of their entries, so it has to run after the entries were
  // added.
  fighter->reactionsByTrigger.Fill({record, elsewhere});
  int signals = 0;
  // The address of signals serves as the key under which the handler is removed at the end.
  fighter->ActionSignalD.Add(&signals, [&signals](MoveEvent*) { ++signals; });

  MoveSelector selector;
  selector.AddFighter(*fighter);
  selector.OnFightEvent(SelectorEventType::Ticked, *fighter, 0);
  selector.PostTick();
  EXPECT_EQ(signals, 2);
  EXPECT_TRUE(selector.reactionEffects.empty()) << "applied records do not carry over";
  EXPECT_FALSE(fighter->GetRequestedMove()) << "a record is no move candidate";
  selector.PostTick();
  EXPECT_EQ(signals, 2) << "no event, no effect";
  // The fighter was declared before signals and is destroyed after it, so the handler is taken off
  // while its counter still exists.
  fighter->ActionSignalD.RemoveAll(&signals);
}

TEST_F(MoveSelectorPickTest, AHitTakenEntryCarriesItsHitWordOnlyWhileItsConditionsAreTested) {
  // A condition that writes down the second text of the entry tied to the state.
  class WordProbe : public MoveComponent {
   public:
    // The probe writes into a list it does not own, so the list must outlive the move that holds
    // the probe.
    explicit WordProbe(std::vector<std::string>* seen) : MoveComponent(1), seen_(seen) {}
    bool TestFighter(ConditionFighter& fighter, const MoveData&) const override {
      const TriggerEntry* link = fighter.GetState().link;
      // A "?" marks a state without an entry, which the expected empty word would otherwise hide.
      seen_->push_back(link ? link->GetValueText() : "?");
      // Failing on purpose keeps the move from being requested; the pass only serves to record the
      // word.
      return false;
    }

   private:
    std::vector<std::string>* seen_;
  };
  // down: this hit knocked the fighter down; downBefore: an earlier hit of the round did (its
  // knocked-down flag lasts the round, and a later plain hit must not read as a knockdown).
  struct Case {
    // The move and the record spell the same hit differently: critical and down together give
    // "critical+down" for the move and "critical_down" for the record. A block is named only when
    // the hit is neither critical nor a knockdown, as rows two and three show.
    bool critical, down, downBefore, blocked;
    const char* move;
    const char* record;
  } cases[] = {
      {true, false, false, false, "critical", "critical"},
      {true, true, true, true, "critical+down", "critical_down"},
      {false, true, true, true, "knockdown", "knockdown"},
      {false, true, false, false, "knockdown", "knockdown"},
      {false, false, true, false, "", ""},
      {true, false, true, false, "critical", "critical"},
      // The move asks the other fighter's hit (there is none here), the record its own.
      {false, false, false, true, "", "block"},
      {false, false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.move) + "/" + c.record + (c.downBefore ? " down before" : ""));
    std::vector<std::string> seen;
    auto move = Move("hurt");
    // Type 6 is the entry that the hit-taken event looks for, in moves and in records alike.
    auto entry = std::make_shared<TriggerEntry>(6);
    move->Components.KeyedEntries.push_back(entry);
    move->Components.MainComponents.push_back(std::make_shared<WordProbe>(&seen));
    auto record = std::make_shared<ReactionEntry>();
    record->move = Move("record");
    auto recordEntry = std::make_shared<TriggerEntry>(6);
    record->move->Components.KeyedEntries.push_back(recordEntry);
    record->move->Components.MainComponents.push_back(std::make_shared<WordProbe>(&seen));
    auto fighter = MakeFighter({move});
    fighter->movesByTrigger.Fill({move});
    fighter->reactionsByTrigger.Fill({record});
    fighter->lastHitCritical = c.critical;
    // This flag speaks of the present hit, while the knocked-down flag set next only tells that
    // some hit did it. Only the first may lead to a knockdown word.
    fighter->SetStaggered(c.down);
    fighter->SetKnockedDown(c.downBefore);
    fighter->hitInfo = std::make_shared<HitInfo>();
    fighter->hitInfo->blocked = c.blocked;
    MoveSelector selector;
    selector.AddFighter(*fighter);
    selector.OnFightEvent(SelectorEventType::HitTaken, *fighter, 0);
    selector.PostTick();
    // Exactly two words, the move's first: each condition is tested once, and moves come before
    // records.
    EXPECT_EQ(seen, (std::vector<std::string>{c.move, c.record}));
    // The word is lent to the entry for the test alone; left in place, it would still be there at
    // the next hit.
    EXPECT_EQ(entry->GetValueText(), "");
    EXPECT_EQ(recordEntry->GetValueText(), "");
  }
}

// A move whose hit-taken entry asks for the knockdown word from its data plays on the hits that
// knock the fighter down and on no other, however many hits the round has seen.
TEST_F(MoveSelectorPickTest, TheKnockdownMovePlaysOnlyOnHitsThatKnockDown) {
  // This entry asks for no word and so fits each hit. The knockdown move has the higher rank, 3
  // against 2, and wins whenever its own entry fits.
  auto plain = Move("hurt", 2);
  plain->Components.KeyedEntries.push_back(std::make_shared<TriggerEntry>(6));
  auto down = Move("down", 3);
  auto downEntry = std::make_shared<TriggerEntry>(6);
  pugi::xml_document doc;
  pugi::xml_node land = doc.append_child("land");
  land.append_attribute("values") = "knockdown";
  // Gives the entry a word of its own, which a hit must match for the move to be a candidate.
  downEntry->Load(land);
  down->Components.KeyedEntries.push_back(downEntry);
  auto fighter = MakeFighter({plain, down});
  fighter->movesByTrigger.Fill({plain, down});
  fighter->hitInfo = std::make_shared<HitInfo>();
  // The hits of one round: the first and the fourth knock down, the knocked-down flag stays set
  // from the first on.
  const struct {
    bool knocksDown;
    const char* plays;
  } hits[] = {{true, "down"}, {false, "hurt"}, {false, "hurt"}, {true, "down"}, {false, "hurt"}};
  MoveSelector selector;
  selector.AddFighter(*fighter);
  int i = 0;
  for (const auto& hit : hits) {
    SCOPED_TRACE(i++);
    // An earlier request must not pass for the answer to this hit.
    fighter->moveRequest.Clear();
    fighter->SetStaggered(hit.knocksDown);
    // Set but never cleared, so from the second hit on the flag is on even for plain hits, and
    // "hurt" must still be played.
    if (hit.knocksDown) fighter->SetKnockedDown(true);
    selector.OnFightEvent(SelectorEventType::HitTaken, *fighter, 0);
    selector.PostTick();
    ASSERT_TRUE(fighter->GetRequestedMove());
    EXPECT_EQ(fighter->GetRequestedMove()->name(), hit.plays);
    // The entry must get back the word from its data, not an empty one. Otherwise the demand would
    // be gone after the first hit, and the higher rank would win on plain hits too.
    EXPECT_EQ(downEntry->GetValueText(), "knockdown") << "the entry lost the word its data gave it";
  }
}

}  // namespace
}  // namespace riposte
