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
#include "protocol/record_writer.h"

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
  return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&m) + f.offset);
}
template <class T>
T& At(Message& m, const FieldDescriptor& f) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&m) + f.offset);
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

// ---- Decoding ----------------------------------------------------------------------------------
//
// Reads straight from the input bytes. Everything the decoder makes (records, list entries,
// texts) is counted against a budget of a fixed multiple of the input size, so that input of
// many tiny entries cannot make it allocate far more than the input itself.

// Bytes the decoder may allocate per input byte, and a base for small inputs.
constexpr std::size_t kBudgetPerInputByte = 16;
constexpr std::size_t kBudgetBase = std::size_t{1} << 20;
// What a new record or list entry costs beyond the record itself (its shared control block and
// the list slot).
constexpr std::size_t kEntryOverhead = 32;
// The nesting of unknown groups that is skipped before the input counts as malformed.
constexpr int kMaxGroupDepth = 100;

class Decoder {
 public:
  Decoder(const std::uint8_t* data, std::size_t size)
      : p_(data), limit_(data + size), budget_(kBudgetPerInputByte * size + kBudgetBase) {}

  // Reads fields into m until the end of the current limit, or until the end-group key of
  // group_number when reading a group.
  void ReadFields(Message& m, const MessageDescriptor& d, std::uint32_t group_number) {
    while (true) {
      if (p_ == limit_) {
        if (group_number != 0) throw FormatError("group not closed before the end");
        return;
      }
      const std::uint8_t* start = p_;
      const std::uint64_t key = ReadKey();
      const auto number = static_cast<std::uint32_t>(key >> 3);
      const auto wire = static_cast<int>(key & 7);
      if (wire == WFL::WIRETYPE_END_GROUP) {
        if (number == group_number) return;
        throw FormatError(fmt::format("end-group key of field {} outside its group", number));
      }
      if (const FieldDescriptor* f = d.FindField(number)) {
        ReadField(m, *f, wire);
      } else {
        SkipField(static_cast<std::uint32_t>(key), 0);
        Charge(static_cast<std::size_t>(p_ - start));
        m.GetExtensionObject(true)->Append(
            std::span<const std::uint8_t>(start, static_cast<std::size_t>(p_ - start)));
      }
    }
  }

 private:
  [[noreturn]] static void WrongWire(const FieldDescriptor& f, int wire) {
    throw FormatError(fmt::format("wire type {} does not fit field {}", wire, f.name));
  }

  // The common case of a number field: a varint of one byte.
  // Numbers below 16384 (one or two bytes) read without the general loop.
  [[gnu::always_inline]] bool ShortVarint(int wire, std::uint32_t& v) {
    if (wire != WFL::WIRETYPE_VARINT || p_ == limit_) return false;
    const std::uint8_t b0 = p_[0];
    if (b0 < 0x80) {
      v = b0;
      ++p_;
      return true;
    }
    if (limit_ - p_ < 2 || p_[1] >= 0x80) return false;
    v = (b0 & 0x7Fu) | (static_cast<std::uint32_t>(p_[1]) << 7);
    p_ += 2;
    return true;
  }
  bool SmallVarint(int wire) const {
    return wire == WFL::WIRETYPE_VARINT && p_ != limit_ && *p_ < 0x80;
  }

  void Charge(std::size_t n) {
    if (n > budget_) throw FormatError("input would take too much memory to decode");
    budget_ -= n;
  }

  std::uint64_t ReadKey() {
    const std::uint64_t key = *p_ < 0x80 ? *p_++ : Varint();
    if (key > UINT32_MAX) throw FormatError("bad field key");
    if ((key >> 3) == 0) throw FormatError("field number 0");
    return key;
  }

