/*
 * Sorts the contents of a fight set-up into lists and works out from them what each side wears and
 * how hard the fight is. AddEntry files an entry by kind and by list selector; later queries read
 * either the kind lists or one of entriesA and entriesB, picked by the profile switch. Items and
 * stages inside a random choice show up only once an option has been picked, because the searches
 * follow the stored pick. Game state comes in through hooks that may be empty, so the calls here
 * have a fallback. Pending opponents and entries are remembered apart so that they can be taken
 * out again.
 */
#include "fight/setup/fight_setup.h"
#include "fight/internal/setup/modifier_grants.h"

#include <algorithm>
#include <cmath>

#include "fight/fight_game_hosts.h"
#include "foundation/log.h"
#include "platform/engine/mathf.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace {

const SetupHooks& Hooks() { return FightGameHosts::Current().setup; }

// Equality is that of the element type: for shared pointers it means the same object, so two
// separate entries with equal contents both stay. The linear search keeps insertion order, which
// the first-match lookups depend on.
template <class T>
bool AddUnique(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

template <class T>
void FightSetupRemoveFirst(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// AddEntry, RemovePendingEntries and CollectGroupItems must agree on which kinds are items, so
// they share this test.
bool IsItemKind(int kind) { return kind == 0 || kind == 1 || kind == 2; }

// An entry that does not implement SetupEntryInfo has no condition to fail and counts as active.
bool IsEntryActive(const FightModifierPtr& entry) {
  auto info = std::dynamic_pointer_cast<SetupEntryInfo>(entry);
  return info == nullptr || info->IsActiveNow();
}

bool ProfileSwitch() { return Hooks().profileSwitch ? Hooks().profileSwitch() : false; }

// The result is used as a divisor in exponents, so 0 must not get through. An empty hook gives 1
// without a log line.
float ScaleOrOne(const std::function<float()>& source, const char* what) {
  float scale = source ? source() : 1.0f;
  if (scale == 0.0f) {
    Log::ErrorFormat("fight setup: the {0} scale is 0, 1 is used", what);
    return 1.0f;
  }
  return scale;
}

}  // namespace

const SetupHooks& SetupHooks::Get() { return Hooks(); }
void SetupHooks::ResetForTests() {
  FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.setup = SetupHooks{}; });
}

// Negative answers are cut to 0, so callers can show the value as a remaining time without
// checking its sign.
int64_t FightSetup::SecondsUntilReady() const {
  const auto& source = Hooks().secondsUntilReady;
  const int64_t left = source ? source(*this) : 0;
  return left > 0 ? left : 0;
}

// --- random choices ---

void RandomChoiceEntry::PickRandom() { PickRandom(FightRandom::GameGenerator()); }

// Draws only from candidates that are active at this moment. With noRepeat a picked option moves
// from candidates to used; once no active candidate is left, the second pass refills candidates
// from options and draws again. With three active options, picks one to three differ and the
// fourth starts a new cycle, which may repeat the third. If nothing is active even after the
// refill, choice stays null.
void RandomChoiceEntry::PickRandom(SeededRandom& generator) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<FightModifierPtr> active;
    for (const auto& candidate : candidates) {
      if (IsEntryActive(candidate)) active.push_back(candidate);
    }
    if (active.empty()) {
      // An empty used list means a refill has nothing to bring back, either because nothing was
      // drawn or because the refill was just done. This ends the search and leaves choice as it
      // is.
      if (used.empty()) {
        Log::Error("fight setup: a random choice has no active option");
        return;
      }
      candidates = options;
      used.clear();
      choice = nullptr;
      continue;
    }
    int32_t count = static_cast<int32_t>(active.size());
    // The generator may answer n itself: keep the index inside the list.
    int32_t i = std::clamp(static_cast<int32_t>(generator.Next(static_cast<uint32_t>(count))), 0, count - 1);
    choice = active[static_cast<size_t>(i)];
    if (noRepeat) {
      FightSetupRemoveFirst(candidates, choice);
      used.push_back(choice);
    }
    return;
  }
}

