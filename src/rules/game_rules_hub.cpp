// The hub's refreshes and the screen shortcuts that other folders ask of the rules.
#include "core/screens/screen_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

bool OnHubOrFight(int screen) { return screen == 2 || screen == 5; }

}  // namespace

// The first panel is refreshed on whatever screen is showing, as long as the hub exists. The value
// is written on every such call: 1 needs screen 2, a loaded profile and its tab flag, and anything
// else writes 0, which clears an earlier 1.
void GameRules::RefreshHubProfilePanel() {
  RulesServices& services = RulesServices::Current();
  if (!services.HubExists()) return;
  services.RefreshHubFirstPanel();
  const auto& profile = GameData::Profile();
  const bool onHub = services.GetScreenState() == 2;
  services.SetHubProfileValue(onHub && profile && profile->GetHubTabFlag() ? 1 : 0);
}

void GameRules::RefreshHubOnlineBadge() {
  RulesServices& services = RulesServices::Current();
  if (!services.HubExists()) return;
  services.SetHubOnlineBadge(OnHubOrFight(services.GetScreenState()));
}

// The badge is set to false as well as true, so a lost connection or a move to another screen
// clears it at the next refresh. The pack is looked up only once the screen and session checks
// pass.
void GameRules::RefreshHubPackBadge() {
  RulesServices& services = RulesServices::Current();
  if (!services.HubExists()) return;
  const bool online = OnHubOrFight(services.GetScreenState()) && services.IsSessionConnected();
  services.SetHubPackBadge(online && services.HasFeaturedPack());
}

// The variant goes through unchanged; ShowBusy passes false.
void GameRules::BlockInput(bool variant) { ScreenManager::Instance().SetRulesLock(true, variant); }

void GameRules::UnblockInput() { ScreenManager::Instance().SetRulesLock(false, false); }

void GameRules::ShowScreenSix() { RulesServices::Current().ShowScreen(6, nullptr); }

}  // namespace riposte
