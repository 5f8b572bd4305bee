#include "protocol/protocol_serializer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "protocol/messages.h"

namespace riposte::protocol {

namespace {

using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using WFL = google::protobuf::internal::WireFormatLite;

template <class T>
T& MemberAs(const Message& m, const FieldDescriptor& f) {
  // The codec only reads through this on the encode side; the cast keeps one accessor per field.
  return *static_cast<T*>(f.access.member(const_cast<Message&>(m)));
}

std::uint32_t Key(int tag, WFL::WireType type) {
  return WFL::MakeTag(tag, type);
}

// ---- Encoding ----------------------------------------------------------------------------------
//
// Two passes over the record tree: the first computes the size of every nested record (pre-order)
// and checks enum values and list entries, the second writes into an array of exactly the total
// size with the library's array primitives, taking the nested lengths in the same order.

class Encoder {
 public:
  explicit Encoder(std::vector<std::size_t>& sizes) : sizes_(sizes) {}

  std::size_t SizeOf(const Message& m, const MessageDescriptor& d) {
    std::size_t total = 0;
    for (const FieldDescriptor& f : d.fields()) total += FieldSize(m, f);
    if (const UnknownFieldStore* unknown = m.unknown_fields()) total += unknown->bytes().size();
    return total;
  }

  // Writes at out, which has room for the measured size; returns the end of what was written.
  std::uint8_t* Write(const Message& m, const MessageDescriptor& d, std::uint8_t* out) {
    for (const FieldDescriptor& f : d.fields()) out = WriteField(m, f, out);
    if (const UnknownFieldStore* unknown = m.unknown_fields()) out = Raw(unknown->bytes(), out);
    return out;
  }

 private:
  static std::uint8_t* Raw(std::span<const std::uint8_t> bytes, std::uint8_t* out) {
    if (bytes.empty()) return out;
    return CodedOutputStream::WriteRawToArray(bytes.data(), static_cast<int>(bytes.size()), out);
  }
  static std::uint8_t* Tag(int tag, WFL::WireType type, std::uint8_t* out) {
    return CodedOutputStream::WriteTagToArray(Key(tag, type), out);
  }
  static std::size_t TagSize(int tag) { return CodedOutputStream::VarintSize32(tag << 3); }
  static std::size_t LengthDelimited(std::size_t n) {
    return CodedOutputStream::VarintSize64(n) + n;
  }

  static void CheckEnum(const FieldDescriptor& f, std::int32_t value) {
    if (!f.enum_type->IsDefined(value)) throw EnumValueError(*f.enum_type, value);
  }

  // Whether a singular scalar or text is written at all.
  static bool Writes(const Message& m, const FieldDescriptor& f) {
    switch (f.type) {
      case FieldType::Int32:
      case FieldType::Enum:
        return !f.optional() || MemberAs<std::int32_t>(m, f) != f.default_int;
      case FieldType::Int64:
        return !f.optional() || MemberAs<std::int64_t>(m, f) != f.default_int;
      case FieldType::Bool:
        return !f.optional() || MemberAs<bool>(m, f) != (f.default_int != 0);
      case FieldType::Float:
        return !f.optional() || MemberAs<float>(m, f) != f.default_float;
      case FieldType::String: {
        const auto& text = MemberAs<std::optional<std::string>>(m, f);
        return text && !(f.optional() && f.default_text && *text == f.default_text);
      }
      case FieldType::Bytes:
        return MemberAs<std::optional<Bytes>>(m, f).has_value();
      case FieldType::Message:
        return f.access.get(m) != nullptr;
    }
    return false;
  }

  std::size_t NestedSize(const Message& nested, const MessageDescriptor& d) {
    const std::size_t slot = sizes_.size();
    sizes_.push_back(0);
    const std::size_t size = SizeOf(nested, d);
    sizes_[slot] = size;
    return LengthDelimited(size);
  }

