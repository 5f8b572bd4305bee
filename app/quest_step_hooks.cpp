#include "app/quest_step_hooks.h"

#include <memory>
#include <utility>

#include "rules/rules_services.h"
#include "screens/card_view.h"

namespace riposte::app {

void GameStepHooks::ShowCard(std::function<void()> onClosed) {
  // A card that cannot be made calls back at once; one destroyed unclosed still calls back.
  CardView::Create(CardView::Callback(std::move(onClosed)));
}

void GameStepHooks::RefreshScreenPanels() {
  RulesServices& services = RulesServices::Current();
  if (services.HubExists()) services.RefreshHub();
}

void InstallStepHooks() { StepHooks::Install(std::make_shared<GameStepHooks>()); }

}  // namespace riposte::app
