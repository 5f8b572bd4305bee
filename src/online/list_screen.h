#pragma once
// Screen 4: the list screen. Its scene, built by code (online/lists/list_screen_builder.h),
// holds the list of maps with its row, the switch pair, the menu buttons and the currency
// display under the hub. When it shows, the list holds the game data's first groups; a tapped
// open node opens the panel before its fight (whose fight button enters it), and the row follows
// the list's current map. Keys and controller: the directions move the selection on the current
// map, the bumpers step between maps, confirm opens the selected node's panel and, on the panel,
// presses its fight button; cancel closes the panel.
// Two lists: mode 0 the offline maps, mode 1 the online groups (the raid bosses among them), one
// page per group, while raids are available. A mode change slides the offline page out or in
// over the online page and ends when the slide does; pages of the online list flip one at a
// time. The script context's place is 15 in the offline list and 16 in the online list; scripts
// may take a mode change over (triggers 19 and 35).
#include <memory>
#include <string>
#include <vector>

#include "content/rules/text_key.h"
#include "core/screens/simple_screen.h"
#include "fight/setup/fight_setup.h"
#include "foundation/event_behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "profile/entry_group.h"
#include "profile/map_node.h"

namespace riposte {

class CurrencyDisplay;
class OfferPanel;
class FixedListScreenController;
class ListHeader;
class ListScreenController;
class NamedItemGroup;
class NodeMapPanel;
class OnlineListScreenController;
class PlayerProfile;
class RaidListView;
class ScriptObjectHost;
class SwitchButtonPair;

// A list's remembered pick as the profile keeps it: the group's name and the entry's.
struct SelectionMemo {
  TwoPartKey key;
  // None when the group, or the entry in it, is gone.
  EntryGroupPtr GetGroup() const;
  MapNodePtr GetEntry() const;
  // The entry's built fight named by the key's third part.
  FightSetupPtr GetSubEntry() const;
};

class ListScreen : public SimpleScreen<ListScreen, 4> {
 public:
  static constexpr int kOfflinePlace = 15;
  static constexpr int kOnlinePlace = 16;
  static constexpr int kEnterOnlineTrigger = 35;
  static constexpr int kListTrigger = 39;
  static constexpr int kRaidsTrigger = 52;
  static constexpr int kRaidNoticeGroup = 2;
  static constexpr int kRaidHint = 1;
  // When exactly 1, the online action button hides while a page flips.
  int hideOnFlip = 1;

  const char* TypeName() const override { return "ListScreen"; }
  // Whether a page still slides (a switch click then waits).
  virtual bool IsBusy() const;

  engine::Ref<FixedListScreenController> controller;
  engine::Ref<SwitchButtonPair> switchPair;
  engine::Ref<CurrencyDisplay> currencies;
  // The panel before a fight over the screen, on its layer (a backdrop that closes it).
  engine::Ref<OfferPanel> offerPanel;
  engine::Ref<engine::GameObject> offerLayer;
  // The panel the game rules read the picked node from.
  engine::Ref<OfferPanel> Selected() const { return offerPanel; }
  // The menu buttons of the map list (its first group); a click fires the button's entry trigger.
  engine::Ref<NamedItemGroup> menu;
  engine::Ref<ListHeader> header;
  // The template the online pages are made from, and the host of script-placed objects.
  engine::Ref<engine::GameObject> pageTemplate;
  engine::Ref<ScriptObjectHost> overlayHost;

  engine::Event<> OfflineShown;
  engine::Event<> OnlineShown;
  engine::Event<> RaidsAvailable;

  ListScreen();
  int Mode() const { return mode_; }
  int OnlineIndex() const { return onlineIndex_; }
  const std::vector<EntryGroupPtr>& Groups() const { return groups_; }
  engine::Ref<OnlineListScreenController> OnlinePage() const { return onlinePage_; }
  engine::Ref<OnlineListScreenController> IncomingPage() const { return incomingPage_; }
  // The online page in mode 1, the offline page in mode 0.
  engine::Ref<ListScreenController> CurrentPage() const;
  engine::Ref<SwitchButtonPair> ModeSwitch() const;
  // The script context's place name (empty without a context).
  static std::string Place();

