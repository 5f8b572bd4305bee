#pragma once
// The base of every protocol record and the descriptors that drive the one shared codec.
//
// A record is a plain class with one member per schema field (see the RIPOSTE_* field macros
// below) and a static descriptor listing tag, label, type, default and accessor of each field.
// Records are shared objects: held through std::shared_ptr, nested records shared between
// holders; lists belong to their record.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace riposte::protocol {

using Bytes = std::vector<std::uint8_t>;

class Message;
class MessageDescriptor;
class EnumDescriptor;
namespace detail {
class Encoder;
class Decoder;
}

// A schema type: one of the 85 messages or 13 enums.
class TypeDescriptor {
 public:
  enum class Kind { Message, Enum };
  TypeDescriptor(const TypeDescriptor&) = delete;
  TypeDescriptor& operator=(const TypeDescriptor&) = delete;

  std::string_view name() const { return name_; }
  // 1 for the session file, 2 for the game file.
  int file() const { return file_; }
  Kind kind() const { return kind_; }
  bool is_enum() const { return kind_ == Kind::Enum; }

 protected:
  TypeDescriptor(const char* name, int file, Kind kind) : name_(name), file_(file), kind_(kind) {}
  ~TypeDescriptor() = default;

 private:
  const char* name_;
  int file_;
  Kind kind_;
};

struct EnumValue {
  const char* name;
  std::int32_t number;
};

class EnumDescriptor final : public TypeDescriptor {
 public:
  EnumDescriptor(const char* name, int file, std::initializer_list<EnumValue> values)
      : TypeDescriptor(name, file, Kind::Enum), values_(values) {}

  std::span<const EnumValue> values() const { return values_; }
  bool IsDefined(std::int32_t number) const;
  // The declared name of the number, or empty when no value declares it.
  std::string_view NameOf(std::int32_t number) const;

 private:
  std::vector<EnumValue> values_;
};

// Maps each protocol enum to its descriptor; specialised in enums.h.
template <class E>
struct EnumTraits;

template <class E>
const EnumDescriptor& EnumDescriptorOf() {
  return EnumTraits<E>::Descriptor();
}
template <class E>
bool IsDefined(E value) {
  return EnumTraits<E>::Descriptor().IsDefined(static_cast<std::int32_t>(value));
}
template <class E>
std::string_view EnumName(E value) {
  return EnumTraits<E>::Descriptor().NameOf(static_cast<std::int32_t>(value));
}

enum class FieldLabel : std::uint8_t { Required, Optional, Repeated };
enum class FieldType : std::uint8_t { Int32, Int64, Bool, Float, String, Bytes, Enum, Message };

// How the codec reaches a field of a record. `member` gives the member itself, whose C++ type
// follows from the field's type and label:
//   int32/enum: int32_t, int64: int64_t, bool: bool, float: float,
//   string: std::optional<std::string>, bytes: std::optional<Bytes>,
//   repeated int32/int64/string: std::vector<int32_t/int64_t/std::string>.
// Message fields go through the typed helpers instead (their members are shared_ptr<T>).
struct FieldAccess {
  void* (*member)(Message&) = nullptr;  // the member of the field, of its declared type
  const void* (*const_member)(const Message&) = nullptr;
  const Message* (*get)(const Message&) = nullptr;  // singular: the nested record or null
  Message* (*mutable_get)(Message&) = nullptr;      // singular: the nested record, made if none
  void (*clear)(Message&) = nullptr;                // singular: back to none
  std::size_t (*count)(const Message&) = nullptr;   // repeated
  const Message* (*at)(const Message&, std::size_t) = nullptr;
  Message* (*add)(Message&) = nullptr;  // repeated: appends a new record
};

// Label and type in one value, for the codec's dispatch; the message descriptor sets it.
enum class FieldCode : std::uint8_t {
  Int32, Int32Optional, Enum, EnumOptional, Int64, Int64Optional, Bool, BoolOptional,
  Float, FloatOptional, String, Bytes, Message,
  Int32List, Int64List, StringList, MessageList, OtherList
};

// A guess the encoder updates while descriptors are shared between threads: relaxed, since
// only the speed depends on it, never the bytes written.
class LengthRoom {
 public:
  LengthRoom() = default;
  LengthRoom(const LengthRoom& other) : bytes_(other.get()) {}
  LengthRoom& operator=(const LengthRoom& other) {
    set(other.get());
    return *this;
  }
  std::uint8_t get() const { return bytes_.load(std::memory_order_relaxed); }
  void set(std::uint8_t bytes) const { bytes_.store(bytes, std::memory_order_relaxed); }

