// What the codec refuses: undeclared enum values, malformed input, wrong or unknown types.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"
#include "record_tools.h"

namespace riposte::protocol {
namespace {

using testing::Hex;
using testing::ToHex;

template <class T>
std::shared_ptr<T> Decode(std::string_view hex) {
  return ProtocolSerializer::Deserialize<T>(Hex(hex));
}

template <class T>
void ExpectEnumError(std::string_view hex, std::string_view enum_name, std::int32_t value) {
  try {
    Decode<T>(hex);
    ADD_FAILURE() << "decoded " << hex;
  } catch (const EnumValueError& e) {
    EXPECT_EQ(e.enum_name(), enum_name);
    EXPECT_EQ(e.value(), value);
  }
}

TEST(SerializerErrorsTest, UndeclaredEnumValuesFailTheWholeDecode) {
  ExpectEnumError<ShortPlayer>("28 00", "PlayerStatus", 0);
  ExpectEnumError<KickEvent>("08 02", "KickReason", 2);
  ExpectEnumError<ClanMember>("18 05", "ClanRole", 5);
  // Nested: a clan whose one member has role 5 yields no clan at all.
  ExpectEnumError<Clan>("3A 02 18 05", "ClanRole", 5);
  ExpectEnumError<RaidBattleInfo>("32 02 20 04", "RaidPlayerStatus", 4);
  ExpectEnumError<ShortPlayers>("0A 02 28 00", "PlayerStatus", 0);
  // Declared values pass, 0 included where the enum declares it.
  EXPECT_EQ(Decode<KickEvent>("08 00")->get_reason(), KickReason::ANOTHER_SESSION_LOGIN);
  EXPECT_EQ(Decode<AuthToken>("08 00")->get_type(), AuthType::NONE);
}

TEST(SerializerErrorsTest, UndeclaredEnumValuesFailTheWholeEncode) {
  ClanMember member;  // role 0 from the constructor
  EXPECT_THROW(ProtocolSerializer::Serialize(member), EnumValueError);
  member.set_role(static_cast<ClanRole>(5));
  EXPECT_THROW(ProtocolSerializer::Serialize(member), EnumValueError);
  member.set_role(ClanRole::NOVICE);
  EXPECT_EQ(ToHex(ProtocolSerializer::Serialize(member)), "08 00 18 04 20 00");

  Clan clan;
  clan.set_profile(std::make_shared<ClanProfile>());  // join_type 0
  EXPECT_THROW(ProtocolSerializer::Serialize(clan), EnumValueError);
}

TEST(SerializerErrorsTest, MalformedInputIsAFormatError) {
  struct Case {
    const char* hex;
    const char* why;
  };
  const Case cases[] = {
      {"00", "field number 0"},
      {"08", "value cut short"},
      {"0C", "end-group key outside a group"},
      {"0A 05 01", "length past the end of the input"},
      {"0D 01 02", "fixed32 cut short"},
      {"0A 01", "text cut short"},
      {"0F 01", "wire type 7"},
      {"7E", "wire type 6 on an unknown tag"},
      {"7B 08 01", "unknown group not closed"},
      {"7B 08 01 84 01", "unknown group closed by another number"},
      {"08 80 80 80 80 80 01", "six-byte varint for int32"},
      {"08 80 80 80 80 80 80 80 80 80 01", "ten-byte varint that is not a negative int32"},
      {"09 00 00 00 00 01 00 00 00", "fixed64 that does not fit 32 bits"},
      {"FF FF FF FF FF FF 01", "over-long key"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(Decode<Int32>(c.hex), FormatError) << c.why;
  }
  EXPECT_THROW(Decode<Str>("08 01"), FormatError) << "varint on a text";
  EXPECT_THROW(Decode<Bool>("08 02"), FormatError) << "bool 2";
  EXPECT_THROW(Decode<Hit>("38 01"), FormatError) << "varint on a float";
}

// Short numbers take a quicker path than long ones; both must give the same values.
TEST(SerializerErrorsTest, ShortVarintsReadAsTheLongFormDoes) {
  struct Case {
    const char* varint;
    std::int64_t value;
  };
  const Case cases[] = {
      {"7F", 127},  {"80 01", 128},  {"FF 7F", 16383}, {"80 80 01", 16384},
      {"80 00", 0}, {"81 80 00", 1}, {"00", 0},
  };
  for (const Case& c : cases) {
    const std::string tail = std::string(" ") + c.varint;
    EXPECT_EQ(Decode<Int32>("08" + tail)->get_value(), c.value) << c.varint;
    EXPECT_EQ(Decode<Int64>("08" + tail)->get_value(), c.value) << c.varint;
    // An unpacked entry of a number list (Hit field 8).
    EXPECT_EQ(Decode<Hit>("40" + tail)->get_perk_ids(),
              std::vector<std::int32_t>{static_cast<std::int32_t>(c.value)})
        << c.varint;
  }
  for (const char* cut : {"08 80", "08 FF", "08 FF FF", "40 80", "40 01 40 80"}) {
    EXPECT_THROW(Decode<Int32>(cut), FormatError) << cut;
    EXPECT_THROW(Decode<Hit>(cut), FormatError) << cut;
  }
}

TEST(SerializerErrorsTest, TenByteVarintsHoldAtMost64Bits) {
  EXPECT_EQ(Decode<Int64>("08 FF FF FF FF FF FF FF FF FF 01")->get_value(), -1);
  const char* const beyond[] = {
      "08 FF FF FF FF FF FF FF FF FF 02",     // a value
      "08 80 80 80 80 80 80 80 80 80 7F",     // high bits only
      "78 FF FF FF FF FF FF FF FF FF 03",     // an unknown field's value
      "08 FF FF FF FF FF FF FF FF FF 81 00",  // eleven bytes
  };
  for (const char* hex : beyond) EXPECT_THROW(Decode<Int64>(hex), FormatError) << hex;
}

// Many empty list entries cost a whole record each: the decoder refuses input that would take
// far more memory than its own size, and still reads many small legitimate entries.
TEST(SerializerErrorsTest, DecodedMemoryIsBoundedByTheInput) {
  auto entries = [](std::size_t n) {
    Bytes in;
    for (std::size_t i = 0; i < n; ++i) in.insert(in.end(), {0x0A, 0x00});
    return in;
  };
  EXPECT_EQ(ProtocolSerializer::Deserialize<ShortPlayers>(entries(2000))->get_values().size(),
            2000u);
  EXPECT_THROW(ProtocolSerializer::Deserialize<ShortPlayers>(entries(128 * 1024)), FormatError);
}

TEST(SerializerErrorsTest, ListsKeepEveryEntryWhateverRunsTheyArriveIn) {
  struct Case {
    const char* hex;
    std::vector<std::int64_t> ids;
  };
  const Case cases[] = {
      {"0A 00 0A 00 0A 00", {0, 0, 0}},
      // Another field between two runs of the list.
      {"0A 02 08 07 10 01 0A 02 08 09", {7, 9}},
      // A length in a longer form than needed ends a run but not the list.
      {"0A 02 08 01 0A 80 00 0A 02 08 03", {1, 0, 3}},
      // Lists long enough to be made in one piece, with other fields and other forms between.
      {"0A 02 08 01 0A 02 08 02 10 01 0A 02 08 03 0A 00 0A 02 08 05", {1, 2, 3, 0, 5}},
      {"0A 02 08 01 0B 08 02 0C 0A 02 08 03 0A 02 08 04 0B 0C 0A 02 08 06", {1, 2, 3, 4, 0, 6}},
      {"0B 08 01 0C 0B 08 02 0C 0B 0C 0B 08 04 0C 0A 02 08 05", {1, 2, 0, 4, 5}},
  };
  for (const Case& c : cases) {
    auto players = Decode<ShortPlayers>(c.hex);
    std::vector<std::int64_t> ids;
    for (const auto& p : players->get_values()) ids.push_back(p->get_player_id());
    EXPECT_EQ(ids, c.ids) << c.hex;
  }
  // A run whose last entry is cut short is malformed, however many entries came before.
  EXPECT_THROW(Decode<ShortPlayers>("0A 00 0A 00 0A 05 08"), FormatError);
  EXPECT_THROW(Decode<ShortPlayers>("0A 00 0A 00 0A 00 0A 00 0A 00 0A 05 08"), FormatError);
  EXPECT_THROW(Decode<ShortPlayers>("0B 0C 0B 0C 0B 0C 0B 0C 0B 08"), FormatError);
}

// Entries are records of their own to the caller: one kept after its list is gone stays whole,
// and replacing entries leaves the others as they were.
TEST(SerializerErrorsTest, ListEntriesOutliveTheirList) {
  std::shared_ptr<ShortPlayer> kept;
  {
    auto players =
        Decode<ShortPlayers>("0A 02 08 01 0A 02 08 02 0A 02 08 03 0A 02 08 04 0A 02 08 05");
    ASSERT_EQ(players->get_values().size(), 5u);
    kept = players->get_values()[3];
    players->get_values()[1] = std::make_shared<ShortPlayer>();
    players->get_values().erase(players->get_values().begin());
    EXPECT_EQ(players->get_values()[1]->get_player_id(), 3);
  }
  EXPECT_EQ(kept->get_player_id(), 4);
  kept->set_nickname("still here");
  EXPECT_EQ(*kept->get_nickname(), "still here");
}

TEST(SerializerErrorsTest, AcceptedAlternativeWireForms) {
  EXPECT_EQ(Decode<Int32>("0D FE FF FF FF")->get_value(), -2);
  EXPECT_EQ(Decode<Int32>("09 FE FF FF FF FF FF FF FF")->get_value(), -2);
  EXPECT_EQ(Decode<Int64>("0D FE FF FF FF")->get_value(), -2);
  EXPECT_TRUE(Decode<Bool>("0D 01 00 00 00")->get_value());
  // A double narrowed to single precision; one beyond its range is refused.
  auto hit = Decode<Hit>("39 00 00 00 00 00 00 F8 3F");
  EXPECT_EQ(hit->get_damage(), 1.5f);
  EXPECT_THROW(Decode<Hit>("39 00 00 00 00 00 00 F0 47"), FormatError);
  EXPECT_TRUE(std::isinf(Decode<Hit>("39 00 00 00 00 00 00 F0 7F")->get_damage()));
}

TEST(SerializerErrorsTest, MissingRecordsAndEmptyListEntries) {
  EXPECT_THROW(ProtocolSerializer::Serialize(nullptr), MissingValueError);
  ShortPlayers players;
  players.get_values().push_back(nullptr);
  EXPECT_THROW(ProtocolSerializer::Serialize(players), MissingValueError);
}

// A record type the schema does not know.
class Stranger final : public Message {
 public:
  static const MessageDescriptor& Descriptor() {
    static const MessageDescriptor d("Stranger", 2, detail::Create<Stranger>, {});
    return d;
  }
  const MessageDescriptor& descriptor() const override { return Descriptor(); }
};

TEST(SerializerErrorsTest, UnknownAndWrongTypes) {
  EXPECT_FALSE(ProtocolSerializer::IsKnownType(&Stranger::Descriptor()));
  EXPECT_FALSE(ProtocolSerializer::IsKnownType(nullptr));
  EXPECT_THROW(ProtocolSerializer::Serialize(Stranger()), UnknownTypeError);
  EXPECT_THROW(ProtocolSerializer::Deserialize({}, &Stranger::Descriptor()), UnknownTypeError);

  const int int32_key = ProtocolModel::GetKey(&Int32::Descriptor());
  Int64 other;
  Bytes out;
  EXPECT_THROW(ProtocolModel::Serialize(int32_key, &other, out), WrongTypeError);
  EXPECT_THROW(ProtocolModel::Deserialize(int32_key, std::make_shared<Int64>(), {}),
               WrongTypeError);
  // Keys outside the table write nothing and read nothing.
  ProtocolModel::Serialize(-1, &other, out);
  ProtocolModel::Serialize(98, &other, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(ProtocolModel::Deserialize(98, nullptr, {}), nullptr);
}

TEST(SerializerErrorsTest, TheSerializerStaysUsableAfterAFailure) {
  ClanMember bad;
  EXPECT_THROW(ProtocolSerializer::Serialize(bad), EnumValueError);
  EXPECT_THROW(Decode<Int32>("0A 05"), FormatError);
  Int32 good;
  good.set_value(7);
  EXPECT_EQ(ToHex(ProtocolSerializer::Serialize(good)), "08 07");
  EXPECT_EQ(Decode<Int32>("08 07")->get_value(), 7);
}

}  // namespace
}  // namespace riposte::protocol
