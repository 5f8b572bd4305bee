#pragma once
// Enumeration values from their texts. An enumeration takes part by naming its members once,
// at global namespace scope in the header that declares it (before any parse sees it):
//
//   RIPOSTE_ENUM_NAMES(riposte::FightMode, {"Normal", riposte::FightMode::Normal},
//                      {"Raid", riposte::FightMode::Raid});
//
// Parsing follows the runtime's enumeration parser with case ignored: white space around the
// text is ignored, member names match in any case, "A, B" gives the bitwise OR of the members,
// and a signed decimal number gives that value even when no member has it. Nothing here fails
// or logs: every problem gives the fallback.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/text/nullable_text.h"
#include "platform/engine/ascii.h"
#include "platform/engine/unicode.h"

namespace riposte {

template <class T>
struct EnumMember {
  std::string_view name;
  T value;
};

// Specialised per enumeration (see RIPOSTE_ENUM_NAMES) with
// static std::span<const EnumMember<T>> Members().
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
  { EnumNames<T>::Members() } -> std::convertible_to<std::span<const EnumMember<T>>>;
};

namespace enum_detail {

// A signed decimal number that fits the underlying type.
template <class U>
std::optional<U> ParseNumber(std::string_view text) {
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  // Accumulate as a wide signed value with an overflow guard.
  constexpr __int128 kMax = static_cast<__int128>(std::numeric_limits<U>::max());
  constexpr __int128 kMin = static_cast<__int128>(std::numeric_limits<U>::min());
  __int128 v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > kMax + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > kMax || v < kMin) return std::nullopt;
  return static_cast<U>(v);
}

}  // namespace enum_detail

class EnumUtil {
 public:
  template <class T>
  requires std::is_enum_v<T>
  static T ParseOrDefault(NullableText text, T fallback) {
    using U = std::underlying_type_t<T>;
    if (!text) return fallback;
    const std::string_view value = engine::unicode::Trim(*text);
    if (value.empty()) return fallback;
    const char first = value.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
      const auto number = enum_detail::ParseNumber<U>(value);
      return number ? static_cast<T>(*number) : fallback;
    }
    if constexpr (NamedEnum<T>) {
      using Bits = std::make_unsigned_t<U>;
      Bits bits = 0;
      std::string_view rest = value;
      while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = engine::unicode::Trim(rest.substr(0, comma));
        const auto member = Find<T>(part);
        if (!member) return fallback;
        bits |= static_cast<Bits>(static_cast<U>(*member));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
      }
      return static_cast<T>(static_cast<U>(bits));
    } else {
      return fallback;
    }
  }

  // The fallback is the first entry of T's value list.
  template <class T>
  requires std::is_enum_v<T>
  static T Parse(NullableText text) { return ParseOrDefault<T>(text, FirstValue<T>()); }

  // The member with the smallest value compared as unsigned numbers (so -1 comes last); the
  // zero value for an enumeration without named members.
  template <class T>
  requires std::is_enum_v<T>
  static T FirstValue() {
    if constexpr (NamedEnum<T>) {
      using Bits = std::make_unsigned_t<std::underlying_type_t<T>>;
      const auto members = EnumNames<T>::Members();
      if (members.empty()) return T{};
      const auto it = std::min_element(members.begin(), members.end(), [](auto& a, auto& b) {
        return static_cast<Bits>(a.value) < static_cast<Bits>(b.value);
      });
      return it->value;
    } else {
      return T{};
    }
  }

  // The first member's name with this value, or nothing.
  template <class T>
  requires std::is_enum_v<T>
  static std::optional<std::string_view> NameOf(T value) {
    if constexpr (NamedEnum<T>) {
      for (const auto& m : EnumNames<T>::Members()) {
        if (m.value == value) return m.name;
      }
    }
    return std::nullopt;
  }

  // The member's name, or its number as decimal text (the runtime's text of an enum value).
  template <class T>
  requires std::is_enum_v<T>
  static std::string ToText(T value) {
    if (const auto name = NameOf(value)) return std::string(*name);
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>) {
      return std::to_string(static_cast<long long>(static_cast<U>(value)));
    } else {
      return std::to_string(static_cast<unsigned long long>(static_cast<U>(value)));
    }
  }

 private:
  template <class T>
  static std::optional<T> Find(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const auto& m : EnumNames<T>::Members()) {
      if (engine::EqualsIgnoreCaseAscii(m.name, name)) return m.value;
    }
    return std::nullopt;
  }
};

}  // namespace riposte

#define RIPOSTE_ENUM_NAMES(Type, ...)                                        \
  template <>                                                                \
  struct riposte::EnumNames<Type> {                                          \
    static std::span<const riposte::EnumMember<Type>> Members() {            \
      static constexpr riposte::EnumMember<Type> kMembers[] = {__VA_ARGS__}; \
      return kMembers;                                                       \
    }                                                                        \
  }
