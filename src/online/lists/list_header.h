#pragma once
// The list screen's header: references only, to the mode switch, the decoration shown over the
// online list, the next-page button, the popup's template and anchor and the online list's
// action button. Any of them may be missing; the screen then leaves that part out.
#include "online/internal/lists/switch_button_pair.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

namespace riposte {

class ListHeader : public engine::MonoBehaviour {
 public:
  engine::Ref<SwitchButtonPair> modeSwitch;
  engine::Ref<engine::GameObject> onlineDecoration;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::GameObject> popupTemplate;
  engine::Ref<engine::Transform> popupAnchor;
  engine::Ref<engine::Button> onlineAction;
};

}  // namespace riposte
