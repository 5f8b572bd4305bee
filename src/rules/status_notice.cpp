/*
 * Asks the current rules services for the screen state, and finishes the notice in the same call
 * that opens its message.
 */
#include "rules/status_notice.h"

#include "rules/rules_services.h"

namespace riposte {

bool NoticeScreenAllows() {
  const int state = RulesServices::Current().GetScreenState();
  return state != 2 && state != 5;
}

bool StatusNotice::CanShow() { return NoticeScreenAllows(); }

void StatusNotice::Show() {
  RulesServices::Current().ShowStatusMessage(kMessage);
  Finish();
}

}  // namespace riposte
