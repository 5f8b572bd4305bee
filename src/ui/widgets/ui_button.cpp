/*
 * Gives a button its caption, style picture and transparency. Caption calls go to caption_ and do
 * nothing, or return a default, without one; style calls act only on a target graphic that is a
 * ResolutionImage. Alias calls prefer the hooks of the current UiHosts.
 */
#include "ui/widgets/ui_button.h"

#include "core/sound/sound_cues.h"
#include "platform/engine/game_object.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/ui_hosts.h"

namespace riposte {

void UiButton::SetAlias(const std::string& alias) {
  if (!caption_) return;
  if (UiHosts::Current().buttonAlias.set) {
    UiHosts::Current().buttonAlias.set(*caption_, alias);
  } else if (auto* label = dynamic_cast<LabelAlias*>(caption_.get())) {
    // A caption of the label family translates the alias and follows the language.
    label->SetAlias(alias);
  } else {
    caption_->SetText(alias);
  }
}

// Asks in the same order as SetAlias: the host's hook, then the label's alias, then the plain
// text, so an alias is read from where it was stored.
std::string UiButton::GetAlias() const {
  if (!caption_) return {};
  if (UiHosts::Current().buttonAlias.get) return UiHosts::Current().buttonAlias.get(*caption_);
  if (const auto* label = dynamic_cast<const LabelAlias*>(caption_.get())) return label->get_Alias();
  return caption_->GetText();
}

void UiButton::SetText(const std::string& text) {
  if (caption_) caption_->SetText(text);
}

std::string UiButton::GetText() const { return caption_ ? caption_->GetText() : std::string(); }

void UiButton::SetCaptionColor(const engine::Color& colour) {
  if (caption_) caption_->set_color(colour);
}

engine::Color UiButton::GetCaptionColor() const { return caption_ ? caption_->color() : engine::Color::white(); }

// A style is a picture path in StyleTable, looked up under the style folder. An index of -1, or
// one equal to the table's size, gives style 1.
void UiButton::ApplyStyle(int index, ResolutionImage* image) {
  if (!image) return;
  // Outside the table: the ordinary style.
  if (index < 0 || index >= static_cast<int>(StyleTable.size())) index = 1;
  image->SetPrefix(kStyleFolder);
  image->SetPath(StyleTable[static_cast<std::size_t>(index)]);
}

void UiButton::SetStyle(engine::Selectable* selectable, int index) {
  if (!selectable) return;
  ApplyStyle(index, dynamic_cast<ResolutionImage*>(selectable->targetGraphic().get()));
}

// Finds the style by comparing the image's path with the table. 1 is also the answer for a missing
// image or an unlisted path, so it does not prove that style 1 was applied.
int UiButton::GetStyle() const {
  auto* image = dynamic_cast<ResolutionImage*>(targetGraphic().get());
  if (!image) return 1;
  for (std::size_t i = 0; i < StyleTable.size(); ++i) {
    if (image->GetPath() == StyleTable[i]) return static_cast<int>(i);
  }
  return 1;
}

// The match is exact and case-sensitive; an unknown or empty name counts as neutral.
int UiButton::ParseKind(const std::string& kindName) {
  if (kindName == "positive") return 0;
  if (kindName == "negative") return 2;
  if (kindName == "neutral") return 1;
  return 1;
}

void UiButton::Alpha(float alpha) {
  alpha_ = alpha;
  if (auto* image = dynamic_cast<ResolutionImage*>(targetGraphic().get())) image->SetAlpha(alpha);
  if (caption_) {
    // Only the alpha changes and the caption keeps its tint. A later SetCaptionColor replaces this
    // alpha with that of its own colour.
    engine::Color c = caption_->color();
    c.a = alpha;
    caption_->set_color(c);
  }
}

engine::Rect UiButton::GetRect(const engine::Component* component) {
  auto rect = component ? engine::RefCast<engine::RectTransform>(component->transform()) : nullptr;
  return rect ? rect->rect() : engine::Rect();
}

void UiButton::PlayClickSound() { SoundCues::PlayButton(1.0f); }

void UiButton::Awake() {
  ResolutionButton::Awake();
  set_firstOption(true);
  if (caption_) caption_->SetOwnerButton(engine::Ref<UiButton>(this));
  // A layout group assigned earlier is kept; the object is searched only when there is none.
  if (!layout_group_) layout_group_ = gameObject()->GetComponent<engine::LayoutGroup>();
  // The element factory of this game makes no attachment: there is none to ask for.
}

}  // namespace riposte
