/*
 * Answers the game state's service calls by passing each to the screen, journal, fight or player
 * state that holds the data. The class keeps no state: the live instance is looked up again on
 * each call, so a screen that has closed is simply not found. Calls that need the list screen do
 * nothing, or return false, without it.
 */
#include "app/screen_game_services.h"


#include "content/config/object_registry.h"
#include "fight/fighter/fight_context.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "screens/hub/hub_navigation.h"
#include "screens/inventory_screen.h"
#include "services/event_journal.h"
#include "services/local_notifications.h"
#include "ui/ui_manager.h"

namespace riposte::app {

// Each lookup depends on the one before: the selection gives the definition, the definition finds
// the owned record, and the entry must be known to the registry before the rules price it. The
// cost is assigned only after all checks pass, so on false the caller's vector is unchanged.
bool ScreenGameServices::GetSelectedJobCost(std::vector<CounterEntry>& cost) {
  const engine::Ref<InventoryScreen> screen = InventoryScreen::Instance();
  const auto& profile = GameData::Profile();
  if (!screen || !profile) return false;
  const SelectedItemView& view = screen->get_Selected();
  if (!view.definition) return false;
  const ItemRecordPtr item = profile->GetInventory().FindById(view.definition.get());
  const std::string& entry = screen->GetSecondPanelEntry();
  if (!item || entry.empty() || !ObjectRegistry::Instance().FindScheme(entry)) return false;
  cost = GameRules::JobCost(entry, item);
  return true;
}

void ScreenGameServices::RefreshAfterJobRefund() {
  // The hub's second panel is not built yet; the list screen is.
  const engine::Ref<InventoryScreen> screen = InventoryScreen::Instance();
  // A refund can arrive with the list screen closed; there is then nothing to redraw or reset.
  if (!screen) return;
  screen->RefreshPanels();
  screen->ResetSecondPanelSelection();
}

// Turns the plain texts into named values first, then adds them to the same journal as
// AddJournalValues.
void ScreenGameServices::AddJournalEvent(int kind, const std::vector<std::string>& values) {
  EventJournal::Instance().Add(kind, EventJournal::NameValues(values));
}

void ScreenGameServices::AddJournalValues(int kind, JournalValues values) {
  EventJournal::Instance().Add(kind, std::move(values));
}

void ScreenGameServices::ClearNotifications() { LocalNotifications::Instance().ClearAll(); }
int ScreenGameServices::CurrentSetupKind() {
  const FightContext* fight = FightContext::Current();
  // The -1 lets callers tell that no fight is running.
  return fight ? fight->GetFightKind() : -1;
}

// The level is not used, since the panels are refreshed as a whole.
void ScreenGameServices::RefreshAfterLevelUp(int level) {
  (void)level;
  const engine::Ref<InventoryScreen> screen = InventoryScreen::Instance();
  if (screen) screen->RefreshPanels();
}

bool ScreenGameServices::UiStartupFlagSet() { return UiManager::Instance().StartupFlag(); }

void ScreenGameServices::RefreshHubSecondPanel() { HubNavigation::RefreshStaminaPanelIfPresent(); }
std::array<std::string, 3> ScreenGameServices::GetContentChoices() { return PlayerState::GetSelections(); }
void ScreenGameServices::SetContentChoices(const std::array<std::string, 3>& choices) {
  PlayerState::SetSelections(choices);
}

}  // namespace riposte::app
