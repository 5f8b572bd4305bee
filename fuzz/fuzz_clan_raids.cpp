// Clan raid and chat pushes and answers as the server may send them, decoded from any bytes, go
// to the clan raid client and the clan feed in any order: raids opened, changed and removed,
// the six requests' answers, new clans, chat lines and mutes, battles and matcher changes.
// Nothing may crash or hang; raids stay unique by id, the feed holds one notice per raid id, and
// each channel's unread count is its unread lines, within the capacity.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fuzz_decode.h"
#include "fuzz_results.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_raid_client.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"

using namespace riposte;
using riposte::fuzzing::Check;
using riposte::fuzzing::Decode;
using riposte::fuzzing::Result;
using protocol::Command;

namespace {

// Works on a copy of the list and stops at the first raid whose id is already in the set.
void CheckRaids(const ClanRaidClient& raids) {
  std::set<std::int64_t> ids;
  for (const auto& raid : raids.CopyRaids()) Check(ids.insert(raid->get_id()).second);
}

// Recounts each channel from its lines and compares the result with the totals the feed keeps for
// itself.
void CheckFeed(ClanFeedService& feed) {
  for (int channel = 1; channel <= 3; ++channel) {
    const auto* lines = feed.GetMessages(channel);
    Check(lines != nullptr);
    int unread = 0;
    std::set<std::int64_t> notices;
    for (const auto& line : *lines) {
      Check(line && line->GetChannel() == channel);
      unread += line->unread ? 1 : 0;
      if (const auto* notice = dynamic_cast<const RaidNotice*>(line.get())) {
        Check(notices.insert(notice->raidId).second);
        // Compares addresses, not contents: the lookup must give the very object in the list. As
        // the set above is new for each channel, this is also what catches one raid id having
        // notices in two channels.
        Check(feed.FindRaidNotice(notice->raidId).get() == notice);
      }
    }
    Check(feed.GetUnread(channel) == unread);
    // Raid notices come on top of the capacity: with two of them in the feed, a channel may hold
    // kCapacity + 2 lines.
    Check(lines->size() <= static_cast<std::size_t>(ClanFeedService::kCapacity) + feed.RaidNoticeCount());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    protocol::CommandTypeRegistry::RegisterAll();
    return true;
  }();
  (void)registered;
  // Shared by reference with the raid client and the feed, so one flip in case 13 changes what
  // both see.
  bool busy = false;
  // Each handler is kept with its state, which has to come back in the result that answers it.
  std::vector<std::pair<ResultHandler, std::any>> pending;
  ClanRaidClient::Sources sources;
  sources.send = [&pending](std::string_view, const protocol::Message&, ResultHandler answer, std::any state) {
    pending.emplace_back(std::move(answer), std::move(state));
    return static_cast<std::int32_t>(pending.size());
  };
  sources.localPlayerId = [] { return std::int64_t{7}; };
  sources.inClan = [] { return true; };
  sources.dan = [] { return 3; };
  sources.setWasInClanRaid = [](bool) {};
  sources.busyInRaid = [&busy] { return busy; };
  sources.fightRunning = [] { return false; };
  // No boss has a definition here, so both the client and the feed have to manage with a null one.
  sources.bossDef = [](std::int32_t) { return std::shared_ptr<const RaidBossDef>(); };
  sources.showToast = [](const std::string&, const std::string&, std::function<void(int)>) {};
  sources.showExistsBox = [](const std::string&, std::function<void(int)>) {};
  sources.showError = [](std::int32_t code) { Check(code != 0); };
  sources.openLobbyRaidPage = [] {};
  sources.currentScreen = [] { return 4; };
  sources.windowsOpen = [] { return false; };
  sources.raidsOnline = [] { return true; };
  sources.openRoom = [](const ClanRaidClient::RaidPtr& raid) { Check(raid != nullptr); };
  // Declared before the raid client, which gets a pointer to it, so the queue is destroyed after
  // the client.
  NoticeQueue queue;
  sources.notices = [&queue] { return &queue; };
  ClanRaidClient raids;
  raids.SetSources(sources);

  ClanFeedService feed;
  ClanFeedService::Sources feedSources;
  feedSources.localPlayerId = [] { return std::int64_t{7}; };
  feedSources.mute = [](protocol::ChatMessageType) { return std::int64_t{0}; };
  feedSources.serverNow = [] { return std::int64_t{1000}; };
  feedSources.busyInRaid = [&busy] { return busy; };
  // The feed asks the raid client for the clan, so the SetClan in case 3 changes it for both.
  feedSources.ownClan = [&raids] { return raids.GetClan(); };
  feedSources.cachedName = [](std::int64_t) { return std::optional<std::string>("Mate"); };
  feedSources.bossDef = [](std::int32_t) { return std::shared_ptr<const RaidBossDef>(); };
  feedSources.fireTrigger = [](int) { return false; };
  feedSources.showHint = [](int) {};
  feedSources.sendChat = [](const std::string& text, protocol::ChatMessageType, ResultHandler) {
    // Case 14 passes an empty string when length is 0, so the feed has to hold empty text back
    // before it gets here.
    Check(!text.empty());
    return 1;
  };
  feed.SetSources(feedSources);
  // Both have their sources by now; the feed is declared after the client and so is destroyed
  // before it.
  feed.Attach(raids);

  std::span<const std::uint8_t> rest(data, size);
  // Each step: a kind byte, a length byte, then the message's bytes.
  for (int step = 0; step < 64 && rest.size() >= 2; ++step) {
    const std::uint8_t kind = rest[0];
    const std::size_t length = std::min<std::size_t>(rest[1], rest.size() - 2);
    const auto bytes = rest.subspan(2, length);
    rest = rest.subspan(2 + length);
    // The two top bits pick the code, 0x80 taking precedence, and the low four pick the case, so
    // they combine freely: kind 0x44 is case 4 answered with -102, and 0xC4 the same case with
    // 10112.
    const int code = (kind & 0x80) ? 10112 : (kind & 0x40) ? -102 : 0;
    const auto answer = [&](std::string_view command, std::shared_ptr<protocol::Message> payload) {
      if (pending.empty()) return;
      // A copy rather than a reference, as pop_back destroys the entry and the handler may add new
      // ones.
      auto [handler, state] = pending.back();
      pending.pop_back();
      handler(Result(command, std::move(payload), code, state));
    };
    switch (kind % 16) {
      case 0:
        // Pushes carry code 0 whatever the top bits say, but bytes that do not decode still give a
        // null payload.
        raids.OnRaidCreatedPush(Result(Command::ClanRaidCreated, Decode<protocol::ClanRaid>(bytes), 0));
        break;
      case 1:
        raids.OnRaidChangedPush(Result(Command::ClanRaidUpdated, Decode<protocol::ClanRaid>(bytes), 0));
        break;
      case 2:
        raids.OnRaidRemovedPush(Result(Command::ClanRaidRemoved, Decode<protocol::Int64>(bytes), 0));
        break;
      case 3:
        // Null when the bytes do not decode, so the clan can also be taken away in the middle of a
        // run.
        raids.SetClan(Decode<protocol::Clan>(bytes));
        break;
      case 4:
        // Only ids 0 to 3, so requests for the same one come up often.
        raids.Request(static_cast<std::int32_t>(length % 4), [](const ClanRaidClient::RaidPtr& raid) { Check(raid != nullptr); });
        answer(Command::CreateClanRaid, Decode<protocol::ClanRaid>(bytes));
        break;
      case 5:
        raids.JoinRaid(length, [](const ClanRaidClient::RaidPtr& raid) { Check(raid != nullptr); });
        answer(Command::JoinClanRaid, Decode<protocol::ClanRaid>(bytes));
        break;
      case 6:
        // An empty callback is part of the test here and in KickMember: the answer must be handled
        // with nobody to tell.
        raids.LeaveRaid(nullptr);
        answer(Command::GetClanRaid, Decode<protocol::ClanRaid>(bytes));
        break;
      case 7:
        raids.KickMember(length, nullptr);
        answer(Command::KickFromClanRaid, Decode<protocol::ClanRaid>(bytes));
        break;
      case 8:
        raids.StartBattle([] {});
        answer(Command::ClanRaidAction, Decode<protocol::NullDTO>(bytes));
        break;
      case 9:
        raids.DisbandRaid([](std::int64_t) {});
        answer(Command::LeaveClanRaid, Decode<protocol::Int64>(bytes));
        break;
      case 10:
        feed.OnChatEvent(Result(Command::ChatMessage, Decode<protocol::ChatEvent>(bytes), 0));
        break;
      case 11:
        feed.OnMute(Result(Command::PlayerMuted, Decode<protocol::PlayerMute>(bytes), 0));
        break;
      case 12: {
        const auto battle = Decode<protocol::RaidBattleInfo>(bytes);
        // The record lives only until the end of this case, and the pointer is null when decoding
        // failed.
        feed.OnBattleInfo(battle.get());
        break;
      }
      case 13:
        // Flipped before the call, so the feed already reads the new value while it handles the
        // change.
        busy = !busy;
        feed.OnMatcherChanged();
        break;
      case 14:
        // Channels 0 to 4, two of them outside the 1 to 3 that CheckFeed walks. The text is raw
        // bytes and need not be valid UTF-8.
        feed.ResetUnread(static_cast<int>(length % 5));
        feed.SendChat(std::string(bytes.begin(), bytes.end()), static_cast<int>(length % 5));
        break;
      default:
        // Kind 15 serves two calls, told apart by the length: odd leaves the clan, even reminds
        // and retries.
        if (length % 2) {
          feed.OnLeftClan();
        } else {
          raids.RemindAndRetry();
        }
        break;
    }
    CheckRaids(raids);
    CheckFeed(feed);
  }
  // Empties the queue while the raid client and the feed still exist, since the queue itself
  // outlives both.
  queue.Clear();
  return 0;
}
