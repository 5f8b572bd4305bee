#pragma once
// What the raid lobby, its pages and the clan raid notice row read of the clan feed, the clan,
// the raids, the scripts, the shop and the windows (the online services' `lobbySources` and
// `noticeRowSources`, set by tests only): an empty part takes the game's own source.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/object.h"

namespace engine {
class Button;
}  // namespace engine

namespace riposte {

class FeedStore;
class RaidLobby;

namespace protocol {
class ClanRaid;
}

struct LobbyParts {
  using MuteHandler = std::function<void(int64_t millis)>;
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

struct RaidNoticeRowParts {
  struct Price {
    std::string currency;
    int64_t amount = 0;
    // The pack that sells the currency; empty when the price names none.
    std::string packName;
  };
  std::function<int64_t()> ownId;
  std::function<int32_t()> ownDan;
  std::function<int64_t(const std::string& currency)> held;
  std::function<bool()> inRaid;
  std::function<bool()> inAnyClanRaid;
  std::function<std::optional<int64_t>(int64_t playerId)> cachedDan;
  std::function<std::optional<std::string>(int64_t playerId)> badgePath;
  // The first price of the boss's raid fight, else the raid's own price; none when the boss has
  // no raid fight.
  std::function<std::optional<Price>(int32_t bossId)> bossPrice;
  // Every currency of the boss fight's costs is held (the raid's own price for a fight without).
  std::function<bool(int32_t bossId)> canAfford;
  std::function<void()> leaveRaidBattle;
  std::function<void(int64_t raidId, std::function<void(std::shared_ptr<protocol::ClanRaid>)> joined)> joinRaid;
  // The gem price of a pack; none for a pack the shop does not know.
  std::function<std::optional<int64_t>(const std::string& packName)> packGemPrice;
  std::function<bool(int64_t gems)> hasGems;
  std::function<void(const std::string& packName, std::function<void(bool ok)> done)> buyPack;
  std::function<void(int64_t playerId)> openProfile;
  // The text alias of the currency's item record; none for a currency the game does not know.
  std::function<std::optional<std::string>(const std::string& currency)> currencyText;
  // A message box of aliases; the callback gets 1 for the first button. Answers the first
  // button, when there is one, to tint it.
  std::function<engine::Ref<engine::Button>(const std::string& title, const std::string& body,
                                            const std::string& first, const std::string& second,
                                            std::function<void(int)> result)>
      showBox;
  // Closes the windows down to the pinned one, opens the raid room and closes the drawer.
  std::function<void(std::shared_ptr<protocol::ClanRaid>)> openRoom;
};

}  // namespace riposte
