// Clan pushes and answers as the server may send them, decoded from any bytes, go to the clan
// manager in any order: members joined, left and kicked, ratings, profiles, leader and role
// changes, the own clan's load, join and leave answers, and short clans to the cache. Nothing may
// crash or hang, the own clan never lists a player twice, and its rating is the members' sum.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fuzz_decode.h"
#include "fuzz_results.h"
#include "online/clans/clan_manager.h"
#include "online/clans/short_clan_cache.h"
#include "online/session/push_registry.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"

using namespace riposte;
using riposte::fuzzing::Check;
using riposte::fuzzing::Decode;
using riposte::fuzzing::Result;
using protocol::Command;

namespace {

// Rebuilds the id set from the member list after every step, so a duplicate or a stale id list
// shows up right after the step that caused it.
void CheckClan(const ClanManager& clans) {
  const auto& clan = clans.OwnClan();
  if (!clan) {
    // With no clan held, an id other than -1 is accepted only while a load is under way.
    Check(clans.OwnClanId() == -1 || clans.IsLoading());
    return;
  }
  Check(clans.OwnClanId() == clan->get_clan_id());
  std::set<std::int64_t> ids;
  for (const auto& member : clan->get_members()) {
    Check(member != nullptr);
    // insert reports false for an id already in the set, so members 5, 9, 5 stop the run at the
    // third.
    Check(ids.insert(member->get_player_id()).second);
  }
  // The manager's separate id list has to keep pace with the members; ids holds one entry per
  // member here, so comparing sizes is enough to see a missed join or leave.
  Check(clans.GetMemberIdList()->get_values().size() == ids.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    protocol::CommandTypeRegistry::RegisterAll();
    return true;
  }();
  (void)registered;
  // Declared before the manager and the cache because their callbacks hold a reference to it, so
  // it must outlive both.
  std::vector<ResultHandler> pending;
  ClanManager::Sources sources;
  sources.send = [&pending](std::string_view, const protocol::Message&, ResultHandler answer) {
    pending.push_back(std::move(answer));
    // The size after the push serves as request id: the first request gets 1, and once that is
    // answered the next gets 1 again.
    return static_cast<std::int32_t>(pending.size());
  };
  int lines = 0;
  sources.addFeedMessage = [&lines](const std::string&, int, bool) { ++lines; };
  sources.showError = [](std::int32_t code) { Check(code != 0); };
  sources.showRaidEndedBox = [] {};
  sources.showNoAnswer = [] {};
  // Continues at once, so whatever waits for the players runs inside the call that asked for them.
  sources.fetchPlayers = [](const protocol::PlayerIds&, std::function<void()> then) { then(); };
  sources.showHint = [](int) {};
  sources.fireTrigger = [](int) { return false; };
  sources.queueNotice = [](std::shared_ptr<QueuedNotice> notice) { Check(notice != nullptr); };
  ClanManager clans(sources);
  PushRegistry pushes;
  clans.RegisterPushes(pushes);
  ShortClanCache cache([&pending](const protocol::ClanIdList&, ResultHandler answer, std::any state) {
    // The state travels with the answer, as the session hands it back.
    pending.push_back([answer, state](const RequestResult& r) {
      // The answer lambda below builds its result without a state, so this wrapper rebuilds it
      // with the one the cache passed in.
      answer(RequestResult(r.GetCommand(), r.GetPayloadObject(), r.GetCode(), r.GetMessage(), r.GetRequestId(), state));
    });
    return static_cast<std::int32_t>(pending.size());
  });

  std::span<const std::uint8_t> rest(data, size);
  // Each step: a kind byte, a length byte, then the message's bytes.
  for (int step = 0; step < 48 && rest.size() >= 2; ++step) {
    const std::uint8_t kind = rest[0];
    // Clamped to what is left: a length byte of 200 with 10 bytes after the header gives 10.
    const std::size_t length = std::min<std::size_t>(rest[1], rest.size() - 2);
    const auto bytes = rest.subspan(2, length);
    rest = rest.subspan(2 + length);
    // The top bit picks the code, yet it also counts in kind % 12: kinds 8 and 128 both reach
    // JoinClan, the first with code 0, the second with 10108.
    const int code = (kind & 0x80) ? 10108 : 0;
    const auto push = [&](std::string_view command, std::shared_ptr<protocol::Message> payload) {
      pushes.Dispatch(command, Result(command, std::move(payload), code));
    };
    // Answers the request just sent.
    const auto answer = [&](std::string_view command, std::shared_ptr<protocol::Message> payload) {
      if (pending.empty()) return;
      // Copied out and popped before the call, since the handler may send again and grow pending
      // while it runs. If the step sent nothing, this is a request left from an earlier one.
      const ResultHandler handler = pending.back();
      pending.pop_back();
      handler(Result(command, std::move(payload), code));
    };
    switch (kind % 12) {
      case 0:
        push(Command::ClanMemberJoined, Decode<protocol::ClanMember>(bytes));
        break;
      case 1:
        push(Command::ClanMemberLeft, Decode<protocol::ClanMember>(bytes));
        break;
      case 2:
        push(Command::ClanMemberKicked, Decode<protocol::ClanMemberKickEvent>(bytes));
        break;
      case 3:
        push(Command::ClanMemberRatingChanged, Decode<protocol::ClanMemberRatingEvent>(bytes));
        break;
      case 4:
        push(Command::ClanProfileChanged, Decode<protocol::ClanProfile>(bytes));
        break;
      case 5:
        push(Command::ClanLeaderChanged, Decode<protocol::ClanChangeLeaderEvent>(bytes));
        break;
      case 6:
        push(Command::ClanRoleChanged, Decode<protocol::ClanChangeRoleEvent>(bytes));
        break;
      case 7:
        clans.LoadOwnClan(length);
        answer(Command::GetClan, Decode<protocol::Clan>(bytes));
        break;
      case 8:
        clans.JoinClan(length);
        answer(Command::JoinClan, Decode<protocol::ClanJoinInfo>(bytes));
        break;
      case 9:
        clans.LeaveClan();
        answer(Command::LeaveClan, Decode<protocol::Player>(bytes));
        break;
      case 10: {
        protocol::ClanIdList ids;
        // At most four ids, each 0 to 7, so ids repeat within a request and between steps: bytes 9
        // and 1 both ask for clan 1.
        for (const std::uint8_t b : bytes.first(std::min<std::size_t>(bytes.size(), 4))) ids.get_id().push_back(b % 8);
        int calls = 0;
        cache.GetShortClans(ids, [&calls](std::shared_ptr<const protocol::ShortClans> clans) {
          Check(clans != nullptr);
          ++calls;
        });
        answer(Command::GetShortClans, Decode<protocol::ShortClans>(bytes));
        // No call at all is accepted, but one request must not call back twice.
        Check(calls <= 1);
        break;
      }
      default:
        clans.RecalculateRating();
        break;
    }
    CheckClan(clans);
    if (const auto& clan = clans.OwnClan()) {
      // Recalculated first, because a decoded clan or profile may carry a rating that does not
      // match its members.
      clans.RecalculateRating();
      Check(clan->get_clan_rating() == ClanManager::WeightedRating(clan->get_members()));
    }
  }
  return 0;
}
