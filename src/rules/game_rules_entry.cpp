// Entering a fight: the profile's record of it, the start scripts, the energy, the fight screen,
// and the loadouts of both sides for the controller.
#include <algorithm>
#include <exception>

#include "content/config/modifier_kinds.h"
#include "core/input/gamepad_input.h"
#include "content/items/shop_item.h"
#include "content/rules/text_key.h"
#include "fight/result/fight_reward_summary.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/raid_node.h"
#include "profile/save_problem.h"
#include "rules/game_rules.h"
#include "rules/profile_link.h"
#include "rules/rules_hosts.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

constexpr int kFightScreen = 5;
constexpr int kHubScreen = 2;
constexpr int32_t kSeededKind = 7;
constexpr int32_t kSequentialKind = 9;
constexpr int32_t kGameRulesEntryVersusKind = 18;
constexpr int32_t kGameRulesEntryRaidKind = 21;
// The second key part that marks an offer fight, won at once while an offer is armed.
constexpr const char* kOfferFightWord = "offer";
// The message of a fight refused because the progress could not be saved ({0}: the system's reason).
constexpr const char* kNotSavedTitleAlias = "fight_not_saved_title";
constexpr const char* kNotSavedAlias = "fight_not_saved";

// The last arguments hold the set-up strongly until the next StartFight replaces them, while
// onScreen only observes it and locks to null once the set-up is gone.
struct EntryState_ {
  GameRules::LastFightArgs last;
  // The fight on the fight screen.
  std::weak_ptr<FightSetup> onScreen;
};

// The function-local static is built on first use, so no caller depends on the initialisation
// order of other files.
EntryState_& Entry() {
  static EntryState_ state;
  return state;
}

// The current profile's own fighter record.
LoadoutPtr ProfileLoadout() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetLoadout() : nullptr;
}

// An armed offer matches in two ways: its key equals title, node id and subtitle joined without
// separators, or the second part of the set-up's key is the offer word. A missing node adds an
// empty id.
bool IsOfferFor(const FightSetup& setup, const MapNode* node) {
  if (!GameRules::GetOfferPending()) return false;
  const std::string joined = setup.title + (node ? node->GetId() : std::string()) + setup.subtitle;
  if (GameRules::GetOfferKey() == joined) return true;
  return setup.key && setup.key->GetSecond() == kOfferFightWord;
}

// Kind 38 names the loadout text the default loadout text fills, kind 39 a second text.
void ApplyIdModifiers(const FightSetup& setup, FighterLoadout* player) {
  if (!player) return;
  // These modifiers come from the opponent list although they change the player. When two have the
  // same kind, the later one wins.
  for (const FightModifierPtr& modifier : setup.GetOpponentList()) {
    if (!modifier) continue;
    const int kind = modifier->GetKind();
    if (kind != 38 && kind != 39) continue;
    auto withId = std::dynamic_pointer_cast<IdModifier>(modifier);
    if (!withId) continue;
    (kind == 38 ? player->textA : player->textB) = withId->GetId();
  }
}

}  // namespace

const GameRules::LastFightArgs& GameRules::GetLastFight() { return Entry().last; }

