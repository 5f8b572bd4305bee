// The fight series of the map nodes of types 9, 10, 11 and 20: the seeded draw of the stages'
// opponents and items, attempts and stage states.
#include <cstdint>

#include "content/config/fight_event_entries.h"
#include "content/config/fight_modifier_factory.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/progress_record.h"

namespace riposte {

namespace {

// The stored seeds are 32-bit: the clock value wraps into them.
int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Without a saved state each draw seeds itself from the shared generator.
void SeedDraw(const std::shared_ptr<EntryState>& state, bool first) {
  // Seed A belongs to the item draw and seed B to the opponent draw. A saved series therefore
  // repeats its draw while its definitions stay the same, and the length of one draw does not
  // shift the other.
  if (state) {
    RandomUtils::SetSeed(first ? state->GetSeedA() : state->GetSeedB());
    return;
  }
  RandomUtils::SetSeed(static_cast<int64_t>(RandomUtils::Generator().Range(0u, UINT32_MAX)));
}

}  // namespace

void ModifierMapNode::OnLoaded() { LoadAllFights(); }

void ModifierMapNode::LoadTemplates(pugi::xml_node element) {
  items_.clear();
  templates_.clear();
  if (pugi::xml_node list = element.child(map_node_names::kSeriesItems)) FightModifierFactory::LoadList(list, items_);
  size_t read = 0;
  for (pugi::xml_node child : element.child(map_node_names::kSeriesOpponents).children(map_node_names::kSeriesTemplate)) {
    // Children that give no loadout count too, so this bounds the parsing work and not just the
    // list.
    if (read++ >= GameData::kMaxChildren) {
      Log::ErrorFormat("series {0} has too many opponent templates; the rest is ignored", GetId());
      break;
    }
    if (LoadoutPtr loadout = GameData::Instance().ParseOpponent(child, GetId())) templates_.push_back(loadout);
  }
}

void ModifierMapNode::Reseed() {
  const int32_t s = Low32(RandomUtils::SeedFromClock());
  const std::shared_ptr<EntryState>& state = MapNode::GetProgress();
  if (!state) return;
  state->SetSeedA(s);
  state->SetSeedB(static_cast<int32_t>(static_cast<uint32_t>(s) + static_cast<uint32_t>(kSecondSeedOffset)));
}

// Draws the whole series and hands it to the stages already loaded; assigned_ then lets AddFight
// serve those that come later. With a saved state, new seeds are made only when one is missing, so
// an existing series keeps its draw.
void ModifierMapNode::Generate() {
  const std::shared_ptr<EntryState>& state = MapNode::GetProgress();
  if (state && !(state->HasSeedA() && state->HasSeedB())) Reseed();
  DrawItems();
  DrawOpponents();
  assigned_ = true;
  for (const FightSetupPtr& stage : GetLoadedFights()) ApplyToStage(*stage);
}

void ModifierMapNode::DrawItems() {
  SeedDraw(MapNode::GetProgress(), true);
  for (const FightModifierPtr& item : items_) {
    if (auto* choice = dynamic_cast<ChoiceEntry*>(item.get())) choice->Reset();
    // The candidates are refilled and the used ones forgotten, so the result depends on the seed
    // and not on earlier draws.
    if (auto* choice = dynamic_cast<RandomChoiceEntry*>(item.get())) {
      choice->candidates = choice->options;
      choice->used.clear();
      choice->choice = nullptr;
    }
  }
  stageItems_.clear();
  for (int32_t i = 0; i < GetFightCount(); ++i) {
    std::vector<FightModifierPtr>& list = stageItems_.emplace_back();
    for (const FightModifierPtr& item : items_) {
      FightModifierPtr picked;
      // A choice picks anew for each stage and adds nothing when it comes up empty; an item that
      // is no choice goes to every stage.
      if (auto* choice = dynamic_cast<ChoiceEntry*>(item.get())) {
        choice->Pick(&RandomUtils::Generator());
        picked = choice->GetChosen();
      } else if (auto* choice = dynamic_cast<RandomChoiceEntry*>(item.get())) {
        choice->PickRandom();
        picked = choice->GetChoice();
      } else {
        list.push_back(item);
        continue;
      }
      if (picked) {
        picked->SetNested(false);
        list.push_back(picked);
      }
    }
  }
}

void ModifierMapNode::DrawOpponents() {
  SeedDraw(MapNode::GetProgress(), false);
  stageOpponents_.clear();
  const int32_t stages = GetFightCount();
  for (const LoadoutPtr& t : templates_) {
    const int64_t wanted = static_cast<int64_t>(t->auxCount) * stages;
    // The product is taken in 64 bits and checked before the cast below narrows it: 3 opponents a
    // stage over 5 stages give 15.
    if (t->auxCount <= 0 || wanted > static_cast<int64_t>(GameData::kMaxChildren)) {
      Log::ErrorFormat("series {0}: a template draws {1} opponents a stage; it draws none", GetId(), t->auxCount);
      // Empty lists hold the refused template's places; without them the next template's lists
      // would move up into its indexes.
      for (int32_t i = 0; i < stages; ++i) stageOpponents_.emplace_back();
      continue;
    }
    const std::vector<LoadoutPtr> drawn = GameData::Instance().BuildLoadouts(*t, static_cast<int32_t>(wanted));
    size_t next = 0;
    for (int32_t i = 0; i < stages; ++i) {
      std::vector<LoadoutPtr>& list = stageOpponents_.emplace_back();
      // Deals the drawn loadouts out in order: with 3 a stage, stage 0 gets numbers 0 to 2 and
      // stage 1 gets 3 to 5. A short draw leaves the later stages with fewer or none.
      for (int32_t k = 0; k < t->auxCount && next < drawn.size(); ++k) list.push_back(drawn[next++]);
    }
  }
}

void ModifierMapNode::ApplyToStage(FightSetup& stage) const {
  // What was handed over before goes first, so applying again replaces the lists instead of adding
  // to them.
  stage.RemovePendingEntries();
  stage.RemovePendingOpponents();
  // With several templates the lists at the stage's own index are the first template's.
  const size_t i = static_cast<size_t>(stage.index);
  if (stage.index >= 0 && i < stageOpponents_.size()) {
    for (const LoadoutPtr& loadout : stageOpponents_[i]) stage.AddPendingOpponent(loadout);
  }
  if (stage.index >= 0 && i < stageItems_.size()) {
    for (const FightModifierPtr& item : stageItems_[i]) stage.AddPendingEntry(item);
  }
  stage.RefreshCurrentStage();
}

void ModifierMapNode::NextAttempt() {
  const std::shared_ptr<EntryState>& state = MapNode::GetProgress();
  if (!state) return;
  state->SetRunCount(static_cast<int32_t>(static_cast<uint32_t>(state->GetRunCount()) + 1u));
  // New seeds must come before the draw: Generate keeps seeds that are present and would repeat
  // the old series.
  if (state->IsGenerated()) {
    Reseed();
    Generate();
  }
  ResetStages();
  MapNodeHost::Current().RequestSave();
}

int32_t ModifierMapNode::GetAttempt() const {
  const std::shared_ptr<EntryState>& state = MapNode::GetProgress();
  return state ? state->GetRunCount() : 0;
}

void ModifierMapNode::UpdateStageState(FightSetup& stage) const {
  if (!stage.progress) return;
  const int64_t a = static_cast<int64_t>(GetAttempt()) + 1;
  // The target grows with the attempts: with auxValue 3 and a run count of 1 it is 2 * 3 = 6, so
  // the stage is open (2) at a count of 5 and passed (1) at 6.
  stage.state = static_cast<int64_t>(stage.progress->Count()) < a * stage.auxValue ? 2 : 1;
}

void ModifierMapNode::RefreshType() {
  const int32_t type = GetType();
  if (type != 9 && type != 10 && type != 11 && type != 20) return;
  const std::shared_ptr<EntryState>& state = MapNode::GetProgress();
  if (type != 9 && state) state->SetMarked(true);
  // Type 9 draws without being marked, type 10 does both, and types 11 and 20 are marked but draw
  // nothing here. The generated flag is what makes NextAttempt draw again.
  if (type == 9 || type == 10) {
    Generate();
    if (state) state->SetGenerated(true);
  }
}

void ModifierMapNode::LoadAllFights() {
  MapNode::LoadAllFights();
  // A series whose every stage is passed starts over. The state is counted here, not asked of
  // GetState: that builds the fights again while some cannot be built.
  if (CountFightsInState(1) == GetFightCount()) ResetStages();
}

void ModifierMapNode::AddFight(const FightSetupPtr& fight, int32_t index) {
  MapNode::AddFight(fight, index);
  if (fight && assigned_) ApplyToStage(*fight);
}

}  // namespace riposte
