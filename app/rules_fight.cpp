/*
 * Plays fights under the game's own rules, on the fight screen or headless, and puts rewards,
 * refusals and the profile into words. PlayRulesFight looks the set-up up by key and runs
 * PlayOnce, again after each accepted retry; PlayOnce checks the fighters, lets the rules start
 * the fight, runs its controller and reads the result the rules applied. The rules work through
 * process-wide hosts and the shared GameData profile, so a RulesScope has to stand around the
 * whole fight. ReplayRulesFight goes the same way with a recorded input hook. Failures come back
 * as an empty optional with the reason in the error text.
 */
#include "app/rules_fight.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/game_rules_services.h"
#include "app/input_replay.h"
#include "app/screen_fights.h"
#include "app/ui_fight.h"
#include "content/rules/rule_state.h"
#include "content/rules/text_key.h"
#include "fight/body/body_file_check.h"
#include "fight/setup/fight_moves_check.h"
#include "fight/controller/fight_hosts.h"
#include "fight/controller/headless_fight.h"
#include "fight/controller/headless_presenter.h"
#include "fight/result/fight_reward_summary.h"
#include "platform/engine/number_format.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/save_problem.h"
#include "profile/progress_record.h"
#include "rules/fight_result_host.h"
#include "rules/game_rules.h"
#include "rules/profile_link.h"
#include "rules/rules_hosts.h"
#include "rules/rules_services.h"

namespace riposte::app {
namespace {

// The only screen number whose set-up HeadlessRulesServices keeps; a request for another screen
// just changes the reported state.
constexpr int kFightScreen = 5;

// The rules' screen requests, headless: the fight screen they open is the fight the runner plays.
class HeadlessRulesServices : public GameRulesServices {
 public:
  // Answers with the screen the rules asked for last, or 0 before the first request, since no real
  // screen switch takes place here.
  int GetScreenState() override { return screen_; }
  void ShowScreen(int screen, const std::shared_ptr<FightSetup>& fight) override {
    screen_ = screen;
    if (screen == kFightScreen) opened = fight;
  }

  // The result view: the fight screen's result panels when the fight is shown.
  void ShowFightResult(int view, const FightRewardSummary& summary) override {
    // Without a presenter, as in a headless fight, the result view is dropped; the result itself
    // is read later from the rules' last summary.
    if (presenter) ShowFightResultOn(*presenter, view, summary);
  }

  // PlayOnce compares this with the set-up it asked for, to learn that StartFight really reached
  // the fight screen.
  std::shared_ptr<FightSetup> opened;
  // Set only while a UiFightScreen exists, and cleared before that screen is destroyed.
  engine::Ref<FightScreenPresenter> presenter;

 private:
  int screen_ = 0;
};

// The rules' services and the fight's rules host for one fight; the defaults come back after.
class RulesScope {
 public:
  // The earlier services are read in the initializer, before Modify replaces them; the other way
  // round the destructor would put back this fight's own services.
  explicit RulesScope(std::shared_ptr<HeadlessRulesServices> services) : previous_(RulesHosts::Current().services) {
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = std::move(services); });
    hosts_.rules = std::make_shared<GameFightResultHost>();
    FightHosts::Install(hosts_);
  }
  // The fight hosts go back to an empty FightHosts, while the rules' services go back to whatever
  // was installed before the scope.
  ~RulesScope() {
    FightHosts::Install(FightHosts{});
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = previous_; });
  }
  // A copy would run the restore a second time, possibly while the first scope is still in use.
  RulesScope(const RulesScope&) = delete;
  RulesScope& operator=(const RulesScope&) = delete;

  // The fight screen's scene view for the fights made from now on.
  void ShowOn(const UiFightScreen& screen, uint32_t seed) {
    // The view maker keeps a bare pointer to the screen, so the screen must still exist whenever a
    // fight is made through it. Installing again sends the rules host along with the new view
    // maker.
    const UiFightScreen* shown = &screen;
    hosts_.makeView = [shown, seed](const FightSetup& setup) { return shown->MakeSceneView(setup, seed); };
    FightHosts::Install(hosts_);
  }

 private:
  std::shared_ptr<RulesServices> previous_;
  FightHosts hosts_;
};

}  // namespace

// Takes the first set-up with a key, in the order of groups, entries and fights; null links on the
// way are passed over, and an empty string means there was none.
std::string FirstRulesFightKey() {
  for (const EntryGroupPtr& group : GameData::GetFirstGroups()) {
    if (!group) continue;
    for (const ItemEntryPtr& entry : group->Entries) {
      if (!entry) continue;
      for (const FightSetupPtr& setup : entry->GetFights()) {
        if (setup && setup->key) return profile_link::KeyText(*setup);
      }
    }
  }
  return {};
}