// --- accessors ---

std::string FightSetup::GetTitle() const {
  // The stage title wins over the set-up's own, but currentStage is a stored result: it follows
  // the entries only after RefreshCurrentStage has run.
  if (auto stage = std::dynamic_pointer_cast<StageSource>(currentStage)) return stage->StageTitle();
  return title;
}

// Overshooting is cut off: with a target of 5 and a count of 7 the answer is 0, not -2.
int32_t FightSetup::GetRemainingCount() const {
  int32_t count = progress ? progress->Count() : 0;
  return std::max(0, targetCount - count);
}

// A negative count also means done, whatever the target is.
bool FightSetup::IsProgressDone() const {
  if (!progress) return true;
  int32_t count = progress->Count();
  return count < 0 || count >= targetCount;
}

bool FightSetup::CheckProgress() {
  // Without a progress record there is nothing to renew and nothing left to do.
  if (!progress) return true;
  // The renewal comes first because it may change the count that the next test reads. Only
  // unfinished progress goes on to fire the trigger, and the scripts run only if the trigger
  // answered true; an empty hook at either step gives false.
  if (!progress->TryRenew(targetCount)) return false;
  if (IsProgressDone()) return true;
  if (!Hooks().fireProgressTrigger || !Hooks().fireProgressTrigger()) return false;
  return Hooks().runPendingScripts ? Hooks().runPendingScripts() : false;
}

// --- opponents ---

int FightSetup::AddOpponent(const LoadoutPtr& loadout) {
  // Adding a loadout twice leaves the list unchanged and returns the index it already has, hence
  // the search instead of size minus one.
  AddUnique(opponents, loadout);
  return static_cast<int>(std::find(opponents.begin(), opponents.end(), loadout) - opponents.begin());
}

void FightSetup::AddPendingOpponent(const LoadoutPtr& loadout) {
  AddUnique(pendingOpponents, loadout);
  AddUnique(opponents, loadout);
}

void FightSetup::RemovePendingOpponents() {
  for (const auto& loadout : pendingOpponents) FightSetupRemoveFirst(opponents, loadout);
  pendingOpponents.clear();
}

void FightSetup::AddExtraOpponent(const LoadoutPtr& loadout) { AddUnique(extraOpponents, loadout); }

bool FightSetup::HasMoreThanOneRound() const { return opponents.size() >= 2 && roundCount > 1; }

int32_t FightSetup::CountOpponents() const {
  int32_t total = 0;
  // Sums the auxCount of the loadouts, not their number; a null loadout adds 0.
  for (const auto& loadout : opponents) total += loadout ? loadout->auxCount : 0;
  return total;
}

FightPreparationPtr FightSetup::GetOpponentByIndex(int i) const {
  if (i >= 0 && static_cast<size_t>(i) < opponentEntries.size()) return opponentEntries[static_cast<size_t>(i)];
  Log::Info("fight setup: no opponent entry " + std::to_string(i) + " of " +
            std::to_string(opponentEntries.size()));
  return nullptr;
}

void FightSetup::LoadLevelValues(int32_t level) {
  // All three values are written on each call, so nothing from an earlier level remains when no
  // tier matches. Only the last preparation is asked, even if an earlier one would cover the
  // level.
  const PreparationTier* tier = nullptr;
  if (!opponentEntries.empty() && opponentEntries.back()) {
    tier = opponentEntries.back()->FindTier(level, ProfileSwitch());
  }
  levelValueA = tier ? tier->valueA : 0;
  levelValueB = tier ? tier->valueB : 0;
  levelValueC = tier ? tier->level : 0;
}

// --- entries ---

