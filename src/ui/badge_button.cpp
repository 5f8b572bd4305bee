/*
 * Maps a count to badge visibility and label text; count_ starts at 0, so setting 0 on a new
 * button draws nothing.
 */
#include "ui/badge_button.h"

#include "platform/engine/number_format.h"

namespace riposte {

void BadgeButton::SetBadgeCount(int32_t count) {
  if (count == count_) return;
  count_ = count;
  Redraw();
}

void BadgeButton::Redraw() {
  ++redraws_;
  if (countBadge) countBadge->SetCount(count_);
  // 9 selects the small badge and 10 the large; 0 selects neither.
  const bool small = count_ >= 1 && count_ <= kSmallBadgeMax;
  const bool large = count_ > kSmallBadgeMax;
  const std::string text = engine::FormatInt(count_);
  if (smallBadge) smallBadge->SetActive(small);
  if (largeBadge) largeBadge->SetActive(large);
  if (small && smallLabel) smallLabel->set_text(text);
  if (large && largeLabel) largeLabel->set_text(text);
}

}  // namespace riposte
