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

std::string_view EnumDescriptor::NameOf(std::int32_t number) const {
  for (const EnumValue& v : values_) {
    if (v.number == number) return v.name;
  }
  return {};
}

MessageDescriptor::MessageDescriptor(const char* name, int file, Factory create,
                                     std::initializer_list<FieldDescriptor> fields)
    : TypeDescriptor(name, file, Kind::Message), create_(create), fields_(fields) {
  // The codec finds a field by tag - 1; a table out of order is a programming error.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].tag != static_cast<int>(i + 1)) {
      throw std::logic_error(std::string("fields out of tag order in ") + name);
    }
  }
}

namespace detail {

const char* StoreDefaultText(const std::string& text) {
  // Made during the descriptors' one-time construction; a deque keeps earlier texts in place.
  static std::mutex mutex;
  static std::deque<std::string> texts;
  std::lock_guard lock(mutex);
  return texts.emplace_back(text).c_str();
}

}  // namespace detail

}  // namespace riposte::protocol
