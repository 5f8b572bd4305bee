// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "rules/ui_tuning.h"
#include "rules/notice_queue.h"
#include "rules/pack_shop.h"
#include "rules/remote_grants.h"

namespace riposte {
namespace {

// Returns true so that the initialiser of a global can call it.
bool AddRulesResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kRules, name, reset); };
  add("rules.notice_queue", [] { NoticeQueue::ResetForTests(); });
  add("rules.pack_shop", [] { PackShop::ResetForTests(); });
  add("rules.remote_grants", [] { RemoteGrants::ResetForTests(); });
  add("rules.ui_tuning", [] { UiTuning::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// Without this declaration the const below would have internal linkage, and other units could not
// refer to it by name.
extern const bool riposte_rules_state_resets;
// Its initialiser registers the four resets during static initialisation.
const bool riposte_rules_state_resets = riposte::AddRulesResets();
}
