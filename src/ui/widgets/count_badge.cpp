#include "ui/widgets/count_badge.h"

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

void Show(const engine::Component* part, bool on) {
  if (part == nullptr) return;
  if (auto object = part->gameObject()) object->SetActive(on);
}

}  // namespace

void CountBadge::SetCount(int32_t count) {
  if (count == count_) return;
  count_ = count;
  Refresh();
}

void CountBadge::Refresh() {
  const bool small = count_ >= 1 && count_ <= kSmallMax;
  Show(smallBadge.get(), small);
  Show(largeBadge.get(), count_ > kSmallMax);
  Show(text.get(), count_ > 0);
  if (text) text->set_text(engine::FormatInt(count_));
  if (count_ <= 0) return;
  const engine::Ref<engine::Component> shown = small ? smallBadge : largeBadge;
  if (!shown) return;
  // The number sits on the badge it is shown on.
  if (text && text->transform()->parent() != shown->transform()) {
    text->transform()->SetParent(shown->transform(), false);
  }
  engine::tween::DOKill(shown->transform());
  auto pop = engine::tween::DOTween::Sequence();
  pop->Append(engine::tween::DOScale(shown->transform(), popScale, popDuration));
  pop->Append(engine::tween::DOScale(shown->transform(), restScale, popDuration));
  pop->SetTarget(shown->transform());
}

std::string CountBadge::GetCaption() const {
  if (!captionLabel) return {};
  if (auto* label = dynamic_cast<LabelAlias*>(captionLabel.get())) return label->get_Alias();
  return captionLabel->text();
}

void CountBadge::SetCaption(const std::string& alias) {
  if (!captionLabel) return;
  if (auto* label = dynamic_cast<LabelAlias*>(captionLabel.get())) {
    label->SetAlias(alias);
  } else {
    captionLabel->set_text(alias);
  }
}

std::string CountBadge::DumpState() const { return "count=" + engine::FormatInt(count_); }

}  // namespace riposte