  std::size_t FieldSize(const Message& m, const FieldDescriptor& f) {
    const std::size_t tag = TagSize(f.tag);
    if (f.repeated()) {
      std::size_t total = 0;
      switch (f.type) {
        case FieldType::Int32:
          for (std::int32_t v : MemberAs<std::vector<std::int32_t>>(m, f)) {
            total += tag + WFL::Int32Size(v);
          }
          break;
        case FieldType::Int64:
          for (std::int64_t v : MemberAs<std::vector<std::int64_t>>(m, f)) {
            total += tag + WFL::Int64Size(v);
          }
          break;
        case FieldType::String:
          for (const std::string& v : MemberAs<std::vector<std::string>>(m, f)) {
            total += tag + LengthDelimited(v.size());
          }
          break;
        case FieldType::Message: {
          const std::size_t n = f.access.count(m);
          for (std::size_t i = 0; i < n; ++i) {
            const Message* element = f.access.at(m, i);
            if (!element) {
              throw MissingValueError(fmt::format("empty entry {} in list {}", i, f.name));
            }
            total += tag + NestedSize(*element, *f.message_type);
          }
          break;
        }
        default:
          break;  // the schema has no other repeated types
      }
      return total;
    }
    if (!Writes(m, f)) return 0;
    switch (f.type) {
      case FieldType::Int32:
        return tag + WFL::Int32Size(MemberAs<std::int32_t>(m, f));
      case FieldType::Enum: {
        const std::int32_t v = MemberAs<std::int32_t>(m, f);
        CheckEnum(f, v);
        return tag + WFL::Int32Size(v);
      }
      case FieldType::Int64:
        return tag + WFL::Int64Size(MemberAs<std::int64_t>(m, f));
      case FieldType::Bool:
        return tag + 1;
      case FieldType::Float:
        return tag + 4;
      case FieldType::String:
        return tag + LengthDelimited(MemberAs<std::optional<std::string>>(m, f)->size());
      case FieldType::Bytes:
        return tag + LengthDelimited(MemberAs<std::optional<Bytes>>(m, f)->size());
      case FieldType::Message:
        return tag + NestedSize(*f.access.get(m), *f.message_type);
    }
    return 0;
  }

  std::uint8_t* WriteNested(int tag, const Message& nested, const MessageDescriptor& d,
                            std::uint8_t* out) {
    out = Tag(tag, WFL::WIRETYPE_LENGTH_DELIMITED, out);
    out = CodedOutputStream::WriteVarint64ToArray(sizes_[next_++], out);
    return Write(nested, d, out);
  }

  static std::uint8_t* WriteText(int tag, const std::string& text, std::uint8_t* out) {
    out = Tag(tag, WFL::WIRETYPE_LENGTH_DELIMITED, out);
    out = CodedOutputStream::WriteVarint64ToArray(text.size(), out);
    return Raw(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), out);
  }

  std::uint8_t* WriteField(const Message& m, const FieldDescriptor& f, std::uint8_t* out) {
    if (f.repeated()) {
      switch (f.type) {
        case FieldType::Int32:
          for (std::int32_t v : MemberAs<std::vector<std::int32_t>>(m, f)) {
            out = Tag(f.tag, WFL::WIRETYPE_VARINT, out);
            out = CodedOutputStream::WriteVarint32SignExtendedToArray(v, out);
          }
          break;
        case FieldType::Int64:
          for (std::int64_t v : MemberAs<std::vector<std::int64_t>>(m, f)) {
            out = Tag(f.tag, WFL::WIRETYPE_VARINT, out);
            out = CodedOutputStream::WriteVarint64ToArray(static_cast<std::uint64_t>(v), out);
          }
          break;
        case FieldType::String:
          for (const std::string& v : MemberAs<std::vector<std::string>>(m, f)) {
            out = WriteText(f.tag, v, out);
          }
          break;
        case FieldType::Message: {
          const std::size_t n = f.access.count(m);
          for (std::size_t i = 0; i < n; ++i) {
            out = WriteNested(f.tag, *f.access.at(m, i), *f.message_type, out);
          }
          break;
        }
        default:
          break;
      }
      return out;
    }
    if (!Writes(m, f)) return out;
    switch (f.type) {
      case FieldType::Int32:
      case FieldType::Enum:
        out = Tag(f.tag, WFL::WIRETYPE_VARINT, out);
        return CodedOutputStream::WriteVarint32SignExtendedToArray(MemberAs<std::int32_t>(m, f),
                                                                   out);
      case FieldType::Int64:
        out = Tag(f.tag, WFL::WIRETYPE_VARINT, out);
        return CodedOutputStream::WriteVarint64ToArray(
            static_cast<std::uint64_t>(MemberAs<std::int64_t>(m, f)), out);
      case FieldType::Bool:
        out = Tag(f.tag, WFL::WIRETYPE_VARINT, out);
        return CodedOutputStream::WriteVarint32ToArray(MemberAs<bool>(m, f) ? 1 : 0, out);
      case FieldType::Float:
        out = Tag(f.tag, WFL::WIRETYPE_FIXED32, out);
        return CodedOutputStream::WriteLittleEndian32ToArray(
            std::bit_cast<std::uint32_t>(MemberAs<float>(m, f)), out);
      case FieldType::String:
        return WriteText(f.tag, *MemberAs<std::optional<std::string>>(m, f), out);
      case FieldType::Bytes: {
        const Bytes& bytes = *MemberAs<std::optional<Bytes>>(m, f);
        out = Tag(f.tag, WFL::WIRETYPE_LENGTH_DELIMITED, out);
        out = CodedOutputStream::WriteVarint64ToArray(bytes.size(), out);
        return Raw(bytes, out);
      }
      case FieldType::Message:
        return WriteNested(f.tag, *f.access.get(m), *f.message_type, out);
    }
    return out;
  }