// The steps run from free to costly: duplicate check, scripts, save check, energy, then the
// screen. A refusal before the energy step therefore costs the player nothing. True can also mean
// that scripts took over and the fight has not opened yet.
bool GameRules::StartFight(const FightSetupPtr& setup, bool extraFlag, const std::shared_ptr<MapNode>& node,
                           bool playSound, bool announce, bool resume) {
  // Stored before any check, so ResumeLastFight can try again after a refusal or after scripts
  // took over.
  Entry().last = LastFightArgs{setup, extraFlag, node, playSound, announce};
  RulesServices& services = RulesServices::Current();
  const int screen = services.GetScreenState();
  if (!setup) {
    Log::Error("a fight was started without a set-up");
    return false;
  }
  // The fight on the fight screen is known only while the fight screen or the hub is up.
  if (screen == kFightScreen || screen == kHubScreen) {
    // The same set-up passes only when the fight screen is up and resume is set; on the hub even a
    // resume is refused until ForgetFightOnScreen has run.
    if (Entry().onScreen.lock() == setup && !(screen == kFightScreen && resume)) return false;
  }
  const std::string key = profile_link::KeyText(*setup);
  profile_link::LinkFightRecord(*setup);
  auto ownerNode = std::dynamic_pointer_cast<MapNode>(setup->GetOwner());
  // The caller's node takes precedence over the set-up's owner. Type 16 leaves the current fight
  // as it was; a fight with no node at all still becomes the current one.
  const MapNode* kindNode = node ? node.get() : ownerNode.get();
  if (!kindNode || kindNode->GetType() != 16) profile_link::SetCurrentFight(key);

  const int32_t kind = setup->GetKind();
  if (announce) {
    services.SetScriptFightKey(key);
    services.SetScriptTexts(std::string(), std::string());
    bool started = false;
    if (kind == kGameRulesEntryRaidKind) {
      services.SetScriptRaidText(setup->key ? setup->key->GetSecond() : std::string());
      started = GameServices::Current().FireTrigger(3);
    } else {
      // The offer wall does not end the start: trigger 1 still fires, and without a script the
      // energy check below decides.
      if (profile_link::HasProfile() && profile_link::GetEnergy() == 0) services.ShowOfferwall(3);
      started = GameServices::Current().FireTrigger(1);
    }
    // Scripts that started own the entry from here, so no energy is spent and nothing is marked as
    // on screen. ResumeLastFight can enter the fight later from the stored arguments.
    if (started) {
      GameServices::Current().RunPendingScripts();
      return true;
    }
  }
  // A fight whose result could not be saved is not begun.
  if (const std::string problem = ProfileSaveProblem(); !problem.empty()) {
    Log::Error("The fight is refused: " + problem);
    // The player is told why, and that the fight waits for the save.
    const std::string reason =
        problem.starts_with(kSaveProblemPrefix) ? problem.substr(std::string_view(kSaveProblemPrefix).size()) : problem;
    // The prefix is cut off so that the player reads only the reason; a problem text without the
    // prefix is shown whole.
    services.ShowMessageBox(services.Localize(kNotSavedTitleAlias, {}), services.Localize(kNotSavedAlias, {reason}));
    return false;
  }
  // The marker item is tested first, so its holder skips SpendEnergy altogether and the energy
  // notices stay untouched as well.
  if (!profile_link::HasMarkerItem() && !SpendEnergy(setup->GetEnergyCost())) return false;
  if (kind != kSeededKind) profile_link::SetRecordStartTime(*setup, profile_link::GetTime());
  if (kind == kSequentialKind) profile_link::SetLastSequentialFight(key);
  profile_link::RequestSave();
  if (playSound) services.PlayFightStartSound();

  // An offer fight is won without opening the fight screen. The offer is disarmed before the
  // result is applied, so one arming wins one fight.
  if (IsOfferFor(*setup, ownerNode.get())) {
    SetOfferPending(false);
    profile_link::LinkFightRecord(*setup);
    // Selects the second-to-last stage: 4 stage rewards give index 2, while 1 or 0 would go
    // negative and are held at 0.
    setup->SetCurrentStageIndex(std::max(0, setup->GetStageRewardCount() - 2));
    ApplyFightResult(std::make_shared<SideRewardBreakdown>(), setup, ProfileLoadout(), nullptr, 1, nullptr, 0, 0, 0.0f,
                     0.0f);
  } else {
    services.ShowScreen(kFightScreen, setup);
  }
  if (kind != 0) services.CountFightStart(*setup);
  // Set last, so a refused start or one taken over by scripts keeps the earlier value.
  Entry().onScreen = setup;
  return true;
}

bool GameRules::ResumeLastFight() {
  // Copied because StartFight overwrites the stored arguments while it runs. Passing announce as
  // false keeps the start triggers from firing a second time.
  const LastFightArgs last = Entry().last;
  return StartFight(last.setup, last.extraFlag, last.node, last.playSound, false, true);
}

void GameRules::ForgetFightOnScreen() { Entry().onScreen.reset(); }

// A missing set-up needs no check here: PrepareFightLoadouts leaves both sides empty and
// CreateFightController then answers null.
std::unique_ptr<FightController> GameRules::StartFightController(const FightSetupPtr& setup, PresenterRef presenter) {
  LoadoutPtr player;
  std::vector<LoadoutPtr> opponents;
  PrepareFightLoadouts(setup, player, opponents);
  return CreateFightController(setup, std::move(player), std::move(opponents), std::move(presenter));
}

