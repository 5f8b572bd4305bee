#pragma once
// Window 21: the hub's current offers as views, in up to four rows: the first group (records of
// kind 0 and 1) above, the second group with its header below, each group over two rows. It
// follows the hub entries while open and closes with no result when the screen changes.
#include <array>
#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "ui/widgets/named_item_view.h"
#include "ui/windows/window_base.h"

namespace riposte {

class OffersWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "OffersWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/OffersWindow";
  static constexpr const char* kViewPrefabPath = "UI/Windows/OfferView";
  static constexpr const char* kTitle = "offers_title";
  static constexpr const char* kFirstCaption = "offers_more";
  // The record of the view that leads to all offers.
  static constexpr const char* kAllText = "offers_all";
  static constexpr const char* kAllDetail = "offers_all_detail";
  static constexpr float kTwoViewSpacing = -350.0f;
  static constexpr float kMaxRowHeight = 300.0f;

  // How a group of n views spreads over its two rows.
  struct Split {
    int first = 0;
    int second = 0;
  };
  static Split SplitOf(int count);
  static float SpacingFor(int viewsInRow) { return viewsInRow == 2 ? kTwoViewSpacing : 0.0f; }

  engine::Ref<engine::Transform> viewsParent;
  std::array<engine::Ref<engine::RectTransform>, 2> firstRows;
  engine::Ref<engine::GameObject> secondHeader;
  std::array<engine::Ref<engine::RectTransform>, 2> secondRows;
  engine::Ref<engine::GameObject> viewTemplate;

  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override { Rebuild(); }
  void Relayout() override;
  void TearDown() override;
  void Rebuild();
  std::string DumpState() const override;

  static void RegisterPrefab();

 private:
  void Place(std::vector<engine::Ref<NamedItemView>> views, std::array<engine::Ref<engine::RectTransform>, 2>& rows);
  void OnScreenChanged(int screen);
  void Unsubscribe();

  std::vector<int> registryHandlers_;
  bool screenSubscribed_ = false;
};

}  // namespace riposte