namespace {

// Flattens nested groups: the choices found at each depth land in one list, and a choice reachable
// by two paths is entered once. Depths 0 to 32 are walked.
void AddGroupChoices(const FightModifierPtr& group, std::vector<FightModifierPtr>& choices, int depth) {
  // Groups come from data files: a cycle or an absurd nesting must not recurse forever.
  if (depth > 32) {
    Log::Error("fight setup: entry groups nest too deeply");
    return;
  }
  auto source = std::dynamic_pointer_cast<GroupSource>(group);
  if (!source) return;
  for (const auto& child : source->Children()) {
    if (!child) continue;
    if (child->GetKind() == RandomChoiceEntry::kKind) AddUnique(choices, child);
    else if (child->GetKind() == 22) AddGroupChoices(child, choices, depth + 1);
  }
}

}  // namespace

// An entry is filed up to three ways: by kind for items and choices, by selector into entriesA,
// entriesB or both, and into allEntries. A group stays whole in the selector lists, while the
// choices inside it are also put in choiceEntries so that rerolls reach them. Null and kinds
// outside 0 to 40 are dropped before any list changes.
void FightSetup::AddEntry(const FightModifierPtr& entry) {
  if (!entry) return;
  int k = entry->GetKind();
  if (k < 0 || k > 40) {
    Log::ErrorFormat("fight setup: entry of kind {0} refused", k);
    return;
  }
  if (IsItemKind(k)) AddUnique(itemEntries, entry);
  else if (k == RandomChoiceEntry::kKind) AddUnique(choiceEntries, entry);
  else if (k == 22) AddGroupChoices(entry, choiceEntries, 0);
  auto info = std::dynamic_pointer_cast<SetupEntryInfo>(entry);
  int selector = info ? info->ListSelector() : 2;
  if (selector == 1) {
    AddUnique(entriesA, entry);
  } else if (selector == 0) {
    AddUnique(entriesB, entry);
  } else {
    AddUnique(entriesB, entry);
    AddUnique(entriesA, entry);
  }
  AddUnique(allEntries, entry);
}

void FightSetup::AddPendingEntry(const FightModifierPtr& entry) {
  AddUnique(pendingEntries, entry);
  AddEntry(entry);
}

void FightSetup::RemovePendingEntries() {
  for (const auto& entry : pendingEntries) {
    FightSetupRemoveFirst(allEntries, entry);
    int k = entry->GetKind();
    if (IsItemKind(k))
      FightSetupRemoveFirst(itemEntries, entry);
    else if (k == RandomChoiceEntry::kKind)
      FightSetupRemoveFirst(choiceEntries, entry);
    FightSetupRemoveFirst(entriesA, entry);
    FightSetupRemoveFirst(entriesB, entry);
  }
  pendingEntries.clear();
}

// Returns typed entries, not loadouts: entriesB while the profile switch is on, otherwise
// entriesA. It is a reference to the member, so do not add or remove entries while looping over
// it.
const std::vector<FightModifierPtr>& FightSetup::GetOpponentList() const {
  return ProfileSwitch() ? entriesB : entriesA;
}

// The first entry of kind 33 that implements the interface wins. The raw pointer is owned by that
// entry, so it must not be kept past the entry's removal.
const FightParameterSource* FightSetup::GetParameterRecord() const {
  for (const auto& entry : GetOpponentList()) {
    if (entry->GetKind() != 33) continue;
    if (auto record = dynamic_cast<const FightParameterSource*>(entry.get())) return record;
  }
  return nullptr;
}

std::vector<FightModifierPtr> FightSetup::GetRewards() const {
  std::vector<FightModifierPtr> rewards;
  for (const auto& entry : GetOpponentList()) {
    if (entry->GetKind() == 35) rewards.push_back(entry);
  }
  return rewards;
}

bool FightSetup::HasRewards() const {
  for (const auto& entry : GetRewards()) {
    auto reward = std::dynamic_pointer_cast<RewardSource>(entry);
    // An entry without a key or with an amount of 0 or less does not count as a reward here,
    // although GetRewards still returns it.
    if (reward && !reward->RewardKey().empty() && reward->RewardAmount() > 0) return true;
  }
  return false;
}

