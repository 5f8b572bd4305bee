#include "ui/widgets/count_badge.h"

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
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
  Show(smallBadge.get(), count_ >= 1 && count_ <= kSmallMax);
  Show(largeBadge.get(), count_ > kSmallMax);
  Show(text.get(), count_ > 0);
  if (text) text->set_text(engine::FormatInt(count_));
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
