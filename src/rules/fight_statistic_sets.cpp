/*
 * Reads the statistic definitions into one table ordered by id and splits it by kind into three
 * sets, so that a fight only has to pick a set. Both readers end in Load when they succeed and in
 * Clear when they fail, so an old table never survives a failed read. The sets share their
 * definition objects with the full table: a count written or a tree reset through one is seen
 * through all of them.
 */
#include "rules/fight_statistic_sets.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "content/rules/rule_state.h"
#include "base/file_paths.h"
#include "data/platform.h"
#include "data/xml_utils.h"
#include "fight/setup/fight_setup.h"
#include "content/config/content_conditions.h"
#include "fight/tracking/fight_stat_reader.h"
#include "fight/tracking/fight_statistics.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

// Keeps the set ordered by id; an id already there takes the later definition.
void Put(StatisticDefinitions& set, const std::string& id, const FightStatDefPtr& def) {
  // Finds the first id not below the new one, which is either the same id or the place to insert:
  // with a and c held, b goes in before c.
  auto at = std::lower_bound(set.begin(), set.end(), id,
                             [](const auto& row, const std::string& key) { return row.first < key; });
  if (at != set.end() && at->first == id) {
    at->second = def;
  } else {
    set.emplace(at, id, def);
  }
}

}  // namespace

FightStatisticSets& FightStatisticSets::Instance() {
  static FightStatisticSets sets;
  return sets;
}

void FightStatisticSets::ReadWithCounterSection() { Instance().LoadDataFile(); }

std::int32_t FightStatisticSets::FightKindByName(const std::string& name) {
  return GameData::Instance().GetItemTypeCode(name);
}

void FightStatisticSets::InstallLoader() {
  // Looks the instance up when called, so the reset covers the definitions loaded at that moment.
  GameData::SetStatisticTreeReset([] { Instance().ResetTrees(); });
  // Condition trees name fight kinds by the game object's type names, as the kind filters do
  // (FightKindByName).
  ContentCondition::SetCodeLookup(
      [](const std::string& name) { return static_cast<int>(GameData::Instance().GetItemTypeCode(name)); });
}

void FightStatisticSets::ResetTrees() {
  for (const auto& [id, def] : all_) def->Reset();
}

void FightStatisticSets::Clear() {
  all_.clear();
  modeOn_.clear();
  modeOff_.clear();
  raid_.clear();
}

void FightStatisticSets::Load(const StatisticDefinitions& definitions) {
  // The old sets are emptied before the argument is read, so the argument must not be one of this
  // object's own sets, such as All().
  Clear();
  for (const auto& [id, def] : definitions) {
    // Nulls are dropped here, which lets ResetTrees and the split below use every definition
    // without a check.
    if (!def) continue;
    Put(all_, id, def);
  }
  // Sorted from the final table, so a repeated id lands only in its last definition's sets.
  for (const auto& [id, def] : all_) {
    switch (def->kind) {
      case 0: modeOn_.emplace_back(id, def); break;
      case 1: modeOff_.emplace_back(id, def); break;
      case 2: raid_.emplace_back(id, def); break;
      default:
        // Kind 3, like any number other than 0, 1 and 2, joins both mode sets but not the raid
        // set. Appending keeps each set in id order because all_ is walked in that order.
        modeOn_.emplace_back(id, def);
        modeOff_.emplace_back(id, def);
        break;
    }
  }
}

bool FightStatisticSets::LoadText(std::string_view text) {
  std::optional<StatisticDefinitions> definitions = FightStatReader::Read(text);
  if (!definitions) {
    Clear();
    Log::Error("The fight statistics were not read: no statistic is counted");
    return false;
  }
  Load(*definitions);
  return true;
}

bool FightStatisticSets::LoadDataFile() {
  XmlDocumentPtr document =
      XmlUtils::Load(FilePaths::GetDataPath(), kFileName, XmlSourceKind::Auto, true, Platform::IsMobile());
  std::optional<StatisticDefinitions> definitions;
  if (document) definitions = FightStatReader::Read(document->document_element());
  // A document that did not load and one the reader refused both arrive here without definitions.
  if (!definitions) {
    Clear();
    Log::Error(std::string("The fight statistics of ") + kFileName + " were not read: no statistic is counted");
    return false;
  }
  Load(*definitions);
  return true;
}

FightStatDefPtr FightStatisticSets::Find(std::string_view id) const {
  for (const auto& [key, def] : all_) {
    if (key == id) return def;
  }
  return nullptr;
}

const StatisticDefinitions& FightStatisticSets::GetByType(int32_t type) const {
  if (type == 2) return raid_;
  if (type == 0) return modeOn_;
  return modeOff_;
}

const StatisticDefinitions& FightStatisticSets::GetForFight(int32_t fightKind, bool rewardVariant) const {
  // Tested before the switch, so a raid round gets the raid set whether the reward variant is on
  // or off.
  if (fightKind == 21) return raid_;
  return rewardVariant ? modeOn_ : modeOff_;
}

const StatisticDefinitions& FightStatisticSets::GetForFight(const FightSetup& setup) const {
  const auto& profile = GameData::Profile();
  return GetForFight(setup.GetKind(), profile && profile->IsAlternateMode());
}

}  // namespace riposte