namespace {

// The outcome of a fight the player left.
constexpr int kLeftOutcome = -1;

// One entry of the set-up and its fight. `retry` tells whether the result panel's retry was
// pressed (with retries left) and asked the runner to play again.
std::optional<RulesFight> PlayOnce(const std::string& key, const FightSetupPtr& setup, int32_t seed, std::string& error,
                                   TickedControlHook* hook, const UiFightDump* dump, bool pressRetry, bool& retry,
                                   bool personPlaysPlayerSide, bool keepChecksums, int holdFrames, bool onScreen) {
  // Cleared first, so that each early return below leaves the caller without a retry.
  retry = false;
  const bool shown = onScreen && UiFightScreen::Available();
  const std::string where = "the fight \"" + key + "\" (seed " + engine::FormatInt(seed) + ")";
  // A body that cannot be read refuses the fight before the rules take its energy.
  {
    // These checks stand before the RulesScope and StartFight, so a refusal here leaves the hosts
    // and the profile's energy alone. The first check that fails gives the error.
    const LoadoutPtr player = GameRules::GetPlayerLoadout();
    std::vector<const FighterLoadout*> fighters{player.get()};
    for (const LoadoutPtr& opponent : setup->opponents) fighters.push_back(opponent.get());
    if (const auto body = UnreadableBodyFile(fighters)) {
      error = where + " cannot be played: its body file " + *body + " cannot be read";
      return std::nullopt;
    }
    if (const auto value = UnplayableBodyValue(fighters)) {
      error = where + " cannot be played: " + *value;
      return std::nullopt;
    }
    if (const auto moves = UnplayableMoves(fighters)) {
      error = where + " cannot be played: " + *moves;
      return std::nullopt;
    }
    // A computer side's hits and the hits it takes are weighed by its level rule: without one
    // for its level every hit would deal nothing.
    for (const LoadoutPtr& opponent : setup->opponents) {
      if (!opponent) continue;
      // The level must match exactly and the rule must be active: an opponent of level 7 with
      // rules for 5 and 6 only, or with an inactive rule for 7, is refused.
      const bool ruled = std::any_of(opponent->levelRules.begin(), opponent->levelRules.end(), [&](const LevelRule& rule) {
        return rule.level == opponent->level && !RuleState::IsRuleInactive(rule);
      });
      if (!ruled) {
        error = where + " cannot be played: the definitions' fighter " + opponent->definitionId +
                ": no levelRule for its level " + engine::FormatInt(opponent->level) + ", every hit would deal no damage";
        return std::nullopt;
      }
    }
  }
  auto services = std::make_shared<HeadlessRulesServices>();
  RulesScope scope(services);
  // Has to come after the scope is in place, because the rules' screen request must land in the
  // services made here. FightRefusal may find no reason, and then the error ends without one.
  if (!GameRules::StartFight(setup, false, nullptr, false, false, false)) {
    const auto refusal = FightRefusal(key);
    error = "the rules did not let " + where + " start" + (refusal ? ": " + *refusal : std::string());
    return std::nullopt;
  }
  // Compares the objects, not their contents: the rules must have opened the very set-up that was
  // passed in.
  if (services->opened != setup) {
    error = "the rules did not open the fight screen for " + where;
    return std::nullopt;
  }
  LoadoutPtr player;
  std::vector<LoadoutPtr> opponents;
  GameRules::PrepareFightLoadouts(setup, player, opponents);
  if (hook) hook->PrepareLoadouts(player, opponents);
  // The person gets the player side only when the fight is really shown; without the screen the
  // computer plays it, unless the hook asks for input control.
  if ((personPlaysPlayerSide && shown) || (hook && hook->PutsPlayerUnderInput())) {
    PutUnderInput(player);
  } else {
    PutUnderAi(player);
  }
  for (const LoadoutPtr& opponent : opponents) PutUnderAi(opponent);
  // Told only now, since the hook may have changed the loadouts and the choice between input and
  // computer has just been made.
  if (hook && player) hook->PlayerControlSettled(*player);
  // With the interface loaded the fight is shown on the fight screen, on its arena; otherwise
  // headless on the empty view.
  std::optional<UiFightScreen> screen;
  std::shared_ptr<HeadlessPresenter> headless;
  PresenterRef presenter;
  if (shown) {
    screen.emplace();
    presenter = screen->Presenter();
    services->presenter = screen->GetPresenter();
    // The view maker must be installed before CreateFightController, as it serves only fights made
    // afterwards.
    scope.ShowOn(*screen, static_cast<uint32_t>(seed));
  } else {
    headless = std::make_shared<HeadlessPresenter>();
    presenter = headless;
  }
  std::unique_ptr<FightController> controller =
      GameRules::CreateFightController(setup, player, opponents, presenter, seed);
  if (!controller) {
    error = "the rules made no fight controller for " + where;
    return std::nullopt;
  }
  // Holding the old summary keeps it alive, so a new one cannot get the same address and the
  // pointer comparison after the fight stays reliable.
  const std::shared_ptr<FightRewardSummary> before = GameRules::GetLastResultSummary();
  HeadlessFightOptions options;
  options.seed = seed;
  options.maxTicks = FightTickLimit(*setup);
  options.keepChecksums = keepChecksums;
  if (dump && dump->log) options.log = *dump->log;
  std::optional<ScopedControlHook> hooked;
  if (hook) {
    hooked.emplace(hook);
    // Tick -1 marks the time before the fight's first tick; from then on the input callback
    // announces each tick to the hook.
    hook->BeginTick(-1);
    options.input = [hook](FightController&, int32_t tick) { hook->BeginTick(tick); };
  }
  HeadlessFightResult result = screen ? RunUiController(*controller, *screen, options, dump ? *dump : UiFightDump{})
                                      : RunHeadlessController(*controller, options);
  controller.reset();
  if (screen && result.finished) {
    // The result panel stays up as it would for a person, then the runner answers it.
    HoldResultPanel(*screen, holdFrames, dump ? *dump : UiFightDump{});
    // Takes away a request left from earlier, so that the next take can only answer the retry
    // pressed here.
    GameFightEndHost::TakeRestartRequest();
    // A retry counts only if the button could be pressed and the rules then asked for a restart;
    // in the other cases Continue is pressed.
    if (pressRetry) retry = PressRetry(*screen) && GameFightEndHost::TakeRestartRequest();
    if (!retry) PressContinue(*screen);
  }
  // The services let go of the presenter before the screen behind it is destroyed.
  services->presenter = nullptr;
  screen.reset();
  hooked.reset();
  // A hook error outweighs the fight's result: even a finished fight is not reported then.
  if (hook && !hook->error().empty()) {
    error = where + ": " + hook->error();
    return std::nullopt;
  }
  // Tested before the unfinished case, so that a missing arena is not reported as a fight that ran
  // out of ticks.
  if (result.leftWithoutArena) {
    error = "no arena could be shown for " + where + " (arena \"" + setup->arenaTextA + "\"); the fight was left";
    return std::nullopt;
  }
  if (!result.finished) {
    error = where + " had not ended after " + engine::FormatInt(result.ticks) + " ticks; stopped";
    return std::nullopt;
  }
  const std::shared_ptr<FightRewardSummary>& summary = GameRules::GetLastResultSummary();
  // The same summary as before the fight means the rules settled nothing new; reporting it would
  // credit this fight with an earlier one's rewards.
  if (!summary || summary == before) {
    error = "the rules applied no result for " + where;
    return std::nullopt;
  }
  RulesFight played;
  played.fight = SummariseFight(key, seed, result, *player, *opponents.front());
  PlayedFight& fight = played.fight;
  played.outcome = summary->outcomeCode;
  if (played.outcome == kLeftOutcome) {
    // Left from the pause panel: the rules count it lost, and so does the runner.
    fight.left = true;
    fight.playerWon = false;
    const FighterLoadout& other = *opponents.front();
    fight.winner = !other.definitionId.empty() ? other.definitionId : std::string("opponent");
  }
  // The totals are kept as the summary has them even for a fight that was left; only the text
  // below then says "none".
  played.rewards = summary->totals;
  // A fight left before its end grants nothing, whatever its summary counted.
  fight.rewards = fight.left ? std::string("none") : DescribeRewards(played.rewards);
  return played;
}

}  // namespace

