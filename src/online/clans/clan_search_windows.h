#pragma once
// Two small windows for a player without a clan, both closed when the game goes offline. Window
// 36 holds a clan search panel (first the clans the server recommends, then clans by name) and
// a button to found a clan (window 32), which opens over it. Window 39 offers the two ways on:
// found a clan or find one; each choice opens its window, then closes this one with no result.
#include <any>
#include <string>

#include "online/clans/clan_list_panels.h"
#include "online/common_ui/online_window_base.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/window_button.h"

namespace riposte {

class ClanSearchWindow : public OnlineWindowBase {
 public:
  static constexpr int kWindowId = 36;
  static constexpr const char* kTypeName = "ClanSearchWindow";
  static constexpr int kCloseKey = 2;
  static constexpr int kCreateStyle = 2;
  // The create-clan window's confirm caption.
  static constexpr const char* kCreateCaption = "clan.create.confirm";

  engine::Ref<WindowButton> createButton;
  engine::Ref<UiElement> closeElement;
  engine::Ref<ClanSearchPanel> searchPanel;
  // Sets the panel's sources before it starts (tests).
  static inline std::function<void(ClanSearchPanel&)> prepare;

  const char* TypeName() const override { return kTypeName; }
  // Builds the create button and the panel where the prefab gave none.
  void EnsureParts();
  void OpenFromArgs(const std::any& args) override;
  void Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
            int buttonMode) override;
  void WireControls();
  void CreatePanel();
  void SetupButton(const engine::Ref<WindowButton>& button, int kind) override;
  void OnCreateClicked();
  std::string DumpState() const override;

 protected:
  void Start() override;

 private:
  bool started_ = false;
};

class NoClanWindow : public OnlineWindowBase {
 public:
  static constexpr int kWindowId = 39;
  static constexpr const char* kTypeName = "NoClanWindow";
  static constexpr int kCloseKey = 2;
  static constexpr const char* kCreateCaption = ClanSearchWindow::kCreateCaption;
  static constexpr const char* kFindCaption = "clan.none.find";
  static constexpr const char* kBody = "clan.none.body";
  static constexpr const char* kTitle = "clan.none.title";
  // The clan windows' title size: the base window's own is for a full-screen dialog.
  static constexpr int kTitleFontSize = 44;

  engine::Ref<LabelAlias> bodyLabel;
  engine::Ref<WindowButton> createButton;
  engine::Ref<WindowButton> findButton;
  engine::Ref<UiElement> closeElement;

  const char* TypeName() const override { return kTypeName; }
  void EnsureParts();
  void OpenFromArgs(const std::any& args) override;
  void Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
            int buttonMode) override;
  void SetTitle(const std::string& text) override;
  void OnCreateClicked();
  void OnFindClicked();
};

}  // namespace riposte
