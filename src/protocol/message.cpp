/*
 * Answers enum number lookups and finishes message descriptors for the codec. Both message
 * constructors store their field list and then make one pass over it, which checks tag order and
 * derives the dispatch codes, the flat flag and the first length guesses. That pass reads the
 * field lists of nested descriptors, so those must already be built.
 */
#include "protocol/message.h"

#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>

namespace riposte::protocol {

bool EnumDescriptor::IsDefined(std::int32_t number) const {
  for (const EnumValue& v : values_) {
    if (v.number == number) return true;
  }
  return false;
}

// With two names for one number, the first declared wins.
std::string_view EnumDescriptor::NameOf(std::int32_t number) const {
  for (const EnumValue& v : values_) {
    if (v.number == number) return v.name;
  }
  return {};
}

namespace {

// Lists of bool, float, bytes or enum share OtherList, whatever their element type.
FieldCode CodeOf(const FieldDescriptor& f) {
  if (f.repeated()) {
    switch (f.type) {
      case FieldType::Int32:
        return FieldCode::Int32List;
      case FieldType::Int64:
        return FieldCode::Int64List;
      case FieldType::String:
        return FieldCode::StringList;
      case FieldType::Message:
        return FieldCode::MessageList;
      default:
        return FieldCode::OtherList;
    }
  }
  const bool optional = f.optional();
  switch (f.type) {
    case FieldType::Int32:
      return optional ? FieldCode::Int32Optional : FieldCode::Int32;
    case FieldType::Enum:
      return optional ? FieldCode::EnumOptional : FieldCode::Enum;
    case FieldType::Int64:
      return optional ? FieldCode::Int64Optional : FieldCode::Int64;
    case FieldType::Bool:
      return optional ? FieldCode::BoolOptional : FieldCode::Bool;
    case FieldType::Float:
      return optional ? FieldCode::FloatOptional : FieldCode::Float;
    // No optional variant from here on: an absent value shows in the member itself, as nullopt or
    // a null pointer.
    case FieldType::String:
      return FieldCode::String;
    case FieldType::Bytes:
      return FieldCode::Bytes;
    case FieldType::Message:
      return FieldCode::Message;
  }
  return FieldCode::OtherList;
}

}  // namespace

MessageDescriptor::MessageDescriptor(const char* name, int file, Factory create,
                                     std::initializer_list<FieldDescriptor> fields)
    : TypeDescriptor(name, file, Kind::Message),
      create_(create),
      fields_(fields),
      field_count_(static_cast<std::uint32_t>(fields_.size())) {
  CheckFields();
}

// The count comes from fields_, not the moved-from parameter; this works because fields_ is
// declared before field_count_.
MessageDescriptor::MessageDescriptor(const char* name, int file, Factory create,
                                     std::vector<FieldDescriptor> fields, Writer writer,
                                     Reader reader)
    : TypeDescriptor(name, file, Kind::Message),
      create_(create),
      writer_(writer),
      reader_(reader),
      fields_(std::move(fields)),
      field_count_(static_cast<std::uint32_t>(fields_.size())) {
  CheckFields();
}

void MessageDescriptor::CheckFields() {
  // The codec finds a field by tag - 1; a table out of order is a programming error.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // Gaps and duplicates fail too: with tags 1, 3 the entry at index 1 should be 2, so
    // construction throws.
    if (fields_[i].tag != static_cast<int>(i + 1)) {
      throw std::logic_error(std::string("fields out of tag order in ") + std::string(name()));
    }
    fields_[i].code = CodeOf(fields_[i]);
    if (fields_[i].type == FieldType::Message) flat_ = false;
    if (const MessageDescriptor* nested = fields_[i].message_type) {
      for (const FieldDescriptor& g : nested->fields()) {
        // Looks one level down only; a single text does not count.
        if (g.type == FieldType::Bytes || g.type == FieldType::Message ||
            (g.repeated() && g.type == FieldType::String)) {
          // Two varint bytes hold lengths up to 16383, one byte only up to 127.
          fields_[i].length_room.set(2);
        }
      }
    }
  }
}

namespace detail {

const char* StoreDefaultText(const std::string& text) {
  // Made during the descriptors' one-time construction; a deque keeps earlier texts in place.
  static std::mutex mutex;
  static std::deque<std::string> texts;
  std::lock_guard lock(mutex);
  // Short texts may lie inside the string object itself, so moving it would leave earlier returned
  // pointers dangling.
  return texts.emplace_back(text).c_str();
}

}  // namespace detail

}  // namespace riposte::protocol