// With retries = 2 the retry is pressed after fights 0 and 1 but not after fight 2, so at most
// three fights are played, all with the same seed and hook. The last one is returned, with the
// earlier ones in its retried list.
std::optional<RulesFight> PlayRulesFight(const std::string& key, int32_t seed, std::string& error,
                                         TickedControlHook* hook, const UiFightDump* dump, int retries,
                                         bool personPlaysPlayerSide, bool keepChecksums, int holdFrames, bool onScreen) {
  FightSetupPtr setup = GameData::FindByKeyText(key);
  if (!setup) {
    error = "no fight set-up \"" + key + "\" in the definitions";
    return std::nullopt;
  }
  std::vector<PlayedFight> retried;
  for (int played = 0;; ++played) {
    bool retry = false;
    // The dump belongs to the first fight only.
    std::optional<RulesFight> fight =
        PlayOnce(key, setup, seed, error, hook, played == 0 ? dump : nullptr, played < retries, retry,
                 personPlaysPlayerSide, keepChecksums, holdFrames, onScreen);
    if (!fight) return std::nullopt;
    fight->retries = played;
    // Copied, not moved, because the list goes on growing if another retry follows.
    fight->retried = retried;
    if (!retry) return fight;
    // A retry the rules refuse (the energy ran out) ends the series here: the fights it played
    // were settled and saved, and are reported before why it stopped.
    if (auto why = FightRefusal(key)) {
      fight->retryRefused = std::move(why);
      return fight;
    }
    retried.push_back(std::move(fight->fight));
  }
}

