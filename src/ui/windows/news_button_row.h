#pragma once
// The row of buttons under a news entry: made from the entry's buttons left to right, each
// wired to the row's click handler, which opens a link or hands the window a shop target.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "data/news_entry.h"
#include "generic/event_map.h"
#include "platform/engine/game_object.h"
#include "ui/widgets/ui_button.h"
#include "ui/windows/window_base.h"

namespace riposte {

// What a news window takes from its buttons: the shop to open when it closes.
class NewsShopTarget {
 public:
  virtual ~NewsShopTarget() = default;
  virtual void SetPendingShop(const std::string& target, int tab) = 0;
  virtual void SetSecondShop(const std::string& target, int tab) = 0;
};

class NewsButtonRow : public EventMap<std::any> {
 public:
  static constexpr const char* kButtonPrefabPath = "ui/news_button";
  static constexpr const char* kButtonName = "NewsButton";
  // A button's first number: it belongs to a news row.
  static constexpr int kButtonKind = 3;
  // The news window's row: n buttons spread over n x 580 + 480, at this height.
  static constexpr float kButtonWidth = 580.0f;
  static constexpr float kRowMargin = 480.0f;
  static constexpr float kRowY = -530.0f;

  // The start x and spacing that centre n buttons in the window (n > 0).
  static void RowFor(int count, float& startX, float& spacing);
  static void RegisterPrefab();

  // The window may be none or any window; one that takes shop targets implements NewsShopTarget.
  void Setup(engine::Ref<engine::GameObject> parent, std::function<void(const std::any&)> onClick,
             engine::Ref<WindowBase> window, float startX, float y, float spacing);
  void AddButton(const NewsButton& descriptor);
  void Clear();
  const std::vector<NewsButton>& Descriptors() const { return descriptors_; }
  const std::vector<engine::Ref<UiButton>>& Buttons() const { return buttons_; }

 private:
  void OnButtonClick(const std::any& argument);

  float cursorX_ = 0.0f;
  float rowY_ = 0.0f;
  float spacing_ = 0.0f;
  int nextIndex_ = 0;
  engine::Ref<engine::GameObject> parent_;
  std::vector<NewsButton> descriptors_;
  std::vector<engine::Ref<UiButton>> buttons_;
  std::function<void(const std::any&)> onClick_;
  engine::Ref<WindowBase> window_;
  engine::Ref<engine::GameObject> buttonPrefab_;
};

}  // namespace riposte