 private:
  mutable std::atomic<std::uint8_t> bytes_{1};
};

struct FieldDescriptor {
  int tag = 0;
  const char* name = "";
  FieldLabel label = FieldLabel::Required;
  FieldType type = FieldType::Int32;
  bool packed = false;                 // as the schema declares it; the writer never packs
  std::int64_t default_int = 0;        // int32, int64, bool, enum
  float default_float = 0;             // float
  const char* default_text = nullptr;  // string: the declared default, null when none
  const EnumDescriptor* enum_type = nullptr;
  const MessageDescriptor* message_type = nullptr;
  FieldAccess access;
  // Message fields: the size of one nested record, which the decoder counts against its input.
  std::size_t record_size = 0;
  FieldCode code = FieldCode::Int32;
  // Message fields: the bytes the encoder keeps for a nested record's length. It starts at 2
  // when the record holds bytes, records or lists of texts and may grow past 127 bytes, else 1,
  // and then follows the size the last record's length took, so that records of one field are
  // seldom moved to fit their length.
  LengthRoom length_room;

  bool repeated() const { return label == FieldLabel::Repeated; }
  bool optional() const { return label == FieldLabel::Optional; }
  bool required() const { return label == FieldLabel::Required; }
};

class MessageDescriptor final : public TypeDescriptor {
 public:
  using Factory = std::shared_ptr<Message> (*)();
  // Writes the fields of a record of this type (see record_writer.h).
  using Writer = void (*)(detail::Encoder&, const Message&, const MessageDescriptor&);
  // Reads fields into a record of this type (see record_reader.h).
  using Reader = void (*)(detail::Decoder&, Message&, const MessageDescriptor&, std::uint32_t);
  // Fields must be given in tag order 1, 2, 3 ... without gaps.
  MessageDescriptor(const char* name, int file, Factory create,
                    std::initializer_list<FieldDescriptor> fields);
  MessageDescriptor(const char* name, int file, Factory create,
                    std::vector<FieldDescriptor> fields, Writer writer, Reader reader);

  std::span<const FieldDescriptor> fields() const { return fields_; }
  // The field of the tag, or null when the message does not declare it.
  const FieldDescriptor* FindField(std::uint32_t tag) const {
    // The count is kept apart: the vector's size would divide by the descriptor's size.
    return tag - 1 < field_count_ ? &fields_[tag - 1] : nullptr;
  }
  std::shared_ptr<Message> New() const { return create_(); }
  // True when no field holds records, so that a writer of this type needs no recursion.
  bool flat() const { return flat_; }
  // The writer and reader made for this type from its field list; null for a table given field
  // by field, which the codec walks instead.
  Writer writer() const { return writer_; }
  Reader reader() const { return reader_; }

 private:
  void CheckFields();

  Factory create_;
  Writer writer_ = nullptr;
  Reader reader_ = nullptr;
  std::vector<FieldDescriptor> fields_;
  std::uint32_t field_count_ = 0;
  bool flat_ = true;
};

// The store of fields a record's type does not declare: their bytes exactly as they arrived
// (key and value), in arrival order. Written back after the known fields.
class UnknownFieldStore {
 public:
  void Append(std::span<const std::uint8_t> field) {
    bytes_.insert(bytes_.end(), field.begin(), field.end());
  }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }
  void Clear() { bytes_.clear(); }

 private:
  Bytes bytes_;
};

class Message {
 public:
  virtual ~Message() = default;
  virtual const MessageDescriptor& descriptor() const = 0;

  // The unknown-field store; made on demand when createIfMissing, else null while none exists.
  std::shared_ptr<UnknownFieldStore> GetExtensionObject(bool createIfMissing) {
    if (!unknown_ && createIfMissing) unknown_ = std::make_shared<UnknownFieldStore>();
    return unknown_;
  }
  const UnknownFieldStore* unknown_fields() const { return unknown_.get(); }

 protected:
  Message() = default;
  Message(const Message&) = default;
  Message& operator=(const Message&) = default;

 private:
  std::shared_ptr<UnknownFieldStore> unknown_;
};

