#pragma once
// The clan and raid chat drawer: one per process on the UI root's second layer. Its drawer
// slides a panel holding the clan page (type 3) and the raid battle page (type 2) under a tab
// set; its handle carries the unread badge of both channels and the hint of trigger 47. It
// follows the raid client, the clan manager, the clan raid client, the online client and the
// notifier, and refreshes which pages are offered whenever any of them changes. A tap inside its
// outside area closes it; the raid page is refused while the player is muted there. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/event_behaviour.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/pull_down_panel.h"
#include "ui/widgets/tab_group.h"

namespace riposte {

class FeedStore;
class LobbyPage;
class LobbyRaidPage;
class RaidLobby;
class WindowBase;

// The handle that opens and closes the drawer, with the unread badge.
class RaidLobbyHandle : public engine::Button {
 public:
  static constexpr float kPulseSmall = 0.5f;
  static constexpr float kPulseLarge = 0.75f;
  static constexpr float kPulseSeconds = 0.1f;

  const char* TypeName() const override { return "RaidLobbyHandle"; }

  engine::Ref<engine::Transform> arrow;
  engine::Vector3 positionA;  // state 0: open
  engine::Vector3 positionB;  // state 1: closed
  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::Text> countLabel;
  // The hint highlight of trigger 47.
  engine::Ref<engine::GameObject> hint;

  void Init(RaidLobby* lobby);
  int GetState() const { return state_; }
  void SetState(int state);
  void SetCount(int count);
  int GetCount() const { return count_; }
  // Raises HintChanged when the highlight changes.
  void SetHintHighlight(bool on);
  engine::Event<> HintChanged;
  bool HintHighlight() const { return hint_; }
  void OnClick();

 private:
  RaidLobby* lobby_ = nullptr;
  int state_ = 1;
  int count_ = 0;
  bool hint_ = false;
};

class RaidLobby : public engine::MonoBehaviour, public ITabGroupOwner {
 public:
  static constexpr int kRaidPage = 2;
  static constexpr int kClanPage = 3;
  static constexpr int kHintTrigger = 47;
  static constexpr double kCloseDelaySeconds = 0.05;
  static constexpr int kListScreen = 3;
  static constexpr const char* kPrefabPath = "UI/RaidLobby";
  static constexpr const char* kMuteTitle = "lobby.mute.title";
  static constexpr const char* kMutedForGood = "lobby.mute.forever";
  static constexpr const char* kMutedUntil = "lobby.mute.until";
  static constexpr const char* kConfirm = "button_ok";

  // The live lobby, made from its prefab under the UI root's second layer when there is none.
  static RaidLobby* Instance();
  // The live lobby without making one.
  static RaidLobby* Existing() { return instance_.get(); }
  static bool HasInstance() { return static_cast<bool>(instance_); }
  // The prefab, built in code (registered once).
  static engine::Ref<engine::GameObject> BuildPrefab();
  static void EnsurePrefab();

  // Class-wide availability: 0 never, 1 on screen 3, 2 while raids are online.
  static int32_t ConfigKind();
  static void SetConfigKind(int32_t kind) { configKind_ = kind; }
  static void SetAlwaysAvailable() { configKind_ = 1; }
  static bool IsAvailable(int currentScreen, bool raidsOnline);
  static bool ShownOnce() { return shownOnce_; }
  // The hub panel was opened once or no stage of trigger 47 can start.
  static bool HintIdle();
  static void SetHubPanelOpened(bool opened) { hubPanelOpened_ = opened; }
  static void ResetForTests();

  const char* TypeName() const override { return "RaidLobby"; }

  // Prefab references.
  engine::Ref<PullDownPanel> drawer;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<RaidLobbyHandle> handle;
  engine::Ref<LobbyPage> clanPage;
  engine::Ref<LobbyRaidPage> raidPage;
  // Page contents: 1 the chat of every page, 3 the raid page's create panel, 2 and 4 the clan
  // page's further panels.
  std::array<engine::Ref<engine::GameObject>, 4> subPanelPrefabs;
  engine::Ref<engine::RectTransform> tapOutsideArea;
  engine::Ref<engine::GameObject> noticeObject;
  // Shown only on screens wider than 16:9, over the bands left and right of the 16:9 middle:
  // the first while one of the hub's side areas (flags 2 to 4) is up, the second unless only
  // the first flag is set.
  std::array<engine::Ref<engine::RectTransform>, 2> sideElements;

  engine::Event<>& Changed() { return changed_; }

  void Init();
  virtual void Show();
  virtual void Hide();
  virtual void Open();
  virtual void Close();
  virtual bool IsOpen() const;
  bool IsClosed() const { return !IsOpen(); }
  bool IsDrawerMoving() const;

  void AddPage(int type, bool select);
  void SelectPage(int type);
  // A new instance of sub-panel prefab 1 to 4 set up for the page; null when the prefab is
  // missing.
  engine::Ref<engine::GameObject> CreateSubPanel(int prefab, LobbyPage* page);
  void StopCloseCheck();
  bool CloseCheckPending() const { return closeJob_ && !closeJob_.done(); }
  bool FireLobbyTrigger();
  bool TryHint();
  void OnMute(int64_t millis);
  int64_t MuteMillis() const { return mute_; }

  void Refresh();
  void RefreshTabs();
  void RefreshMuteState();
  void MarkPageRead(LobbyPage* page);
  void UpdateHandleBadge();
  void OnUnreadChanged(int type);
  void OnOpened();
  // The once-a-second step: the tap outside, then the notice object.
  void Tick();
  void CheckTapOutside();
  void UpdateLayout();
  // The screen's size, inside the 16:9 band on wider screens; then the layout.
  void FitToScreen();
  void OnTopWindowChanged(WindowBase* top);

  const TabSet& Tabs() const { return tabs_; }
  LobbyPage* PageOf(int type) const;
  LobbyPage* SelectedPage() const;
  int SelectedType() const;

  void OnTabSelected(int32_t index) override;
  void OnTabDeselected(int32_t index) override { (void)index; }
  void OnTabNotice(int32_t index) override { (void)index; }
  void OnTabChanging(engine::Button*, TabPanel*, int32_t, engine::Button*, TabPanel*, int32_t) override {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  // Tells the toast how much of the screen's left the open drawer takes.
  void ReportCover(bool open);
  void OnSecondTick(HubEvent&);
  int32_t TabIndexOf(int type) const;
  void OnDrawerExpanded(bool open);
  void OnDrawerDragged();
  void Subscribe();
  void Unsubscribe();
  void PlayDrawerSound();
  engine::Routine CloseLater();

  // Turns null when the lobby is destroyed.
  static inline engine::Ref<RaidLobby> instance_;
  static inline int32_t configKind_ = -1;
  static inline bool shownOnce_ = false;
  static inline bool hubPanelOpened_ = false;

  TabSet tabs_;
  std::map<int, LobbyPage*> pages_;
  int64_t mute_ = 0;
  engine::Coroutine closeJob_;
  engine::Event<> changed_;
  bool subscribed_ = false;
};

}  // namespace riposte
