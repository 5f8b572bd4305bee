/*
 * Checks the static table that maps each command name to its request type, its answer type and its
 * error codes. Every test first registers the full set, and since the table is shared by the
 * process this happens again and again, so repeating it must change nothing. Types are compared by
 * the address of their descriptor, which works only because a message type hands out the same
 * descriptor object each time. The tests cover the lookups, the refusal of duplicates, sample
 * rows, the push commands and the error list.
 */
#include "protocol/command_table.h"

#include <gtest/gtest.h>

#include "protocol/messages.h"

namespace riposte::protocol {
namespace {

class CommandTableTest : public ::testing::Test {
 protected:
  // Runs before each test, so no test depends on another one having filled the table.
  void SetUp() override { CommandTypeRegistry::RegisterAll(); }
};

TEST_F(CommandTableTest, HoldsTheSeventyThreeCommandsOnceAndRefusesUnknownNames) {
  EXPECT_EQ(CommandTypeRegistry::Count(), 73u);
  // A second full registration must leave the count at 73, with no row doubled.
  CommandTypeRegistry::RegisterAll();
  EXPECT_EQ(CommandTypeRegistry::Count(), 73u);
  // An unknown name is not an error: the type lookups give null, the flag is false and the code
  // list is empty, so callers must check for null before they use a type.
  EXPECT_EQ(CommandTypeRegistry::GetResponseType("NoSuchCommand"), nullptr);
  EXPECT_EQ(CommandTypeRegistry::GetRequestType("NoSuchCommand"), nullptr);
  EXPECT_FALSE(CommandTypeRegistry::IsFlagged("NoSuchCommand"));
  EXPECT_TRUE(CommandTypeRegistry::GetErrorCodes("NoSuchCommand").empty());
  // Exact names only.
  EXPECT_EQ(CommandTypeRegistry::GetResponseType("getplayer"), nullptr);
}

TEST_F(CommandTableTest, ASecondRegistrationOfANameIsRefusedAndTheFirstStays) {
  // Both attempts use types that differ from the registered ones, so if a refused call had
  // overwritten the row, the lookups below would show it.
  EXPECT_FALSE(
      CommandTypeRegistry::Register(Command::GetPlayer, Int32::Descriptor(), Int32::Descriptor()));
  EXPECT_FALSE(CommandTypeRegistry::RegisterPush(Command::Kicked, Int32::Descriptor()));
  EXPECT_EQ(CommandTypeRegistry::GetResponseType(Command::GetPlayer),
            &ExtendedPlayer::Descriptor());
  EXPECT_EQ(CommandTypeRegistry::GetResponseType(Command::Kicked), &KickEvent::Descriptor());
  EXPECT_EQ(CommandTypeRegistry::Count(), 73u);
}

TEST_F(CommandTableTest, RequestAndAnswerTypesOfRepresentativeRows) {
  // The descriptors are held by reference, not copied, because the checks below compare their
  // addresses.
  struct Row {
    std::string_view name;
    const MessageDescriptor& request;
    const MessageDescriptor& answer;
  };
  // The rows cover the different shapes: a body both ways, none in the request, none in the
  // answer, none at all, the same type for both, and bare integers as the whole message.
  const Row rows[] = {
      {Command::Ping, Timestamp::Descriptor(), PingResponse::Descriptor()},
      {Command::ZoneJoined, NullDTO::Descriptor(), JoinZoneEvent::Descriptor()},
      {Command::GetShortPlayers, PlayerIds::Descriptor(), ShortPlayers::Descriptor()},
      {Command::ReceiveGift, BuyPackRequest::Descriptor(), ReceiveGiftResponse::Descriptor()},
      {Command::SetResourceCheat, SetResourceCheatRequest::Descriptor(),
       SetResourceCheatRequest::Descriptor()},
      {Command::LeaveClan, NullDTO::Descriptor(), Player::Descriptor()},
      {Command::KickClanMember, Int64::Descriptor(), NullDTO::Descriptor()},
      {Command::LeaveClanRaid, NullDTO::Descriptor(), Int64::Descriptor()},
      {Command::ClanMemberJoined, Int32::Descriptor(), ClanMember::Descriptor()},
      {Command::ClanRaidRemoved, Int32::Descriptor(), Int64::Descriptor()},
      {Command::RaidBattleNotice, NullDTO::Descriptor(), NullDTO::Descriptor()},
      {Command::PlayerMuted, NullDTO::Descriptor(), PlayerMute::Descriptor()},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CommandTypeRegistry::GetRequestType(row.name), &row.request) << row.name;
    EXPECT_EQ(CommandTypeRegistry::GetResponseType(row.name), &row.answer) << row.name;
    EXPECT_FALSE(CommandTypeRegistry::IsFlagged(row.name)) << row.name;
  }
  // A command without a body still has a type, the empty message, so a null result is left to mean
  // an unknown name.
  EXPECT_EQ(&CommandTypeRegistry::NoBodyType(), &NullDTO::Descriptor());
}

TEST_F(CommandTableTest, PushRowsHaveNoBodyRequestAndClanPushesAnInt32One) {
  // Each matching comparison adds 1, so the totals must equal the lengths of the lists, 15 and 10.
  // A failure shows how many names are wrong but not which ones.
  int pushes = 0, clan_pushes = 0;
  for (std::string_view name :
       {Command::ZoneJoined, Command::Kicked, Command::RestartNotice, Command::PlayerUpdated,
        Command::LeagueUpdated, Command::SeasonStarted, Command::SeasonFinished,
        Command::ShortPlayerUpdated, Command::RaidPlayerUpdated, Command::RaidRoundFinished,
        Command::RaidBattleNotice, Command::RaidBattleUpdated, Command::RaidBattleMatched,
        Command::ChatMessage, Command::PlayerMuted}) {
    pushes += CommandTypeRegistry::GetRequestType(name) == &NullDTO::Descriptor();
  }
  // Pushes about a clan carry an Int32 as their request type, where the other pushes above have
  // the empty message.
  for (std::string_view name :
       {Command::ClanMemberJoined, Command::ClanMemberLeft, Command::ClanMemberKicked,
        Command::ClanMemberRatingChanged, Command::ClanProfileChanged, Command::ClanLeaderChanged,
        Command::ClanRoleChanged, Command::ClanRaidUpdated, Command::ClanRaidCreated,
        Command::ClanRaidRemoved}) {
    clan_pushes += CommandTypeRegistry::GetRequestType(name) == &Int32::Descriptor();
  }
  EXPECT_EQ(pushes, 15);
  EXPECT_EQ(clan_pushes, 10);
}

TEST_F(CommandTableTest, ErrorCodesAreTheTwentyFiveCommonNamesInANewListEachCall) {
  const auto codes = CommandTypeRegistry::GetErrorCodes(Command::BuyPack);
  // The size is asserted before the fixed positions are read, the last of them being 24. The order
  // is part of what is checked, so a code inserted in the middle breaks the test.
  ASSERT_EQ(codes.size(), 25u);
  EXPECT_EQ(codes[0], "TIMEOUT");
  EXPECT_EQ(codes[1], "CANCELLED");
  EXPECT_EQ(codes[2], "PLAYER_NOT_FOUND");
  EXPECT_EQ(codes[6], "NOT_ENOUGH_GEMS");
  EXPECT_EQ(codes[24], "SIMILAR_CLAN_RAID_ALREADY_EXISTS");
  auto again = CommandTypeRegistry::GetErrorCodes(Command::BuyPack);
  // Emptying one returned list must not reach the table: the next call still gives all 25 names.
  again.clear();
  EXPECT_EQ(CommandTypeRegistry::GetErrorCodes(Command::BuyPack).size(), 25u);
  EXPECT_EQ(EnumName(ClientErrorCode::LOGIN_ERROR), "LOGIN_ERROR");
}

}  // namespace
}  // namespace riposte::protocol
