#pragma once
// A cell of the shop's item list: its title and, right of the title's rendered text, its icon.
// The icon is placed once the title has been laid out with its new text.
#include <string>

#include "platform/ui/rect_transform.h"
#include "ui/lists/scroller_view.h"
#include "ui/text/text_ex.h"

namespace riposte {

class ShopItemCell : public ScrollerCell {
 public:
  // The gap between the title's text and the icon.
  static constexpr float kIconGap = 5.0f;

  engine::Ref<TextEx> title;
  engine::Ref<engine::RectTransform> icon;

  // The cell's data: its title; the icon follows the title's next layout.
  void SetData(const std::string& text);
  const std::string& GetData() const { return data_; }
  // Runs once after the title's layout: the icon stands right of the text, on its own line.
  void OnTextChanged();
  void OnDestroy() override;

 protected:
  void OnSelected() override {}
  void OnClicked() override {}
  void OnRefresh() override {}

 private:
  std::string data_;
};

}  // namespace riposte