// An empty answer means only that no reason was found; it also comes back without a profile or for
// an unknown key. The order decides which reason is told: save problem, level, then energy.
std::optional<std::string> FightRefusal(const std::string& key) {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  const FightSetupPtr setup = key.empty() ? nullptr : GameData::FindByKeyText(key);
  if (!profile || !setup) return std::nullopt;
  if (std::string problem = ProfileSaveProblem(); !problem.empty()) return problem;
  // The level the set-up, its entry or its group asks for.
  if (setup->shortA > profile->GetLevel()) {
    return "the fight needs level " + engine::FormatInt(setup->shortA) + ", the profile is level " +
           engine::FormatInt(profile->GetLevel());
  }
  // The marker item lifts the energy check alone; the save and level checks above still hold.
  if (profile_link::HasMarkerItem()) return std::nullopt;
  const int64_t cost = setup->GetEnergyCost();
  // Energy equal to the cost is enough, and a cost of zero or less never refuses.
  if (cost <= 0 || profile->GetEnergy() >= cost) return std::nullopt;
  const int64_t wait = GameData::EnergyCountdown();
  // The wait is in seconds: 125 gives 5, padded to "05", and 125 / 60 gives 2, so the text ends in
  // "2:05".
  std::string seconds = engine::FormatInt(wait % 60);
  if (seconds.size() < 2) seconds.insert(0, "0");
  // With 1 of 5 energy and a cost of 2 this reads "not enough energy: 1 of 5, the fight costs 2,
  // next point in 2:05"; a cost of 1 is left out.
  return (profile->GetEnergy() == 0 ? std::string("no energy left: ") : std::string("not enough energy: ")) +
         engine::FormatInt(profile->GetEnergy()) + " of " + engine::FormatInt(profile->GetMaxEnergy()) +
         (cost > 1 ? ", the fight costs " + engine::FormatInt(cost) : std::string()) + ", next point in " +
         engine::FormatInt(wait / 60) + ":" + seconds;
}

// The replayer is the hook that feeds the recorded input. CheckReplay is called even when no fight
// came back, so it has the last word on the result and the error.
std::optional<PlayedFight> ReplayRulesFight(const FightInputs& record, std::string& error) {
  InputReplayer replayer(record);
  std::optional<RulesFight> played = PlayRulesFight(record.setup, record.seed, error, &replayer);
  std::optional<PlayedFight> fight;
  if (played) fight = std::move(played->fight);
  return CheckReplay(replayer, std::move(fight), record, error);
}

std::string DescribeProfile(const std::string& key) {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  if (!profile) return "no profile";
  std::string text = "profile: level " + engine::FormatInt(profile->GetLevel()) + ", experience " +
                     engine::FormatInt(profile->GetExperience()) + ", coins " +
                     engine::FormatInt(profile->GetCoins()) + ", gems " +
                     engine::FormatInt(profile->GetGems()) + ", energy " +
                     engine::FormatInt(profile->GetEnergy());
  // An empty or unknown key just leaves out the fight's part of the text; a fight without a
  // progress record counts as entered 0 and won 0.
  const FightSetupPtr setup = key.empty() ? nullptr : GameData::FindByKeyText(key);
  if (setup && setup->key) {
    const ProgressRecordPtr record = profile->FindRecordByKey(*setup->key);
    text += "; " + key + " entered " + engine::FormatInt(record ? record->GetOpenCount() : 0) +
            ", won " + engine::FormatInt(record ? record->GetCompleteCount() : 0);
  }
  return text;
}

// Zero amounts are written too, but items only when there are some: 120 coins, 30 experience and
// one item give "coins +120, gems +0, experience +30, 1 item". The number is that of the list's
// entries.
std::string DescribeRewards(const RewardTotals& rewards) {
  std::string text = "coins +" + engine::FormatInt(rewards.money) + ", gems +" +
                     engine::FormatInt(rewards.secondAmount) + ", experience +" +
                     engine::FormatInt(rewards.intTotal);
  if (!rewards.items.empty()) {
    text += ", " + engine::FormatInt(static_cast<int64_t>(rewards.items.size())) +
            (rewards.items.size() == 1 ? " item" : " items");
  }
  return text;
}

}  // namespace riposte::app
