/*
 * Rules out one mismatch after another, so a wanted label fails at once without an attack, and a
 * wanted text fails when the event carries no texts, before any text is compared.
 */
#include "fight/selector/attack_label_matcher.h"

#include "content/fight/attack_data.h"

namespace riposte {

bool AttackLabelMatcher::Matches(std::string_view label, std::string_view text1,
                                 std::string_view text2, const AttackLabelEvent& event) {
  if (!label.empty()) {
    if (event.attack == nullptr) return false;
    if (event.attack->FindIntervalLabel(event.frame) != label) return false;
  }
  if (!text1.empty() && !(event.hasTexts && event.firstText == text1)) return false;
  if (text2.empty()) return true;
  return event.hasTexts && event.secondText == text2;
}

}  // namespace riposte
