#pragma once
// The one place where a record becomes bytes and bytes become a record.
//
// One encoder and one decoder, driven by the message descriptors, reading and writing the
// protobuf wire format directly. Their rules differ from a general protobuf runtime: an optional field equal to its
// default is not written, required fields are never checked, enum values are a closed set in
// both directions, repeated numbers are written one field per element and read packed or not,
// and unknown fields are kept and written back after the known ones.
//
// A varint longer than ten bytes or beyond 64 bits is malformed input. What the decoder
// allocates is bounded by 16 times the input size plus 1 MiB; input that would take more is a
// FormatError.
//
// Not re-entrant per thread; the game calls it from the main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "protocol/message.h"

namespace riposte::protocol {

class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The type is not one of the schema's.
class UnknownTypeError : public ProtocolError {
 public:
  using ProtocolError::ProtocolError;
};
// No record to write, or an empty entry in a list of records.
class MissingValueError : public ProtocolError {
 public:
  using ProtocolError::ProtocolError;
};
// A record of another type than the one asked for.
class WrongTypeError : public ProtocolError {
 public:
  using ProtocolError::ProtocolError;
};
// An enum field holding a number its enum does not declare, on writing or reading.
class EnumValueError : public ProtocolError {
 public:
  EnumValueError(const EnumDescriptor& type, std::int32_t value);
  std::string_view enum_name() const { return enum_name_; }
  std::int32_t value() const { return value_; }

 private:
  std::string_view enum_name_;
  std::int32_t value_;
};
// Malformed input.
class FormatError : public ProtocolError {
 public:
  using ProtocolError::ProtocolError;
};

class ProtocolSerializer {
 public:
  static constexpr int kTypeCount = 98;

  // The fields of the record, exactly as long as the encoding (empty when nothing is written).
  // Throws MissingValueError for null, EnumValueError, UnknownTypeError.
  static Bytes Serialize(const Message* record);
  static Bytes Serialize(const Message& record) { return Serialize(&record); }

  // A new record of the type read from the whole input; null for an enum type.
  // Throws UnknownTypeError, FormatError, EnumValueError.
  static std::shared_ptr<Message> Deserialize(std::span<const std::uint8_t> bytes,
                                              const TypeDescriptor* type);
  template <class T>
  static std::shared_ptr<T> Deserialize(std::span<const std::uint8_t> bytes) {
    return std::static_pointer_cast<T>(Deserialize(bytes, &T::Descriptor()));
  }

  static bool IsKnownType(const TypeDescriptor* type);
  // Every schema type by its key: the session file's types sorted by name (0 to 17), then the
  // game file's (18 to 97, with QzvConstants at 92).
  static std::span<const TypeDescriptor* const> TypeKeys();
};

// Dispatch by type key; nested records go straight through their descriptors.
class ProtocolModel {
 public:
  // -1 when the type is not in the key table.
  static int GetKey(const TypeDescriptor* type);

  // Appends the root record of the key to output. A key outside the table writes nothing.
  static void Serialize(int key, const Message* value, Bytes& output);
  // Reads a root record of the key from the whole input, into value when given (fields merge)
  // or into a new record. Null for a key outside the table and for an enum key.
  static std::shared_ptr<Message> Deserialize(int key, std::shared_ptr<Message> value,
                                              std::span<const std::uint8_t> input);

  // A stand-alone enum value: written as field 1, read back from it.
  static void WriteEnum(const EnumDescriptor& type, std::int32_t value, Bytes& output);
  static std::int32_t ReadEnum(const EnumDescriptor& type, std::span<const std::uint8_t> input);
};

}  // namespace riposte::protocol