  // A varint of at most ten bytes whose value fits 64 bits.
  std::uint64_t Varint(int* length = nullptr) {
    if (p_ != limit_ && *p_ < 0x80) {
      if (length) *length = 1;
      return *p_++;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
      if (p_ == limit_) throw FormatError("varint cut short");
      const std::uint8_t b = *p_++;
      if (i == 9 && b > 1) throw FormatError("varint beyond 64 bits");
      v |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
      if (b < 0x80) {
        if (length) *length = i + 1;
        return v;
      }
    }
    throw FormatError("varint longer than ten bytes");
  }
  [[gnu::always_inline]] std::uint32_t Fixed32() {
    if (limit_ - p_ < 4) [[unlikely]]
      CutShort("fixed32 cut short");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p_[i]) << (8 * i);
    p_ += 4;
    return v;
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void CutShort(const char* what) {
    throw FormatError(what);
  }
  std::uint64_t Fixed64() {
    if (limit_ - p_ < 8) throw FormatError("fixed64 cut short");
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
    p_ += 8;
    return v;
  }
  std::size_t Length() {
    const std::uint64_t n = (p_ != limit_ && *p_ < 0x80) ? *p_++ : Varint();
    if (n > static_cast<std::uint64_t>(limit_ - p_)) throw FormatError("length past the end");
    return static_cast<std::size_t>(n);
  }

  // A varint of up to five bytes, or the ten-byte form of a sign-extended negative number.
  std::int32_t Int32Varint() {
    if (p_ != limit_ && *p_ < 0x80) return *p_++;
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
    const std::size_t n = Length();
    Charge(n);
    text.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
  }

  template <class T>
  [[gnu::noinline]] static void Grow(std::vector<T>& list, T v) {
    list.push_back(v);
  }

