#pragma once
// The raid lobby's pages: a tab page of one clan feed channel (2 raid battle chat, 3 clan chat)
// with its tab button, a stack of content panels (the top one shown) and the list that shows the
// channel's messages as rows. The raid page decides when the raid chat is offered and puts the
// create-raid panel in place of the chat for a free player who may open clan raids.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "generic/int_box.h"
#include "online/lobby_views.h"
#include "ui/widgets/tab_group.h"

namespace riposte {

class RaidLobby;

// A page's tab button: the unread badge hides at 0, is small up to 9 and large from 10.
class LobbyTabButton : public engine::Button {
 public:
  const char* TypeName() const override { return "LobbyTabButton"; }
  engine::Ref<engine::GameObject> smallBadge;
  engine::Ref<engine::GameObject> largeBadge;
  engine::Ref<engine::Text> smallCount;
  engine::Ref<engine::Text> largeCount;
  void SetCount(int count);
  int GetCount() const { return count_->Get(); }
  // The count shown, held by reference for whoever shares it.
  const std::shared_ptr<IntBox>& CountBox() const { return count_; }

 private:
  std::shared_ptr<IntBox> count_ = std::make_shared<IntBox>();
};

class LobbyPage : public TabPage {
 public:
  const char* TypeName() const override { return "LobbyPage"; }

  engine::Ref<LobbyTabButton> tabButton;

  virtual void Init(RaidLobby* lobby, int type);
  int Type() const { return type_; }
  RaidLobby* Lobby() const { return lobby_; }
  // Without a content panel the lobby's chat panel becomes the first. The clan page puts the
  // no-clan panel over it while the player has no clan.
  virtual void Refresh();
  // The chat panel from the start, so that its list counts lines while the page is hidden.
  void EnsureChat();
  virtual bool IsAvailable() { return true; }
  void PushPanel(const engine::Ref<engine::GameObject>& panel);
  // With more than one panel, destroys the top one and shows the one below.
  void PopPanel();
  engine::Ref<engine::GameObject> CurrentPanel() const;
  size_t PanelCount() const { return stack_ ? stack_->Views().size() : 0; }
  LobbyViewStack* Stack() const { return stack_.get(); }

  // Showing makes the tab button not interactable; hiding gives it back.
  void Show() override;
  void Hide() override;
  std::string DumpState() const override;

 protected:
  RaidLobby* lobby_ = nullptr;
  int type_ = 0;
  // The content panels, the last one shown.
  engine::Ref<LobbyViewStack> stack_;
  engine::Ref<engine::GameObject> noClanPanel_;
};

class LobbyRaidPage : public LobbyPage {
 public:
  const char* TypeName() const override { return "LobbyRaidPage"; }
  void Init(RaidLobby* lobby, int type = 2) override;
  void Refresh() override;
  bool IsAvailable() override;
  bool ShowsCreatePanel() const;
  // The create-raid panel's button: the drawer closes, the raid battle is left, window 35 opens.
  void OpenCreateRaidWindow();

 private:
  engine::Ref<engine::GameObject> createPanel_;
};

}  // namespace riposte
