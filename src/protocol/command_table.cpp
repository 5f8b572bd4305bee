/*
 * Maps command names to their message descriptors in one process-wide table. RegisterAll fills it,
 * and the getters then look names up through a shared helper. Commands and pushes live in the same
 * map, a push keeping its body type in the response slot, so one name cannot serve for both. The
 * error codes of a command are its own list followed by a common list, which is built from the
 * enum descriptors on first use. Nothing here locks or removes entries, so registration has to be
 * finished before other threads read.
 */
#include "protocol/command_table.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/log.h"
#include "protocol/enums.h"
#include "protocol/messages.h"

namespace riposte::protocol {

namespace {

// is_transparent, together with std::equal_to<>, lets the map be searched with a string_view
// without building a std::string for each lookup.
struct NameHash {
  using is_transparent = void;
  // std::hash gives a std::string and a string_view of the same characters the same value, which
  // lookup by view depends on.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// registered is kept apart from the map because single commands can be added before RegisterAll
// runs, so a filled map does not prove that it ran.
struct Registry {
  std::unordered_map<std::string, CommandInfo, NameHash, std::equal_to<>> commands;
  bool registered = false;
};

// A function-local static is built on first use, so registration from another static initialiser
// still finds a constructed table.
Registry& State() {
  static Registry registry;
  return registry;
}

// Logs nothing, leaving that to the callers. An unordered_map does not move its elements when it
// grows, so the returned pointer stays valid while later commands are added.
const CommandInfo* Lookup(std::string_view name) {
  const auto& commands = State().commands;
  const auto it = commands.find(name);
  return it == commands.end() ? nullptr : &it->second;
}

// Puts the two client codes first, then the game codes by rising number. LOGIN_ERROR is not among
// them.
std::vector<std::string> BuildCommonErrors() {
  std::vector<std::string> codes;
  const EnumDescriptor& client = EnumDescriptorOf<ClientErrorCode>();
  codes.emplace_back(client.NameOf(static_cast<std::int32_t>(ClientErrorCode::TIMEOUT)));
  codes.emplace_back(client.NameOf(static_cast<std::int32_t>(ClientErrorCode::CANCELLED)));
  // A copy, so that sorting leaves the order inside the shared enum descriptor alone.
  std::vector<EnumValue> game(EnumDescriptorOf<game::RequestErrorCode>().values().begin(),
                              EnumDescriptorOf<game::RequestErrorCode>().values().end());
  std::ranges::sort(game, {}, &EnumValue::number);
  for (const EnumValue& v : game) {
    // The range is half open: 10000 and 19999 are taken, 9999 and 20000 are not.
    if (v.number >= CommandTypeRegistry::kGameCodeFirst &&
        v.number < CommandTypeRegistry::kGameCodeEnd) {
      codes.emplace_back(v.name);
    }
  }
  return codes;
}

}  // namespace

const EnumDescriptor& EnumTraits<ClientErrorCode>::Descriptor() {
  // These numbers repeat those of the enum in the header and must match them, since
  // BuildCommonErrors finds the names by the enum's values.
  static const EnumDescriptor d("ClientErrorCode", 0,
                                {{"TIMEOUT", -100}, {"LOGIN_ERROR", -101}, {"CANCELLED", -102}});
  return d;
}

// An exact, case-sensitive comparison against each option in turn.
bool CommandInfo::HasOption(std::string_view name) const {
  return std::ranges::find(options, name) != options.end();
}

bool CommandTypeRegistry::Register(std::string_view name, const MessageDescriptor& requestType,
                                   const MessageDescriptor& answerType) {
  // With both lists empty, IsFlagged gives false for the command and GetErrorCodes gives just the
  // common codes.
  return RegisterWithOptions(name, requestType, answerType, {}, {});
}

bool CommandTypeRegistry::RegisterWithOptions(std::string_view name,
                                              const MessageDescriptor& requestType,
                                              const MessageDescriptor& answerType,
                                              std::vector<std::string> options,
                                              std::vector<std::string> errorCodes) {
  auto& commands = State().commands;
  // emplace would keep the first entry as well, but silently; testing first allows the log line
  // and the false result.
  if (commands.contains(name)) {
    Log::Error(fmt::format("Command {} is already registered; {} -> {} refused", name,
                           requestType.name(), answerType.name()));
    return false;
  }
  // The map makes its own copy of the name but keeps only the addresses of the descriptors, so
  // those must live as long as the table. The error codes come before the options here, following
  // the members of CommandInfo and not the parameters; both are string lists, so a swap would
  // still compile.
  commands.emplace(std::string(name), CommandInfo{&requestType, &answerType, std::move(errorCodes),
                                                  std::move(options)});
  return true;
}

bool CommandTypeRegistry::RegisterPush(std::string_view name, const MessageDescriptor& bodyType) {
  auto& commands = State().commands;
  if (commands.contains(name)) {
    Log::Error(fmt::format("Push {} is already registered; {} refused", name, bodyType.name()));
    return false;
  }
  // The body goes into the response slot, so GetResponseType serves pushes and answers alike, and
  // the request slot holds the no-body type instead of null.
  commands.emplace(std::string(name), CommandInfo{&NoBodyType(), &bodyType, {}, {}});
  return true;
}

const MessageDescriptor& CommandTypeRegistry::NoBodyType() {
  return NullDTO::Descriptor();
}

// Null means an unknown name, not a command without a body; such a command gives the NullDTO
// descriptor.
const MessageDescriptor* CommandTypeRegistry::GetRequestType(std::string_view name) {
  if (const CommandInfo* info = Lookup(name)) return info->requestType;
  Log::Error(fmt::format("No request type registered for command {}", name));
  return nullptr;
}

const MessageDescriptor* CommandTypeRegistry::GetResponseType(std::string_view name) {
  if (const CommandInfo* info = Lookup(name)) return info->responseType;
  Log::Error(fmt::format("No response type registered for command {}", name));
  return nullptr;
}

bool CommandTypeRegistry::IsFlagged(std::string_view name) {
  if (const CommandInfo* info = Lookup(name)) return info->HasOption(kTransformOption);
  Log::Error(fmt::format("Options asked of unregistered command {}", name));
  return false;
}

// Unlike the type getters, an unknown name is not logged here. The own codes are copied first, so
// the caller may change the result without touching the table, and a code present in both lists
// appears twice.
std::vector<std::string> CommandTypeRegistry::GetErrorCodes(std::string_view name) {
  const CommandInfo* info = Lookup(name);
  if (!info) return {};
  std::vector<std::string> codes = info->errorCodes;
  const auto& common = CommonErrorCodes();
  codes.insert(codes.end(), common.begin(), common.end());
  return codes;
}

const std::vector<std::string>& CommandTypeRegistry::CommonErrorCodes() {
  static const std::vector<std::string> codes = BuildCommonErrors();
  return codes;
}

// Pushes are counted too: after RegisterAll alone the result is 73.
std::size_t CommandTypeRegistry::Count() {
  return State().commands.size();
}

// The quiet lookup, for callers that treat an unknown name as normal; the getters above log it.
const CommandInfo* CommandTypeRegistry::Find(std::string_view name) {
  return Lookup(name);
}

// The order of the rows does not affect lookups, since the table is a hash map. A repeated name
// does matter: the first row stays and the later one is refused with a log line.
void CommandTypeRegistry::RegisterAll() {
  Registry& state = State();
  if (state.registered) return;
  // Set before the rows are added, and the results of the calls below are not checked, so a
  // refused row is not tried again by a later call.
  state.registered = true;
  using C = Command;
  const MessageDescriptor& none = NullDTO::Descriptor();

  // Rows 45 to 47.
  Register(C::SpareCommandA, none, none);
  Register(C::SpareCommandB, none, none);
  // The same record type serves as request and answer.
  Register(C::SetResourceCheat, SetResourceCheatRequest::Descriptor(),
           SetResourceCheatRequest::Descriptor());
  // Rows 48 to 63: clan and clan raid requests.
  Register(C::CreateClan, ClanCreateRequest::Descriptor(), ClanJoinInfo::Descriptor());
  Register(C::LeaveClan, none, Player::Descriptor());
  Register(C::KickClanMember, Int64::Descriptor(), none);
  Register(C::ChangeClanRole, ClanChangeRoleRequest::Descriptor(), none);
  Register(C::JoinClan, Int64::Descriptor(), ClanJoinInfo::Descriptor());
  Register(C::GetClan, Int64::Descriptor(), Clan::Descriptor());
  Register(C::DisbandClan, none, Player::Descriptor());
  Register(C::UpdateClanProfile, ClanProfile::Descriptor(), Clan::Descriptor());
  Register(C::TransferClanLeadership, Int64::Descriptor(), none);
  // The search answers with ids alone; GetShortClans further down takes the same ClanIdList and
  // answers with the summaries.
  Register(C::FindClans, ClanFindRequest::Descriptor(), ClanIdList::Descriptor());
  Register(C::CreateClanRaid, Int32::Descriptor(), ClanRaid::Descriptor());
  Register(C::JoinClanRaid, Int64::Descriptor(), ClanRaid::Descriptor());
  Register(C::GetClanRaid, none, ClanRaid::Descriptor());
  Register(C::KickFromClanRaid, Int64::Descriptor(), ClanRaid::Descriptor());
  Register(C::ClanRaidAction, none, none);
  Register(C::LeaveClanRaid, none, Int64::Descriptor());
  // Rows 64 to 73: clan pushes, registered with an Int32 request type like the server's table.
  const MessageDescriptor& i32 = Int32::Descriptor();
  // These pushes use Register with Int32, while the other pushes use RegisterPush and get the
  // no-body type. The request type therefore does not tell whether a name is a push.
  Register(C::ClanMemberJoined, i32, ClanMember::Descriptor());
  Register(C::ClanMemberLeft, i32, ClanMember::Descriptor());
  Register(C::ClanMemberKicked, i32, ClanMemberKickEvent::Descriptor());
  Register(C::ClanMemberRatingChanged, i32, ClanMemberRatingEvent::Descriptor());
  Register(C::ClanProfileChanged, i32, ClanProfile::Descriptor());
  Register(C::ClanLeaderChanged, i32, ClanChangeLeaderEvent::Descriptor());
  Register(C::ClanRoleChanged, i32, ClanChangeRoleEvent::Descriptor());
  Register(C::ClanRaidUpdated, i32, ClanRaid::Descriptor());
  Register(C::ClanRaidCreated, i32, ClanRaid::Descriptor());
  // A removed raid is announced by a single integer, where the two raid pushes above carry the
  // whole ClanRaid.
  Register(C::ClanRaidRemoved, i32, Int64::Descriptor());
  // Rows 1 to 44.
  Register(C::SwitchPlayer, none, ExtendedPlayer::Descriptor());
  Register(C::GetPlayer, none, ExtendedPlayer::Descriptor());
  Register(C::SendChatMessage, ChatRequest::Descriptor(), none);
  Register(C::Ping, Timestamp::Descriptor(), PingResponse::Descriptor());
  RegisterPush(C::ZoneJoined, JoinZoneEvent::Descriptor());
  RegisterPush(C::Kicked, KickEvent::Descriptor());
  RegisterPush(C::RestartNotice, Timestamp::Descriptor());
  RegisterPush(C::PlayerUpdated, Player::Descriptor());
  Register(C::JoinRaidMatcher, JoinRaidMatcherRequest::Descriptor(), none);
  Register(C::LeaveRaidMatcher, none, none);
  Register(C::RefreshGems, none, RefreshGemsResponse::Descriptor());
  Register(C::RefreshFreeGems, RefreshFreeGemsRequest::Descriptor(),
           RefreshGemsResponse::Descriptor());
  Register(C::CreatePlayer, CreatePlayerRequest::Descriptor(), ExtendedPlayer::Descriptor());
  Register(C::GetSeasonLeaderboard, SeasonLeaderboardRequest::Descriptor(),
           SeasonLeaderboardRows::Descriptor());
  Register(C::GetPlayerVar, Str::Descriptor(), Str::Descriptor());
  Register(C::SetPlayerVar, SetVar::Descriptor(), none);
  Register(C::UpdateClientProfile, UpdateClientProfileRequest::Descriptor(), none);
  Register(C::GetShortClans, ClanIdList::Descriptor(), ShortClans::Descriptor());
  Register(C::SetTutorial, Int64::Descriptor(), none);
  Register(C::GetShortPlayers, PlayerIds::Descriptor(), ShortPlayers::Descriptor());
  Register(C::GetLeague, Int64::Descriptor(), GetLeagueResponse::Descriptor());
  Register(C::FinishRaidBattle, RaidBattlePlayerFinishRequest::Descriptor(),
           RaidBattlePlayerFinishResponse::Descriptor());
  Register(C::FinishRaidRound, RaidBattleFinishRoundRequest::Descriptor(),
           RaidBattleFinishRoundResponse::Descriptor());
  Register(C::GetCurrencies, none, CountableItems::Descriptor());
  Register(C::LeaveRaidBattle, RaidBattleId::Descriptor(), none);
  Register(C::GetRaidBattleInfo, RaidBattleId::Descriptor(),
           RaidBattleGetInfoResponse::Descriptor());
  Register(C::StartRaidRound, RaidBattleStartRoundRequest::Descriptor(),
           RaidBattleStartRoundResponse::Descriptor());
  Register(C::BuyPack, BuyPackRequest::Descriptor(), BuyPackResponse::Descriptor());
  // Takes the same request record as BuyPack but has its own answer type.
  Register(C::ReceiveGift, BuyPackRequest::Descriptor(), ReceiveGiftResponse::Descriptor());
  Register(C::GetPublicPlayer, PlayerId::Descriptor(), PublicPlayer::Descriptor());
  Register(C::GetDailyQuests, none, DailyQuests::Descriptor());
  // Both renewals answer with the same DailyQuests record as GetDailyQuests, so one handler can
  // take all three answers.
  Register(C::RenewDailyQuest, Int32::Descriptor(), DailyQuests::Descriptor());
  Register(C::ForceRenewDailyQuest, DailyQuestRenewForceRequest::Descriptor(),
           DailyQuests::Descriptor());
  RegisterPush(C::LeagueUpdated, League::Descriptor());
  RegisterPush(C::SeasonStarted, SeasonStartEvent::Descriptor());
  RegisterPush(C::SeasonFinished, SeasonFinishEvent::Descriptor());
  RegisterPush(C::ShortPlayerUpdated, ShortPlayer::Descriptor());
  RegisterPush(C::RaidPlayerUpdated, RaidBattlePlayer::Descriptor());
  RegisterPush(C::RaidRoundFinished, RaidBattleFinishRoundEvent::Descriptor());
  // A push without a body: both of its slots hold the NullDTO descriptor.
  RegisterPush(C::RaidBattleNotice, none);
  RegisterPush(C::RaidBattleUpdated, RaidBattleInfo::Descriptor());
  RegisterPush(C::RaidBattleMatched, RaidBattleInfo::Descriptor());
  RegisterPush(C::ChatMessage, ChatEvent::Descriptor());
  RegisterPush(C::PlayerMuted, PlayerMute::Descriptor());
}

}  // namespace riposte::protocol
