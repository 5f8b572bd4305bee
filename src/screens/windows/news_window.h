#pragma once
// Window 16: the news entries one after another. Each shows its picture from the cache's news
// folder (a spinning indicator where the picture is missing or refused), its title and body, and
// either the window's own button or a row of the entry's buttons. Every close request shows the
// next entry; after the last the window follows the last entry's shop link and closes. Opened by
// WindowHelpers::ShowWindow16 and ShowPendingNews with a NewsArgs; pinned while open.
#include <any>
#include <deque>
#include <string>

#include "data/news_entry.h"
#include "platform/engine/assets.h"
#include "platform/ui/image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/news_button_row.h"
#include "ui/windows/window_base.h"

namespace riposte {

class NewsWindow : public WindowBase, public NewsShopTarget {
 public:
  static constexpr const char* kTypeName = "NewsWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/NewsWindow";
  static constexpr const char* kDefaultTitle = "news_title";
  static constexpr float kUpperSideY = 600.0f;
  static constexpr float kLowerSideY = -640.0f;
  static constexpr float kTitleBelowSide = 25.0f;
  static constexpr float kSpinDegreesPerSecond = 20.0f;

  engine::Ref<engine::Image> picture;
  engine::Ref<UiElement> pictureTouch;
  engine::Ref<LabelAlias> bodyText;
  engine::Ref<engine::GameObject> loadingIndicator;
  bool loadingOn = false;
  std::string picturePath;
  std::string webAddress;
  std::deque<NewsEntry> queue;
  bool hasLink = false;
  std::string linkTarget;
  int linkKind = NewsEntry::kProductTab;
  // Set: the shop is not opened after the last entry even with a link.
  bool linkOption = false;
  bool secondShop = false;
  std::string secondTarget;
  int secondTab = NewsEntry::kProductTab;
  NewsButtonRow buttonRow;

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override;
  void SetButtonMode(int mode) override;
  void PlaceSideObjects() override;
  void PlaceButtons() override;
  void SetTitle(const std::string& text) override;
  void PlaceTitle() override;
  void CloseWithResult(const WindowResult& result) override;
  void FitBody() override {}
  void TearDown() override;
  void Update() override;
  std::string DumpState() const override;

  void SetPendingShop(const std::string& target, int tab) override;
  void SetSecondShop(const std::string& target, int tab) override;

  void SetLoading(bool on);
  // Lays the row out for the entry shown next (the queue's first).
  void LayOutButtons();
  void ShowNextEntry();

  static void RegisterPrefab();

 private:
  engine::Ref<engine::Texture2D> texture_;
  bool tapWired_ = false;
};

}  // namespace riposte
