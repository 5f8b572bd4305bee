#pragma once
// Windows 37 (the own clan) and 38 (another clan): the clan in up to three tab pages, members,
// card and, for the own clan only, the list of other clans. The pages are made on first use and
// kept; each gets the shown clan when it shows, and a page's request closes the window with its
// argument. The shown clan follows the own clan's changes when it is the same clan, and role
// changes of its members. While open the hub and the raid lobby's drawer show.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "online/clans/clan_window_base.h"
#include "protocol/clan_messages.h"
#include "ui/widgets/tab_group.h"
#include "ui/windows/window_button.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class ClanCardPage;
class ClanListPage;
class ClanMembersPage;

class ClanWindow : public ClanWindowBase, public ITabGroupOwner, public ClanInfoVariant {
 public:
  static constexpr const char* kTypeName = "ClanWindow";
  static constexpr int kMembersTab = 0;
  static constexpr int kCardTab = 1;
  static constexpr int kListTab = 2;
  static constexpr const char* kMembersCaption = "clan.tab.members";
  static constexpr const char* kCardCaption = "clan.tab.card";
  static constexpr const char* kListCaption = "clan.tab.list";
  static constexpr const char* kNotClanArgs = "Clan window: opened without a clan window record";

  engine::Ref<WindowButton> membersTabButton;
  engine::Ref<WindowButton> cardTabButton;
  engine::Ref<WindowButton> listTabButton;
  engine::Ref<engine::Transform> pageHost;

  // Builds the tab buttons and the page host where the prefab gave none.
  void EnsureParts();
  void OpenFromArgs(const std::any& args) override;
  void Start() override;
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  void PlaceTitle() override {}

  bool IsOwnClan() const { return ownClan_; }
  void SetIsOwnClan(bool own) { ownClan_ = own; }
  bool IsVariant37() const override { return ownClan_; }

  void BuildTabs();
  // The page of type 0, 1 or 2, made on first use; none for another type.
  engine::Ref<TabPage> GetPage(int type);
  void ShowTab(int index);
  void RefreshPage();
  void OnOwnClanChanged(std::shared_ptr<protocol::Clan> clan);

  // The tab set's owner.
  void OnTabSelected(int32_t index) override;
  void OnTabDeselected(int32_t) override {}
  void OnTabNotice(int32_t) override {}
  void OnTabChanging(engine::Button*, TabPanel*, int32_t, engine::Button*, TabPanel*, int32_t) override {}

  const std::shared_ptr<protocol::Clan>& ShownClan() const { return clan_; }
  const TabSet* Tabs() const { return tabsBuilt_ ? &tabs_ : nullptr; }
  int InitialTab() const { return initialTab_; }
  // How many tab presses played the button sound.
  int ClickSounds() const { return clickSounds_; }
  engine::Ref<ClanMembersPage> MembersPage() const { return membersPage_; }
  engine::Ref<ClanCardPage> CardPage() const { return cardPage_; }
  engine::Ref<TabPage> ListPage() const { return listPage_; }
  std::string DumpState() const override;

 protected:
  void OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) override;

 private:
  void Unsubscribe();
  void Adopt(const engine::Ref<TabPage>& page);

  std::shared_ptr<protocol::Clan> clan_;
  std::shared_ptr<ClanManager> clans_;
  TabSet tabs_;
  bool tabsBuilt_ = false;
  int initialTab_ = 0;
  bool ownClan_ = false;
  bool mute_ = false;
  bool opened_ = false;
  bool holdsHub_ = false;
  int clickSounds_ = 0;
  engine::Ref<WindowButton> selectedButton_;
  engine::Ref<ClanMembersPage> membersPage_;
  engine::Ref<ClanCardPage> cardPage_;
  engine::Ref<TabPage> listPage_;
};

}  // namespace riposte
