#pragma once
// The message feed of the clan and raid screens, per chat channel (1 common, 2 raid battle, 3
// clan): chat lines pushed by the server, system lines the clan and raid code posts, and one
// notice per open raid of the player's clan, kept in step with the clan's raid list. It counts
// unread lines per channel, keeps the raid-chat mute, sends chat lines and announces newly
// opened raids (trigger 55, hint 8). Service slot 16; lives for the process. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/online_records.h"
#include "online/session/request_result.h"
#include "profile/raid_node.h"
#include "protocol/clan_messages.h"
#include "protocol/enums.h"
#include "protocol/raid_messages.h"
#include "rules/feed_store.h"

namespace riposte {

class ClanManager;
class ClanRaidClient;
class RaidClient;
class PushRegistry;

// Told when the raid-chat mute changes, with its milliseconds (0: none).
class MuteListener {
 public:
  virtual ~MuteListener() = default;
  virtual void OnMuteChanged(std::int64_t millis) = 0;
};

class ClanFeedService : public FeedStore {
 public:
  static constexpr int kCapacity = 100;
  static constexpr int kCommon = 1;
  static constexpr int kRaidBattle = 2;
  static constexpr int kClan = 3;
  static constexpr int kNewRaidTrigger = 55;
  static constexpr int kNewRaidHint = 8;
  static constexpr const char* kRaidNoticeAlias = "clan.feed.raid_opened";
  static constexpr const char* kOwnRaidNoticeAlias = "clan.feed.own_raid_opened";

  // Where the feed's player, raids, clan and game calls go; an empty part takes the game's own.
  struct Sources {
    std::function<std::int64_t()> localPlayerId;
    std::function<std::int64_t(protocol::ChatMessageType type)> mute;
    std::function<std::int64_t()> serverNow;
    // In the raid matcher or in a raid battle that is not over.
    std::function<bool()> busyInRaid;
    std::function<std::shared_ptr<protocol::Clan>()> ownClan;
    // The leader's display name from the player cache; none when not cached.
    std::function<std::optional<std::string>(std::int64_t playerId)> cachedName;
    std::function<std::shared_ptr<const RaidBossDef>(std::int32_t bossId)> bossDef;
    // The name of the boss fight's first fighter (its picture's name); empty without one.
    std::function<std::string(std::int32_t bossId)> bossFighter;
    // True when the trigger started a stage (the pending stages then run).
    std::function<bool(int trigger)> fireTrigger;
    std::function<void(int hint)> showHint;
    // Sends the chat request; the request id or -1.
    std::function<std::int32_t(const std::string& text, protocol::ChatMessageType type, ResultHandler answer)>
        sendChat;
  };

  ClanFeedService();
  ~ClanFeedService() override;
  ClanFeedService(const ClanFeedService&) = delete;
  ClanFeedService& operator=(const ClanFeedService&) = delete;

  // The slot's feed; null without one.
  static std::shared_ptr<ClanFeedService> Current();
  // The chat and mute pushes, dispatched to the slot's feed when they arrive.
  static void RegisterPushes(PushRegistry& registry);
  static bool IsValidChannel(int channel) { return channel >= 1 && channel <= 3; }

  // Also reads the mute again and tells the mute listeners.
  void SetSources(Sources sources);
  // Subscribes the raid events of the client (RaidAdded, RaidChanged, RaidRemoved).
  void Attach(ClanRaidClient& raids);

  int GetUnread(int channel) const;
  void ResetUnread(int channel);
  void ClearChannel(int channel);
  void AddSystemMessage(const std::string& text, int channel, bool unread);
  void SendChat(const std::string& text, int channel);
  std::int64_t GetMuteMillis() const { return muteMillis_; }
  // Held weakly, as the feed's listeners are.
  void AddMuteListener(const std::shared_ptr<MuteListener>& listener);
  void RemoveMuteListener(const MuteListener* listener);
  // Clears the raid chat once per new battle, then catches up on the clan's raids.
  void OnBattleInfo(const protocol::RaidBattleInfo* info);

  void AddMessage(const FeedMessagePtr& message);
  void RemoveMessage(const FeedMessagePtr& message);

  // Pushes and the chat answer.
  void OnChatEvent(const RequestResult& result);
  void OnMute(const RequestResult& result);
  void RefreshMute();
  void OnChatSent(const RequestResult& result);

  // Raid notices.
  std::shared_ptr<RaidNotice> MakeRaidNotice(const protocol::ClanRaid& raid, int channel) const;
  std::shared_ptr<RaidNotice> FindRaidNotice(std::int64_t raidId) const;
  std::size_t RaidNoticeCount() const { return raidNotices_.size(); }
  void AddRaidNotice(const std::shared_ptr<RaidNotice>& notice);
  void RemoveRaidNotice(std::int64_t raidId);
  void OnNewClanRaid(const std::shared_ptr<protocol::ClanRaid>& raid);
  void OnRaidChanged(const std::shared_ptr<protocol::ClanRaid>& raid);
  void OnRaidRemoved(std::int64_t raidId);
  void SyncClanRaids(const protocol::Clan* clan);
  void OnOwnClanChanged(std::shared_ptr<protocol::Clan> clan);
  void OnLeftClan();
  void OnMatcherChanged();
  void OnRaidStateChanged(int state);

  // The last raid battle whose information the feed has seen, for the process.
  static std::int64_t LastBattleId();
  static void ResetShared();

 private:
  void NotifyMute(std::int64_t millis);
  void Detach();
  // To the clan manager's raid client once it has one.
  void AttachToManager();
  std::int64_t LocalPlayerId() const;
  std::int64_t ReadMute() const;
  std::shared_ptr<protocol::Clan> OwnClan() const;
  bool BusyInRaid() const;

  Sources sources_;
  std::map<int, std::int32_t> unread_;
  std::map<std::int64_t, std::shared_ptr<RaidNotice>> raidNotices_;
  std::vector<std::weak_ptr<MuteListener>> muteListeners_;
  std::int64_t muteMillis_ = 0;
  ClanRaidClient* raids_ = nullptr;
  std::weak_ptr<bool> raidsAlive_;
  std::weak_ptr<RaidClient> raidSlot_;
  std::weak_ptr<ClanManager> clans_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
using Service16 = ClanFeedService;

}  // namespace riposte