void GameRules::PrepareFightLoadouts(const FightSetupPtr& setup, LoadoutPtr& player,
                                     std::vector<LoadoutPtr>& opponents) {
  player.reset();
  opponents.clear();
  if (!setup) {
    Log::Error("fight loadouts asked for without a set-up");
    return;
  }
  player = GetPlayerLoadout();
  const int32_t kind = setup->GetKind();
  if (kind == kGameRulesEntryVersusKind) {
    // This replaces the profile's player with the set-up's own. Without a first player entry the
    // profile's player stays and the opponents are empty, so CreateFightController refuses the
    // fight.
    PrepareVersusLoadouts(setup, player, opponents);
  } else if (kind == kSeededKind) {
    // The record's seed makes every attempt build the same opponents until a win renews it.
    if (!profile_link::RecordHasSeeds(*setup)) profile_link::RenewRecordSeeds(*setup);
    // The seed has to be set before the opponents are built, or their draws would not follow the
    // record.
    RandomUtils::SetSeed(profile_link::RecordSeed(*setup));
    opponents = GetOpponentLoadouts(setup->opponents);
    // Seeding from the time again keeps later draws from continuing the record's repeatable
    // sequence.
    RandomUtils::SetSeed(profile_link::GetTime());
  } else {
    opponents = GetOpponentLoadouts(setup->opponents);
  }
  // Runs after the kind branches because a versus fight swaps the player there; earlier changes
  // would be lost with the replaced loadout.
  ApplyIdModifiers(*setup, player.get());
}

std::unique_ptr<FightController> GameRules::CreateFightController(const FightSetupPtr& setup, LoadoutPtr player,
                                                                  std::vector<LoadoutPtr> opponents,
                                                                  PresenterRef presenter, std::optional<int32_t> seed) {
  if (!setup || !player || opponents.empty()) {
    Log::Error("a fight controller needs a set-up, the player's loadout and an opponent");
    return nullptr;
  }
  // A constructor that throws a standard exception ends in the same null as missing input, so
  // callers have one failure to test for.
  try {
    return std::make_unique<FightController>(setup, std::move(player), std::move(opponents), std::move(presenter),
                                             seed);
  } catch (const std::exception& e) {
    Log::ErrorFormat("the fight controller could not be made: {0}", std::string(e.what()));
    return nullptr;
  }
}

LoadoutPtr GameRules::GetPlayerLoadout() {
  LoadoutPtr base = ProfileLoadout();
  if (!base) return nullptr;
  // The equipped items go into a clone, so the profile's own record is not altered by fitting out
  // a fight.
  LoadoutPtr loadout = base->Clone();
  if (const auto& profile = GameData::Profile()) {
    for (const ItemRecordPtr& record : profile->GetInventory().GetEquippedItems()) {
      if (!record || record->Count() < 1 || !record->Definition()) continue;
      const ShopItemPtr& item = record->Definition();
      if (!profile->GetInventory().FindItem(item->Id)) continue;
      loadout->SetSlotItem(item->Category, item);
    }
  }
  // The items must be in their slots before this call, which refreshes items and stats. The
  // control flags must follow it, since it sets isPlayer to false.
  PrepareLoadout(*loadout);
  loadout->autoControl = false;
  loadout->inputControl = true;
  loadout->isPlayer = true;
  return loadout;
}

// Changes the loadout in place and returns the same object. Callers that want a player set
// isPlayer afterwards.
FighterLoadout& GameRules::PrepareLoadout(FighterLoadout& loadout) {
  loadout.counter = 0;
  loadout.isPlayer = false;
  // A loadout without a health stat keeps the maximum it was made with.
  int32_t healthStat = 0;
  const float health = loadout.TryGetStatValue(loadout_names::kStat3, healthStat) ? static_cast<float>(healthStat)
                                                                                 : loadout.maxHealth;
  // The maximum is at least 1, so a health stat of 0 gives 1 and a stat of 120 gives 120. It must
  // be set before SetHealth fills the health up to it.
  loadout.maxHealth = std::max(1.0f, health);
  loadout.flagE = true;
  loadout.flagF = false;
  loadout.SetHealth(loadout.maxHealth);
  loadout.RefreshItems();
  loadout.RefreshStats();
  return loadout;
}

// Null definitions and failed clones are skipped, so the result can be shorter than the input and
// its indices need not match.
std::vector<LoadoutPtr> GameRules::GetOpponentLoadouts(const std::vector<LoadoutPtr>& definitions) {
  std::vector<LoadoutPtr> list;
  for (const LoadoutPtr& definition : definitions) {
    if (!definition) continue;
    LoadoutPtr copy = definition->Clone();
    if (!copy) continue;
    PrepareLoadout(*copy);
    list.push_back(std::move(copy));
  }
  return list;
}

