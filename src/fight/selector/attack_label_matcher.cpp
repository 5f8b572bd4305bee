#include "fight/selector/attack_label_matcher.h"

#include "content/fight/attack_data.h"

namespace riposte {

bool AttackLabelMatcher::Matches(const AttackLabelEvent& event) const {
  if (!attackLabel.empty()) {
    if (event.attack == nullptr) return false;
    if (event.attack->FindIntervalLabel(event.frame) != attackLabel) return false;
  }
  if (!eventText1.empty() && !(event.hasTexts && event.firstText == eventText1)) return false;
  if (eventText2.empty()) return true;
  return event.hasTexts && event.secondText == eventText2;
}

}  // namespace riposte
