// Byte-exact encodings: what is written, when, and in which order.
#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"
#include "record_tools.h"

namespace riposte::protocol {
namespace {

using testing::Hex;
using testing::ToHex;

// The hex text has a space between bytes and capital letters, and the expected strings are
// compared literally, so they must be spelled the same way.
std::string Encode(const Message& m) {
  return ToHex(ProtocolSerializer::Serialize(m));
}

// The record type cannot be deduced from the argument and has to be named at each call.
template <class T>
std::shared_ptr<T> SerializerGoldenDecode(std::string_view hex) {
  return ProtocolSerializer::Deserialize<T>(Hex(hex));
}

// A negative int32 is widened to 64 bits before it is written. Nine bytes of FF carry 63 one-bits
// and the final 01 the last, so -1 looks the same for both widths and either type reads it back.
TEST(SerializerGoldenTest, RequiredNumbersAreAlwaysWrittenAndNegativesTakeTenBytes) {
  Int32 i32;
  EXPECT_EQ(Encode(i32), "08 00");
  i32.set_value(-1);
  EXPECT_EQ(Encode(i32), "08 FF FF FF FF FF FF FF FF FF 01");
  Int64 i64;
  EXPECT_EQ(Encode(i64), "08 00");
  i64.set_value(-1);
  EXPECT_EQ(Encode(i64), "08 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(SerializerGoldenDecode<Int32>("08 FF FF FF FF FF FF FF FF FF 01")->get_value(), -1);
  EXPECT_EQ(SerializerGoldenDecode<Int64>("08 FF FF FF FF FF FF FF FF FF 01")->get_value(), -1);
}

TEST(SerializerGoldenTest, EmptyMessagesAndEmptyInput) {
  EXPECT_EQ(ProtocolSerializer::Serialize(NullDTO()).size(), 0u);
  EXPECT_NE(SerializerGoldenDecode<NullDTO>(""), nullptr);
  // A required field missing on the wire keeps its constructor value.
  EXPECT_EQ(SerializerGoldenDecode<Int32>("")->get_value(), 0);
  EXPECT_EQ(SerializerGoldenDecode<Str>("")->get_value(), std::nullopt);
}

// A tag can arrive as single values, as a packed block or as a mix, and the elements append in
// arrival order. In the third input 08 07 gives 7 and the block 0A 01 09 then adds 9.
TEST(SerializerGoldenTest, RepeatedNumbersAreWrittenOneFieldPerElementAndReadInBothForms) {
  PlayerIds ids;
  ids.get_values() = {7, 9};
  EXPECT_EQ(Encode(ids), "08 07 08 09");
  PlayerIds big;
  big.get_values() = {3, 300};
  // 300 splits into 7-bit groups, lowest first: 2C with the continuation bit makes AC, and the
  // rest is 02.
  EXPECT_EQ(Encode(big), "08 03 08 AC 02");

  for (const char* wire : {"08 07 08 09", "0A 02 07 09", "08 07 0A 01 09"}) {
    EXPECT_EQ(SerializerGoldenDecode<PlayerIds>(wire)->get_values(),
              (std::vector<std::int64_t>{7, 9}))
        << wire;
  }
  ClanIdList clans;
  clans.get_id() = {5, 7};
  EXPECT_EQ(Encode(clans), "08 05 08 07");
  EXPECT_EQ(SerializerGoldenDecode<ClanIdList>("0A 02 05 07")->get_id(),
            (std::vector<std::int64_t>{5, 7}));
  EXPECT_EQ(Encode(ClanIdList()), "");
  // Not declared packed, still read packed.
  EXPECT_EQ(SerializerGoldenDecode<ClanRaid>("1A 02 01 02")->get_members(),
            (std::vector<std::int64_t>{1, 2}));
  RefreshFreeGemsRequest gems;
  gems.get_single_mode_achievements() = {1, -1};
  // A negative list element takes ten bytes as well, just like a single negative field.
  EXPECT_EQ(Encode(gems), "08 01 08 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(Encode(RefreshFreeGemsRequest()), "");
}

TEST(SerializerGoldenTest, HitWritesTheFloatAsFixed32AndPerksAsSingleFields) {
  Hit hit;
  hit.set_damage(1.5f);
  hit.get_perk_ids() = {4, 5, 6};
  hit.set_combo(2);
  // 1.5f is 3FC00000, stored lowest byte first as 00 00 C0 3F after key 3D (tag 7, fixed32). Each
  // perk repeats key 40, which is tag 8 as a varint.
  EXPECT_EQ(Encode(hit),
            "08 00 10 00 18 00 20 00 28 00 30 00 3D 00 00 C0 3F 40 04 40 05 40 06 48 02");
  // Key 42 is the same tag 8 with a length in front: three bytes holding 4, 5 and 6. Decoding must
  // continue correctly with tag 9 after the block.
  auto packed = SerializerGoldenDecode<Hit>("3D 00 00 C0 3F 42 03 04 05 06 48 02");
  EXPECT_EQ(packed->get_damage(), 1.5f);
  EXPECT_EQ(packed->get_perk_ids(), (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(packed->get_combo(), 2);
}

TEST(SerializerGoldenTest, OptionalFieldsEqualToTheirDefaultAreLeftOut) {
  ChatRequest chat;
  chat.set_type(ChatMessageType::RAID_BATTLE);
  chat.set_message("hi");
  EXPECT_EQ(chat.get_lang(), "en");
  EXPECT_EQ(Encode(chat), "08 02 12 02 68 69");
  chat.set_lang("ru");
  EXPECT_EQ(Encode(chat), "08 02 12 02 68 69 1A 02 72 75");
  // A field missing on the wire reads as its default, which is what makes leaving it out on encode
  // lossless.
  EXPECT_EQ(SerializerGoldenDecode<ChatRequest>("08 02 12 02 68 69")->get_lang(), "en");

  Loot loot;
  loot.set_loot_container_name("");
  loot.get_currencies().push_back(std::make_shared<CountableItem>());
  loot.get_currencies()[0]->set_name("gold");
  loot.get_currencies()[0]->set_value(3);
  // The container name is written even when empty, while gems at 0 are dropped. The entry is 12 08
  // plus eight bytes: 0A 04 and the four letters of gold, then 10 03.
  EXPECT_EQ(Encode(loot), "0A 00 12 08 0A 04 67 6F 6C 64 10 03");
  loot.set_gems(5);
  EXPECT_EQ(Encode(loot), "0A 00 12 08 0A 04 67 6F 6C 64 10 03 20 05");
  EXPECT_EQ(SerializerGoldenDecode<Loot>("0A 00")->get_gems(), 0);

  Constants constants;
  EXPECT_EQ(Encode(constants), "");
  constants.set_login_error_delimiter("-");
  EXPECT_EQ(Encode(constants), "0A 01 2D");
  EXPECT_EQ(Encode(QzvConstants()), "");

  BuyPackRequest pack;
  pack.set_pack("p");
  EXPECT_EQ(Encode(pack), "0A 01 70");
  // An optional text with no value is left out just like one at its default, so the two cannot be
  // told apart after decoding.
  pack.set_currency_name(std::nullopt);
  EXPECT_EQ(Encode(pack), "0A 01 70");
  EXPECT_EQ(SerializerGoldenDecode<BuyPackRequest>("0A 01 70")->get_currency_name(), "");

  SetResourceCheatRequest cheat;
  cheat.set_gems(0);
  EXPECT_EQ(Encode(cheat), "");
  ShortPlayer player;
  player.set_status(PlayerStatus::ONLINE);
  player.set_clan_id(0);
  // Clan id 0 is an optional field at its default and vanishes, whereas the two zeros that remain
  // belong to required numbers.
  EXPECT_EQ(Encode(player), "08 00 20 00 28 02");
  EXPECT_EQ(Encode(RaidBattleStartRoundRequest()), "");
  RaidBattleFinishRoundRequest round;
  EXPECT_EQ(Encode(round), "08 00 30 00 38 00");
}

// A missing required text is skipped silently, without an error, because there is no value to
// write. Required numbers do have one and appear as 0.
TEST(SerializerGoldenTest, AbsentTextsBytesAndRecordsAreLeftOutEvenWhenRequired) {
  AuthToken token;
  EXPECT_EQ(Encode(token), "08 00");  // NONE with no data
  LoginRequest login;
  login.set_version(35);
  login.set_ext_data("{}");
  // 35 is hex 23. The next key, 22, is tag 4, so the texts in between have left no trace.
  EXPECT_EQ(Encode(login), "08 23 22 02 7B 7D");
  ShortClan clan;
  EXPECT_EQ(Encode(clan), "08 00 20 00 28 00 30 00");
  EXPECT_EQ(SerializerGoldenDecode<ShortClan>("08 00")->get_name(), std::nullopt);
  Clan full;
  EXPECT_EQ(Encode(full), "08 00 18 00 20 00 28 00");
  // An empty text is present and written.
  Str s;
  s.set_value("");
  EXPECT_EQ(Encode(s), "0A 00");
}

// Here a repeated occurrence extends the value instead of replacing it: AA followed by BB gives AA
// BB. Scalar fields behave differently, as the next test shows.
TEST(SerializerGoldenTest, BytesAppendAcrossOccurrencesAndEmptyBytesArePresent) {
  auto config = SerializerGoldenDecode<UpdateConfigEvent>("0A 01 AA 0A 01 BB");
  EXPECT_EQ(config->get_config_sign(), Hex("AA BB"));
  auto empty = SerializerGoldenDecode<UpdateConfigEvent>("0A 00");
  ASSERT_TRUE(empty->get_config_sign().has_value());
  EXPECT_TRUE(empty->get_config_sign()->empty());
  EXPECT_EQ(Encode(*empty), "0A 00");
}

TEST(SerializerGoldenTest, SingularRecordsMergeAndLaterScalarsWin) {
  auto ping = SerializerGoldenDecode<PingResponse>("0A 02 08 01 0A 02 08 02 12 02 08 05");
  ASSERT_NE(ping->get_clientTimestamp(), nullptr);
  EXPECT_EQ(ping->get_clientTimestamp()->get_value(), 2);
  EXPECT_EQ(ping->get_serverTimestamp()->get_value(), 5);
  // Merge keeps what the first occurrence set and the second did not.
  auto quest = SerializerGoldenDecode<DailyQuest>("32 02 0A 00 32 02 20 05");
  EXPECT_EQ(quest->get_loot()->get_loot_container_name(), "");
  EXPECT_EQ(quest->get_loot()->get_gems(), 5);
  EXPECT_EQ(SerializerGoldenDecode<Int32>("08 01 08 02")->get_value(), 2);
  // The group form of a nested record is accepted too.
  auto grouped = SerializerGoldenDecode<PingResponse>("0B 08 07 0C");
  EXPECT_EQ(grouped->get_clientTimestamp()->get_value(), 7);
}

TEST(SerializerGoldenTest, UnknownFieldsAreKeptAndWrittenBackAfterTheKnownOnes) {
  // Tag 15 varint before field 1: kept verbatim, written after field 1.
  auto value = SerializerGoldenDecode<Int32>("78 2A 08 03");
  EXPECT_EQ(value->get_value(), 3);
  ASSERT_NE(value->GetExtensionObject(false), nullptr);
  // Key 78 is tag 15 as a varint. It arrived first but goes out last, so decoding and encoding can
  // change the field order while losing nothing.
  EXPECT_EQ(Encode(*value), "08 03 78 2A");
  // Every wire type, a group included, in arrival order.
  const char* all = "10 01 19 01 02 03 04 05 06 07 08 22 01 AA 2B 08 01 2C 35 01 02 03 04";
  auto null = SerializerGoldenDecode<NullDTO>(all);
  EXPECT_EQ(Encode(*null), all);
  EXPECT_EQ(NullDTO().GetExtensionObject(false), nullptr);
}

TEST(SerializerGoldenTest, AMessageLargerThanTheInitialBufferRoundTrips) {
  ShortPlayers players;
  // Nickname and display name alone give 24 bytes per entry, 24000 in total, which is enough to
  // pass the 16384 asserted below.
  for (int i = 0; i < 1000; ++i) {
    auto p = std::make_shared<ShortPlayer>();
    p->set_player_id(i);
    p->set_nickname(std::string(20, 'n'));
    p->set_display_name("name");
    p->set_status(PlayerStatus::OFFLINE);
    players.get_values().push_back(p);
  }
  const Bytes bytes = ProtocolSerializer::Serialize(players);
  ASSERT_GT(bytes.size(), 16384u);
  auto back = ProtocolSerializer::Deserialize<ShortPlayers>(bytes);
  std::string where;
  EXPECT_TRUE(testing::Equal(players, *back, &where)) << where;
  // The next, smaller message holds none of the bytes of the first.
  Int32 small;
  small.set_value(1);
  // Exactly two bytes are expected here, so leftovers from the large message or a stale length
  // would show.
  EXPECT_EQ(Encode(small), "08 01");
}

}  // namespace
}  // namespace riposte::protocol
