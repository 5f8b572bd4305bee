// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "fight_view/meter_view.h"
#include "fight_view/internal/persistent_root.h"
#include "fight_view/reward_strip.h"

namespace riposte {
namespace {

bool AddFightViewResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kFightView, name, reset); };
  add("fight_view.meter_settings", [] { MeterSettings::ResetForTests(); });
  add("fight_view.persistent_root", [] { PersistentRoot::ResetForTests(); });
  add("fight_view.reward_strip", [] { RewardStrip::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_fight_view_state_resets;
const bool riposte_fight_view_state_resets = riposte::AddFightViewResets();
}
