// Records: constructor values, accessors, the small tests and copies, enums and the type table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"
#include "record_tools.h"

namespace riposte::protocol {
namespace {

// Keeps the order of the type table. The enum test has to come first, because it is what makes the
// unchecked cast valid.
std::vector<const MessageDescriptor*> RecordsAllMessages() {
  std::vector<const MessageDescriptor*> all;
  for (const TypeDescriptor* t : ProtocolSerializer::TypeKeys()) {
    if (!t->is_enum()) all.push_back(static_cast<const MessageDescriptor*>(t));
  }
  return all;
}

TEST(RecordsTest, TheSchemaHasItsCountsOfMessagesFieldsLabelsAndEnums) {
  // The arrays are indexed by file number, which is 1 or 2, so element 0 stays unused.
  int messages[3] = {}, fields[3] = {}, enums = 0, enum_values = 0;
  int required = 0, optional = 0, repeated = 0, packed = 0, no_fields = 0, max_tag = 0;
  for (const TypeDescriptor* t : ProtocolSerializer::TypeKeys()) {
    if (t->is_enum()) {
      ++enums;
      enum_values += static_cast<int>(static_cast<const EnumDescriptor*>(t)->values().size());
      continue;
    }
    const auto& d = *static_cast<const MessageDescriptor*>(t);
    ++messages[d.file()];
    fields[d.file()] += static_cast<int>(d.fields().size());
    if (d.fields().empty()) ++no_fields;
    for (const FieldDescriptor& f : d.fields()) {
      // Each test adds 0 or 1, so a field is counted under its own label.
      required += f.required();
      optional += f.optional();
      repeated += f.repeated();
      packed += f.packed;
      max_tag = std::max(max_tag, f.tag);
    }
  }
  // The numbers check each other: 13 and 72 messages with 13 enums make the 98 types of the next
  // test, and 19 and 225 fields equal the 181 required, 35 optional and 28 repeated ones. A change
  // to the schema has to keep both sums.
  EXPECT_EQ(messages[1], 13);
  EXPECT_EQ(messages[2], 72);
  EXPECT_EQ(fields[1], 19);
  EXPECT_EQ(fields[2], 225);
  EXPECT_EQ(required, 181);
  EXPECT_EQ(optional, 35);
  EXPECT_EQ(repeated, 28);
  EXPECT_EQ(packed, 3);
  EXPECT_EQ(no_fields, 1);  // NullDTO
  EXPECT_EQ(max_tag, 12);   // Player
  EXPECT_EQ(enums, 13);
  EXPECT_EQ(enum_values, 63);
}

// The position of a type is its key, so adding or moving one shifts the keys behind it. File 1
// takes keys 0 to 17 and file 2 takes 18 to 97. RequestErrorCode exists in both files, at 12 and
// at 80, and is told apart by descriptor address, as the name would not do.
TEST(RecordsTest, TypeKeysRunByFileAndNameWithQzvConstantsAt92) {
  const auto keys = ProtocolSerializer::TypeKeys();
  ASSERT_EQ(keys.size(), 98u);
  EXPECT_EQ(keys[0]->name(), "AuthToken");
  EXPECT_EQ(keys[12], &EnumDescriptorOf<session::RequestErrorCode>());
  EXPECT_EQ(keys[17]->name(), "Version");
  EXPECT_EQ(keys[31]->name(), "ClanIdList");
  EXPECT_EQ(keys[32]->name(), "ClanInvitePlayerEvent");
  EXPECT_EQ(keys[80], &EnumDescriptorOf<game::RequestErrorCode>());
  EXPECT_EQ(keys[92], &QzvConstants::Descriptor());
  EXPECT_EQ(keys[97]->name(), "UpdateClientProfileRequest");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i]->file(), i < 18 ? 1 : 2) << i;
    EXPECT_EQ(ProtocolModel::GetKey(keys[i]), static_cast<int>(i));
    // Skips the pairs that need not be in order: 0 has no predecessor, 18 starts the second file,
    // and 92 and 93 each have QzvConstants on one side.
    if (i == 0 || i == 18 || i == 92 || i == 93) continue;
    EXPECT_LT(keys[i - 1]->name(), keys[i]->name()) << i;  // character-code order
  }
}