int32_t FightSetup::SumRewards(const std::string& rewardKey) const {
  int32_t total = 0;
  for (const auto& entry : GetRewards()) {
    auto reward = std::dynamic_pointer_cast<RewardSource>(entry);
    if (reward && reward->RewardKey() == rewardKey) total += reward->RewardAmount();
  }
  return total;
}

std::vector<StatPair> FightSetup::GetSideAdjustments(int side) const {
  std::vector<StatPair> pairs;
  for (const auto& entry : GetOpponentList()) {
    if (entry->GetKind() != 10) continue;
    auto source = std::dynamic_pointer_cast<SideAdjustmentSource>(entry);
    if (!source) continue;
    for (const auto& pair : source->Adjustments()) {
      // The marker sends a single pair to the other side. For a source of side 1, key "x" goes to
      // side 1 and key "x#" to side 2. A source of side 3 is own side for both, so both get its
      // unmarked pairs and neither gets the marked ones. The key is passed on with its marker.
      bool marked = pair.First.find(setup_names::kAdjustmentMarker) != std::string::npos;
      bool ownSide = source->Side() == side || source->Side() == 3;
      if (ownSide ? !marked : marked) pairs.push_back(pair);
    }
  }
  return pairs;
}

// Reads itemEntries, which the profile switch does not affect; side 3 matches both sides.
std::vector<ItemGrantPtr> FightSetup::GetSideItemEntries(int side) const {
  std::vector<ItemGrantPtr> list;
  for (const auto& entry : itemEntries) {
    auto grant = AsItemGrant(entry);
    if (grant && (grant->Side() == side || grant->Side() == 3)) list.push_back(grant);
  }
  return list;
}

// Appends grants in depth-first order without removing duplicates. For a random choice it follows
// the current pick, never the unpicked options, so an undrawn choice adds nothing.
void FightSetup::CollectGroupItems(const FightModifierPtr& entry, std::vector<ItemGrantPtr>& list) {
  if (!entry) return;
  int k = entry->GetKind();
  if (IsItemKind(k)) {
    if (auto grant = AsItemGrant(entry)) list.push_back(grant);
  } else if (k == RandomChoiceEntry::kKind) {
    if (auto choice = std::dynamic_pointer_cast<RandomChoiceEntry>(entry)) {
      if (choice->choice && choice->choice != entry) CollectGroupItems(choice->choice, list);
    }
  } else if (k == 22) {
    if (auto group = std::dynamic_pointer_cast<GroupSource>(entry)) {
      for (const auto& child : group->Children()) {
        if (child != entry) CollectGroupItems(child, list);
      }
    }
  }
}

// The direct grants come first in the list, then those from the current picks, so the choices have
// to be drawn before this is called.
void FightSetup::EquipSideItems(FighterLoadout& loadout) const {
  int side = loadout.isPlayer ? 1 : 2;
  auto list = GetSideItemEntries(side);
  for (const auto& entry : choiceEntries) {
    auto choice = std::dynamic_pointer_cast<RandomChoiceEntry>(entry);
    if (choice && choice->choice) CollectGroupItems(choice->choice, list);
  }
  loadout.EquipFromEntries(list, false, 0);
}

void FightSetup::EquipSetupItems(FighterLoadout& target, bool skipFlagged, int lvl) const {
  std::vector<ItemGrantPtr> list;
  for (const auto& entry : itemEntries) {
    auto grant = AsItemGrant(entry);
    if (!grant) continue;
    // With a positive level, either test is enough to keep a grant; it is left out only when both
    // fail. A level of 0 or less skips the filter altogether.
    if (lvl > 0 && !grant->AppliesAtLevel(lvl) && !grant->IsActiveNow()) continue;
    const std::string* itemId = grant->OwnedItemId();
    if (itemId != nullptr && itemId->empty()) Log::Error("fight setup: an item entry has an empty id");
    list.push_back(grant);
  }
  target.EquipFromEntries(list, skipFlagged, 0);
}

std::string FightSetup::GetGrantedItemId(const std::string& slotKey) const {
  (void)slotKey;
  return {};
}

