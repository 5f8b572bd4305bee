#pragma once
// The server command table: every command's request type, answer or push type, expected error
// codes and options. Filled once by CommandTypeRegistry::RegisterAll, then only read, on the main
// thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "protocol/message.h"

namespace riposte::protocol {

// Result codes made by the client itself, never sent by the server.
enum class ClientErrorCode : std::int32_t { TIMEOUT = -100, LOGIN_ERROR = -101, CANCELLED = -102 };
template <>
struct EnumTraits<ClientErrorCode> {
  static const EnumDescriptor& Descriptor();
};

// Command identifiers. Each text is the command's wire name: the extension command name on the
// realtime connection, the same table on the server.
struct Command {
  static constexpr std::string_view SwitchPlayer = "SwitchPlayer";
  static constexpr std::string_view GetPlayer = "GetPlayer";
  static constexpr std::string_view SendChatMessage = "SendChatMessage";
  static constexpr std::string_view Ping = "Ping";
  static constexpr std::string_view ZoneJoined = "ZoneJoined";
  static constexpr std::string_view Kicked = "Kicked";
  static constexpr std::string_view RestartNotice = "RestartNotice";
  static constexpr std::string_view PlayerUpdated = "PlayerUpdated";
  static constexpr std::string_view JoinRaidMatcher = "JoinRaidMatcher";
  static constexpr std::string_view LeaveRaidMatcher = "LeaveRaidMatcher";
  static constexpr std::string_view RefreshGems = "RefreshGems";
  static constexpr std::string_view RefreshFreeGems = "RefreshFreeGems";
  static constexpr std::string_view CreatePlayer = "CreatePlayer";
  static constexpr std::string_view GetSeasonLeaderboard = "GetSeasonLeaderboard";
  static constexpr std::string_view GetPlayerVar = "GetPlayerVar";
  static constexpr std::string_view SetPlayerVar = "SetPlayerVar";
  static constexpr std::string_view UpdateClientProfile = "UpdateClientProfile";
  static constexpr std::string_view GetShortClans = "GetShortClans";
  static constexpr std::string_view SetTutorial = "SetTutorial";
  static constexpr std::string_view GetShortPlayers = "GetShortPlayers";
  static constexpr std::string_view GetLeague = "GetLeague";
  static constexpr std::string_view FinishRaidBattle = "FinishRaidBattle";
  static constexpr std::string_view FinishRaidRound = "FinishRaidRound";
  static constexpr std::string_view GetCurrencies = "GetCurrencies";
  static constexpr std::string_view LeaveRaidBattle = "LeaveRaidBattle";
  static constexpr std::string_view GetRaidBattleInfo = "GetRaidBattleInfo";
  static constexpr std::string_view StartRaidRound = "StartRaidRound";
  static constexpr std::string_view BuyPack = "BuyPack";
  static constexpr std::string_view ReceiveGift = "ReceiveGift";
  static constexpr std::string_view GetPublicPlayer = "GetPublicPlayer";
  static constexpr std::string_view GetDailyQuests = "GetDailyQuests";
  static constexpr std::string_view RenewDailyQuest = "RenewDailyQuest";
  static constexpr std::string_view ForceRenewDailyQuest = "ForceRenewDailyQuest";
  static constexpr std::string_view LeagueUpdated = "LeagueUpdated";
  static constexpr std::string_view SeasonStarted = "SeasonStarted";
  static constexpr std::string_view SeasonFinished = "SeasonFinished";
  static constexpr std::string_view ShortPlayerUpdated = "ShortPlayerUpdated";
  static constexpr std::string_view RaidPlayerUpdated = "RaidPlayerUpdated";
  static constexpr std::string_view RaidRoundFinished = "RaidRoundFinished";
  static constexpr std::string_view RaidBattleNotice = "RaidBattleNotice";
  static constexpr std::string_view RaidBattleUpdated = "RaidBattleUpdated";
  static constexpr std::string_view RaidBattleMatched = "RaidBattleMatched";
  static constexpr std::string_view ChatMessage = "ChatMessage";
  static constexpr std::string_view PlayerMuted = "PlayerMuted";
  static constexpr std::string_view SpareCommandA = "SpareCommandA";
  static constexpr std::string_view SpareCommandB = "SpareCommandB";
  static constexpr std::string_view SetResourceCheat = "SetResourceCheat";
  static constexpr std::string_view CreateClan = "CreateClan";
  static constexpr std::string_view LeaveClan = "LeaveClan";
  static constexpr std::string_view KickClanMember = "KickClanMember";
  static constexpr std::string_view ChangeClanRole = "ChangeClanRole";
  static constexpr std::string_view JoinClan = "JoinClan";
  static constexpr std::string_view GetClan = "GetClan";
  static constexpr std::string_view DisbandClan = "DisbandClan";
  static constexpr std::string_view UpdateClanProfile = "UpdateClanProfile";
  static constexpr std::string_view TransferClanLeadership = "TransferClanLeadership";
  static constexpr std::string_view FindClans = "FindClans";
  static constexpr std::string_view CreateClanRaid = "CreateClanRaid";
  static constexpr std::string_view JoinClanRaid = "JoinClanRaid";
  static constexpr std::string_view GetClanRaid = "GetClanRaid";
  static constexpr std::string_view KickFromClanRaid = "KickFromClanRaid";
  static constexpr std::string_view ClanRaidAction = "ClanRaidAction";
  static constexpr std::string_view LeaveClanRaid = "LeaveClanRaid";
  static constexpr std::string_view ClanMemberJoined = "ClanMemberJoined";
  static constexpr std::string_view ClanMemberLeft = "ClanMemberLeft";
  static constexpr std::string_view ClanMemberKicked = "ClanMemberKicked";
  static constexpr std::string_view ClanMemberRatingChanged = "ClanMemberRatingChanged";
  static constexpr std::string_view ClanProfileChanged = "ClanProfileChanged";
  static constexpr std::string_view ClanLeaderChanged = "ClanLeaderChanged";
  static constexpr std::string_view ClanRoleChanged = "ClanRoleChanged";
  static constexpr std::string_view ClanRaidUpdated = "ClanRaidUpdated";
  static constexpr std::string_view ClanRaidCreated = "ClanRaidCreated";
  static constexpr std::string_view ClanRaidRemoved = "ClanRaidRemoved";
};

struct CommandInfo {
  const MessageDescriptor* requestType = nullptr;
  const MessageDescriptor* responseType = nullptr;
  std::vector<std::string> errorCodes;
  std::vector<std::string> options;

