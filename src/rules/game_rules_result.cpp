// Applying a finished fight: the map node, the rewards and the progress as one change, then the
// scripts, one save, the raid round report and the result view.
#include <exception>
#include <map>

#include "content/items/shop_item.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/text_key.h"
#include "fight/loadout/player_loadout.h"
#include "fight/result/fight_reward_summary.h"
#include "foundation/log.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/sequential_map_node.h"
#include "rules/game_rules.h"
#include "rules/profile_link.h"
#include "rules/raid_round_report.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

constexpr int32_t kWon = 1;
constexpr int32_t kSurvived = 3;
constexpr int32_t kAbandoned = -1;
constexpr int32_t kGameRulesResultSeededKind = 7;
constexpr int32_t kGameRulesResultSequentialKind = 9;
constexpr int32_t kVersusKind = 18;
constexpr int32_t kRaidKind = 21;
constexpr int kResultScreen = 4;
// Fights of the modifier nodes' types, whose node is marked changed once it is done.
bool IsModifierNodeKind(int32_t kind) { return kind == 10 || kind == 11 || kind == 20; }
constexpr int kVersusResultScreen = 8;

// The script context's result texts.
constexpr const char* kResultWon = "won";
constexpr const char* kResultAbandoned = "abandoned";
constexpr const char* kResultLost = "lost";

struct ResultState {
  std::map<int, std::function<void()>> listeners;
  int nextToken = 1;
  std::shared_ptr<FightRewardSummary> last;
};

ResultState& Results() {
  static ResultState state;
  return state;
}

bool HasRandomGroup(const FightSetup& fight) {
  const int level = RuleHooks::Current().GetLevel();
  for (const auto& set : fight.stageRewardSets) {
    if (set && set->Get(level).randomGroup) return true;
  }
  return false;
}

void FillRaidReport(const FightSetup& fight, const FighterLoadout* player, const FighterLoadout* opponent,
                    const SideRewardBreakdown* playerSide, const SideRewardBreakdown* opponentSide, int32_t outcome,
                    int32_t consumablesUsed, int32_t style) {
  RaidRoundReport& report = RaidRoundReport::Current();
  if (playerSide) {
    report.hits.insert(report.hits.end(), playerSide->Hits.begin(), playerSide->Hits.end());
    report.triggeredPerks.insert(report.triggeredPerks.end(), playerSide->TriggeredPerks.begin(),
                                 playerSide->TriggeredPerks.end());
  }
  const double start = fight.IsRaidSetup() ? static_cast<double>(fight.GetBossHealth()) : 0.0;
  // The boss is the loadout that is not on the player's side.
  const FighterLoadout* boss = player && !player->isPlayer ? player : opponent;
  const double bossHealth = boss ? static_cast<double>(boss->GetHealth()) : start;
  // The boss side's damage under the missile source, every kind summed.
  const double missile = opponentSide ? static_cast<double>(opponentSide->NamedValues.TotalFor()) : 0.0;
  report.RecordRound(start, bossHealth, missile, outcome, style);
  const auto* raidLoadout = dynamic_cast<const RaidLoadout*>(player);
  if (raidLoadout && consumablesUsed > 0 && raidLoadout->HasRaidItem()) {
    report.consumableName = raidLoadout->GetRaidItem()->Id;
    report.consumableCount = consumablesUsed;
  }
}

// One fight's result as the steps below read it.
struct ResultCase {
  FightSetupPtr setup;
  int32_t kind = 0;
  std::string key;
  int32_t outcome = 0;
  bool noFightData = false;  // no opponent and no opponent record: a result without a fight
  bool noSetup = false;      // the hand-over named no set-up: the current fight's is used
  bool abandoned = false;
  bool won = false;
  // A fight left before its end, or one without its set-up.
  bool Unfinished() const { return abandoned || noSetup; }
};

