#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "ui/text/label_alias.h"

namespace riposte {

void LabelAlias::SetTextAndFit(const std::string& text) {
  SetText(text);
  if (auto layout = gameObject()->GetComponent<engine::LayoutElement>()) {
    layout->set_minWidth(static_cast<float>(MeasureWidth()));
  }
}

}  // namespace riposte
