/*
 * Shows the message on each call but logs a reason only the first time, by keeping the logged
 * aliases in one set.
 */
#include "ui/windows/unavailable_notice.h"

#include <set>

#include "foundation/log.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

std::set<std::string>& LoggedReasons() {
  static std::set<std::string> reasons;
  return reasons;
}

}  // namespace

void UnavailableNotice::Show(const std::string& reasonAlias, const std::string& why) {
  // insert reports true only for an alias not yet in the set.
  if (LoggedReasons().insert(reasonAlias).second) Log::Info(why);
  WindowHelpers::ShowMessageBox(kTitleAlias, reasonAlias, std::string(kButtonAlias), std::nullopt, nullptr);
}

bool UnavailableNotice::Logged(const std::string& reasonAlias) { return LoggedReasons().count(reasonAlias) > 0; }

void UnavailableNotice::ResetForTests() { LoggedReasons().clear(); }

}  // namespace riposte
