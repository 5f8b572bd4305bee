/*
 * SetData stores the text and arms a one-shot listener, which places the icon beside the title.
 */
#include "screens/internal/hub/shop_item_cell.h"

namespace riposte {

void ShopItemCell::SetData(const std::string& text) {
  data_ = text;
  if (!title) return;
  // Removed first, so a reused cell is not subscribed twice.
  title->TextChanged().Remove(this, &ShopItemCell::OnTextChanged);
  title->TextChanged().Add(this, &ShopItemCell::OnTextChanged);
  title->SetText(text);
}

void ShopItemCell::OnTextChanged() {
  if (title) title->TextChanged().Remove(this, &ShopItemCell::OnTextChanged);
  if (!title || !icon) return;
  // A text 100 wide and an icon 40 wide give 50 + 20 + 5 = 75.
  const float x = title->textBounds().size().x * 0.5f + icon->rect().width * 0.5f + kIconGap;
  const engine::Vector3 at = icon->localPosition();
  icon->set_localPosition({x, at.y, 0.0f});
}

void ShopItemCell::OnDestroy() {
  if (title) title->TextChanged().RemoveAll(this);
}

}  // namespace riposte
