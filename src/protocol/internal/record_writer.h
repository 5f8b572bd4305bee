#pragma once
// The encoder's working state and the writer made for each record type from its field list
// (MakeDescriptor, record_reader.h): members are reached directly, keys are constants, and lists
// are walked without a call per entry. Only the values a descriptor computes once (defaults, enum
// types, length rooms) are read from it.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/message.h"

namespace riposte::protocol::detail {

enum WireType : std::uint32_t {
  kWireVarint = 0,
  kWireFixed64 = 1,
  kWireDelimited = 2,
  kWireStartGroup = 3,
  kWireEndGroup = 4,
  kWireFixed32 = 5,
};

constexpr std::uint32_t KeyOf(int tag, WireType type) {
  return (static_cast<std::uint32_t>(tag) << 3) | type;
}

inline std::uint8_t* PutVarint(std::uint64_t v, std::uint8_t* p) {
  while (v >= 0x80) {
    *p++ = static_cast<std::uint8_t>(v | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<std::uint8_t>(v);
  return p;
}
inline std::uint8_t* PutInt32(std::int32_t v, std::uint8_t* p) {
  // Negative numbers take the ten-byte form of their 64-bit sign extension.
  return PutVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)), p);
}
// A key known when compiling: tags below 16 take one byte, the rest two or three.
template <std::uint32_t Key>
inline std::uint8_t* PutConstKey(std::uint8_t* p) {
  if constexpr (Key < 0x80) {
    *p = static_cast<std::uint8_t>(Key);
    return p + 1;
  } else {
    return PutVarint(Key, p);
  }
}
inline int VarintSize(std::uint64_t v) {
  return static_cast<int>((std::bit_width(v | 1) + 6) / 7);
}

// Room for a key, a length and a fixed or varint value.
constexpr std::size_t kFieldRoom = 5 + 10;

[[noreturn]] void ThrowEmptyListEntry(std::size_t index, const FieldDescriptor& f);
[[noreturn]] void ThrowEnumValue(const FieldDescriptor& f, std::int32_t value);

// One pass over the record tree into a growing buffer. A nested record's length goes before its
// fields, so the bytes its field's last record needed are kept for it, and the fields are moved
// in the rare case that the length needs another size; every record is visited once and nothing
// is sized ahead.
class Encoder {
 public:
  explicit Encoder(Bytes& buffer) : buffer_(buffer) {
    if (buffer_.size() < 256) buffer_.resize(256);
    cur_ = buffer_.data();
    end_ = cur_ + buffer_.size();
  }

  std::size_t size() const { return static_cast<std::size_t>(cur_ - buffer_.data()); }

  void Write(const Message& m, const MessageDescriptor& d) {
    if (const MessageDescriptor::Writer writer = d.writer()) [[likely]] {
      writer(*this, m, d);
    } else {
      WriteByTable(m, d);
    }
  }

  // Number fields write through a cursor held in a register: stores through a byte pointer may
  // alias any member, so writing through cur_ would reload and store it around every byte.
  // A record's writer takes the cursor after BeginRecord and gives it back to EndRecord; fields
  // that make room of their own sync it with cur_ first.
  std::uint8_t* BeginRecord(std::size_t number_fields) {
    // Room for every number field at once; texts, lists and records make their own and then
    // restore it.
    room_ = kFieldRoom * number_fields;
    Ensure(room_);
    return cur_;
  }
  void EndRecord(const Message& m, std::uint8_t* p) {
    cur_ = p;
    if (const UnknownFieldStore* unknown = m.unknown_fields()) Raw(unknown->bytes());
  }

  void Ensure(std::size_t n) {
    if (static_cast<std::size_t>(end_ - cur_) < n) [[unlikely]]
      Grow(n);
  }
  void Raw(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    Ensure(bytes.size());
    std::memcpy(cur_, bytes.data(), bytes.size());
    cur_ += bytes.size();
  }
  // Also keeps room_ free after the value, for the record's remaining number fields.
  void Delimited(int tag, const void* data, std::size_t n) {
    Ensure(kFieldRoom + n + room_);
    cur_ = PutVarint(KeyOf(tag, kWireDelimited), cur_);
    cur_ = PutVarint(n, cur_);
    CopyBytes(cur_, static_cast<const std::uint8_t*>(data), n);
    cur_ += n;
  }

  // A nested record under its key and length; keeps room_ as it was.
  void NestedField(int tag, const Message& nested, const FieldDescriptor& f) {
    const std::size_t room = room_;
    Nested(tag, nested, *f.message_type, f.length_room);
    room_ = room;
    Ensure(room_);
  }

  // guess: the bytes to keep for the length (the field's length room). A length of another size
  // moves the fields once and becomes the field's next guess.
  [[gnu::noinline]] void Nested(int tag, const Message& nested, const MessageDescriptor& d,
                                const LengthRoom& guess) {
    NestedBody(tag, nested, d, guess);
  }

  [[gnu::always_inline]] void NestedBody(int tag, const Message& nested,
                                         const MessageDescriptor& d, const LengthRoom& guess) {
    const int room = guess.get();
    Ensure(kFieldRoom);
    cur_ = PutVarint(KeyOf(tag, kWireDelimited), cur_);
    const std::size_t length_at = size();
    cur_ += room;
    Write(nested, d);
    const std::size_t start = length_at + static_cast<std::size_t>(room);
    const std::size_t length = size() - start;
    if (length < 0x80 && room == 1) [[likely]] {
      buffer_.data()[length_at] = static_cast<std::uint8_t>(length);
      return;
    }
    FixLength(length_at, room, length, guess);
  }