  // What the online notifier tells: raids became available, or the lists must be made again.
  void OnRaidsAvailable();
  void Refresh();
  // The two phases of a mode change.
  void BeginOnline();
  void CompleteOnline();
  void BeginOffline();
  void CompleteOffline();
  // The switch's choices and the header's next button.
  void RequestOnline();
  void RequestOffline();
  void PreviousPage();
  void NextPage();
  void MovePage(int delta);
  // The scripts' wait for a place: 16 goes online, 15 offline, while the list differs.
  void OnScriptedPlace(int code);
  // Shows the node on the page that holds it, switching lists when the other one shows.
  void SelectEntry(const MapNodePtr& node, float seconds);
  // The scripts' selections: a fight record's entry, a key's, a group's map by name (on the
  // offline page first). Each finds nothing quietly.
  void SelectRecord(const FightSetupPtr& record, float seconds);
  void SelectByKeyText(const std::string& text, float seconds);
  void SelectGroupByName(const std::string& name, float seconds);
  // The map of the key's group shows the values on its node; a marked entry's map draws its
  // marker again.
  void ShowCardValues(const TwoPartKey& key, int a, int b, int c);
  void MarkEntry(const MapNodePtr& entry);
  // The offline maps holding something ready; 0 without the offline page.
  int CountOfflineHighlights();
  // After a script changed the profile's entries: both lists made again, the offline one shown.
  void ResetToOffline();
  // The picks the profile remembers, read again; the current list's shown.
  void ReadSelections();
  const SelectionMemo& OfflineMemo() const { return offlineMemo_; }
  const SelectionMemo& OnlineMemo() const { return onlineMemo_; }
  void OnTintChanged(const engine::Color& colour);
  // The script-placed objects changed: the overlay is made again once, at the frame's end.
  void MarkOverlayDirty();
  bool IsOverlayDirty() const { return overlayDirty_; }
  void UpdateModeSwitchVisibility();
  bool IsModeSwitchAllowed() const;
  void SetModeSwitchEnabled(bool on);
  // The page of one online group; none (logged) for an index outside the groups.
  engine::Ref<OnlineListScreenController> CreateItemView(int index);
  // The offline next button's trigger, the one-second tick's refresh, the player's arrival.
  void FireListTrigger();
  void ScheduleRefresh();
  void RefreshOverlayNow();
  // The popup over the header that says the switch can now be used.
  void ShowHeaderPopup();
  static constexpr const char* kHeaderPopupAlias = "list_switch_popup";
  static constexpr float kHeaderPopupSeconds = 3.0f;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The game's commands while the screen shows (source, device, command).
  void OnCommandPressed(int source, int device, int command);
  // Makes the menu buttons again (at each show): the first group's shown, the second's hidden.
  void ShowMenu();
  // Opens the panel before a fight for the current map's selected node, when it is open.
  void EnterSelected();
  // Shows the node on the panel before its fight; closes the panel.
  void OpenOffer(const MapNodePtr& node);
  void CloseOffer();
  bool IsOfferOpen() const;
  // Makes the list's maps again from the game data (a map opened since shows, one closed since
  // goes) and keeps the current map's place.
  void RefreshList();

 protected:
  void OnShown() override;

 private:
  void OnNodeSelected(MapNodePtr node);
  void OnCurrentChanged(engine::Ref<NodeMapPanel> view);
  void ListenToKeys(bool on);
  void OpenLists();
  void CloseLists();
  void LoadGroups();
  void RecreateOnlinePage();
  void RefreshOnlinePage();
  void DestroyPage(engine::Ref<OnlineListScreenController>& page);
  void FlipTo(int index);
  void OnFlipFinished();
  void LockHeaderForFlip();
  void UpdateHeader();
  void ShowOnlineHeader();
  void ShowOfflineHeader();
  void HideHeaderExtras();
  void SetNextButtonShown(bool shown);
  void SetPlace(int code);
  void SetOverlayVisible(bool on);
  void ShowCurrentRow();
  void ApplyPendingSelection();
  void OnSecondTick(HubEvent&);
  void OnPlayerLoaded();
  void OnListFlagChanged();
  void OnRegistryChanged(const std::string&) { MarkOverlayDirty(); }
  void RestoreSelection(const SelectionMemo& memo);
  void RestoreOnlineSelection();
  // The profile keeps the chosen node's key for the list it is on.
  void ApplySelection(const MapNodePtr& node);
  engine::Ref<NodeMapPanel> FindCard(const std::string& groupName) const;
  void BindOutsideEvents(bool on);

  int mode_ = 0;
  int onlineIndex_ = -1;
  std::vector<EntryGroupPtr> groups_;
  engine::Ref<OnlineListScreenController> onlinePage_;
  engine::Ref<OnlineListScreenController> incomingPage_;
  std::shared_ptr<RaidListView> raidList_;
  bool modesBound_ = false;
  bool outsideBound_ = false;
  bool overlayDirty_ = false;
  SelectionMemo offlineMemo_;
  SelectionMemo onlineMemo_;
  bool refreshPending_ = false;
  std::weak_ptr<PlayerProfile> flagProfile_;
  MapNodePtr pendingNode_;
  float pendingSeconds_ = 0.0f;
  bool listening_ = false;
  bool keys_ = false;
  // A direction moves the selection without entering it.
  bool steering_ = false;
};

}  // namespace riposte
