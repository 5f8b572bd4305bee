#include "rules/status_notice.h"

#include "rules/rules_services.h"

namespace riposte {

bool StatusNotice::CanShow() {
  const int state = RulesServices::Current().GetScreenState();
  return state != 2 && state != 5;
}

void StatusNotice::Show() {
  RulesServices::Current().ShowStatusMessage(kMessage);
  Finish();
}

}  // namespace riposte
