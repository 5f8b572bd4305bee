#pragma once
// One walk over an element's attributes or children that finds, for each of a fixed set of
// names, the first one of that name: what a lookup by name per name gives, without going over
// the element again for every name.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

namespace riposte::xml_first_match {

// Whether a node or attribute name is the given name. Names are short: compared in place,
// which stops at the text's end (no length of the text is taken, nothing past its end read).
inline bool NameIs(const char* text, std::string_view name) {
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (text[k] != name[k]) return false;
  }
  return text[name.size()] == '\0';
}

template <std::size_t N>
struct Names {
  static_assert(N <= 64, "one bit per name in a word");
  std::array<std::string_view, N> names;
  // For each first byte, the names that begin with it, one bit each: most texts are turned away
  // by one table read, and the rest are compared with one or two names of their first letter.
  std::array<std::uint64_t, 256> by_first;
  constexpr explicit Names(const std::array<const char*, N>& list) : names(), by_first() {
    for (std::size_t i = 0; i < N; ++i) {
      names[i] = list[i];
      const unsigned char first =
          names[i].empty() ? 0 : static_cast<unsigned char>(names[i].front());
      by_first[first] |= std::uint64_t{1} << i;
    }
  }
  // The index of the first name equal to the text, or N.
  std::size_t Find(const char* text) const {
    std::uint64_t candidates = by_first[static_cast<unsigned char>(text[0])];
    while (candidates != 0) {
      const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
      if (NameIs(text, names[i])) return i;
      candidates &= candidates - 1;
    }
    return N;
  }
};

// The handles found for each name: the first of each, an empty handle where none was found.
template <class Handle, std::size_t N>
class Found {
 public:
  Handle operator[](std::size_t i) const { return slots_[i]; }
  // Keeps the first handle of each name.
  void Offer(std::size_t i, const Handle& handle) {
    if (i < N && !slots_[i]) slots_[i] = handle;
  }

 private:
  std::array<Handle, N> slots_{};
};

template <std::size_t N>
Found<pugi::xml_attribute, N> Attributes(pugi::xml_node element, const Names<N>& names) {
  Found<pugi::xml_attribute, N> found;
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    found.Offer(names.Find(a.name()), a);
  }
  return found;
}

// A fixed set of names, each with its place, for an element asked for many of its children by
// name (the master configuration's root): a text is found with one probe of a table made at
// compile time, keyed by its length and its first and last letters (names of one parent mostly
// differ there: "limitsA", "limitsB"), and one comparison.
template <std::size_t N>
class NameTable {
 public:
  static constexpr std::size_t kSlots = std::bit_ceil(std::max<std::size_t>(16, 4 * N));
  static_assert(N < 65535, "places fit the slots");

  consteval explicit NameTable(const std::array<const char*, N>& list) : names(), slots_() {
    for (std::size_t i = 0; i < N; ++i) {
      names[i] = list[i];
      if (names[i].empty()) throw "a child name is never empty";
      for (std::size_t k = 0; k < i; ++k) {
        if (names[k] == names[i]) throw "every name once";
      }
      std::size_t s = Key(names[i]) & (kSlots - 1);
      while (slots_[s] != 0) s = (s + 1) & (kSlots - 1);
      slots_[s] = static_cast<std::uint16_t>(i + 1);
    }
  }
  // The place of a name of the table: a name that is not in it does not compile.
  consteval std::size_t Place(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) return i;
    }
    throw "the name is not in the table";
  }
  // The place of the name equal to the text, or N. expected: the place to try first (children
  // mostly come in the table's order, so the one after the last found).
  std::size_t Find(const char* text, std::size_t expected = N) const {
    const std::string_view name(text);
    if (name.empty()) return N;
    if (expected < N && names[expected].size() == name.size() &&
        SameBytes(names[expected].data(), text, name.size())) {
      return expected;
    }
    for (std::size_t s = Key(name) & (kSlots - 1);; s = (s + 1) & (kSlots - 1)) {
      const std::uint16_t entry = slots_[s];
      if (entry == 0) return N;
      const std::string_view candidate = names[entry - 1];
      if (candidate.size() == name.size() && SameBytes(candidate.data(), text, name.size())) {
        return entry - 1u;
      }
    }
  }

  std::array<std::string_view, N> names;

 private:
  // Whether the n bytes at a and b are equal, for names of a few bytes: compared in words that
  // overlap at the end instead of by the library's general compare (both texts hold n bytes).
  static bool SameBytes(const char* a, const char* b, std::size_t n) {
    const auto word = [](const char* p, auto kind) {
      decltype(kind) v;
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    if (n >= 8) {
      for (std::size_t k = 0; k + 8 < n; k += 8) {
        if (word(a + k, std::uint64_t{}) != word(b + k, std::uint64_t{})) return false;
      }
      return word(a + n - 8, std::uint64_t{}) == word(b + n - 8, std::uint64_t{});
    }
    if (n >= 4) {
      return word(a, std::uint32_t{}) == word(b, std::uint32_t{}) &&
             word(a + n - 4, std::uint32_t{}) == word(b + n - 4, std::uint32_t{});
    }
    for (std::size_t k = 0; k < n; ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
  static constexpr std::size_t Key(std::string_view name) {
    const auto first = static_cast<unsigned char>(name.front());
    const auto last = static_cast<unsigned char>(name.back());
    const std::uint32_t h = (static_cast<std::uint32_t>(name.size()) * 0x9E3779B1u) ^
                            (first * 0x85EBCA77u) ^ (last * 0xC2B2AE3Du);
    return h ^ (h >> 15);
  }
  std::array<std::uint16_t, kSlots> slots_;
};

// The first child of each name (of a Names list or a NameTable), in one walk: what
// element.child(name) answers for every name (text and comments have no name, and a lookup by
// name never answers them).
template <template <std::size_t> class Table, std::size_t N>
Found<pugi::xml_node, N> Children(pugi::xml_node element, const Table<N>& names) {
  Found<pugi::xml_node, N> found;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    found.Offer(names.Find(c.name()), c);
  }
  return found;
}

// The table's names are all different, so the name after the last one found can be tried
// first: in a document that follows the table's order that is the one.
template <std::size_t N>
Found<pugi::xml_node, N> Children(pugi::xml_node element, const NameTable<N>& names) {
  Found<pugi::xml_node, N> found;
  std::size_t expected = 0;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    const std::size_t i = names.Find(c.name(), expected);
    if (i < N) expected = i + 1;
    found.Offer(i, c);
  }
  return found;
}

}  // namespace riposte::xml_first_match