  std::vector<std::size_t>& sizes_;
  std::size_t next_ = 0;
};

// Working state kept between calls so that encoding allocates only its result.
thread_local std::vector<std::size_t> t_sizes;

void EncodeRoot(const Message& record, const MessageDescriptor& d, Bytes& output) {
  t_sizes.clear();
  Encoder encoder(t_sizes);
  const std::size_t size = encoder.SizeOf(record, d);
  if (size > static_cast<std::size_t>(INT_MAX)) throw ProtocolError("message too large");
  const std::size_t start = output.size();
  output.resize(start + size);
  if (size == 0) return;
  std::uint8_t* begin = output.data() + start;
  const std::uint8_t* end = encoder.Write(record, d, begin);
  if (static_cast<std::size_t>(end - begin) != size) {
    throw std::logic_error("encoder wrote another size than it measured");
  }
}

// ---- Decoding ----------------------------------------------------------------------------------

class Decoder {
 public:
  Decoder(const std::uint8_t* data, int size) : base_(data), in_(data, size) {
    in_.PushLimit(size);
  }

  // Reads fields into m until the end of the current limit, or until the end-group key of
  // group_number when reading a group.
  void ReadFields(Message& m, const MessageDescriptor& d, std::uint32_t group_number) {
    while (true) {
      if (in_.BytesUntilLimit() == 0) {
        if (group_number != 0) throw FormatError("group not closed before the end");
        return;
      }
      const int start = in_.CurrentPosition();
      std::uint64_t key = 0;
      if (!in_.ReadVarint64(&key) || key > UINT32_MAX) throw FormatError("bad field key");
      const auto number = static_cast<std::uint32_t>(key >> 3);
      const auto wire = static_cast<WFL::WireType>(key & 7);
      if (number == 0) throw FormatError("field number 0");
      if (wire == WFL::WIRETYPE_END_GROUP) {
        if (number == group_number) return;
        throw FormatError(fmt::format("end-group key of field {} outside its group", number));
      }
      if (const FieldDescriptor* f = d.FindField(number)) {
        ReadField(m, *f, wire);
      } else {
        SkipUnknown(m, static_cast<std::uint32_t>(key), start);
      }
    }
  }

 private:
  [[noreturn]] static void WrongWire(const FieldDescriptor& f, int wire) {
    throw FormatError(fmt::format("wire type {} does not fit field {}", wire, f.name));
  }

