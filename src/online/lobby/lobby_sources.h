#pragma once
// What the raid lobby and its pages read of the clan feed, the clan, the raids, the scripts and
// the windows, in one place: each part of the online services' `lobbySources` may be replaced
// (tests); an empty part takes the game's own. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "online/lobby/lobby_parts.h"

namespace riposte {

class FeedStore;
class RaidLobby;
class WindowBase;

class LobbySources {
 public:
  using MuteHandler = LobbyParts::MuteHandler;

  // The run's online services' parts; the game sets none (empty parts: the game's own).
  static const LobbyParts& Installed();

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
