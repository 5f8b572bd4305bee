#include "protocol/protocol_serializer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "protocol/messages.h"
#include "protocol/internal/record_reader.h"
#include "protocol/internal/record_writer.h"

namespace riposte::protocol {

namespace {

using google::protobuf::io::CodedOutputStream;
using WFL = google::protobuf::internal::WireFormatLite;

std::uint32_t Key(int tag, WFL::WireType type) {
  return WFL::MakeTag(tag, type);
}

// ---- Encoding ----------------------------------------------------------------------------------
//
// The encoder itself is in record_writer.h; here are its rare paths and the walk of a field
// table for descriptors given field by field.

template <class T>
const T& At(const Message& m, const FieldDescriptor& f) {
  return *static_cast<const T*>(f.access.const_member(m));
}
template <class T>
T& At(Message& m, const FieldDescriptor& f) {
  return *static_cast<T*>(f.access.member(m));
}

}  // namespace

namespace detail {

void ThrowEmptyListEntry(std::size_t index, const FieldDescriptor& f) {
  throw MissingValueError(fmt::format("empty entry {} in list {}", index, f.name));
}
void ThrowEnumValue(const FieldDescriptor& f, std::int32_t value) {
  throw EnumValueError(*f.enum_type, value);
}

void Encoder::Grow(std::size_t n) {
  const std::size_t used = size();
  if (used + n > static_cast<std::size_t>(INT_MAX)) throw ProtocolError("message too large");
  buffer_.resize(std::max(buffer_.size() * 2, used + n));
  cur_ = buffer_.data() + used;
  end_ = buffer_.data() + buffer_.size();
}

void Encoder::FixLength(std::size_t length_at, int room, std::size_t length,
                        const LengthRoom& guess) {
  const std::size_t start = length_at + static_cast<std::size_t>(room);
  const int needed = length < 0x80 ? 1 : length < 0x4000 ? 2 : VarintSize(length);
  if (needed != room) {
    guess.set(static_cast<std::uint8_t>(needed));
    if (needed > room) Ensure(static_cast<std::size_t>(needed - room));
    std::uint8_t* data = buffer_.data();
    std::memmove(data + length_at + needed, data + start, length);
    cur_ = data + length_at + needed + length;
  }
  PutVarint(length, buffer_.data() + length_at);
}

void Encoder::WriteByTable(const Message& m, const MessageDescriptor& d) {
  std::uint8_t* p = BeginRecord(d.fields().size());
  if (d.flat()) {
    for (const FieldDescriptor& f : d.fields()) p = WriteTableField<true>(m, f, p);
  } else {
    for (const FieldDescriptor& f : d.fields()) p = WriteTableField<false>(m, f, p);
  }
  EndRecord(m, p);
}

namespace {

std::uint8_t* VarintField(int tag, std::uint64_t v, std::uint8_t* p) {
  p = PutVarint(KeyOf(tag, kWireVarint), p);
  return PutVarint(v, p);
}
std::uint8_t* FloatField(int tag, float v, std::uint8_t* p) {
  p = PutVarint(KeyOf(tag, kWireFixed32), p);
  const auto bits = std::bit_cast<std::uint32_t>(v);
  const std::uint8_t le[4] = {
      static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
      static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  std::memcpy(p, le, 4);
  return p + 4;
}
std::uint64_t Widen(std::int32_t v) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

}  // namespace

// An optional field equal to its default is left out; lists take one field per element,
// numbers never packed. p is the write position; fields that make room sync it with cur_.
template <bool kFlat>
std::uint8_t* Encoder::WriteTableField(const Message& m, const FieldDescriptor& f,
                                       std::uint8_t* p) {
  switch (f.code) {
    case FieldCode::Int32Optional:
      if (At<std::int32_t>(m, f) == f.default_int) return p;
      [[fallthrough]];
    case FieldCode::Int32:
      return VarintField(f.tag, Widen(At<std::int32_t>(m, f)), p);
    case FieldCode::EnumOptional:
      if (At<std::int32_t>(m, f) == f.default_int) return p;
      [[fallthrough]];
    case FieldCode::Enum:
      if (!f.enum_type->IsDefined(At<std::int32_t>(m, f))) {
        ThrowEnumValue(f, At<std::int32_t>(m, f));
      }
      return VarintField(f.tag, Widen(At<std::int32_t>(m, f)), p);
    case FieldCode::Int64Optional:
      if (At<std::int64_t>(m, f) == f.default_int) return p;
      [[fallthrough]];
    case FieldCode::Int64:
      return VarintField(f.tag, static_cast<std::uint64_t>(At<std::int64_t>(m, f)), p);
    case FieldCode::BoolOptional:
      if (At<bool>(m, f) == (f.default_int != 0)) return p;
      [[fallthrough]];
    case FieldCode::Bool:
      return VarintField(f.tag, At<bool>(m, f) ? 1 : 0, p);
    case FieldCode::FloatOptional:
      if (At<float>(m, f) == f.default_float) return p;
      [[fallthrough]];
    case FieldCode::Float:
      return FloatField(f.tag, At<float>(m, f), p);
    default:
      cur_ = p;
      WriteTableOther<kFlat>(m, f);
      return cur_;
  }
}

template <bool kFlat>
void Encoder::WriteTableOther(const Message& m, const FieldDescriptor& f) {
  switch (f.code) {
    case FieldCode::String: {
      const auto& text = At<std::optional<std::string>>(m, f);
      if (!text || (f.optional() && f.default_text && *text == f.default_text)) return;
      Delimited(f.tag, text->data(), text->size());
      return;
    }
    case FieldCode::Bytes: {
      const auto& bytes = At<std::optional<Bytes>>(m, f);
      if (bytes) Delimited(f.tag, bytes->data(), bytes->size());
      return;
    }
    case FieldCode::Message:
      if constexpr (kFlat) return;
      if (const Message* nested = f.access.get(m)) NestedField(f.tag, *nested, f);
      return;
    case FieldCode::Int32List: {
      const auto& list = At<std::vector<std::int32_t>>(m, f);
      Ensure(kFieldRoom * list.size() + room_);
      std::uint8_t* p = cur_;
      for (std::int32_t v : list) p = VarintField(f.tag, Widen(v), p);
      cur_ = p;
      return;
    }
    case FieldCode::Int64List: {
      const auto& list = At<std::vector<std::int64_t>>(m, f);
      Ensure(kFieldRoom * list.size() + room_);
      std::uint8_t* p = cur_;
      for (std::int64_t v : list) p = VarintField(f.tag, static_cast<std::uint64_t>(v), p);
      cur_ = p;
      return;
    }
    case FieldCode::StringList:
      for (const std::string& v : At<std::vector<std::string>>(m, f)) {
        Delimited(f.tag, v.data(), v.size());
      }
      return;
    case FieldCode::MessageList: {
      if constexpr (kFlat) return;
      const std::size_t room = room_;
      const std::size_t n = f.access.count(m);
      for (std::size_t i = 0; i < n; ++i) {
        const Message* element = f.access.at(m, i);
        if (!element) ThrowEmptyListEntry(i, f);
        Nested(f.tag, *element, *f.message_type, f.length_room);
      }
      room_ = room;
      Ensure(room_);
      return;
    }
    case FieldCode::OtherList:
    default:
      return;  // the schema has no other repeated types; number fields are written above
  }
}

}  // namespace detail

namespace {

using detail::Encoder;

// The working buffer, kept between calls so that encoding allocates only its result.
thread_local Bytes t_buffer;

void EncodeRoot(const Message& record, const MessageDescriptor& d, Bytes& output) {
  Encoder encoder(t_buffer);
  encoder.Write(record, d);
  const std::size_t size = encoder.size();
  output.insert(output.end(), t_buffer.begin(), t_buffer.begin() + static_cast<long>(size));
  // A rare huge record does not keep its buffer for the rest of the run.
  if (t_buffer.size() > (std::size_t{4} << 20)) Bytes().swap(t_buffer);
}

// ---- Decoding: see record_reader.h -----------------------------------------------------------

using detail::Decoder;

std::shared_ptr<Message> DecodeRoot(std::shared_ptr<Message> value, const MessageDescriptor& d,
                                    std::span<const std::uint8_t> input) {
  if (input.size() > static_cast<std::size_t>(INT_MAX)) throw FormatError("input too large");
  if (!value) value = d.New();
  static const std::uint8_t kEmpty = 0;
  Decoder decoder(input.empty() ? &kEmpty : input.data(), input.size());
  decoder.Read(*value, d, 0);
  return value;
}

// ---- Type keys ---------------------------------------------------------------------------------

std::vector<const TypeDescriptor*> BuildTypeKeys() {
  std::vector<const TypeDescriptor*> keys;
  keys.reserve(ProtocolSerializer::kTypeCount);
  // Session file, by name.
  keys = {
      &AuthToken::Descriptor(),
      &EnumDescriptorOf<AuthType>(),
      &Bool::Descriptor(),
      &Constants::Descriptor(),
      &Int32::Descriptor(),
      &Int64::Descriptor(),
      &JoinZoneEvent::Descriptor(),
      &KickEvent::Descriptor(),
      &EnumDescriptorOf<KickReason>(),
      &LoginRequest::Descriptor(),
      &NullDTO::Descriptor(),
      &PingResponse::Descriptor(),
      &EnumDescriptorOf<session::RequestErrorCode>(),
      &EnumDescriptorOf<SortOrder>(),
      &Str::Descriptor(),
      &Timestamp::Descriptor(),
      &UpdateConfigEvent::Descriptor(),
      &EnumDescriptorOf<Version>(),
      // Game file, by name (QzvConstants as the server's table has it).
      &Account::Descriptor(),
      &BattleReward::Descriptor(),
      &BuyPackRequest::Descriptor(),
      &BuyPackResponse::Descriptor(),
      &ChatEvent::Descriptor(),
      &EnumDescriptorOf<ChatMessageType>(),
      &ChatRequest::Descriptor(),
      &Clan::Descriptor(),
      &ClanChangeLeaderEvent::Descriptor(),
      &ClanChangeRoleEvent::Descriptor(),
      &ClanChangeRoleRequest::Descriptor(),
      &ClanCreateRequest::Descriptor(),
      &ClanFindRequest::Descriptor(),
      &ClanIdList::Descriptor(),
      &ClanInvitePlayerEvent::Descriptor(),
      &ClanJoinInfo::Descriptor(),
      &ClanJoinRequestEvent::Descriptor(),
      &EnumDescriptorOf<ClanJoinType>(),
      &ClanMember::Descriptor(),
      &ClanMemberKickEvent::Descriptor(),
      &ClanMemberRatingEvent::Descriptor(),
      &ClanProfile::Descriptor(),
      &ClanRaid::Descriptor(),
      &EnumDescriptorOf<ClanRole>(),
      &CountableItem::Descriptor(),
      &CountableItems::Descriptor(),
      &CreatePlayerRequest::Descriptor(),
      &DailyQuest::Descriptor(),
      &DailyQuestRenewForceRequest::Descriptor(),
      &DailyQuests::Descriptor(),
      &ExtendedPlayer::Descriptor(),
      &GetLeagueResponse::Descriptor(),
      &Hit::Descriptor(),
      &JoinRaidMatcherRequest::Descriptor(),
      &League::Descriptor(),
      &LeaguePlayer::Descriptor(),
      &Loot::Descriptor(),
      &Perk::Descriptor(),
      &EnumDescriptorOf<Permission>(),
      &Player::Descriptor(),
      &PlayerId::Descriptor(),
      &PlayerIds::Descriptor(),
      &PlayerMute::Descriptor(),
      &PlayerStats::Descriptor(),
      &EnumDescriptorOf<PlayerStatus>(),
      &PublicPlayer::Descriptor(),
      &RaidBattleFinishRoundEvent::Descriptor(),
      &RaidBattleFinishRoundRequest::Descriptor(),
      &RaidBattleFinishRoundResponse::Descriptor(),
      &RaidBattleGetInfoResponse::Descriptor(),
      &RaidBattleId::Descriptor(),
      &RaidBattleInfo::Descriptor(),
      &RaidBattlePlayer::Descriptor(),
      &RaidBattlePlayerFinishRequest::Descriptor(),
      &RaidBattlePlayerFinishResponse::Descriptor(),
      &RaidBattleStartRoundRequest::Descriptor(),
      &RaidBattleStartRoundResponse::Descriptor(),
      &RaidBoss::Descriptor(),
      &EnumDescriptorOf<RaidPlayerStatus>(),
      &ReceiveGiftResponse::Descriptor(),
      &RefreshFreeGemsRequest::Descriptor(),
      &RefreshGemsResponse::Descriptor(),
      &EnumDescriptorOf<game::RequestErrorCode>(),
      &Season::Descriptor(),
      &SeasonFinishEvent::Descriptor(),
      &SeasonLeaderboardRequest::Descriptor(),
      &SeasonLeaderboardRow::Descriptor(),
      &SeasonLeaderboardRows::Descriptor(),
      &EnumDescriptorOf<SeasonLeaderboardType>(),
      &SeasonMedal::Descriptor(),
      &SeasonReward::Descriptor(),
      &SeasonStartEvent::Descriptor(),
      &SetResourceCheatRequest::Descriptor(),
      &SetVar::Descriptor(),
      &QzvConstants::Descriptor(),
      &ShortClan::Descriptor(),
      &ShortClans::Descriptor(),
      &ShortPlayer::Descriptor(),
      &ShortPlayers::Descriptor(),
      &UpdateClientProfileRequest::Descriptor(),
  };
  return keys;
}

struct TypeTable {
  std::vector<const TypeDescriptor*> by_key = BuildTypeKeys();
  std::unordered_map<const TypeDescriptor*, int> keys = [this] {
    std::unordered_map<const TypeDescriptor*, int> map;
    map.reserve(by_key.size());
    for (std::size_t i = 0; i < by_key.size(); ++i) map.emplace(by_key[i], static_cast<int>(i));
    return map;
  }();
};

const TypeTable& Types() {
  static const TypeTable table;
  return table;
}

const MessageDescriptor& CheckedMessageType(const TypeDescriptor* type) {
  if (!ProtocolSerializer::IsKnownType(type)) {
    throw UnknownTypeError(fmt::format("Type is not part of the protocol schema: {}",
                                       type ? type->name() : std::string_view("(none)")));
  }
  return static_cast<const MessageDescriptor&>(*type);
}

}  // namespace

EnumValueError::EnumValueError(const EnumDescriptor& type, std::int32_t value)
    : ProtocolError(fmt::format("{} is not a value of {}", value, type.name())),
      enum_name_(type.name()),
      value_(value) {}

// ---- ProtocolSerializer ------------------------------------------------------------------------

Bytes ProtocolSerializer::Serialize(const Message* record) {
  if (!record) throw MissingValueError("no record to serialize");
  const int key = ProtocolModel::GetKey(&record->descriptor());
  CheckedMessageType(&record->descriptor());
  Bytes out;
  ProtocolModel::Serialize(key, record, out);
  return out;
}

std::shared_ptr<Message> ProtocolSerializer::Deserialize(std::span<const std::uint8_t> bytes,
                                                         const TypeDescriptor* type) {
  if (!IsKnownType(type)) CheckedMessageType(type);
  return ProtocolModel::Deserialize(ProtocolModel::GetKey(type), nullptr, bytes);
}

bool ProtocolSerializer::IsKnownType(const TypeDescriptor* type) {
  const int key = ProtocolModel::GetKey(type);
  return key >= 0 && key < static_cast<int>(Types().by_key.size());
}

std::span<const TypeDescriptor* const> ProtocolSerializer::TypeKeys() {
  return Types().by_key;
}

// ---- ProtocolModel -----------------------------------------------------------------------------

int ProtocolModel::GetKey(const TypeDescriptor* type) {
  const auto& keys = Types().keys;
  const auto it = keys.find(type);
  return it == keys.end() ? -1 : it->second;
}

void ProtocolModel::Serialize(int key, const Message* value, Bytes& output) {
  const auto& table = Types().by_key;
  if (static_cast<unsigned>(key) >= table.size()) return;
  const TypeDescriptor* type = table[key];
  if (type->is_enum()) {
    throw WrongTypeError(fmt::format("a record is not a value of enum {}", type->name()));
  }
  if (value && &value->descriptor() != type) {
    throw WrongTypeError(
        fmt::format("{} given where {} is expected", value->descriptor().name(), type->name()));
  }
  if (!value) throw MissingValueError(fmt::format("no {} record to write", type->name()));
  EncodeRoot(*value, static_cast<const MessageDescriptor&>(*type), output);
}

std::shared_ptr<Message> ProtocolModel::Deserialize(int key, std::shared_ptr<Message> value,
                                                    std::span<const std::uint8_t> input) {
  const auto& table = Types().by_key;
  if (static_cast<unsigned>(key) >= table.size()) return nullptr;
  const TypeDescriptor* type = table[key];
  if (type->is_enum()) {
    if (value) {
      throw WrongTypeError(fmt::format("a record is not a value of enum {}", type->name()));
    }
    ReadEnum(static_cast<const EnumDescriptor&>(*type), input);
    return nullptr;
  }
  if (value && &value->descriptor() != type) {
    throw WrongTypeError(
        fmt::format("{} given where {} is expected", value->descriptor().name(), type->name()));
  }
  return DecodeRoot(std::move(value), static_cast<const MessageDescriptor&>(*type), input);
}

void ProtocolModel::WriteEnum(const EnumDescriptor& type, std::int32_t value, Bytes& output) {
  if (!type.IsDefined(value)) throw EnumValueError(type, value);
  std::string bytes;
  {
    google::protobuf::io::StringOutputStream stream(&bytes);
    CodedOutputStream out(&stream);
    out.WriteTag(Key(1, WFL::WIRETYPE_VARINT));
    out.WriteVarint32SignExtended(value);
  }
  output.insert(output.end(), bytes.begin(), bytes.end());
}

std::int32_t ProtocolModel::ReadEnum(const EnumDescriptor& type,
                                     std::span<const std::uint8_t> input) {
  // A stand-alone value travels as field 1 of an otherwise empty message.
  auto holder = std::make_shared<Int32>();
  DecodeRoot(holder, Int32::Descriptor(), input);
  const std::int32_t value = holder->get_value();
  if (!type.IsDefined(value)) throw EnumValueError(type, value);
  return value;
}

}  // namespace riposte::protocol