  bool HasOption(std::string_view name) const;
};

class CommandTypeRegistry {
 public:
  // The option that routes a command's received bytes through the session's transform hook.
  static constexpr std::string_view kTransformOption = "transform";
  // Game result codes that every command may meet: [10000, 20000).
  static constexpr std::int32_t kGameCodeFirst = 10000;
  static constexpr std::int32_t kGameCodeEnd = 20000;

  // Registers the 73 commands once; later calls return at once.
  static void RegisterAll();

  // Each returns false, after an error log, for a name already registered (the first stays).
  static bool Register(std::string_view name, const MessageDescriptor& requestType,
                       const MessageDescriptor& answerType);
  static bool RegisterWithOptions(std::string_view name, const MessageDescriptor& requestType,
                                  const MessageDescriptor& answerType,
                                  std::vector<std::string> options,
                                  std::vector<std::string> errorCodes);
  static bool RegisterPush(std::string_view name, const MessageDescriptor& bodyType);

  static const MessageDescriptor& NoBodyType();

  // Null, after an error log, for an unknown name.
  static const MessageDescriptor* GetRequestType(std::string_view name);
  static const MessageDescriptor* GetResponseType(std::string_view name);
  // The transform option; false, after an error log, for an unknown name.
  static bool IsFlagged(std::string_view name);
  // A new list: the command's own codes, then the common ones; empty for an unknown name.
  static std::vector<std::string> GetErrorCodes(std::string_view name);

  // The names of -100, -102 and of every game result code, in ascending order.
  static const std::vector<std::string>& CommonErrorCodes();
  static std::size_t Count();
  static const CommandInfo* Find(std::string_view name);
};

}  // namespace riposte::protocol