std::shared_ptr<FightRewardSummary> SummariseResult(const ResultCase& c,
                                                   const std::shared_ptr<SideRewardBreakdown>& playerSide,
                                                   const std::shared_ptr<SideRewardBreakdown>& opponentSide,
                                                   LoadoutPtr player, LoadoutPtr opponent) {
  auto summary = std::make_shared<FightRewardSummary>();
  summary->firstLoadout = std::move(player);
  summary->secondLoadout = std::move(opponent);
  // Before the rewards are booked; the fight is over, so the copies it prepares change nothing.
  if (!c.noFightData && !c.setup->opponents.empty()) {
    summary->setupRating = static_cast<float>(GameRules::PredictFightForPlayer(c.setup));
  }
  summary->fight = c.setup.get();
  summary->fightKind = c.kind;
  summary->key = c.key;
  summary->outcomeCode = c.outcome;
  const FightSetup& setup = *c.setup;
  const int32_t stage = setup.HasMoreThanOneRound() ? (c.won ? 1 : 0) : setup.GetCurrentStageIndex() + (c.won ? 1 : 0);
  summary->Compute(setup.GetStageRewardSet(stage), playerSide, opponentSide, -1.0f);
  return summary;
}

// The map node, the rewards and the progress: one change, saved once later. The level-ups the
// rewards gave.
int BookOnMap(const ResultCase& c, const std::shared_ptr<MapNode>& node, const FightRewardSummary& summary) {
  FightSetup& setup = *c.setup;
  // A fight left before its end is booked as lost in its record, rewards and all else aside;
  // a raid round and a local versus have their own ways.
  if (c.abandoned && !c.noSetup && !c.noFightData && node && c.kind != kRaidKind && c.kind != kVersusKind) {
    node->OnFightFinished(setup, false);
  }
  if (c.Unfinished()) return 0;
  if (node) node->OnFightFinished(setup, c.won);
  if (c.kind == kGameRulesResultSeededKind) {
    if (c.won) {
      if (node) node->ApplyToFightResults(profile_link::GetTime());
      profile_link::RenewRecordSeeds(setup);
      profile_link::ShareSecondTimeWithTimedEntries(setup);
    }
    GameRules::ScheduleFightCooldownNotice(setup, c.won);
  }
  if (IsModifierNodeKind(c.kind) && std::dynamic_pointer_cast<ModifierMapNode>(node) && node->GetState() == 1) {
    profile_link::MarkNodeChanged(node);
  }
  return profile_link::ApplyRewardTotals(summary.totals);
}

// A sequence of fights goes on past a won one, or back to its first after any other result.
void BookSequence(const ResultCase& c, const std::shared_ptr<MapNode>& node, RulesServices& services) {
  auto sequence = std::dynamic_pointer_cast<SequentialMapNode>(node);
  if (!sequence) return;
  if (c.Unfinished() || !c.won) {
    sequence->SetProgress(1);
    profile_link::MarkNodeChanged(node);
    services.SetScriptFightKey(c.key);
    if (GameServices::Current().FireTrigger(32)) GameServices::Current().RunPendingScripts();
  } else {
    sequence->AdvancePast(*c.setup);
    if (sequence->GetProgress() > sequence->GetFightCount()) {
      sequence->SetProgress(1);
      profile_link::MarkNodeChanged(node);
    }
  }
  sequence->RefreshFightStates();
  profile_link::SetLastSequentialFight(std::string());
}

// The scripts' context and trigger: the fight, its result and the level-ups.
void TellScripts(const ResultCase& c, int levelUp, float fightValue, RulesServices& services) {
  services.SetScriptFightKey(c.key);
  services.SetScriptResult(c.won ? kResultWon : (c.Unfinished() ? kResultAbandoned : kResultLost), levelUp,
                           fightValue);
  if (c.kind == kRaidKind) services.SetScriptRaidText(c.setup->key ? c.setup->key->GetSecond() : std::string());
  if (c.won && HasRandomGroup(*c.setup)) {
    services.KeepPendingRandomReward();
  } else if (GameServices::Current().FireTrigger(c.kind == kRaidKind ? 4 : 2) && c.noFightData) {
    GameServices::Current().RunPendingScripts();
  }
}

