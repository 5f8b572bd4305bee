#pragma once
// The text form of a value as the runtime's ToString gives it: integers in decimal, floats in
// the invariant general form, booleans as "True" / "False", enumeration values by name, texts
// as they are, objects by their own ToString (the empty text for a missing object).
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "generic/enum_util.h"
#include "platform/engine/number_format.h"

namespace riposte {

template <class T>
std::string ValueText(const T& value);

namespace value_text_detail {
template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept PointerLike = requires(const T& v) {
  static_cast<bool>(v);
  *v;
};
}  // namespace value_text_detail

template <class T>
std::string ValueText(const T& value) {
  using value_text_detail::HasToString;
  using value_text_detail::PointerLike;
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, float>) {
    return engine::FormatFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return engine::FormatDouble(value);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_enum_v<T>) {
    return EnumUtil::ToText(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (HasToString<T>) {
    return value.ToString();
  } else if constexpr (PointerLike<T>) {
    return value ? ValueText(*value) : std::string();
  } else {
    static_assert(HasToString<T>, "ValueText needs a ToString() for this type");
    return {};
  }
}

}  // namespace riposte