TEST(RecordsTest, ANewRecordHoldsTheConstructorValuesAndAnEmptyBodyDecodesToTheSame) {
  // The text fields that start with a value. An empty text here is not the same as none: the
  // comparison below fails if such a field holds no value.
  const std::map<std::string, std::string> texts = {{"Constants.login_error_delimiter", "_"},
                                                    {"LoginRequest.ext_data", ""},
                                                    {"BuyPackRequest.currency_name", ""},
                                                    {"BuyPackRequest.request_id", ""},
                                                    {"ChatRequest.lang", "en"}};
  // The 32-bit fields that start at something other than 0.
  const std::map<std::string, std::int64_t> numbers = {
      {"QzvConstants.MAX_REQUESTED_PLAYER_COUNT", 100},
      {"QzvConstants.CURRENT_VERSION", 32},
      {"QzvConstants.MIN_SUPPORTED_VERSION", 32}};
  for (const MessageDescriptor* d : RecordsAllMessages()) {
    auto record = d->New();
    for (const FieldDescriptor& f : d->fields()) {
      const std::string name = std::string(d->name()) + "." + f.name;
      // The pointer is untyped, so each case below has to cast it to the member type that belongs
      // to the field type.
      void* member = f.access.member(*record);
      if (f.repeated()) {
        if (f.type == FieldType::Message) {
          EXPECT_EQ(f.access.count(*record), 0u) << name;
        } else if (f.type == FieldType::String) {
          EXPECT_TRUE(static_cast<std::vector<std::string>*>(member)->empty()) << name;
        }
        continue;
      }
      switch (f.type) {
        case FieldType::Int32:
        case FieldType::Enum:
          // Enum fields start at 0 too, even where 0 is not a declared value, as with
          // PlayerStatus.
          EXPECT_EQ(*static_cast<std::int32_t*>(member),
                    numbers.contains(name) ? numbers.at(name) : 0)
              << name;
          break;
        case FieldType::Int64:
          EXPECT_EQ(*static_cast<std::int64_t*>(member), 0) << name;
          break;
        case FieldType::Bool:
          EXPECT_FALSE(*static_cast<bool*>(member)) << name;
          break;
        case FieldType::Float:
          EXPECT_EQ(*static_cast<float*>(member), 0.0f) << name;
          break;
        case FieldType::String: {
          const auto& text = *static_cast<std::optional<std::string>*>(member);
          if (texts.contains(name)) {
            EXPECT_EQ(text, texts.at(name)) << name;
          } else {
            EXPECT_EQ(text, std::nullopt) << name;
          }
          break;
        }
        case FieldType::Bytes:
          EXPECT_FALSE(static_cast<std::optional<Bytes>*>(member)->has_value()) << name;
          break;
        case FieldType::Message:
          EXPECT_EQ(f.access.get(*record), nullptr) << name;
          break;
      }
    }
    // An empty body decodes without an error even for types with required fields, and the fields
    // it lacks keep their constructor values.
    auto decoded = ProtocolSerializer::Deserialize({}, d);
    std::string where;
    EXPECT_TRUE(testing::Equal(*record, *decoded, &where)) << where;
    // Equal treats a missing store and an empty one alike, so this separately checks that a new
    // record has no store. Passing false asks for it without creating one.
    EXPECT_EQ(record->GetExtensionObject(false), nullptr);
  }
}

// The getter gives a reference to the list inside the record, so entries are added through it and
// no setter is needed. A copy would lose the new member.
TEST(RecordsTest, ListGettersReturnTheRecordsOwnList) {
  Clan clan;
  auto& members = clan.get_members();
  members.push_back(std::make_shared<ClanMember>());
  EXPECT_EQ(&clan.get_members(), &members);
  EXPECT_EQ(clan.get_members().size(), 1u);
}

// The setter takes a number outside the enum without complaint, and the error appears only when
// the record is encoded.
TEST(RecordsTest, SettersStoreAnyValue) {
  ShortPlayer player;
  player.set_status(static_cast<PlayerStatus>(1073741824));
  EXPECT_EQ(static_cast<int>(player.get_status()), 1073741824);
  EXPECT_THROW(ProtocolSerializer::Serialize(player), EnumValueError);
}

TEST(RecordsTest, ClanFindsTheFirstMemberWithTheId) {
  Clan clan;
  EXPECT_EQ(clan.FindMember(1), nullptr);
  // Both members get id 7 and differ only in role, so the role shows which of them was found. The
  // one with role 2, OFFICER, was added first.
  for (int role : {2, 3}) {
    auto m = std::make_shared<ClanMember>();
    m->set_player_id(7);
    m->set_role(static_cast<ClanRole>(role));
    clan.get_members().push_back(m);
  }
  ASSERT_NE(clan.FindMember(7), nullptr);
  EXPECT_EQ(clan.FindMember(7)->get_role(), ClanRole::OFFICER);
  EXPECT_TRUE(clan.HasMember(7));
  EXPECT_FALSE(clan.HasMember(8));
}

