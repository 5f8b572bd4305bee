#include "rules/rules_services.h"

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"

namespace riposte {

namespace {
std::shared_ptr<RulesServices>& Installed() {
  static std::shared_ptr<RulesServices> services;
  return services;
}
}  // namespace

int RulesServices::GetScreenState() {
  const ScreenManager* manager = ScreenManager::Existing();
  return manager ? manager->GetCurrentScreen() : ScreenIds::kNone;
}

RulesServices& RulesServices::Current() {
  auto& services = Installed();
  if (!services) services = std::make_shared<RulesServices>();
  return *services;
}

void RulesServices::Install(std::shared_ptr<RulesServices> services) { Installed() = std::move(services); }

}  // namespace riposte
