/*
 * Keeps one progress row per definition id for the length of a fight and adds to it as events are
 * reported. Setup fills the table, the Count and Record methods pick rows by type or id and apply
 * their own test, and Increment applies the shared filters before it counts and raises the event.
 * A row's blocked flag carries a failed requirement from one hit to the later ones until EndRound
 * clears it for mode 1. Mode 2 rows count without an event until EndFight turns their total into 1
 * or 0. Commit copies the counts into the definitions, so it has to follow EndFight for the mode 2
 * results to be included.
 */
#include "fight/tracking/fight_statistics.h"

#include <string_view>

#include "content/items/shop_item.h"
#include "fight/fight_game_hosts.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "content/moves/move_data.h"

namespace riposte {
namespace {

namespace st = statistic_types;

}  // namespace

const FightStatisticsHooks& FightStatisticsHooks::Get() { return FightGameHosts::Current().statistics; }

void FightStatistics::Setup(StatisticDefinitions defs, LoadoutPtr player, int32_t fightKind,
                            float difficulty) {
  context = StatisticContext{fightKind, difficulty};
  playerLoadout = std::move(player);
  definitions = std::move(defs);
  hitTaken = false;
  table.clear();
  for (const auto& [id, def] : definitions) {
    // Null definitions get no row, which is why the other methods can use a row's def without a
    // check.
    if (!def) continue;
    auto progress = std::make_shared<StatisticProgress>();
    progress->def = def;
    bool replaced = false;
    // With a repeated id the later definition takes over the row and keeps its place in the table,
    // so ids stay unique there. The definitions list still holds both, and Commit gives both the
    // count of that one row.
    for (auto& row : table) {
      if (row.first == id) {
        row.second = progress;
        replaced = true;
      }
    }
    if (!replaced) table.emplace_back(id, std::move(progress));
  }
}

// Returns a copy of the matching pointers, so a caller's loop doesn't depend on the table staying
// unchanged while Increment raises events.
std::vector<StatisticProgressPtr> FightStatistics::FindByType(const std::string& type) const {
  std::vector<StatisticProgressPtr> found;
  for (const auto& row : table) {
    if (row.second->def->typeText == type) found.push_back(row.second);
  }
  return found;
}

StatisticProgressPtr FightStatistics::FindById(const std::string& id) const {
  for (const auto& row : table) {
    if (row.first == id) return row.second;
  }
  return nullptr;
}

// Splits the text at each bar and stops at the first name that resolves to the current kind. If
// "a|b" resolves to 3 and 5, a fight of kind 5 matches on the second pass. An empty text matches
// every kind. Without a resolver each name counts as kind 0, so a filled text then matches only
// fights of kind 0.
bool FightStatistics::MatchesFightKind(const std::string& text) const {
  if (text.empty()) return true;
  const auto& resolve = FightStatisticsHooks::Get().fightKindByName;
  std::string_view rest = text;
  while (true) {
    const size_t bar = rest.find('|');
    const std::string part(rest.substr(0, bar));
    const int32_t kind = resolve ? resolve(part) : 0;
    if (kind == context.fightKind) return true;
    if (bar == std::string_view::npos) return false;
    rest.remove_prefix(bar + 1);
  }
}

// A named value wins over a number written in the text. Text that is neither gives 0, which then
// acts as a real bound.
float FightStatistics::ResolveBound(const std::string& text) {
  if (const auto& named = FightStatisticsHooks::Get().namedValue) {
    if (auto value = named(text)) return static_cast<float>(*value);
  }
  float value = 0.0f;
  if (!ParseUtils::TryParseFloat(text, value)) return 0.0f;
  return value;
}

// Both bounds are exclusive and an empty one is left out. With numeric bounds of 2 and 5, a
// difficulty of 3 passes while 2 and 5 themselves fail.
bool FightStatistics::MatchesRange(const std::string& minText, const std::string& maxText) const {
  if (minText.empty() && maxText.empty()) return true;
  const float v = context.difficulty;
  if (!minText.empty() && !maxText.empty()) {
    return ResolveBound(minText) < v && v < ResolveBound(maxText);
  }
  if (!minText.empty()) return v > ResolveBound(minText);
  return v < ResolveBound(maxText);
}

void FightStatistics::Increment(StatisticProgress& entry) {
  const FightStatDef& def = *entry.def;
  // All three filters are evaluated, whatever the first answers.
  const bool kindOk = MatchesFightKind(def.fightKinds);
  const bool rangeOk = MatchesRange(def.minBound, def.maxBound);
  const bool condOk = !def.conditions || def.conditions(context);
  if (!(kindOk && rangeOk && condOk)) return;
  entry.count += 1;
  // Mode 2 stays quiet here because its count is provisional; EndFight raises the event once the
  // result is known.
  if (def.mode != 2) Raise(kCountedKey, entry);
}

void FightStatistics::CountType(const std::string& type) {
  for (const auto& entry : FindByType(type)) Increment(*entry);
}

void FightStatistics::CountFlawlessWin() { CountType(st::kFlawlessWin); }
void FightStatistics::CountFlawlessFinal() { CountType(st::kFlawlessFinal); }
void FightStatistics::CountFinalStageWin() { CountType(st::kFinalStageWin); }
void FightStatistics::CountStageWin() { CountType(st::kStageWin); }
void FightStatistics::CountLadderCompleted() { CountType(st::kLadderCompleted); }
void FightStatistics::CountModeWinA() { CountType(st::kModeWinA); }
void FightStatistics::CountModeWinB() { CountType(st::kModeWinB); }
void FightStatistics::CountFightWon() { CountType(st::kFightWon); }
void FightStatistics::CountFightLost() { CountType(st::kFightLost); }
void FightStatistics::CountLevelMilestone() { CountType(st::kLevelMilestone); }
void FightStatistics::CountFlaggedRoundWin() { CountType(st::kFlaggedRoundWin); }
void FightStatistics::CountWinAfterStagger() { CountType(st::kWinAfterStagger); }
void FightStatistics::CountExtraA() { CountType(st::kExtraA); }
void FightStatistics::CountExtraB() { CountType(st::kExtraB); }

void FightStatistics::CountSetupWonByKey(const std::string& setupKey) {
  for (const auto& entry : FindByType(st::kSetupWonByKey)) {
    const FightStatDef& def = *entry->def;
    if (def.keyTextA == setupKey || def.keyTextB == setupKey) Increment(*entry);
  }
}

// The row counts when no predicate refuses the key. An empty list or a null predicate refuses
// nothing, so a definition without conditions accepts every setup.
void FightStatistics::CountSetupWonByPredicates(const std::string& setupKey) {
  for (const auto& entry : FindByType(st::kSetupWonByPredicates)) {
    bool all = true;
    for (const auto& accepts : entry->def->setupPredicates) {
      if (accepts && !accepts(setupKey)) {
        all = false;
        break;
      }
    }
    if (all) Increment(*entry);
  }
}

void FightStatistics::CountOpponentsBeaten(int32_t n) {
  for (const auto& entry : FindByType(st::kOpponentsBeaten)) {
    if (static_cast<float>(n) >= entry->def->threshold) Increment(*entry);
  }
}

// Both limits are inclusive and the two types are tested independently: with a threshold of 30, a
// win at 30 seconds counts for a fast row and for a slow row.
void FightStatistics::CountRoundWinTime(int32_t seconds) {
  const float s = static_cast<float>(seconds);
  for (const auto& entry : FindByType(st::kRoundWinFast)) {
    if (s <= entry->def->threshold) Increment(*entry);
  }
  for (const auto& entry : FindByType(st::kRoundWinSlow)) {
    if (s >= entry->def->threshold) Increment(*entry);
  }
}

void FightStatistics::CountRoundWinHealth(float health) {
  for (const auto& entry : FindByType(st::kRoundWinHealth)) {
    if (health <= entry->def->threshold) Increment(*entry);
  }
}

// Each reported length is a separate step. With a threshold of 3, reports of 3 and then 4 add two
// to the count, so the caller decides how often a growing combo is reported.
void FightStatistics::CountCombo(int32_t length) {
  for (const auto& entry : FindByType(st::kCombo)) {
    if (static_cast<float>(length) >= entry->def->threshold) Increment(*entry);
  }
}

void FightStatistics::CountPanelIndex(int32_t value) {
  for (const auto& entry : FindByType(st::kPanelIndex)) {
    if (static_cast<float>(value) >= entry->def->threshold) Increment(*entry);
  }
}

void FightStatistics::RecordHitTaken(bool blocked) {
  hitTaken = true;
  if (auto g = FindById(st::kComebackId)) {
    if (!blocked && !g->blocked) g->blocked = true;
  }
}

void FightStatistics::RecordPlayerHit(const MoveData* move, bool head, bool firstHit,
                                      bool knockdown, bool knockout, bool blocked,
                                      bool staggered) {
  (void)staggered;  // no counter looks at it
  if (firstHit && !blocked) CountType(st::kFirstStrike);
  if (knockdown) CountType(st::kKnockdown);
  ShopItemPtr slotB;
  if (playerLoadout) slotB = playerLoadout->GetSlotItem(loadout_names::kSlotB, "");
  for (const auto& entry : FindByType(st::kTaggedKnockout)) {
    const FightStatDef& def = *entry->def;
    // One hit without the tag, or with no move data, disqualifies the row, even if it is not the
    // knock-out itself. A tagged hit, an untagged hit and a tagged knock-out therefore count
    // nothing.
    if (!entry->blocked && (move == nullptr || !move->HasAlias(def.moveTag))) entry->blocked = true;
    // The item test is passed over when the definition names no item or slotB is null.
    if (slotB && !def.slotItemId.empty() && def.slotItemId != slotB->Id) entry->blocked = true;
    if (knockout && !entry->blocked) Increment(*entry);
  }
  if (knockout) {
    if (head) CountType(st::kHeadKnockout);
    if (auto g = FindById(st::kComebackId)) {
      if (!g->blocked && hitTaken) Increment(*g);
    }
  }
  // Unlike the tagged knock-out above, this looks at the present hit alone and keeps no memory of
  // earlier ones.
  if (!blocked && head && move != nullptr) {
    for (const auto& entry : FindByType(st::kTaggedHeadHit)) {
      if (move->HasAlias(entry->def->moveTag)) Increment(*entry);
    }
  }
}

void FightStatistics::EndRound() {
  hitTaken = false;
  for (const auto& row : table) {
    // Rows of other modes keep their blocked flag for the rest of the fight, so one disqualifying
    // hit counts against all later rounds. Call this after the round's last hit has been recorded.
    if (row.second->def->mode == 1) row.second->blocked = false;
  }
}

// Settles the mode 2 rows. With winsNeeded at 2, a count of 2 becomes 1, while 1 or 3 becomes 0.
// It must run once per fight: a second call would compare the settled 1 with 2 and turn it into 0.
// An early end leaves the raw counts as they are.
void FightStatistics::EndFight(int32_t winsNeeded, bool early) {
  if (early) return;
  // This loop walks the table itself, not a copy, so the table must not change while Raise runs.
  for (const auto& row : table) {
    StatisticProgress& entry = *row.second;
    const FightStatDef& def = *entry.def;
    if (def.mode != 2) continue;
    if (def.conditions && !def.conditions(context)) continue;
    entry.count = entry.count == winsNeeded ? 1 : 0;
    // Raised for a result of 0 as well, so a listener has to look at the count.
    Raise(kCountedKey, entry);
  }
}

void FightStatistics::Commit(bool early) {
  for (const auto& [id, def] : definitions) {
    if (!def) continue;
    // After an early end these definitions keep the progress they had before the fight.
    if (early && def->commitAtEndOnly) continue;
    // Overwrites the old progress; counts of separate fights are not added up here.
    if (auto entry = FindById(id)) def->progress = entry->count;
  }
  Log::InfoRet("FightStatistics: counts of the fight");
  for (const auto& row : table) {
    Log::InfoFormat2("FightStatistics: {0} = {1}", row.first, row.second->count);
  }
}

}  // namespace riposte
