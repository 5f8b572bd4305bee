/*
 * Builds the endless fade for pulsing hub graphics: one second to 0.4 alpha, one second back to 1,
 * repeated until the returned sequence is killed.
 */
#include "screens/internal/hub/hub_objects.h"

#include "platform/tween/dotween.h"
#include "platform/tween/ui/ui_shortcuts.h"

namespace riposte::hub_objects {

namespace tw = engine::tween;

std::shared_ptr<tw::Sequence> StartPulse(const engine::Ref<engine::Graphic>& graphic,
                                         std::shared_ptr<tw::Sequence> running) {
  // Done before the null check, so a null graphic still stops the old pulse.
  if (running) running->Kill(true);
  if (!graphic) return nullptr;
  auto sequence = tw::DOTween::Sequence();
  sequence->Append(tw::DOFade(graphic, 0.4f, 1.0f));
  sequence->Append(tw::DOFade(graphic, 1.0f, 1.0f));
  sequence->SetLoops(-1);
  return sequence;
}

}  // namespace riposte::hub_objects
