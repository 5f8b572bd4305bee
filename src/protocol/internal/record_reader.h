#pragma once
// The decoder's working state, the reader made for each record type from its field list, and
// MakeDescriptor<R>(name, file, Required<&R::a_, 1>("a"), ...), which builds a record's descriptor
// from that list with the writer (record_writer.h) and reader made for exactly those fields.
// Fields are matched by constant tags and read straight into their members.
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "protocol/message.h"
#include "protocol/protocol_serializer.h"
#include "protocol/internal/record_writer.h"

namespace riposte::protocol::detail {

template <class T>
T& MemberAt(Message& m, const FieldDescriptor& f) {
  return *static_cast<T*>(f.access.member(m));
}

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
      if (wire == kWireEndGroup) {
        if (number == group_number) return;
        throw FormatError(fmt::format("end-group key of field {} outside its group", number));
      }
      if (const FieldDescriptor* f = d.FindField(number)) {
        ReadField(m, *f, wire);
      } else {
        Unknown(m, key, start);
      }
    }
  }

  // The record's fields through its type's reader, or the table walk for types without one.
  void Read(Message& m, const MessageDescriptor& d, std::uint32_t group_number) {
    if (const MessageDescriptor::Reader reader = d.reader()) [[likely]] {
      reader(*this, m, d, group_number);
    } else {
      ReadFields(m, d, group_number);
    }
  }

  // A field the record's type does not declare, kept as it arrived from start.
  [[gnu::noinline]] void Unknown(Message& m, std::uint64_t key, const std::uint8_t* start) {
    SkipField(static_cast<std::uint32_t>(key), 0);
    Charge(static_cast<std::size_t>(p_ - start));
    m.GetExtensionObject(true)->Append(
        std::span<const std::uint8_t>(start, static_cast<std::size_t>(p_ - start)));
  }

  [[noreturn]] static void WrongWire(const FieldDescriptor& f, int wire) {
    throw FormatError(fmt::format("wire type {} does not fit field {}", wire, f.name));
  }

  // The common case of a number field: a varint of one byte.
  // Numbers below 16384 (one or two bytes) read without the general loop.
  [[gnu::always_inline]] bool ShortVarint(int wire, std::uint32_t& v) {
    if (wire != kWireVarint || p_ == limit_) return false;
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
    return wire == kWireVarint && p_ != limit_ && *p_ < 0x80;
  }

  void Charge(std::size_t n) {
    if (n > budget_) throw FormatError("input would take too much memory to decode");
    budget_ -= n;
  }

  // Keys of fields 1 to 15 are one byte: read inline, without the checks of the long form.
  [[gnu::always_inline]] std::uint64_t ReadKey() {
    if (p_ != limit_) [[likely]] {
      const std::uint8_t b = *p_;
      if (b >= 8 && b < 0x80) [[likely]] {
        ++p_;
        return b;
      }
    }
    return ReadLongKey();
  }
  [[gnu::noinline]] std::uint64_t ReadLongKey() {
    const std::uint64_t key = Varint();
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
      case kWireVarint:
        return Int32Varint();
      case kWireFixed32:
        return static_cast<std::int32_t>(Fixed32());
      case kWireFixed64: {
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
      case kWireVarint:
        return static_cast<std::int64_t>(Varint());
      case kWireFixed32:
        return static_cast<std::int32_t>(Fixed32());
      case kWireFixed64:
        return static_cast<std::int64_t>(Fixed64());
      default:
        WrongWire(f, wire);
    }
  }

  bool ReadBool(const FieldDescriptor& f, int wire) {
    std::uint64_t v = 0;
    switch (wire) {
      case kWireVarint:
        v = Varint();
        break;
      case kWireFixed32:
        v = Fixed32();
        break;
      case kWireFixed64:
        v = Fixed64();
        break;
      default:
        WrongWire(f, wire);
    }
    if (v > 1) throw FormatError(fmt::format("bool field {} holds {}", f.name, v));
    return v == 1;
  }

  float ReadFloat(const FieldDescriptor& f, int wire) {
    if (wire == kWireFixed32) return std::bit_cast<float>(Fixed32());
    if (wire == kWireFixed64) {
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
    if (wire != kWireDelimited) {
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
      list.push_back(read_one(kWireVarint));
    }
    limit_ = outer;
  }

  [[gnu::noinline]] void ReadNested(Message& nested, const MessageDescriptor& d,
                                    std::uint32_t number, int wire, const FieldDescriptor& f) {
    if (wire == kWireDelimited) {
      const std::size_t n = Length();
      const std::uint8_t* const outer = limit_;
      limit_ = p_ + n;
      Read(nested, d, 0);
      limit_ = outer;
    } else if (wire == kWireStartGroup) {
      Read(nested, d, number);
    } else {
      WrongWire(f, wire);
    }
  }

  [[gnu::always_inline]] void ReadField(Message& m, const FieldDescriptor& f, int wire) {
    const auto number = static_cast<std::uint32_t>(f.tag);
    switch (f.code) {
      case FieldCode::Int32List:
        ReadNumbers(MemberAt<std::vector<std::int32_t>>(m, f), wire, [&](int w) {
          std::uint32_t v = 0;
          return ShortVarint(w, v) ? static_cast<std::int32_t>(v) : ReadInt32(f, w);
        });
        return;
      case FieldCode::Int64List:
        ReadNumbers(MemberAt<std::vector<std::int64_t>>(m, f), wire,
                    [&](int w) { return ReadInt64(f, w); });
        return;
      case FieldCode::StringList:
        if (wire != kWireDelimited) WrongWire(f, wire);
        Charge(sizeof(std::string));
        ReadText(MemberAt<std::vector<std::string>>(m, f).emplace_back());
        return;
      case FieldCode::MessageList:
        if (wire != kWireDelimited && wire != kWireStartGroup) {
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
        MemberAt<std::int32_t>(m, f) =
            ShortVarint(wire, v) ? static_cast<std::int32_t>(v) : ReadInt32(f, wire);
        return;
      }
      case FieldCode::Enum:
      case FieldCode::EnumOptional:
        MemberAt<std::int32_t>(m, f) = ReadEnum(f, wire);
        return;
      case FieldCode::Int64:
      case FieldCode::Int64Optional: {
        std::uint32_t v = 0;
        MemberAt<std::int64_t>(m, f) = ShortVarint(wire, v) ? std::int64_t{v} : ReadInt64(f, wire);
        return;
      }
      case FieldCode::Bool:
      case FieldCode::BoolOptional:
        MemberAt<bool>(m, f) = SmallVarint(wire) && *p_ <= 1 ? *p_++ != 0 : ReadBool(f, wire);
        return;
      case FieldCode::Float:
      case FieldCode::FloatOptional:
        MemberAt<float>(m, f) = ReadFloat(f, wire);
        return;
      case FieldCode::String: {
        if (wire != kWireDelimited) WrongWire(f, wire);
        auto& text = MemberAt<std::optional<std::string>>(m, f);
        if (!text) text.emplace();
        ReadText(*text);
        return;
      }
      case FieldCode::Bytes: {
        if (wire != kWireDelimited) WrongWire(f, wire);
        // A repeated occurrence appends to the bytes already read.
        auto& bytes = MemberAt<std::optional<Bytes>>(m, f);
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
      case kWireVarint:
        Varint();
        return;
      case kWireFixed64:
        Fixed64();
        return;
      case kWireDelimited:
        p_ += Length();
        return;
      case kWireFixed32:
        Fixed32();
        return;
      case kWireStartGroup: {
        if (depth >= kMaxGroupDepth) break;
        while (p_ != limit_) {
          const std::uint64_t inner = ReadKey();
          if ((inner & 7) == kWireEndGroup) {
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

  // How many more fields of this key follow at the current level, the one just begun (its key
  // read) included: a quick walk over keys and lengths that stops, without failing, where the
  // input stops making sense (the reading proper reports that).
  std::size_t CountEntries(std::uint64_t key) const {
    const std::uint8_t* p = p_;
    std::size_t count = 1;
    std::uint64_t k = key;
    while (true) {
      if (!SkipQuietly(p, k, 0)) return count;
      if (p == limit_) return count;
      if (!QuietVarint(p, k) || (k & 7) == kWireEndGroup) return count;
      if (k == key) ++count;
    }
  }

  // Records of list entries made in one allocation: a list's entries found by CountEntries are
  // made together, and each entry's pointer shares the block's ownership.
  struct EntryBlock {
    const void* list = nullptr;
    std::shared_ptr<void> owner;
    void* records = nullptr;  // the block's array of records, of the list's entry type
    std::size_t next = 0;
    std::size_t left = 0;
  };
  // Fewer entries are made one by one.
  static constexpr std::size_t kMinBlockEntries = 4;

  // The record for the next entry of list; for its first entry (list_empty), expected is set to
  // the entries counted when there is room for them.
  template <class X>
  [[gnu::always_inline]] std::shared_ptr<X> NewEntry(const void* list, bool list_empty,
                                                     std::uint64_t key, std::size_t& expected) {
    if (!blocks_.empty() && blocks_.back().list == list) [[likely]] {
      EntryBlock& b = blocks_.back();
      X* x = static_cast<X*>(b.records) + b.next++;
      std::shared_ptr<X> entry(b.owner, x);
      if (--b.left == 0) blocks_.pop_back();
      return entry;
    }
    if (list_empty) return FirstEntry<X>(list, key, expected);
    return std::make_shared<X>();
  }

  template <class X>
  [[gnu::noinline]] std::shared_ptr<X> FirstEntry(const void* list, std::uint64_t key,
                                                  std::size_t& expected) {
    const std::size_t count = CountEntries(key);
    // Only when all of them fit what the entries will be charged anyway.
    constexpr std::size_t kCost = sizeof(X) + kEntryOverhead;
    if (count > budget_ / kCost) return std::make_shared<X>();
    expected = count;
    if (count < kMinBlockEntries) return std::make_shared<X>();
    std::shared_ptr<X[]> records = std::make_shared<X[]>(count);
    X* first = records.get();
    if (count > 1) {
      EntryBlock b;
      b.list = list;
      b.owner = records;
      b.records = first;
      b.next = 1;
      b.left = count - 1;
      blocks_.push_back(std::move(b));
    }
    return std::shared_ptr<X>(std::move(records), first);
  }

  const std::uint8_t* p_;
  const std::uint8_t* limit_;
  std::size_t budget_;

 private:
  bool QuietVarint(const std::uint8_t*& p, std::uint64_t& v) const {
    v = 0;
    for (int i = 0; i < 10; ++i) {
      if (p == limit_) return false;
      const std::uint8_t b = *p++;
      v |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
      if (b < 0x80) return true;
    }
    return false;
  }
  // Skips the value of a field whose key was read; false where the input ends or breaks.
  bool SkipQuietly(const std::uint8_t*& p, std::uint64_t key, int depth) const {
    std::uint64_t v = 0;
    switch (static_cast<int>(key & 7)) {
      case kWireVarint:
        return QuietVarint(p, v);
      case kWireFixed64:
        if (limit_ - p < 8) return false;
        p += 8;
        return true;
      case kWireFixed32:
        if (limit_ - p < 4) return false;
        p += 4;
        return true;
      case kWireDelimited:
        if (!QuietVarint(p, v) || v > static_cast<std::uint64_t>(limit_ - p)) return false;
        p += v;
        return true;
      case kWireStartGroup:
        if (depth >= kMaxGroupDepth) return false;
        while (true) {
          std::uint64_t inner = 0;
          if (!QuietVarint(p, inner)) return false;
          if ((inner & 7) == kWireEndGroup) return (inner >> 3) == (key >> 3);
          if (!SkipQuietly(p, inner, depth + 1)) return false;
        }
      default:
        return false;
    }
  }

  // The lists whose entries are being made from a block, the innermost last.
  std::vector<EntryBlock> blocks_;
};

// One field of a record of a known type, read into its member; the same rules as ReadField.
template <class F, class R>
[[gnu::always_inline]] inline void ReadTypedField(Decoder& dec, R& r, const FieldDescriptor& f,
                                                  int wire) {
  using T = typename MemberPointerTraits<std::remove_const_t<decltype(F::kMember)>>::Value;
  constexpr auto kNumber = static_cast<std::uint32_t>(F::kTag);
  T& v = r.*(F::kMember);
  if constexpr (!std::is_void_v<typename F::Enum>) {
    v = dec.ReadEnum(f, wire);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    std::uint32_t n = 0;
    v = dec.ShortVarint(wire, n) ? static_cast<std::int32_t>(n) : dec.ReadInt32(f, wire);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    std::uint32_t n = 0;
    v = dec.ShortVarint(wire, n) ? std::int64_t{n} : dec.ReadInt64(f, wire);
  } else if constexpr (std::is_same_v<T, bool>) {
    v = dec.SmallVarint(wire) && *dec.p_ <= 1 ? *dec.p_++ != 0 : dec.ReadBool(f, wire);
  } else if constexpr (std::is_same_v<T, float>) {
    v = dec.ReadFloat(f, wire);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (wire != kWireDelimited) Decoder::WrongWire(f, wire);
    if (!v) v.emplace();
    dec.ReadText(*v);
  } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
    if (wire != kWireDelimited) Decoder::WrongWire(f, wire);
    // A repeated occurrence appends to the bytes already read.
    if (!v) v.emplace();
    const std::size_t n = dec.Length();
    dec.Charge(n);
    v->insert(v->end(), dec.p_, dec.p_ + n);
    dec.p_ += n;
  } else if constexpr (IsSharedPtr<T>::value) {
    using X = typename IsSharedPtr<T>::Element;
    // A second occurrence merges into the record read first.
    if (!v) {
      dec.Charge(f.record_size + kEntryOverhead);
      v = std::make_shared<X>();
    }
    dec.ReadNested(*v, *f.message_type, kNumber, wire, f);
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    dec.ReadNumbers(v, wire, [&](int w) {
      std::uint32_t n = 0;
      return dec.ShortVarint(w, n) ? static_cast<std::int32_t>(n) : dec.ReadInt32(f, w);
    });
  } else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
    dec.ReadNumbers(v, wire, [&](int w) { return dec.ReadInt64(f, w); });
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    if (wire != kWireDelimited) Decoder::WrongWire(f, wire);
    dec.Charge(sizeof(std::string));
    dec.ReadText(v.emplace_back());
  } else {
    static_assert(IsVector<T>::value && IsSharedPtr<typename IsVector<T>::Element>::value,
                  "no reader for this field type");
    using X = typename IsSharedPtr<typename IsVector<T>::Element>::Element;
    if (wire != kWireDelimited && wire != kWireStartGroup) Decoder::WrongWire(f, wire);
    dec.Charge(f.record_size + kEntryOverhead);
    std::size_t expected = 0;
    std::shared_ptr<X> entry = dec.NewEntry<X>(
        &v, v.empty(), (std::uint64_t{kNumber} << 3) | static_cast<unsigned>(wire), expected);
    if (expected > 1) v.reserve(expected);
    dec.ReadNested(*v.emplace_back(std::move(entry)), *f.message_type, kNumber, wire, f);
  }
}

// Reads fields into a record of type R until the end of the current limit, or until the
// end-group key of group_number when reading a group.
template <class R, class... F>
void ReadRecord(Decoder& dec, Message& m, const MessageDescriptor& d, std::uint32_t group_number) {
  R& r = static_cast<R&>(m);
  [[maybe_unused]] const FieldDescriptor* fields = d.fields().data();
  while (true) {
    if (dec.p_ == dec.limit_) {
      if (group_number != 0) throw FormatError("group not closed before the end");
      return;
    }
    const std::uint8_t* start = dec.p_;
    const std::uint64_t key = dec.ReadKey();
    const auto number = static_cast<std::uint32_t>(key >> 3);
    const auto wire = static_cast<int>(key & 7);
    if (wire == kWireEndGroup) {
      if (number == group_number) return;
      throw FormatError(fmt::format("end-group key of field {} outside its group", number));
    }
    const bool known =
        ((number == static_cast<std::uint32_t>(F::kTag) &&
          (ReadTypedField<F>(dec, r, fields[F::kTag - 1], wire), true)) ||
         ...);
    if (!known) dec.Unknown(m, key, start);
  }
}

// The descriptor of R from its fields in tag order, with the writer and reader made for them.
template <class R, class... F>
MessageDescriptor MakeDescriptor(const char* name, int file, const F&... fields) {
  return MessageDescriptor(name, file, &Create<R>, std::vector<FieldDescriptor>{fields.Describe()...},
                           &WriteRecord<R, F...>, &ReadRecord<R, F...>);
}

}  // namespace riposte::protocol::detail