  std::uint64_t Varint(int* length = nullptr) {
    const int before = in_.CurrentPosition();
    std::uint64_t v = 0;
    if (!in_.ReadVarint64(&v)) throw FormatError("varint cut short");
    if (length) *length = in_.CurrentPosition() - before;
    return v;
  }
  std::uint32_t Fixed32() {
    std::uint32_t v = 0;
    if (!in_.ReadLittleEndian32(&v)) throw FormatError("fixed32 cut short");
    return v;
  }
  std::uint64_t Fixed64() {
    std::uint64_t v = 0;
    if (!in_.ReadLittleEndian64(&v)) throw FormatError("fixed64 cut short");
    return v;
  }
  int Length() {
    const std::uint64_t n = Varint();
    const int left = in_.BytesUntilLimit();
    if (n > static_cast<std::uint64_t>(left)) throw FormatError("length past the end");
    return static_cast<int>(n);
  }

  // A varint of up to five bytes, or the ten-byte form of a sign-extended negative number.
  std::int32_t Int32Varint() {
    int length = 0;
    const std::uint64_t v = Varint(&length);
    if (length <= 5) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    const auto wide = static_cast<std::int64_t>(v);
    if (length == 10 && wide < 0 && wide >= INT32_MIN) return static_cast<std::int32_t>(wide);
    throw FormatError("over-long varint for a 32-bit field");
  }

  std::int32_t ReadInt32(const FieldDescriptor& f, int wire) {
    switch (wire) {
      case WFL::WIRETYPE_VARINT:
        return Int32Varint();
      case WFL::WIRETYPE_FIXED32:
        return static_cast<std::int32_t>(Fixed32());
      case WFL::WIRETYPE_FIXED64: {
        const auto v = static_cast<std::int64_t>(Fixed64());
        if (v < INT32_MIN || v > INT32_MAX) throw FormatError("64-bit value for a 32-bit field");
        return static_cast<std::int32_t>(v);
      }
      default:
        WrongWire(f, wire);
    }
  }

  std::int64_t ReadInt64(const FieldDescriptor& f, int wire) {
    switch (wire) {
      case WFL::WIRETYPE_VARINT:
        return static_cast<std::int64_t>(Varint());
      case WFL::WIRETYPE_FIXED32:
        return static_cast<std::int32_t>(Fixed32());
      case WFL::WIRETYPE_FIXED64:
        return static_cast<std::int64_t>(Fixed64());
      default:
        WrongWire(f, wire);
    }
  }

  bool ReadBool(const FieldDescriptor& f, int wire) {
    std::uint64_t v = 0;
    switch (wire) {
      case WFL::WIRETYPE_VARINT:
        v = Varint();
        break;
      case WFL::WIRETYPE_FIXED32:
        v = Fixed32();
        break;
      case WFL::WIRETYPE_FIXED64:
        v = Fixed64();
        break;
      default:
        WrongWire(f, wire);
    }
    if (v > 1) throw FormatError(fmt::format("bool field {} holds {}", f.name, v));
    return v == 1;
  }

  float ReadFloat(const FieldDescriptor& f, int wire) {
    if (wire == WFL::WIRETYPE_FIXED32) return std::bit_cast<float>(Fixed32());
    if (wire == WFL::WIRETYPE_FIXED64) {
      const double d = std::bit_cast<double>(Fixed64());
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
        throw FormatError("double out of float range");
      return static_cast<float>(d);
    }
    WrongWire(f, wire);
  }

  std::int32_t ReadEnum(const FieldDescriptor& f, int wire) {
    const std::int32_t v = ReadInt32(f, wire);
    if (!f.enum_type->IsDefined(v)) throw EnumValueError(*f.enum_type, v);
    return v;
  }

  void ReadText(std::string& text) {
    const int n = Length();
    text.clear();
    if (n > 0 && !in_.ReadString(&text, n)) throw FormatError("text cut short");
  }

  template <class T, class ReadOne>
  void ReadNumbers(std::vector<T>& list, int wire, ReadOne read_one) {
    if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) {
      list.push_back(read_one(wire));
      return;
    }
    const int n = Length();
    const auto limit = in_.PushLimit(n);
    while (in_.BytesUntilLimit() > 0) list.push_back(read_one(WFL::WIRETYPE_VARINT));
    in_.PopLimit(limit);
  }

