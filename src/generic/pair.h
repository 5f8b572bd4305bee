#pragma once
// Two values side by side. Pair<A,B> is a plain mutable record with a text form and no
// equality of its own (compare the fields); ValuePair<A,B> has value equality and a hash.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "generic/value_text.h"

namespace riposte {

template <class A, class B>
struct Pair {
  A First{};
  B Second{};

  Pair() = default;
  Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}

  // "(first, second)"
  std::string ToString() const { return "(" + ValueText(First) + ", " + ValueText(Second) + ")"; }
};

// The closed forms other code names.
using IntPair = Pair<int, int>;
template <class T>
using ValueWithInt = Pair<T, int>;
template <class T>
using ValueWithFloat = Pair<T, float>;

template <class A, class B>
struct ValuePair {
  A First{};
  B Second{};

  ValuePair() = default;
  ValuePair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}

  // "[first, second]"
  std::string ToString() const { return "[" + ValueText(First) + ", " + ValueText(Second) + "]"; }

  // Hash of First plus hash of Second, in 32-bit wrapping arithmetic.
  std::int32_t GetHashCode() const {
    const auto a = static_cast<std::uint32_t>(std::hash<A>{}(First));
    const auto b = static_cast<std::uint32_t>(std::hash<B>{}(Second));
    return static_cast<std::int32_t>(a + b);
  }

  friend bool operator==(const ValuePair& a, const ValuePair& b) {
    return a.First == b.First && a.Second == b.Second;
  }
};

}  // namespace riposte

template <class A, class B>
struct std::hash<riposte::ValuePair<A, B>> {
  size_t operator()(const riposte::ValuePair<A, B>& p) const {
    return static_cast<size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
  }
};