namespace detail {

// Keeps a default text alive for the process (defaults are few and made once).
const char* StoreDefaultText(const std::string& text);

template <class P>
struct MemberPointerTraits;
template <class R, class T>
struct MemberPointerTraits<T R::*> {
  using Record = R;
  using Value = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class T>
constexpr FieldType ScalarTypeOf() {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return FieldType::Int32;
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return FieldType::Int64;
  } else if constexpr (std::is_same_v<T, bool>) {
    return FieldType::Bool;
  } else if constexpr (std::is_same_v<T, float>) {
    return FieldType::Float;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>> ||
                       std::is_same_v<T, std::string>) {
    return FieldType::String;
  } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
    return FieldType::Bytes;
  } else {
    static_assert(IsSharedPtr<T>::value, "unsupported field member type");
    return FieldType::Message;
  }
}

template <auto M>
auto& MemberOf(Message& m) {
  using R = typename MemberPointerTraits<decltype(M)>::Record;
  return static_cast<R&>(m).*M;
}
template <auto M>
const auto& MemberOf(const Message& m) {
  using R = typename MemberPointerTraits<decltype(M)>::Record;
  return static_cast<const R&>(m).*M;
}

template <auto M>
FieldDescriptor MakeField(int tag, const char* name, FieldLabel label) {
  using R = typename MemberPointerTraits<decltype(M)>::Record;
  using T = typename MemberPointerTraits<decltype(M)>::Value;
  FieldDescriptor f;
  f.tag = tag;
  f.name = name;
  f.label = label;
  f.access.member = [](Message& m) -> void* { return &MemberOf<M>(m); };
  f.access.const_member = [](const Message& m) -> const void* { return &MemberOf<M>(m); };
  if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    f.type = ScalarTypeOf<E>();
    if constexpr (IsSharedPtr<E>::value) {
      using X = typename IsSharedPtr<E>::Element;
      f.message_type = &X::Descriptor();
      f.record_size = sizeof(X);
      f.access.count = [](const Message& m) { return MemberOf<M>(m).size(); };
      f.access.at = [](const Message& m, std::size_t i) -> const Message* {
        return MemberOf<M>(m)[i].get();
      };
      f.access.add = [](Message& m) -> Message* {
        return MemberOf<M>(m).emplace_back(std::make_shared<X>()).get();
      };
    }
  } else {
    f.type = ScalarTypeOf<T>();
    if constexpr (IsSharedPtr<T>::value) {
      using X = typename IsSharedPtr<T>::Element;
      f.message_type = &X::Descriptor();
      f.record_size = sizeof(X);
      f.access.get = [](const Message& m) -> const Message* { return MemberOf<M>(m).get(); };
      f.access.mutable_get = [](Message& m) -> Message* {
        auto& p = MemberOf<M>(m);
        if (!p) p = std::make_shared<X>();
        return p.get();
      };
      f.access.clear = [](Message& m) { MemberOf<M>(m).reset(); };
    } else if (label == FieldLabel::Optional) {
      // The member's initial value is the field's default: one source for both.
      const R prototype{};
      const T& initial = prototype.*M;
      if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        f.default_text = nullptr;
        if (initial) f.default_text = StoreDefaultText(*initial);
      } else if constexpr (std::is_same_v<T, float>) {
        f.default_float = initial;
      } else if constexpr (std::is_integral_v<T>) {
        f.default_int = initial;
      }
    }
  }
  return f;
}

template <class R>
std::shared_ptr<Message> Create() {
  return std::make_shared<R>();
}

}  // namespace detail

// Field builders for the descriptor tables.
template <auto M>
FieldDescriptor Required(int tag, const char* name) {
  return detail::MakeField<M>(tag, name, FieldLabel::Required);
}
template <auto M>
FieldDescriptor Optional(int tag, const char* name) {
  return detail::MakeField<M>(tag, name, FieldLabel::Optional);
}
template <auto M>
FieldDescriptor Repeated(int tag, const char* name) {
  return detail::MakeField<M>(tag, name, FieldLabel::Repeated);
}
template <auto M>
FieldDescriptor RepeatedPacked(int tag, const char* name) {
  FieldDescriptor f = detail::MakeField<M>(tag, name, FieldLabel::Repeated);
  f.packed = true;
  return f;
}
template <auto M, class E>
FieldDescriptor RequiredEnum(int tag, const char* name) {
  FieldDescriptor f = detail::MakeField<M>(tag, name, FieldLabel::Required);
  f.type = FieldType::Enum;
  f.enum_type = &EnumDescriptorOf<E>();
  return f;
}

