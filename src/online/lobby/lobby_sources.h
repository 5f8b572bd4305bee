#pragma once
// What the raid lobby, its pages and its rows read of the clan feed, the clan, the raids, the
// scripts and the windows, in one place: each part may be replaced (tests, a runner without a
// server); an empty part takes the game's own. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace riposte {

class FeedStore;
class RaidLobby;
class WindowBase;

class LobbySources {
 public:
  using MuteHandler = std::function<void(int64_t millis)>;

  struct Parts {
    std::function<FeedStore*()> feed;
    std::function<int32_t(int channel)> unread;
    std::function<void(int channel)> resetUnread;
    std::function<int64_t()> muteMillis;
    std::function<void(const void* owner, MuteHandler handler)> addMuteListener;
    std::function<void(const void* owner)> removeMuteListener;
    std::function<int64_t()> serverNow;
    std::function<bool()> connected;
    // In the matcher or in a raid battle that is not over.
    std::function<bool()> inRaid;
    std::function<bool()> canJoinMatcher;
    std::function<bool()> inAnyClanRaid;
    std::function<bool()> hasClan;
    std::function<bool()> mayCreateRaid;
    // True when a stage was queued.
    std::function<bool(int kind)> fireTrigger;
    std::function<void()> runPendingScripts;
    std::function<bool(int kind)> scriptCanRun;
    std::function<void(const std::string& titleAlias, const std::string& body)> showMessage;
    std::function<std::string(int64_t seconds)> formatLocalDateTime;
    // Leaves the raid battle and closes its screen, then opens the new clan raid window.
    std::function<void()> openCreateRaidWindow;
    std::function<void()> playDrawerSound;
    std::function<void(const std::string& text, int channel)> sendChat;
    // The four flags of the hub's panel state, as bits 0 to 3.
    std::function<int()> hubPanelFlags;
    // Subscribes the lobby's refreshes to the clan manager and the clan raid client (and
    // takes them back for a null lobby).
    std::function<void(RaidLobby* lobby, bool on)> watch;
  };

  static void Install(Parts parts);
  static Parts& Installed();
  static void ResetForTests() { Installed() = {}; }

  static FeedStore* Feed();
  static int32_t Unread(int channel);
  static void ResetUnread(int channel);
  static int64_t MuteMillis();
  static void AddMuteListener(const void* owner, MuteHandler handler);
  static void RemoveMuteListener(const void* owner);
  static int64_t ServerNow();
  static bool Connected();
  static bool InRaid();
  static bool CanJoinMatcher();
  static bool InAnyClanRaid();
  static bool HasClan();
  static bool MayCreateRaid();
  static bool FireTrigger(int kind);
  static void RunPendingScripts();
  static bool ScriptCanRun(int kind);
  static void ShowMessage(const std::string& titleAlias, const std::string& body);
  static std::string FormatLocalDateTime(int64_t seconds);
  static void OpenCreateRaidWindow();
  static void PlayDrawerSound();
  static void SendChat(const std::string& text, int channel);
  static int HubPanelFlags();
  static void Watch(RaidLobby* lobby);
  static void Unwatch(RaidLobby* lobby);
  // Dialogs and message boxes leave the drawer over them; other windows cover it.
  static bool KeepsLobbyOnTop(const WindowBase* window);
};

}  // namespace riposte
