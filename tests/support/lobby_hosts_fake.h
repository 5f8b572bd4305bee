#pragma once
// The raid lobby's sources for its tests: a clan feed the test makes, the
// player's flags and the server clock as the test sets them, and what the lobby asks of the
// scripts and the windows recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/clans/clan_feed_service.h"
#include "online/lobby/lobby_sources.h"
#include "online/lobby/raid_lobby.h"
#include "online/lobby/raid_notice_row.h"
#include "online/online_hosts.h"
#include "online/online_services.h"

namespace riposte::testing {

struct RecordingLobbyHosts {
  std::shared_ptr<ClanFeedService> feed;
  bool connected = true;
  bool inRaid = false;
  bool canJoin = true;
  bool inClanRaid = false;
  bool hasClan = true;
  bool mayCreate = false;
  // The hub panel state's four flags as bits 0 to 3.
  int panelFlags = 0;
  int64_t now = 1'000'000;
  int64_t mute = 0;
  // Trigger 47 queues a stage this many more times.
  int hintStages = 0;
  int pendingRuns = 0;
  int createWindows = 0;
  std::vector<std::string> messages;
  std::vector<std::pair<std::string, int>> sent;
  std::vector<LobbyParts::MuteHandler> muteListeners;

  // Makes the feed on this clock and mute, and gives itself to the lobby as its sources; the test
  // keeps it alive while they hold it.
  void Install() {
    feed = std::make_shared<ClanFeedService>();
    ClanFeedService::Sources sources;
    sources.serverNow = [this] { return now; };
    sources.mute = [this](protocol::ChatMessageType type) {
      return type == protocol::ChatMessageType::RAID_BATTLE ? mute : 0;
    };
    sources.localPlayerId = [] { return int64_t{7}; };
    feed->SetSources(sources);
    LobbyParts parts;
    parts.feed = [this] { return feed.get(); };
    parts.unread = [this](int c) { return feed->GetUnread(c); };
    parts.resetUnread = [this](int c) { feed->ResetUnread(c); };
    parts.muteMillis = [this] { return feed->GetMuteMillis(); };
    parts.addMuteListener = [this](const void*, LobbyParts::MuteHandler h) { muteListeners.push_back(std::move(h)); };
    parts.removeMuteListener = [this](const void*) { muteListeners.clear(); };
    parts.serverNow = [this] { return now; };
    parts.connected = [this] { return connected; };
    parts.inRaid = [this] { return inRaid; };
    parts.canJoinMatcher = [this] { return canJoin; };
    parts.inAnyClanRaid = [this] { return inClanRaid; };
    parts.hasClan = [this] { return hasClan; };
    parts.mayCreateRaid = [this] { return mayCreate; };
    parts.fireTrigger = [this](int kind) { return kind == RaidLobby::kHintTrigger && hintStages-- > 0; };
    parts.runPendingScripts = [this] { ++pendingRuns; };
    parts.scriptCanRun = [this](int) { return hintStages > 0; };
    parts.showMessage = [this](const std::string& title, const std::string& body) {
      messages.push_back(title + ": " + body);
    };
    parts.formatLocalDateTime = [](int64_t s) { return "t" + std::to_string(s); };
    parts.openCreateRaidWindow = [this] { ++createWindows; };
    parts.playDrawerSound = [] {};
    parts.sendChat = [this](const std::string& text, int channel) { sent.emplace_back(text, channel); };
    parts.hubPanelFlags = [this] { return panelFlags; };
    parts.watch = [](RaidLobby*, bool) {};
    OnlineServices::Current().lobbySources = std::move(parts);
  }
  // The mute the feed reads from now on, told to the lobby as the feed tells its listeners.
  void SetMute(int64_t millis) {
    mute = millis;
    feed->RefreshMute();
    for (const auto& h : muteListeners) h(feed->GetMuteMillis());
  }
  void Remove() {
    OnlineServices::Current().lobbySources = {};
    OnlineServices::Current().noticeRowSources = {};
    feed.reset();
  }
};

}  // namespace riposte::testing