// The raid round report and the result view of a fight; a result without a fight only writes
// its changed nodes.
void ShowResult(const ResultCase& c, const FightRewardSummary& summary, const FighterLoadout* player,
                const FighterLoadout* opponent, const SideRewardBreakdown* playerSide,
                const SideRewardBreakdown* opponentSide, int32_t consumablesUsed, int32_t style,
                RulesServices& services) {
  RaidRoundReport::Current().Reset();
  if (c.noFightData) {
    profile_link::FlushChangedNodes();
    return;
  }
  if (c.kind == kRaidKind) {
    FillRaidReport(*c.setup, player, opponent, playerSide, opponentSide, c.outcome, consumablesUsed, style);
    if (!c.setup->raidReportFlag) {
      services.ShowFightResult(1, summary);
      return;
    }
    if (c.Unfinished()) {
      RaidRoundReport::Current().Reset();
      RaidRoundReport::Current().Send();
    }
    services.ShowFightResult(2, summary);
  } else if (c.Unfinished()) {
    GameRules::ReturnFromFight(summary);
  } else {
    services.ShowFightResult(0, summary);
  }
}

void TellResultListeners() {
  // A copy: a listener may add or remove listeners.
  const auto listeners = Results().listeners;
  for (const auto& [token, listener] : listeners) {
    try {
      if (listener) listener();
    } catch (const std::exception& e) {
      Log::ErrorFormat("a fight result listener failed: {0}", std::string(e.what()));
    } catch (...) {
      Log::Error("a fight result listener failed");
    }
  }
}

}  // namespace

void GameRules::ApplyFightResult(std::shared_ptr<SideRewardBreakdown> playerSide, FightSetupPtr setup, LoadoutPtr player,
                                 LoadoutPtr opponent, int32_t outcome, std::shared_ptr<SideRewardBreakdown> opponentSide,
                                 int32_t consumablesUsed, int32_t style, float fightValue, float duration) {
  ResultCase c;
  c.noFightData = !opponent && !opponentSide;
  c.noSetup = !setup;
  c.abandoned = outcome == kAbandoned;
  c.won = outcome == kWon;
  c.outcome = outcome;
  if (!setup) {
    setup = profile_link::FindFightByKey(profile_link::GetCurrentFight());
    if (!setup) {
      Log::Error("the fight result names no known fight");
      return;
    }
  }
  c.setup = setup;
  c.kind = setup->GetKind();
  c.key = profile_link::KeyText(*setup);
  RulesServices& services = RulesServices::Current();

  const std::shared_ptr<FightRewardSummary> summary = SummariseResult(c, playerSide, opponentSide, player, opponent);
  if (!c.noFightData) services.JournalFightResult(summary, c.Unfinished(), fightValue, setup, duration);
  auto node = std::dynamic_pointer_cast<MapNode>(setup->GetOwner());
  const int levelUp = BookOnMap(c, node, *summary);
  if (c.kind == kGameRulesResultSequentialKind) BookSequence(c, node, services);
  TellScripts(c, levelUp, fightValue, services);
  profile_link::RequestSave();
  services.RefreshHub();
  if (levelUp == 1) services.RequestProgressSync();
  ShowResult(c, *summary, player.get(), opponent.get(), playerSide.get(), opponentSide.get(), consumablesUsed, style,
             services);
  services.ShowOfferwall(2);
  Results().last = summary;
  TellResultListeners();
}

void GameRules::ScheduleFightCooldownNotice(const FightSetup& setup, bool won) {
  if (setup.GetKind() != kGameRulesResultSeededKind) return;
  RulesServices& services = RulesServices::Current();
  services.CancelNotification(2);
  const int64_t from = won ? profile_link::RecordWinTime(setup) : profile_link::RecordLossTime(setup);
  services.ScheduleNotification(2, from + setup.cooldownSeconds - profile_link::GetTime());
}

void GameRules::ReturnFromFight(const FightRewardSummary& summary) {
  ForgetFightOnScreen();
  RulesServices::Current().ShowScreen(summary.fightKind == kVersusKind ? kVersusResultScreen : kResultScreen, nullptr);
}

int GameRules::AddFightResultApplied(std::function<void()> listener) {
  const int token = Results().nextToken++;
  Results().listeners.emplace(token, std::move(listener));
  return token;
}

void GameRules::RemoveFightResultApplied(int token) { Results().listeners.erase(token); }

const std::shared_ptr<FightRewardSummary>& GameRules::GetLastResultSummary() { return Results().last; }

}  // namespace riposte