  void ReadNested(Message& nested, const MessageDescriptor& d, std::uint32_t number, int wire,
                  const FieldDescriptor& f) {
    if (wire == WFL::WIRETYPE_LENGTH_DELIMITED) {
      const int n = Length();
      const auto limit = in_.PushLimit(n);
      ReadFields(nested, d, 0);
      in_.PopLimit(limit);
    } else if (wire == WFL::WIRETYPE_START_GROUP) {
      ReadFields(nested, d, number);
    } else {
      WrongWire(f, wire);
    }
  }

  void ReadField(Message& m, const FieldDescriptor& f, int wire) {
    const auto number = static_cast<std::uint32_t>(f.tag);
    if (f.repeated()) {
      switch (f.type) {
        case FieldType::Int32:
          ReadNumbers(MemberAs<std::vector<std::int32_t>>(m, f), wire,
                      [&](int w) { return ReadInt32(f, w); });
          return;
        case FieldType::Int64:
          ReadNumbers(MemberAs<std::vector<std::int64_t>>(m, f), wire,
                      [&](int w) { return ReadInt64(f, w); });
          return;
        case FieldType::String:
          if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) WrongWire(f, wire);
          ReadText(MemberAs<std::vector<std::string>>(m, f).emplace_back());
          return;
        case FieldType::Message:
          if (wire != WFL::WIRETYPE_LENGTH_DELIMITED && wire != WFL::WIRETYPE_START_GROUP) {
            WrongWire(f, wire);
          }
          ReadNested(*f.access.add(m), *f.message_type, number, wire, f);
          return;
        default:
          WrongWire(f, wire);
      }
    }
    switch (f.type) {
      case FieldType::Int32:
        MemberAs<std::int32_t>(m, f) = ReadInt32(f, wire);
        break;
      case FieldType::Enum:
        MemberAs<std::int32_t>(m, f) = ReadEnum(f, wire);
        break;
      case FieldType::Int64:
        MemberAs<std::int64_t>(m, f) = ReadInt64(f, wire);
        break;
      case FieldType::Bool:
        MemberAs<bool>(m, f) = ReadBool(f, wire);
        break;
      case FieldType::Float:
        MemberAs<float>(m, f) = ReadFloat(f, wire);
        break;
      case FieldType::String: {
        if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) WrongWire(f, wire);
        auto& text = MemberAs<std::optional<std::string>>(m, f);
        std::string value;
        ReadText(value);
        text = std::move(value);
        break;
      }
      case FieldType::Bytes: {
        if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) WrongWire(f, wire);
        // A repeated occurrence appends to the bytes already read.
        auto& bytes = MemberAs<std::optional<Bytes>>(m, f);
        if (!bytes) bytes.emplace();
        const int n = Length();
        const std::size_t old = bytes->size();
        bytes->resize(old + static_cast<std::size_t>(n));
        if (n > 0 && !in_.ReadRaw(bytes->data() + old, n)) throw FormatError("bytes cut short");
        break;
      }
      case FieldType::Message:
        // A second occurrence merges into the record read first.
        ReadNested(*f.access.mutable_get(m), *f.message_type, number, wire, f);
        break;
    }
  }

  void SkipUnknown(Message& m, std::uint32_t key, int start) {
    const int wire = static_cast<int>(key & 7);
    if (wire > WFL::WIRETYPE_FIXED32 || !WFL::SkipField(&in_, key)) {
      throw FormatError(fmt::format("unreadable unknown field {}", key >> 3));
    }
    const int end = in_.CurrentPosition();
    m.GetExtensionObject(true)->Append(
        std::span<const std::uint8_t>(base_ + start, static_cast<std::size_t>(end - start)));
  }

  const std::uint8_t* base_;
  CodedInputStream in_;
};

std::shared_ptr<Message> DecodeRoot(std::shared_ptr<Message> value, const MessageDescriptor& d,
                                    std::span<const std::uint8_t> input) {
  if (input.size() > static_cast<std::size_t>(INT_MAX)) throw FormatError("input too large");
  if (!value) value = d.New();
  static const std::uint8_t kEmpty = 0;
  Decoder decoder(input.empty() ? &kEmpty : input.data(), static_cast<int>(input.size()));
  decoder.ReadFields(*value, d, 0);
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
