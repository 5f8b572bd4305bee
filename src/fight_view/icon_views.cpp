/*
 * Feeds sprites, texts and sizes to image, label and layout components held by reference, testing
 * each reference before use. In the framed icon view, the size goes to both the rectangle and the
 * layout element's minimum, so a parent layout sees the same numbers. The icon-and-text view
 * passes image and text changes through one refresh that samples the parts' minimum widths.
 */
#include "fight_view/icon_views.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// Null for a null transform and for one that is not a rectangle, so callers test only the result.
engine::RectTransform* IconViewsRectOf(const engine::Ref<engine::Transform>& t) {
  return dynamic_cast<engine::RectTransform*>(t.get());
}

engine::Ref<engine::LayoutElement> LayoutOf(const engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::LayoutElement>() : nullptr;
}

}  // namespace

void IconView::SetSprite(const std::string& name) {
  if (!icon) return;
  icon->SetPrefix(folder);
  icon->SetPath(name);
  icon->SetNativeSize();
}

void IconView::ShowFrame() {
  if (frame) frame->gameObject()->SetActive(true);
}

// The icon's rectangle size does not include its local scale, hence the multiplication: an 80 by
// 40 icon at 0.5 and 0.5 gives a view of 40 by 20. Without a layout element the pictures still
// scale but the view keeps its size.
void IconView::Fit(float scaleX, float scaleY) {
  if (icon) {
    icon->transform()->set_localScale({scaleX, scaleY, 0.0f});
    auto* own = IconViewsRectOf(transform());
    auto* iconRect = IconViewsRectOf(icon->transform());
    if (own && iconRect && layoutElement) {
      const engine::Vector2 size = iconRect->rect().size();
      const engine::Vector2 scaled{size.x * scaleX, size.y * scaleY};
      own->set_sizeDelta(scaled);
      layoutElement->set_minWidth(scaled.x);
      layoutElement->set_minHeight(scaled.y);
    }
  }
  if (frame) frame->transform()->set_localScale({scaleX, scaleY, 0.0f});
}

void IconView::SetSize(float width, float height) {
  auto* own = IconViewsRectOf(transform());
  if (!own || !layoutElement) return;
  own->set_sizeDelta({width, height});
  layoutElement->set_minWidth(width);
  layoutElement->set_minHeight(height);
}

void IconView::FitFrameTo(float width, float height) {
  if (auto* rect = frame ? IconViewsRectOf(frame->transform()) : nullptr)
    rect->set_sizeDelta({width, height});
}

// A frame that is no graphic gives an empty reference, just as a missing frame does.
engine::Ref<engine::Graphic> IconView::FadingFrame() const {
  return engine::Ref<engine::Graphic>(dynamic_cast<engine::Graphic*>(frame.get()));
}

void IconTextView::SetImage(const std::string& path) {
  if (icon) icon->SetPath(path);
  Refresh();
}

void IconTextView::SetText(const std::string& text) {
  if (label) label->SetTextAndFit(text);
  Refresh();
}

void IconTextView::SetColor(const engine::Color& color) {
  if (label) label->set_color(color);
}

// Without a layout root the old widths and count stay; with one, a missing part or layout element
// counts as width 0.
void IconTextView::Refresh() {
  if (!layoutRoot) return;
  ++refreshCount_;
  auto iconLayout = LayoutOf(icon.get());
  auto labelLayout = LayoutOf(label.get());
  iconWidth_ = iconLayout ? iconLayout->minWidth() : 0.0f;
  labelWidth_ = labelLayout ? labelLayout->minWidth() : 0.0f;
}

void ItemIconView::SetItem(const ShopItem& item) {
  if (!icon) return;
  icon->SetPrefix(std::string(FilePathNames::kAssetFolder2));
  icon->SetPath(item.ResourceName);
}

}  // namespace riposte
