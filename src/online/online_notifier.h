#pragma once
// When the game goes online, and whether it is. Going online is one attempt of three stages:
// the checks (server protocol version, no ban), the content download (the content service's
// load), then the online client's start; the attempt ends when the client is ready or when a
// stage fails. Mode 0 is the player's own request (the input blocker while connecting, failures
// in dialogs); mode 1 is the silent start-up attempt (no blocker, no dialog, no nickname asked).
// One notifier for the process, made on first use. Main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/event.h"
#include "ui/windows/window_manager.h"

namespace riposte {

class ContentService;
class RequestResult;
class ScreenManager;

// The raid list screen as the notifier drives it; the screen registers itself while it lives.
class RaidListView {
 public:
  virtual ~RaidListView() = default;
  virtual int State() const = 0;
  virtual void ShowOnline() = 0;
  virtual void Refresh() = 0;
};

class OnlineNotifier {
 public:
  // The keys the player must have accepted before the start-up goes online, in the order tested.
  static constexpr std::array<const char*, 3> kAcceptanceKeys = {"terms", "privacy", "age"};
  // The local tutorial step of a finished tutorial.
  static constexpr std::int32_t kTutorialDoneStep = 50;
  static constexpr int kNormalMode = 0;
  static constexpr int kSilentMode = 1;
  static constexpr int kFightScreen = 5;
  static constexpr int kRaidScreen = 4;
  // The went-online notice's group in the notice queue.
  static constexpr int kWentOnlineNoticeGroup = 1;
  // The event journal's entry of a failed content download.
  static constexpr int kContentFailedJournalEntry = 7;
  // The connection failure's server error dialog.
  static constexpr int kConnectFailedDialog = 10697;

  // The downloaded settings' text of a named value (the first of the name), none without one:
  // the catalogue the acceptance keys are checked against.
  static std::optional<std::string> CatalogueText(const std::string& name);

  static OnlineNotifier& Instance();
  // Null before the first Instance.
  static OnlineNotifier* Existing();
  static void ResetForTests();

  ~OnlineNotifier();
  OnlineNotifier(const OnlineNotifier&) = delete;
  OnlineNotifier& operator=(const OnlineNotifier&) = delete;

  bool IsOnline() const { return isOnline_; }
  bool IsStarting() const { return isStarting_; }
  int Mode() const { return mode_; }
  bool IsSilent() const { return mode_ == kSilentMode; }

  // Raised after the player is applied, and whenever going online fails or the game goes
  // offline.
  engine::Event<>& WentOnline() { return wentOnline_; }
  engine::Event<>& WentOffline() { return wentOffline_; }

  // The start-up's attempt once the profile has loaded: silent, and only for a player who
  // accepted the keys and finished the tutorial.
  void TryGoOnline();
  // Every online button: going online in mode 0, or, online already, the current raid.
  void ToggleOnline();
  void SetOnline(int mode);
  // False, with the version box in mode 0, when the settings' server version is unsupported.
  bool CheckServerVersion();
  // The box of a game too old for the server: "Update" first, which opens the store's address,
  // then "Close".
  static WindowRef ShowVersionBox();
  bool UpdateRaidAvailability(bool requested);
  // Opens the raid the player is still in; false when there is no last battle to ask about.
  bool OpenCurrentRaid();
  void OnCurrentRaidInfo(const RequestResult& result);
  bool ResumeRaidBattle() { return OpenCurrentRaid(); }
  void OnResumeAnswer(const RequestResult& result) { OnCurrentRaidInfo(result); }
  void OnReconnectRequest();

  // The stages' outcomes (public for the tests).
  void OnContentLoaded();
  void OnContentFailed();
  void OnReady();
  void OnConnectFailed();
  void OnWentOffline();
  void RefreshRaidList();

  void SetRaidList(std::weak_ptr<RaidListView> view) { raidList_ = std::move(view); }
  const WindowRef& VersionBox() const { return versionBox_; }

  // The names the online client and the hub read.
  static bool IsSilentMode();
  static bool IsOnlineMode();
  // Raised with both events and on every Refresh.
  static engine::Event<>& Changed();
  // Raids unavailable unless online; the screens are told.
  static void Refresh();
  // The flags alone, for the client's own tests: nothing starts, nothing is subscribed.
  static void SetSilentMode(bool silent);
  static void SetOnlineMode(bool on);

 private:
  OnlineNotifier();
  // The one notifier, without its subscriptions when only the flags were asked for.
  static OnlineNotifier& Unsubscribed();
  void Subscribe();
  void FollowContentService();
  void Unsubscribe();
  void RaiseWentOffline();
  void HideBlocker();
  void ShowBlocker(bool shown);
  // The went-online notice waits in its group until a screen other than the fight's shows.
  void WaitForFightEnd();
  void StopWaitingForFightEnd();

  engine::Event<> wentOffline_;
  engine::Event<> wentOnline_;
  bool subscribed_ = false;
  int mode_ = kNormalMode;
  bool isOnline_ = false;
  bool isStarting_ = false;
  std::shared_ptr<ContentService> content_;
  engine::Delegate<void()> contentLoaded_;
  engine::Delegate<void()> contentFailed_;
  engine::Delegate<void()> ready_;
  engine::Delegate<void()> connectFailed_;
  engine::Delegate<void()> clientOffline_;
  std::weak_ptr<RaidListView> raidList_;
  ScreenManager* screenWatch_ = nullptr;
  engine::Delegate<void(int)> screenChanged_;
  WindowRef versionBox_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