  std::uint8_t* cur_ = nullptr;
  std::size_t room_ = 0;  // kept free for the number fields of the record being written

 private:
  [[gnu::noinline]] void Grow(std::size_t n);
  [[gnu::noinline]] void FixLength(std::size_t length_at, int room, std::size_t length,
                                   const LengthRoom& guess);
  // The encoding of a type whose descriptor was given field by field.
  void WriteByTable(const Message& m, const MessageDescriptor& d);
  template <bool kFlat>
  std::uint8_t* WriteTableField(const Message& m, const FieldDescriptor& f, std::uint8_t* p);
  template <bool kFlat>
  void WriteTableOther(const Message& m, const FieldDescriptor& f);

  // Most texts are names of a few bytes: two overlapping fixed-size copies cost less than a
  // call into the library copy.
  static void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n < 4) {
      for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
      std::memcpy(to, from, n);
    }
  }

  Bytes& buffer_;
  std::uint8_t* end_ = nullptr;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One field of a record of a known type. An optional field equal to its default is left out;
// lists take one field per element, numbers never packed.
template <class F, class R>
[[gnu::always_inline]] inline std::uint8_t* WriteTypedField([[maybe_unused]] Encoder& e,
                                                            const R& r,
                                                            [[maybe_unused]] const FieldDescriptor& f,
                                                            std::uint8_t* p) {
  using T = typename MemberPointerTraits<std::remove_const_t<decltype(F::kMember)>>::Value;
  constexpr bool kOptional = F::kLabel == FieldLabel::Optional;
  constexpr int kTag = F::kTag;
  const T& v = r.*(F::kMember);
  if constexpr (!std::is_void_v<typename F::Enum>) {
    if constexpr (kOptional) {
      if (v == f.default_int) return p;
    }
    if (!f.enum_type->IsDefined(v)) [[unlikely]]
      ThrowEnumValue(f, v);
    p = PutConstKey<KeyOf(kTag, kWireVarint)>(p);
    return PutInt32(v, p);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    if constexpr (kOptional) {
      if (v == f.default_int) return p;
    }
    p = PutConstKey<KeyOf(kTag, kWireVarint)>(p);
    return PutInt32(v, p);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    if constexpr (kOptional) {
      if (v == f.default_int) return p;
    }
    p = PutConstKey<KeyOf(kTag, kWireVarint)>(p);
    return PutVarint(static_cast<std::uint64_t>(v), p);
  } else if constexpr (std::is_same_v<T, bool>) {
    if constexpr (kOptional) {
      if (v == (f.default_int != 0)) return p;
    }
    p = PutConstKey<KeyOf(kTag, kWireVarint)>(p);
    *p = v ? 1 : 0;
    return p + 1;
  } else if constexpr (std::is_same_v<T, float>) {
    if constexpr (kOptional) {
      if (v == f.default_float) return p;
    }
    p = PutConstKey<KeyOf(kTag, kWireFixed32)>(p);
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const std::uint8_t le[4] = {
        static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    std::memcpy(p, le, 4);
    return p + 4;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (!v) return p;
    if constexpr (kOptional) {
      if (f.default_text && *v == f.default_text) return p;
    }
    e.cur_ = p;
    e.Delimited(kTag, v->data(), v->size());
    return e.cur_;
  } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
    if (!v) return p;
    e.cur_ = p;
    e.Delimited(kTag, v->data(), v->size());
    return e.cur_;
  } else if constexpr (IsSharedPtr<T>::value) {
    if (!v) return p;
    e.cur_ = p;
    e.NestedField(kTag, *v, f);
    return e.cur_;
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>> ||
                       std::is_same_v<T, std::vector<std::int64_t>>) {
    e.cur_ = p;
    e.Ensure(kFieldRoom * v.size() + e.room_);
    p = e.cur_;
    for (const auto n : v) {
      p = PutConstKey<KeyOf(kTag, kWireVarint)>(p);
      if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
        p = PutInt32(n, p);
      } else {
        p = PutVarint(static_cast<std::uint64_t>(n), p);
      }
    }
    return p;
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    e.cur_ = p;
    for (const std::string& text : v) e.Delimited(kTag, text.data(), text.size());
    return e.cur_;
  } else {
    static_assert(IsVector<T>::value && IsSharedPtr<typename IsVector<T>::Element>::value,
                  "no writer for this field type");
    e.cur_ = p;
    const std::size_t room = e.room_;
    const MessageDescriptor& d = *f.message_type;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Message* element = v[i].get();
      if (!element) [[unlikely]]
        ThrowEmptyListEntry(i, f);
      e.NestedBody(kTag, *element, d, f.length_room);
    }
    e.room_ = room;
    e.Ensure(room);
    return e.cur_;
  }
}

template <class R, class... F>
void WriteRecord(Encoder& e, const Message& m, const MessageDescriptor& d) {
  const R& r = static_cast<const R&>(m);
  [[maybe_unused]] const FieldDescriptor* fields = d.fields().data();
  std::uint8_t* p = e.BeginRecord(sizeof...(F));
  ((p = WriteTypedField<F>(e, r, fields[F::kTag - 1], p)), ...);
  e.EndRecord(m, p);
}

}  // namespace riposte::protocol::detail