// The same builders with the tag in the type, for descriptors made by MakeDescriptor
// (record_writer.h): the type of each field then gives its writer, and the value its name.
template <auto M, int Tag, FieldLabel Label, class E = void>
struct FieldSpec {
  static constexpr auto kMember = M;
  static constexpr int kTag = Tag;
  static constexpr FieldLabel kLabel = Label;
  using Enum = E;  // void when the field is no enum
  const char* name;
  bool packed = false;

  FieldDescriptor Describe() const {
    FieldDescriptor f = detail::MakeField<M>(Tag, name, Label);
    f.packed = packed;
    if constexpr (!std::is_void_v<E>) {
      f.type = FieldType::Enum;
      f.enum_type = &EnumDescriptorOf<E>();
    }
    return f;
  }
};

template <auto M, int Tag>
FieldSpec<M, Tag, FieldLabel::Required> Required(const char* name) {
  return {name};
}
template <auto M, int Tag>
FieldSpec<M, Tag, FieldLabel::Optional> Optional(const char* name) {
  return {name};
}
template <auto M, int Tag>
FieldSpec<M, Tag, FieldLabel::Repeated> Repeated(const char* name) {
  return {name};
}
template <auto M, int Tag>
FieldSpec<M, Tag, FieldLabel::Repeated> RepeatedPacked(const char* name) {
  return {name, true};
}
template <auto M, class E, int Tag>
FieldSpec<M, Tag, FieldLabel::Required, E> RequiredEnum(const char* name) {
  return {name};
}

}  // namespace riposte::protocol

// Record declaration helpers. Each field gets get_<name>() and set_<name>() (lists: the getter
// only, returning the record's own list) and a private member <name>_.
#define RIPOSTE_RECORD(Type)                                                  \
 public:                                                                      \
  static const ::riposte::protocol::MessageDescriptor& Descriptor();          \
  const ::riposte::protocol::MessageDescriptor& descriptor() const override { \
    return Descriptor();                                                      \
  }                                                                           \
  Type() = default;

#define RIPOSTE_VALUE(CppType, name, initial) \
 public:                                      \
  CppType get_##name() const {                \
    return name##_;                           \
  }                                           \
  void set_##name(CppType value) {            \
    name##_ = value;                          \
  }                                           \
                                              \
 private:                                     \
  CppType name##_ = initial;

// Enum fields hold the plain number, so that any value can be stored and refused on encoding.
#define RIPOSTE_ENUM_VALUE(EnumType, name)      \
 public:                                        \
  EnumType get_##name() const {                 \
    return static_cast<EnumType>(name##_);      \
  }                                             \
  void set_##name(EnumType value) {             \
    name##_ = static_cast<std::int32_t>(value); \
  }                                             \
                                                \
 private:                                       \
  std::int32_t name##_ = 0;

// Texts and byte arrays: std::nullopt is "none".
#define RIPOSTE_TEXT(name, initial)                      \
 public:                                                 \
  const std::optional<std::string>& get_##name() const { \
    return name##_;                                      \
  }                                                      \
  void set_##name(std::optional<std::string> value) {    \
    name##_ = std::move(value);                          \
  }                                                      \
                                                         \
 private:                                                \
  std::optional<std::string> name##_ = initial;

#define RIPOSTE_BYTES(name)                                             \
 public:                                                                \
  const std::optional<::riposte::protocol::Bytes>& get_##name() const { \
    return name##_;                                                     \
  }                                                                     \
  void set_##name(std::optional<::riposte::protocol::Bytes> value) {    \
    name##_ = std::move(value);                                         \
  }                                                                     \
                                                                        \
 private:                                                               \
  std::optional<::riposte::protocol::Bytes> name##_;

#define RIPOSTE_RECORD_FIELD(RecordType, name)            \
 public:                                                  \
  const std::shared_ptr<RecordType>& get_##name() const { \
    return name##_;                                       \
  }                                                       \
  void set_##name(std::shared_ptr<RecordType> value) {    \
    name##_ = std::move(value);                           \
  }                                                       \
                                                          \
 private:                                                 \
  std::shared_ptr<RecordType> name##_;

#define RIPOSTE_LIST(ElementType, name)                \
 public:                                               \
  std::vector<ElementType>& get_##name() {             \
    return name##_;                                    \
  }                                                    \
  const std::vector<ElementType>& get_##name() const { \
    return name##_;                                    \
  }                                                    \
                                                       \
 private:                                              \
  std::vector<ElementType> name##_;

#define RIPOSTE_RECORD_LIST(RecordType, name) RIPOSTE_LIST(std::shared_ptr<RecordType>, name)