  template <class T, class ReadOne>
  [[gnu::always_inline]] void ReadNumbers(std::vector<T>& list, int wire, ReadOne read_one) {
    if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) {
      // Unpacked lists arrive one element at a time: start with room for a few.
      Charge(sizeof(T));
      if (list.capacity() == 0) [[unlikely]] {
        Charge(3 * sizeof(T));
        list.reserve(4);
      }
      const T v = read_one(wire);
      if (list.size() < list.capacity()) [[likely]] {
        list.push_back(v);  // no growth: the push stays inline
      } else {
        Grow(list, v);
      }
      return;
    }
    const std::size_t n = Length();
    const std::uint8_t* const outer = limit_;
    limit_ = p_ + n;
    while (p_ != limit_) {
      Charge(sizeof(T));
      list.push_back(read_one(WFL::WIRETYPE_VARINT));
    }
    limit_ = outer;
  }

  [[gnu::noinline]] void ReadNested(Message& nested, const MessageDescriptor& d,
                                    std::uint32_t number, int wire, const FieldDescriptor& f) {
    if (wire == WFL::WIRETYPE_LENGTH_DELIMITED) {
      const std::size_t n = Length();
      const std::uint8_t* const outer = limit_;
      limit_ = p_ + n;
      ReadFields(nested, d, 0);
      limit_ = outer;
    } else if (wire == WFL::WIRETYPE_START_GROUP) {
      ReadFields(nested, d, number);
    } else {
      WrongWire(f, wire);
    }
  }

  [[gnu::always_inline]] void ReadField(Message& m, const FieldDescriptor& f, int wire) {
    const auto number = static_cast<std::uint32_t>(f.tag);
    switch (f.code) {
      case FieldCode::Int32List:
        ReadNumbers(At<std::vector<std::int32_t>>(m, f), wire, [&](int w) {
          std::uint32_t v = 0;
          return ShortVarint(w, v) ? static_cast<std::int32_t>(v) : ReadInt32(f, w);
        });
        return;
      case FieldCode::Int64List:
        ReadNumbers(At<std::vector<std::int64_t>>(m, f), wire,
                    [&](int w) { return ReadInt64(f, w); });
        return;
      case FieldCode::StringList:
        if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) WrongWire(f, wire);
        Charge(sizeof(std::string));
        ReadText(At<std::vector<std::string>>(m, f).emplace_back());
        return;
      case FieldCode::MessageList:
        if (wire != WFL::WIRETYPE_LENGTH_DELIMITED && wire != WFL::WIRETYPE_START_GROUP) {
          WrongWire(f, wire);
        }
        Charge(f.record_size + kEntryOverhead);
        ReadNested(*f.access.add(m), *f.message_type, number, wire, f);
        return;
      case FieldCode::OtherList:
        WrongWire(f, wire);
      case FieldCode::Int32:
      case FieldCode::Int32Optional: {
        std::uint32_t v = 0;
        At<std::int32_t>(m, f) =
            ShortVarint(wire, v) ? static_cast<std::int32_t>(v) : ReadInt32(f, wire);
        return;
      }
      case FieldCode::Enum:
      case FieldCode::EnumOptional:
        At<std::int32_t>(m, f) = ReadEnum(f, wire);
        return;
      case FieldCode::Int64:
      case FieldCode::Int64Optional: {
        std::uint32_t v = 0;
        At<std::int64_t>(m, f) = ShortVarint(wire, v) ? std::int64_t{v} : ReadInt64(f, wire);
        return;
      }
      case FieldCode::Bool:
      case FieldCode::BoolOptional:
        At<bool>(m, f) = SmallVarint(wire) && *p_ <= 1 ? *p_++ != 0 : ReadBool(f, wire);
        return;
      case FieldCode::Float:
      case FieldCode::FloatOptional:
        At<float>(m, f) = ReadFloat(f, wire);
        return;
      case FieldCode::String: {
        if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) WrongWire(f, wire);
        auto& text = At<std::optional<std::string>>(m, f);
        if (!text) text.emplace();
        ReadText(*text);
        return;
      }
      case FieldCode::Bytes: {
        if (wire != WFL::WIRETYPE_LENGTH_DELIMITED) WrongWire(f, wire);
        // A repeated occurrence appends to the bytes already read.
        auto& bytes = At<std::optional<Bytes>>(m, f);
        if (!bytes) bytes.emplace();
        const std::size_t n = Length();
        Charge(n);
        bytes->insert(bytes->end(), p_, p_ + n);
        p_ += n;
        return;
      }
      case FieldCode::Message:
        // A second occurrence merges into the record read first.
        if (!f.access.get(m)) Charge(f.record_size + kEntryOverhead);
        ReadNested(*f.access.mutable_get(m), *f.message_type, number, wire, f);
        return;
    }
  }

  // Skips the value of an unknown field (and a whole unknown group).
  void SkipField(std::uint32_t key, int depth) {
    switch (static_cast<int>(key & 7)) {
      case WFL::WIRETYPE_VARINT:
        Varint();
        return;
      case WFL::WIRETYPE_FIXED64:
        Fixed64();
        return;
      case WFL::WIRETYPE_LENGTH_DELIMITED:
        p_ += Length();
        return;
      case WFL::WIRETYPE_FIXED32:
        Fixed32();
        return;
      case WFL::WIRETYPE_START_GROUP: {
        if (depth >= kMaxGroupDepth) break;
        while (p_ != limit_) {
          const std::uint64_t inner = ReadKey();
          if ((inner & 7) == WFL::WIRETYPE_END_GROUP) {
            if ((inner >> 3) == (key >> 3)) return;
            break;
          }
          SkipField(static_cast<std::uint32_t>(inner), depth + 1);
        }
        break;
      }
      default:
        break;
    }
    throw FormatError(fmt::format("unreadable unknown field {}", key >> 3));
  }

  const std::uint8_t* p_;
  const std::uint8_t* limit_;
  std::size_t budget_;
};

std::shared_ptr<Message> DecodeRoot(std::shared_ptr<Message> value, const MessageDescriptor& d,
                                    std::span<const std::uint8_t> input) {
  if (input.size() > static_cast<std::size_t>(INT_MAX)) throw FormatError("input too large");
  if (!value) value = d.New();
  static const std::uint8_t kEmpty = 0;
  Decoder decoder(input.empty() ? &kEmpty : input.data(), input.size());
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