// Tries the definitions one at a time, so those after the first usable one are never cloned.
LoadoutPtr GameRules::GetFirstOpponentLoadout(const std::vector<LoadoutPtr>& definitions) {
  for (const LoadoutPtr& definition : definitions) {
    auto list = GetOpponentLoadouts({definition});
    if (!list.empty()) return list.front();
  }
  return nullptr;
}

void GameRules::PrepareVersusLoadouts(const FightSetupPtr& setup, LoadoutPtr& player,
                                      std::vector<LoadoutPtr>& opponents) {
  opponents.clear();
  if (!setup || setup->playerList.empty() || !setup->playerList.front()) return;
  player = setup->playerList.front()->Clone();
  PrepareLoadout(*player);
  player->autoControl = false;
  player->inputControl = true;
  player->isPlayer = true;
  opponents = GetOpponentLoadouts(setup->opponents);
  // A second controller plays the other side.
  if (GamepadInput::DeviceCount() > 1 && !opponents.empty() && opponents.front()) {
    opponents.front()->autoControl = false;
    opponents.front()->inputControl = true;
    opponents.front()->secondPlayer = true;
  }
}

// Rates the profile's record without fitting the equipped items; PredictFightForPlayer uses the
// fitted clone at the set-up's level instead.
double GameRules::PredictFight(const FightSetupPtr& setup) {
  LoadoutPtr player = ProfileLoadout();
  if (!setup || !player) return 0.0;
  return setup->PrepareAgainstLastOpponent(*player, GetOpponentLoadouts(setup->opponents));
}

double GameRules::PredictFightForPlayer(const FightSetupPtr& setup) {
  LoadoutPtr player = GetPlayerLoadout();
  if (!setup || !player) return 0.0;
  player->level = setup->levelValueC;
  // GetPlayerLoadout refreshed the stats under the old level, so they are refreshed again after
  // the change.
  player->RefreshStats();
  std::vector<LoadoutPtr> list = GetOpponentLoadouts(setup->opponents);
  const double value = setup->PrepareAgainstLastOpponent(*player, list);
  list.clear();
  return value;
}

FightSetupPtr GameRules::FindRaidFight(int32_t raidId, bool giveSettingsList) {
  const auto& source = RulesHosts::Current().mapNodes;
  if (!source) return nullptr;
  for (const auto& node : source()) {
    auto raid = std::dynamic_pointer_cast<RaidNode>(node);
    if (!raid || raid->GetRaidId() != raidId) continue;
    for (const FightSetupPtr& fight : raid->GetFights()) {
      if (!fight || !fight->IsRaidSetup()) continue;
      // The settings list goes to the fight's opponents; no settings record reaches a loadout
      // yet, so the list only counts as given.
      (void)giveSettingsList;
      return fight;
    }
    // The first node with the raid id decides: when it has no raid set-up the answer is null, and
    // later nodes are not searched.
    return nullptr;
  }
  return nullptr;
}

FightSetupPtr GameRules::GetFightToPlay(const FightSetupPtr& setup) { return setup; }

FightSetupPtr GameRules::FindOpenFight(MapNode& node) { return node.FindFirstOpenFight(); }

FightSetupPtr GameRules::GetLastFightOfNode(MapNode& node) {
  const auto& fights = node.GetFights();
  return fights.empty() ? nullptr : fights.back();
}

int64_t GameRules::EstimateFightReward(const FightSetupPtr& setup, int32_t outcomeIndex) {
  if (!setup) return 0;
  FightRewardSummary summary;
  summary.fightKind = setup->GetKind();
  summary.key = profile_link::KeyText(*setup);
  summary.fight = setup.get();
  // With more than one round the outcome index is the stage itself; otherwise it counts from the
  // current stage, so outcome 1 at stage 2 reads stage 3.
  const int32_t stage = setup->HasMoreThanOneRound() ? outcomeIndex : outcomeIndex + setup->GetCurrentStageIndex();
  summary.Compute(setup->GetStageRewardSet(stage), nullptr, nullptr, -1.0f);
  return summary.totals.intTotal;
}

void GameRules::ResetEntryForTests() {
  Entry() = EntryState_();
  RulesHosts::Modify([](RulesHosts& hosts) { hosts.mapNodes = nullptr; });
}

}  // namespace riposte
