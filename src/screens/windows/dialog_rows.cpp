/*
 * Turns display records into text rows and clickable link rows. A text row is sized as soon as it
 * is bound, while a link row is sized by a delayed coroutine, so the list holding it has to lay
 * out again when that ends.
 */
#include "screens/windows/dialog_rows.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void TextRowView::Bind(const DisplayItem& entry) {
  if (!label) return;
  // A row the script gave no colour keeps the prefab's: a clear colour would hide the text.
  if (entry.colour.a > 0.0f) label->set_color(entry.colour);
  label->scaleFontSize = true;
  // Zero or less keeps the label's present size.
  if (entry.intValue > 0) label->SetBaseFontSize(entry.intValue);
  label->SetAlias(entry.title);
  label->set_fontStyle(entry.extraFlag ? engine::FontStyle::Italic : engine::FontStyle::Normal);
  Fit();
}

void TextRowView::Fit() {
  if (!label) return;
  auto rect = label->rectTransform();
  rect->set_sizeDelta({rect->sizeDelta().x, label->preferredHeight()});
}

void LinkRowView::SetLabelHeight(float height) {
  if (!label) return;
  auto rect = label->rectTransform();
  rect->set_sizeDelta({rect->sizeDelta().x, height});
}

void LinkRowView::Bind(const DisplayItem& entry) {
  address_ = entry.text3;
  link_alias_ = entry.title;
  minimum_height_ = entry.floatValue;
  if (label) {
    if (entry.colour.a > 0.0f) label->set_color(entry.colour);
    // Only ever grows the label here, giving the minimum room before the delayed fit.
    if (minimum_height_ > label->rectTransform()->rect().height) SetLabelHeight(minimum_height_);
  }
  if (button) {
    // Without this, each new Bind would add another opening to a single click.
    button->onClick().RemoveAllListeners();
    engine::Ref<LinkRowView> self(this);
    button->onClick().AddListener([self] {
      if (self) self->Open();
    });
  }
  Refresh();
}

void LinkRowView::Refresh() {
  if (label) label->SetText(std::string(kOpening) + Localization::Get(link_alias_) + kClosing);
  // Stops a pending fit, so only the newest text is measured. An inactive object cannot run
  // coroutines and gets an empty handle.
  if (fit_) StopCoroutine(fit_);
  fit_ = gameObject()->activeInHierarchy() ? StartCoroutine(FitLater()) : engine::Coroutine();
}

engine::Routine LinkRowView::FitLater() {
  co_yield engine::WaitForSeconds{kFitDelay};
  // The record's minimum is a floor under the measured height.
  if (label) SetLabelHeight(std::max(label->preferredHeight() + kTextMargin, minimum_height_));
  fit_ = {};
}

bool LinkRowView::Open() { return WindowHelpers::OpenConfiguredUrl(address_); }

void LinkRowView::OnDisable() {
  if (fit_) StopCoroutine(fit_);
  // Clears the handle so that a stopped fit is not taken for a running one.
  fit_ = {};
}

}  // namespace riposte