// Clone copies one level deep. The copy can add or drop players without touching the source, but
// the players themselves, the boss and the unknown fields are the same objects in both.
TEST(RecordsTest, RaidBattleInfoCloneOwnsItsListAndSharesEverythingElse) {
  RaidBattleInfo source;
  source.set_battle_id(4);
  source.set_boss(std::make_shared<RaidBoss>());
  source.get_boss()->set_cur_hp(100);
  source.get_players().push_back(std::make_shared<RaidBattlePlayer>());
  source.get_players().push_back(std::make_shared<RaidBattlePlayer>());
  // Gives the source a store, because without one the last check would just compare two null
  // pointers.
  source.GetExtensionObject(true)->Append(testing::Hex("78 01"));

  auto copy = source.Clone();
  EXPECT_EQ(copy->get_battle_id(), 4);
  // The lists hold shared pointers, so this compares addresses and proves that the entries were
  // not copied.
  EXPECT_EQ(copy->get_players(), source.get_players());
  copy->get_players().pop_back();
  EXPECT_EQ(source.get_players().size(), 2u);
  // A change made through the copy shows in the source, so whoever edits a nested record of a
  // clone edits the original as well.
  copy->get_boss()->set_cur_hp(50);
  EXPECT_EQ(source.get_boss()->get_cur_hp(), 50);
  EXPECT_EQ(copy->GetExtensionObject(false), source.GetExtensionObject(false));
}

// Without a finish time the nested Timestamp stays none, which differs from a Timestamp holding 0.
// The calls below pass {} for that case.
std::shared_ptr<Season> MakeSeason(int id, std::optional<std::int64_t> finish) {
  auto s = std::make_shared<Season>();
  s->set_season_id(id);
  if (finish) {
    s->set_finish_time(std::make_shared<Timestamp>());
    s->get_finish_time()->set_value(*finish);
  }
  return s;
}

std::shared_ptr<LeaguePlayer> MakeMember(std::int64_t id, int place) {
  auto p = std::make_shared<LeaguePlayer>();
  p->set_player_id(id);
  p->set_place(place);
  return p;
}

// The comparisons take plain pointers and accept null: two nulls are equal, a null and a record
// are not. The other pairs are built separately, so equality has to come from the values and not
// from the address.
TEST(RecordsTest, LeagueSeasonAndMemberEquality) {
  EXPECT_TRUE(Season::AreEqual(nullptr, nullptr));
  EXPECT_FALSE(Season::AreEqual(MakeSeason(1, 5).get(), nullptr));
  EXPECT_TRUE(Season::AreEqual(MakeSeason(1, 5).get(), MakeSeason(1, 5).get()));
  EXPECT_TRUE(Season::AreEqual(MakeSeason(1, {}).get(), MakeSeason(1, {}).get()));
  // A missing finish time on one side only makes the seasons differ.
  EXPECT_FALSE(Season::AreEqual(MakeSeason(1, {}).get(), MakeSeason(1, 5).get()));
  EXPECT_FALSE(Season::AreEqual(MakeSeason(1, 5).get(), MakeSeason(2, 5).get()));

  EXPECT_TRUE(LeaguePlayer::AreEqual(MakeMember(1, 2).get(), MakeMember(1, 2).get()));
  EXPECT_FALSE(LeaguePlayer::AreEqual(MakeMember(1, 2).get(), MakeMember(1, 3).get()));

  // Id and season are the same in every league built here, so only the member lists can make two
  // of them differ.
  auto league = [](std::vector<std::shared_ptr<LeaguePlayer>> members) {
    auto l = std::make_shared<League>();
    l->set_league_id(9);
    l->set_current_season(MakeSeason(1, 5));
    // Assigning through the getter replaces the record's own list.
    l->get_players() = std::move(members);
    return l;
  };
  auto a = league({MakeMember(1, 1), MakeMember(2, 2)});
  EXPECT_TRUE(League::AreEqual(a.get(), league({MakeMember(1, 1), MakeMember(2, 2)}).get()));
  EXPECT_TRUE(League::AreEqual(a.get(), a.get()));
  // The shorter list matches the start of the longer one, so the sizes have to be compared as well
  // as the entries.
  EXPECT_FALSE(League::AreEqual(a.get(), league({MakeMember(1, 1)}).get()));
  EXPECT_FALSE(League::AreEqual(a.get(), league({MakeMember(1, 1), MakeMember(2, 3)}).get()));
  EXPECT_FALSE(League::AreEqual(a.get(), nullptr));
}

