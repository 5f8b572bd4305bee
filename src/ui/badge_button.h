#pragma once
// A button with a count badge: a small badge for counts 1 to 9, a large one above, none for 0
// or less. The badge is redrawn only when the count changes; a CountBadge, when set, shows it.
#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/widgets/count_badge.h"

namespace riposte {

class BadgeButton : public engine::Button {
 public:
  static constexpr int32_t kSmallBadgeMax = 9;

  // Set in the scene; each may be absent.
  engine::Ref<engine::GameObject> smallBadge;
  engine::Ref<engine::GameObject> largeBadge;
  engine::Ref<engine::Text> smallLabel;
  engine::Ref<engine::Text> largeLabel;
  engine::Ref<CountBadge> countBadge;

  int32_t BadgeCount() const { return count_; }
  void SetBadgeCount(int32_t count);
  // How often the badge was drawn.
  int32_t Redraws() const { return redraws_; }

 private:
  void Redraw();

  int32_t count_ = 0;
  int32_t redraws_ = 0;
};

}  // namespace riposte
