#pragma once
// The runtime's composite formatting: "{0}", "{1,5}", "{0,-8:F2}", "{{" and "}}".
//
// Numbers are written by the invariant number module; booleans as "True"/"False"; a null
// argument as the empty text; any type with a ToString() member through it. A malformed
// composite text or an index past the arguments throws FormatException.
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/number_format.h"

namespace engine {

template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

class FormatArg {
 public:
  FormatArg(std::nullptr_t) : kind_(Kind::kNull) {}
  FormatArg(bool v) : kind_(Kind::kBool), u_(v ? 1u : 0u) {}
  FormatArg(char v) : kind_(Kind::kText), owned_(1, v) { text_ = owned_; }
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = sizeof(T) <= 4 ? Kind::kInt32 : Kind::kInt64;
      i_ = static_cast<int64_t>(v);
    } else {
      kind_ = sizeof(T) <= 4 ? Kind::kUInt32 : Kind::kUInt64;
      u_ = static_cast<uint64_t>(v);
    }
  }
  FormatArg(float v) : kind_(Kind::kFloat), f_(v) {}
  FormatArg(double v) : kind_(Kind::kDouble), d_(v) {}
  FormatArg(const char* v) : kind_(v ? Kind::kText : Kind::kNull), text_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::kText), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::kText), text_(v) {}
  FormatArg(const std::optional<std::string>& v)
      : kind_(v ? Kind::kText : Kind::kNull), text_(v ? std::string_view(*v) : "") {}
  template <HasToString T>
  FormatArg(const T& v) : kind_(Kind::kText), owned_(v.ToString()) {
    text_ = owned_;
  }
  template <HasToString T>
  FormatArg(const T* v) : kind_(v ? Kind::kText : Kind::kNull), owned_(v ? v->ToString() : "") {
    text_ = owned_;
  }

  FormatArg(const FormatArg& other) { *this = other; }
  FormatArg& operator=(const FormatArg& other) {
    kind_ = other.kind_;
    i_ = other.i_;
    u_ = other.u_;
    f_ = other.f_;
    d_ = other.d_;
    owned_ = other.owned_;
    text_ = other.text_.data() == other.owned_.data() ? std::string_view(owned_) : other.text_;
    return *this;
  }

  // The argument's text for one format item; `format` is the text after ':' (may be empty).
  void AppendTo(std::string& out, std::string_view format) const;
  std::string ToString(std::string_view format = {}) const {
    std::string s;
    AppendTo(s, format);
    return s;
  }

 private:
  enum class Kind { kNull, kBool, kInt32, kInt64, kUInt32, kUInt64, kFloat, kDouble, kText };
  Kind kind_ = Kind::kNull;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  float f_ = 0;
  double d_ = 0;
  std::string owned_;
  std::string_view text_;
};

std::string Format(std::string_view composite, std::span<const FormatArg> args);

template <class... T>
requires(std::constructible_from<FormatArg, const T&>&&...) std::string
    Format(std::string_view composite, const T&... args) {
  if constexpr (sizeof...(T) == 0) {
    return Format(composite, std::span<const FormatArg>());
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return Format(composite, std::span<const FormatArg>(list));
  }
}

}  // namespace engine