int32_t FightSetup::GetGrantedItemValue(const std::string& slotKey) const {
  (void)slotKey;
  return 0;
}

// --- stages ---

namespace {

// Depth-first search that returns the first entry of kind 23. Groups are searched in child order
// and a random choice only through its pick; beyond depth 32 a branch counts as having no stage,
// which also ends a cycle.
FightModifierPtr FindStageAt(const FightModifierPtr& entry, int depth) {
  if (!entry || depth > 32) return nullptr;
  int k = entry->GetKind();
  if (k == 23) return entry;
  if (k == 22) {
    auto group = std::dynamic_pointer_cast<GroupSource>(entry);
    if (!group) return nullptr;
    for (const auto& child : group->Children()) {
      if (auto stage = FindStageAt(child, depth + 1)) return stage;
    }
    return nullptr;
  }
  if (k == RandomChoiceEntry::kKind) {
    auto choice = std::dynamic_pointer_cast<RandomChoiceEntry>(entry);
    return choice ? FindStageAt(choice->choice, depth + 1) : nullptr;
  }
  return nullptr;
}

}  // namespace

FightModifierPtr FightSetup::FindStage(const FightModifierPtr& entry) { return FindStageAt(entry, 0); }

FightModifierPtr FightSetup::FindCurrentStage() const {
  for (const auto& entry : GetOpponentList()) {
    // The active test applies to the top-level entry only; what FindStage meets inside it is not
    // tested again.
    if (!IsEntryActive(entry)) continue;
    if (auto stage = FindStage(entry)) return stage;
  }
  return nullptr;
}

void FightSetup::RefreshCurrentStage() {
  // The stage is stored before the panel hook runs, so a panel that asks for the title gets the
  // new one.
  currentStage = FindCurrentStage();
  if (Hooks().showPanel) Hooks().showPanel(panelData);
}

void FightSetup::RerollChoices() {
  if (kind != 7 || choiceEntries.empty()) return;
  // During a fight the request is only noted, so the stage and items do not change under it;
  // ApplyPendingReroll carries it out later.
  if (inFight) {
    rerollPending = true;
    return;
  }
  if (progress) {
    // The picks follow the progress seed, on a generator of their own.
    SeededRandom picks(progress->Seed());
    // One generator serves all choices in list order, so equal seeds repeat the picks only if the
    // entries and their candidates are the same too. Choices with a mode other than 1 keep their
    // current pick.
    for (const auto& entry : choiceEntries) {
      auto choice = std::dynamic_pointer_cast<RandomChoiceEntry>(entry);
      if (choice && choice->mode == 1) choice->PickRandom(picks);
    }
  }
  RefreshCurrentStage();
  rerollPending = false;
}

void FightSetup::ApplyPendingReroll() {
  // Call this after inFight is cleared: while it is still set, RerollChoices just notes the
  // request again.
  if (rerollPending) RerollChoices();
}

// --- difficulty ---

