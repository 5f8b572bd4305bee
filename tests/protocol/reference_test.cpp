// Our descriptors and bytes against the code protoc generates from the same schema files.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <random>

#include "game.pb.h"
#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"
#include "record_tools.h"
#include "session.pb.h"

namespace riposte::protocol {
namespace {

namespace gp = google::protobuf;

// The result is the full protobuf name used for pool lookups and for comparing nested types. File
// 1 maps to wire.session and any other file number to wire.game, so a third schema file would need
// its own branch here. Player, for example, becomes wire.game.Player.
std::string FullName(const TypeDescriptor& t) {
  return std::string(t.file() == 1 ? "wire.session." : "wire.game.") + std::string(t.name());
}

// Throws rather than returning null, so callers can use the reference at once. The descriptor
// belongs to the generated pool and stays valid for the whole run.
const gp::Descriptor& ReferenceOf(const MessageDescriptor& d) {
  // Touch the generated files so that their descriptors are in the pool.
  static const bool linked =
      (wire::session::Int32::descriptor(), wire::game::Player::descriptor(), true);
  (void)linked;
  // The pool finds a type only by its package-qualified name, which is why FullName has to agree
  // with the package lines of the schema files.
  const gp::Descriptor* ref =
      gp::DescriptorPool::generated_pool()->FindMessageTypeByName(FullName(d));
  if (!ref) throw std::runtime_error("no reference type " + FullName(d));
  return *ref;
}

// TypeKeys mixes enums and messages in one table. The is_enum test is what makes the static_cast
// below valid, since the cast itself checks nothing.
std::vector<const MessageDescriptor*> AllMessages() {
  std::vector<const MessageDescriptor*> all;
  for (const TypeDescriptor* t : ProtocolSerializer::TypeKeys()) {
    if (!t->is_enum()) all.push_back(static_cast<const MessageDescriptor*>(t));
  }
  return all;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when FieldType grows.
gp::FieldDescriptor::Type ReferenceType(FieldType t) {
  switch (t) {
    case FieldType::Int32:
      return gp::FieldDescriptor::TYPE_INT32;
    case FieldType::Int64:
      return gp::FieldDescriptor::TYPE_INT64;
    case FieldType::Bool:
      return gp::FieldDescriptor::TYPE_BOOL;
    case FieldType::Float:
      return gp::FieldDescriptor::TYPE_FLOAT;
    case FieldType::String:
      return gp::FieldDescriptor::TYPE_STRING;
    case FieldType::Bytes:
      return gp::FieldDescriptor::TYPE_BYTES;
    case FieldType::Enum:
      return gp::FieldDescriptor::TYPE_ENUM;
    case FieldType::Message:
      return gp::FieldDescriptor::TYPE_MESSAGE;
  }
  // Reached for a value outside the listed kinds. It then compares unequal to the reference type,
  // unless the schema field really is a group, and the test fails with the field's name.
  return gp::FieldDescriptor::TYPE_GROUP;
}

TEST(ReferenceTest, OurDescriptorsMatchTheSchemaFiles) {
  for (const MessageDescriptor* d : AllMessages()) {
    const gp::Descriptor& ref = ReferenceOf(*d);
    // Equal counts close the gap the loop leaves: the loop looks up our fields in the reference,
    // so a field that only the schema has would otherwise go unnoticed. It is an ASSERT, so a
    // mismatch ends the test here.
    ASSERT_EQ(static_cast<int>(d->fields().size()), ref.field_count()) << d->name();
    for (const FieldDescriptor& f : d->fields()) {
      // Lookup goes by tag and not by position, so the order of our field table is not tested
      // here. A null result must stop the test, because the checks below dereference it.
      const gp::FieldDescriptor* rf = ref.FindFieldByNumber(f.tag);
      ASSERT_NE(rf, nullptr) << d->name() << " " << f.tag;
      const std::string where = std::string(d->name()) + "." + f.name;
      EXPECT_EQ(rf->name(), f.name) << where;
      EXPECT_EQ(rf->type(), ReferenceType(f.type)) << where;
      EXPECT_EQ(rf->is_required(), f.required()) << where;
      EXPECT_EQ(rf->is_repeated(), f.repeated()) << where;
      EXPECT_EQ(rf->is_packed(), f.packed) << where;
      // Nested types are compared by full name, so a field pointing at a type of the same name in
      // the other schema file is caught too.
      if (f.type == FieldType::Message) {
        EXPECT_EQ(rf->message_type()->full_name(), FullName(*f.message_type)) << where;
      }
      if (f.type == FieldType::Enum) {
        EXPECT_EQ(rf->enum_type()->full_name(), FullName(*f.enum_type)) << where;
      }
      // Optional fields of the remaining kinds must state their default in the schema, as
      // has_default_value is true only for an explicit one. Records and bytes are exempt, and
      // their defaults are not compared.
      if (f.optional() && f.type != FieldType::Message && f.type != FieldType::Bytes) {
        EXPECT_TRUE(rf->has_default_value()) << where;
        switch (f.type) {
          case FieldType::Int32:
            // Both integer widths keep their default in default_int; only the accessor on the
            // reference side differs.
            EXPECT_EQ(rf->default_value_int32(), f.default_int) << where;
            break;
          case FieldType::Int64:
            EXPECT_EQ(rf->default_value_int64(), f.default_int) << where;
            break;
          case FieldType::String:
            // The null check has to come first and has to be an ASSERT: comparing a std::string
            // with a null char pointer is undefined behaviour.
            ASSERT_NE(f.default_text, nullptr) << where;
            EXPECT_EQ(rf->default_value_string(), f.default_text) << where;
            break;
          default:
            // An optional bool, float or enum fails on purpose, so that adding one to the schema
            // also means adding a comparison of its default here.
            ADD_FAILURE() << "unexpected optional type " << where;
        }
      }
    }
  }
  // Enums get a pass of their own, because AllMessages left them out above.
  for (const TypeDescriptor* t : ProtocolSerializer::TypeKeys()) {
    if (!t->is_enum()) continue;
    const auto& e = static_cast<const EnumDescriptor&>(*t);
    const gp::EnumDescriptor* ref =
        gp::DescriptorPool::generated_pool()->FindEnumTypeByName(FullName(e));
    ASSERT_NE(ref, nullptr) << e.name();
    // The count is asserted before the loop because the loop uses the reference's index on our
    // values too.
    ASSERT_EQ(ref->value_count(), static_cast<int>(e.values().size())) << e.name();
    // Values are compared position by position, so unlike the message fields they must be listed
    // in the order of the schema.
    for (int i = 0; i < ref->value_count(); ++i) {
      EXPECT_EQ(ref->value(i)->name(), e.values()[i].name);
      EXPECT_EQ(ref->value(i)->number(), e.values()[i].number);
    }
  }
}

// Searches depth first and stops at the first packed field. It keeps no record of visited types,
// so it relies on message types not containing themselves, directly or through others.
bool ReachesPackedField(const MessageDescriptor& d) {
  for (const FieldDescriptor& f : d.fields()) {
    if (f.packed) return true;
    if (f.message_type && ReachesPackedField(*f.message_type)) return true;
  }
  return false;
}

// Every type with random values: ours round-trips; protoc reads our bytes, and what protoc writes
// from them reads back to the same record; without packed fields the bytes are the same.
TEST(ReferenceTest, RandomRecordsOfEveryTypeRoundTripAndAgreeWithTheReference) {
  // The seed is fixed, so a failure repeats on the next run. One generator serves all types and
  // rounds in turn, so adding a type or a draw changes the values of those after it.
  std::mt19937_64 rng(20240611);
  for (const MessageDescriptor* d : AllMessages()) {
    // The factory owns the prototype; New() on it makes an empty message that the caller owns,
    // hence the unique_ptr in each round.
    const gp::Message* prototype =
        gp::MessageFactory::generated_factory()->GetPrototype(&ReferenceOf(*d));
    for (int round = 0; round < 40; ++round) {
      auto record = d->New();
      testing::FillRandom(*record, rng);
      const Bytes ours = ProtocolSerializer::Serialize(*record);
      auto back = ProtocolSerializer::Deserialize(ours, d);
      std::string where;
      ASSERT_TRUE(testing::Equal(*record, *back, &where)) << d->name() << " " << where;

      std::unique_ptr<gp::Message> ref(prototype->New());
      // The partial form accepts a message with required fields missing. Our encoder leaves out a
      // required text or record that has no value, and the plain parse would report that as an
      // error.
      ASSERT_TRUE(ref->ParsePartialFromArray(ours.data(), static_cast<int>(ours.size())))
          << d->name();
      // protoc's code files a field away as unknown when its tag or wire type does not fit the
      // schema, or when an enum value is undeclared. Parsing alone would succeed in those cases,
      // so this check exposes them.
      EXPECT_TRUE(ref->GetReflection()->GetUnknownFields(*ref).empty()) << d->name();
      const std::string theirs = ref->SerializePartialAsString();
      // Only a view: the string it points into has to stay alive and unchanged until the last use
      // below.
      const std::span bytes(reinterpret_cast<const std::uint8_t*>(theirs.data()), theirs.size());
      auto from_ref = ProtocolSerializer::Deserialize(bytes, d);
      ASSERT_TRUE(testing::Equal(*record, *from_ref, &where)) << d->name() << " " << where;
      // Ours writes a number list as one field per element, while the reference packs a list
      // declared packed. The list {7, 9} on tag 1 is 08 07 08 09 in one form and 0A 02 07 09 in
      // the other, so only the decoded records can be compared.
      if (!ReachesPackedField(*d)) {
        EXPECT_EQ(testing::ToHex(ours), testing::ToHex(bytes)) << d->name();
      }
    }
  }
}

// The same values are set twice, once through each API, so a change to one half needs its twin in
// the other. Negative numbers, values beyond 32 bits, embedded zero bytes and empty bytes are
// among them.
TEST(ReferenceTest, AFullPlayerEncodesToTheSameBytesAsTheReference) {
  wire::game::ExtendedPlayer ref;
  auto* player = ref.mutable_primary_player();
  auto* shorty = player->mutable_public_player()->mutable_short_player();
  shorty->set_player_id(123456789012LL);
  shorty->set_nickname("nick#1");
  shorty->set_display_name("Nick");
  shorty->set_dan(7);
  shorty->set_status(wire::game::ONLINE);
  shorty->set_clan_id(-5);
  // The length is given because the text holds a zero byte; built from the literal alone, the
  // string would end after its first byte.
  player->mutable_public_player()->set_client_profile(std::string("\x01\x00\x02", 3));
  player->mutable_last_battle_id()->set_value(-1);
  player->set_gems(-20);
  auto* gold = player->add_currencies();
  gold->set_name("gold");
  gold->set_value(1000);
  player->set_permissions(1073741825);
  player->set_current_league_id(9);
  player->set_tutorial(50);
  player->mutable_quests()->set_season_id(3);
  player->add_received_gifts("gift");
  auto* mute = player->add_mute_info();
  mute->set_type(wire::game::CLAN);
  mute->set_millis(60000);
  ref.mutable_primary_account()->set_login("device");
  ref.mutable_primary_account()->set_authtype(wire::session::DEVICE);
  ref.mutable_league()->mutable_current_season()->set_season_id(4);
  ref.mutable_league()->set_league_id(77);
  ref.mutable_timestamp()->set_value(1700000000000LL);
  // Setting it, even to nothing, marks the field as present, so it takes a key and a zero length.
  // The Bytes{} on our side has to do the same.
  ref.set_config_sign("");
  ref.set_prev_season_id(3);
  const std::string theirs = ref.SerializePartialAsString();

  ExtendedPlayer ours;
  auto p = std::make_shared<Player>();
  // The record is attached first and filled afterwards through the same shared pointer, so the
  // expected bytes depend on both names meaning one object.
  ours.set_primary_player(p);
  p->set_public_player(std::make_shared<PublicPlayer>());
  auto s = std::make_shared<ShortPlayer>();
  p->get_public_player()->set_short_player(s);
  s->set_player_id(123456789012LL);
  s->set_nickname("nick#1");
  s->set_display_name("Nick");
  s->set_dan(7);
  s->set_status(PlayerStatus::ONLINE);
  s->set_clan_id(-5);
  p->get_public_player()->set_client_profile(Bytes{1, 0, 2});
  p->set_last_battle_id(std::make_shared<RaidBattleId>());
  p->get_last_battle_id()->set_value(-1);
  p->set_gems(-20);
  auto g = std::make_shared<CountableItem>();
  g->set_name("gold");
  g->set_value(1000);
  p->get_currencies().push_back(g);
  p->set_permissions(1073741825);
  p->set_current_league_id(9);
  p->set_tutorial(50);
  p->set_quests(std::make_shared<DailyQuests>());
  p->get_quests()->set_season_id(3);
  p->get_received_gifts().push_back("gift");
  auto m = std::make_shared<PlayerMute>();
  m->set_type(ChatMessageType::CLAN);
  m->set_millis(60000);
  p->get_mute_info().push_back(m);
  ours.set_primary_account(std::make_shared<Account>());
  ours.get_primary_account()->set_login("device");
  ours.get_primary_account()->set_authType(AuthType::DEVICE);
  ours.set_league(std::make_shared<League>());
  ours.get_league()->set_current_season(std::make_shared<Season>());
  ours.get_league()->get_current_season()->set_season_id(4);
  ours.get_league()->set_league_id(77);
  ours.set_timestamp(std::make_shared<Timestamp>());
  ours.get_timestamp()->set_value(1700000000000LL);
  ours.set_config_sign(Bytes{});
  ours.set_prev_season_id(3);

  const std::span bytes(reinterpret_cast<const std::uint8_t*>(theirs.data()), theirs.size());
  // Comparing hex text rather than raw bytes makes a mismatch readable in the test output.
  EXPECT_EQ(testing::ToHex(ProtocolSerializer::Serialize(ours)), testing::ToHex(bytes));
}

// The encoder keeps one or two bytes for a nested record's length and moves the fields when the
// length needs another size: lengths around each varint boundary, at every level.
TEST(ReferenceTest, NestedLengthsAtVarintBoundariesMatchTheReference) {
  // A varint byte carries 7 bits: 127 is the last one-byte length, 16383 the last two-byte one and
  // 2097151 the last three-byte one, so 2100000 needs four. The values just below each limit
  // matter because keys and sibling fields push the enclosing record over it first.
  for (std::size_t n : {0, 100, 120, 124, 125, 126, 127, 128, 200, 16370, 16376, 16380, 16384,
                        70000, 2100000}) {
    Player ours;
    ours.set_public_player(std::make_shared<PublicPlayer>());
    ours.get_public_player()->set_client_profile(Bytes(n, 'x'));
    ours.get_public_player()->set_short_player(std::make_shared<ShortPlayer>());
    // The remainders keep the inner texts short while the bytes grow, so the levels cross their
    // limits at different n. For 16370 the nickname has 170 characters, for 70000 it has 100.
    ours.get_public_player()->get_short_player()->set_nickname(std::string(n % 300, 'n'));
    ours.get_public_player()->get_short_player()->set_status(PlayerStatus::ONLINE);
    ours.get_currencies().push_back(std::make_shared<CountableItem>());
    ours.get_currencies()[0]->set_name(std::string(n % 200, 'c'));
    const Bytes bytes = ProtocolSerializer::Serialize(ours);
    // The reference reads our bytes and writes them again with lengths of its own.
    wire::game::Player ref;
    ASSERT_TRUE(ref.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(ref.public_player().client_profile().size(), n);
    // The parse would also accept a length in a longer form than needed. Equality with the
    // rewritten bytes shows that ours used the shortest form at each level.
    ASSERT_EQ(std::string(bytes.begin(), bytes.end()), ref.SerializePartialAsString()) << n;
    auto back = ProtocolSerializer::Deserialize<Player>(bytes);
    EXPECT_EQ(back->get_public_player()->get_client_profile()->size(), n);
  }
}

// The room kept for a length follows the last record of the same field: entries of one list
// whose lengths take one, two and three bytes in turn, up and down.
TEST(ReferenceTest, ListEntriesOfChangingLengthSizesMatchTheReference) {
  Player ours;
  // A name of 125 bytes fills 127 with its key and length, the most a one-byte length can
  // describe; 16380 does the same just below the two-byte limit. The big jumps make a guess taken
  // from the previous entry too large or too small.
  for (std::size_t n : {200, 5, 20000, 3, 130, 124, 125, 16400, 16380, 0}) {
    ours.get_currencies().push_back(std::make_shared<CountableItem>());
    ours.get_currencies().back()->set_name(std::string(n, 'c'));
  }
  for (int round = 0; round < 2; ++round) {  // the second round starts from the first's guess
    const Bytes bytes = ProtocolSerializer::Serialize(ours);
    wire::game::Player ref;
    ASSERT_TRUE(ref.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
    // The last name has no characters, yet its entry still counts: an empty text must not make the
    // list shorter.
    ASSERT_EQ(ref.currencies_size(), 10);
    ASSERT_EQ(std::string(bytes.begin(), bytes.end()), ref.SerializePartialAsString()) << round;
  }
}

}  // namespace
}  // namespace riposte::protocol
