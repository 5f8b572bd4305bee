#pragma once
// Window 15: a dialog whose body is a scrolling list of scripted text and link rows, with an
// optional two-tab header that gates its buttons (mode 1: they answer on tab 1 only, mode 2: on
// tab 0 only). Opened by WindowHelpers::ShowContainerDialog; any other record opens it empty and
// without buttons.
#include <any>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "screens/windows/dialog_rows.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/two_state_switch.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class ContainerDialogWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "ContainerDialogWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/ContainerDialogWindow";
  static constexpr const char* kTextRowPrefab = "UI/Windows/ContainerTextRow";
  static constexpr const char* kLinkRowPrefab = "UI/Windows/ContainerLinkRow";
  // The header's room above the list.
  static constexpr float kTabHeaderRise = 40.0f;
  static constexpr float kRowSpacing = 12.0f;

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> listContent;
  float listSpacing = kRowSpacing;
  engine::Ref<engine::Scrollbar> scrollbar;
  engine::Ref<engine::GameObject> textRowPrefab;
  engine::Ref<engine::GameObject> linkRowPrefab;
  engine::Ref<engine::GameObject> tabHeader;
  engine::Ref<TwoStateSwitch> tabGroup;
  engine::Ref<LabelAlias> tabLabel;
  std::vector<engine::Ref<engine::MonoBehaviour>> rows;
  bool tabLabelLayout = false;
  bool relayoutRequested = false;
  int tabMode = 0;

  void OpenFromArgs(const std::any& args) override;
  void SetButtonMode(int mode) override;
  float GetPanelHalfHeight() const override;
  void Update() override;
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  void SetTitle(const std::string& text) override;
  std::string DumpState() const override;

  // Lays the rows out top-down and lets the list scroll only when they overflow it.
  void LayoutList();
  bool CanScroll() const { return canScroll_; }
  static void RegisterPrefab();

 private:
  void BuildRows(const std::vector<DisplayItem>& records);
  void ApplyButtonGate(int tab);
  void OnTabChanged(int32_t tab);
  void OnScrollbarChanged(float value);
  void OnScrollChanged(engine::Vector2 position);
  void Subscribe();
  void Unsubscribe();

  int firstStyle_ = 1;
  int secondStyle_ = 0;
  bool canScroll_ = false;
  bool rowsFitting_ = false;
  bool subscribed_ = false;
  engine::UnityEvent<float>::ListenerId scrollbarListener_ = 0;
  engine::UnityEvent<engine::Vector2>::ListenerId scrollListener_ = 0;
  engine::Delegate<void()> textStyleChanged_;
};

}  // namespace riposte