float FightSetup::Prepare(FighterLoadout& player, FighterLoadout& opponent) {
  // A rating has three sources: a positive value in the parameter record is used as given, 0 turns
  // to the opponent loadout's fallback, and a negative value asks for a sum over the stats.
  const FightParameterSource* param = GetParameterRecord();
  float playerRating = param ? param->PlayerRating() : 0.0f;
  float opponentRating = param ? param->OpponentRating() : 0.0f;
  float offset = param ? param->DifficultyOffset() : 0.0f;

  // The side items are put on only for the calculation. Both loadouts are saved here and restored
  // near the end, so an early return in between would leave the items equipped.
  SlotRecord playerRecord, opponentRecord;
  player.SaveSlots(playerRecord);
  opponent.SaveSlots(opponentRecord);
  EquipSideItems(player);
  EquipSideItems(opponent);
  auto adjP = GetSideAdjustments(1);
  auto adjO = GetSideAdjustments(2);

  // The order of the tests matters, since the fallback may itself be negative: a record value of 0
  // with a fallback of -1 ends in the computed sum.
  if (playerRating == 0.0f) playerRating = opponent.fallbackA;
  if (playerRating < 0.0f) playerRating = player.SumOpponentStats(opponent, adjP);
  if (opponentRating == 0.0f) opponentRating = opponent.fallbackB;
  if (opponentRating < 0.0f) opponentRating = opponent.SumOpponentStats(player, adjO);
  if (playerRating == 0.0f) {
    // A zero rating would divide by zero below: the term counts as even.
    Log::Error("fight setup: the player rating is 0, 1 is used");
    playerRating = 1.0f;
  }

  const auto& hooks = Hooks();
  float k = hooks.damageExponent ? hooks.damageExponent() : 0.0f;
  std::string statKey = hooks.damageLevelStat ? hooks.damageLevelStat() : std::string{};

  // The adjustments are added to clones because restoring the slots is only meant to undo
  // equipment. The clones are made while the side items are still on.
  auto cloneO = opponent.Clone();
  auto cloneP = player.Clone();
  cloneO->AddStatBonuses(adjO);
  cloneP->AddStatBonuses(adjP);
  int32_t vO = 0, vP = 0;
  if (!statKey.empty()) {
    cloneO->TryGetStatValue(statKey, vO);
    cloneP->TryGetStatValue(statKey, vP);
  }

  float up = 1.0f, down = 1.0f;
  bool scaleRead = false;
  float s = 1.0f;
  for (const auto& entry : GetOpponentList()) {
    if (entry->GetKind() != 36) continue;
    auto requirement = std::dynamic_pointer_cast<RequirementSource>(entry);
    if (!requirement) continue;
    int32_t have = hooks.profileCounter ? hooks.profileCounter(requirement->CounterKey()) : 0;
    int32_t need = requirement->RequiredCount();
    // A met requirement changes nothing. The scale is the same for all of them, so it is fetched
    // once, at the first unmet one, and a zero scale is logged only once.
    if (have < need) {
      if (!scaleRead) {
        s = ScaleOrOne(hooks.requirementScale, "requirement");
        scaleRead = true;
      }
      // Since down later divides, each shortfall counts twice. Needing 5, having 3 and a scale of
      // 2 gives up 2 and down 0.5, a factor of 4 in the result.
      up = up * engine::Mathf::Pow(2.0f, static_cast<float>(need - have) / s);
      down = down * engine::Mathf::Pow(2.0f, static_cast<float>(have - need) / s);
    }
  }

  // Without a stat key both values stay 0 and the term is 1. With k at 0.5 and the opponent 4
  // ahead it is 2 to the power 2, or 4.
  float levelTerm = engine::Mathf::Pow(2.0f, k * static_cast<float>(vO - vP));
  float difficultyScale = ScaleOrOne(hooks.difficultyScale, "difficulty");
  // An offset of 1, a setupBonus of 1 and a scale of 4 give 2 to the power 1, so the result
  // doubles.
  float offsetTerm = engine::Mathf::Pow(
      2.0f, 2.0f * (offset + static_cast<float>(opponent.setupBonus)) / difficultyScale);

  player.RestoreSlots(playerRecord);
  opponent.RestoreSlots(opponentRecord);

  // Ratings of 120 for the opponent and 100 for the player give 1.2; above 1 the opponent is
  // ahead. An opponent rating of 0 makes the whole result 0.
  float ratio = opponentRating / playerRating;
  return ((up * ratio * levelTerm) / down) * offsetTerm;
}

// Only the last loadout in the list is measured. An empty list or a null last element gives 0 and
// a log line instead of a calculation.
float FightSetup::PrepareAgainstLastOpponent(FighterLoadout& player, const std::vector<LoadoutPtr>& list) {
  if (list.empty() || !list.back()) {
    Log::Error("fight setup: no opponent to prepare against");
    return 0.0f;
  }
  return Prepare(player, *list.back());
}

}  // namespace riposte