// The clan id and status sit two records down, in the short player of the public player. The tests
// on Player therefore have to answer false while either link is none, and the records are added
// one at a time to cover each stage.
TEST(RecordsTest, PresenceTestsOfThePlayerRecords) {
  Player player;
  EXPECT_FALSE(player.IsInClan());
  EXPECT_FALSE(player.HasKnownStatus());
  EXPECT_FALSE(player.HasPrevLeaderboardPlace());
  player.set_public_player(std::make_shared<PublicPlayer>());
  EXPECT_FALSE(player.IsInClan());
  auto shorty = std::make_shared<ShortPlayer>();
  player.get_public_player()->set_short_player(shorty);
  // Only a positive id means a clan: -3 does not count, 3 does.
  shorty->set_clan_id(-3);
  EXPECT_FALSE(player.IsInClan());
  shorty->set_clan_id(3);
  EXPECT_TRUE(player.IsInClan());
  EXPECT_FALSE(player.HasKnownStatus());  // status 0
  shorty->set_status(PlayerStatus::IN_RAID_BATTLE);
  EXPECT_TRUE(player.HasKnownStatus());
  player.get_public_player()->set_prev_leaderboard_place(1);
  EXPECT_TRUE(player.HasPrevLeaderboardPlace());
  player.set_tutorial(50);
  // A negative number counts as absent, just like the 0 of a new record.
  player.set_permissions(-1);
  EXPECT_TRUE(player.HasTutorial());
  EXPECT_FALSE(player.HasPermissions());

  Loot loot;
  EXPECT_FALSE(loot.HasGems());
  loot.set_gems(1);
  loot.set_rating(-1);
  EXPECT_TRUE(loot.HasGems());
  EXPECT_FALSE(loot.HasRating());
  ExtendedPlayer extended;
  EXPECT_FALSE(extended.HasPrevSeason());
  League league;
  EXPECT_FALSE(league.HasId());
  LeaguePlayer member;
  member.set_prev_day_place(2);
  EXPECT_TRUE(member.HasPrevDayPlace());
}

TEST(RecordsTest, ProtocolVersionsAreNotTheSchemaConstants) {
  // The version the client works with comes from the static functions, while the field of a new
  // record holds the schema's 32. The two must not be swapped: a login built from the field would
  // announce 32 and not 35.
  EXPECT_EQ(QzvConstants::CurrentVersion(), 35);
  EXPECT_EQ(QzvConstants::MinSupportedVersion(), 32);
  EXPECT_EQ(QzvConstants().get_CURRENT_VERSION(), 32);
}

TEST(RecordsTest, EnumsAreClosedSetsWithNames) {
  EXPECT_TRUE(IsDefined(Permission::CHEATER));
  EXPECT_FALSE(IsDefined(static_cast<PlayerStatus>(1073741824)));
  EXPECT_FALSE(IsDefined(static_cast<PlayerStatus>(0)));
  // MAX_VALUE is a declared value like the others, so it passes the test.
  EXPECT_TRUE(IsDefined(session::RequestErrorCode::MAX_VALUE));
  // Both codes are gaps in the two error enums, so a plain range check could not replace
  // IsDefined.
  for (int code : {10009, 10100}) {
    EXPECT_FALSE(IsDefined(static_cast<session::RequestErrorCode>(code)));
    EXPECT_FALSE(IsDefined(static_cast<game::RequestErrorCode>(code)));
  }
  EXPECT_EQ(EnumName(game::RequestErrorCode::NOT_ENOUGH_GEMS), "NOT_ENOUGH_GEMS");
  EXPECT_EQ(EnumName(session::RequestErrorCode::INVALID_CLIENT_SERVER_PROTOCOL_VERSION),
            "INVALID_CLIENT_SERVER_PROTOCOL_VERSION");
  // An undeclared number gives an empty name and no exception.
  EXPECT_EQ(EnumName(static_cast<ClanRole>(9)), "");
  // The two enums share a name but not a descriptor, so a lookup by name alone could not tell them
  // apart.
  EXPECT_NE(&EnumDescriptorOf<session::RequestErrorCode>(),
            &EnumDescriptorOf<game::RequestErrorCode>());
}

}  // namespace
}  // namespace riposte::protocol
