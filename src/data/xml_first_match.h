#pragma once
// One walk over an element's attributes or children that finds, for each of a fixed set of
// names, the first one of that name: what a lookup by name per name gives, without going over
// the element again for every name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte::xml_first_match {

template <std::size_t N>
struct Names {
  std::array<std::string_view, N> names;
  // Each name's length and its first eight bytes (zero-padded) as one word: a text is turned
  // away by two word compares, and only an equal head of a longer name is compared further.
  std::array<std::size_t, N> lengths;
  std::array<std::uint64_t, N> heads;
  constexpr explicit Names(const std::array<const char*, N>& list) : names(), lengths(), heads() {
    for (std::size_t i = 0; i < N; ++i) {
      names[i] = list[i];
      lengths[i] = names[i].size();
      std::uint64_t head = 0;
      for (std::size_t k = 0; k < 8 && k < names[i].size(); ++k) {
        head |= static_cast<std::uint64_t>(static_cast<unsigned char>(names[i][k])) << (8 * k);
      }
      heads[i] = head;
    }
  }
  // The index of the name, or N.
  std::size_t Find(const char* text) const {
    std::uint64_t head = 0;
    std::size_t length = 0;
    for (; length < 8 && text[length] != '\0'; ++length) {
      head |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[length])) << (8 * length);
    }
    if (length == 8) length += std::strlen(text + 8);
    for (std::size_t i = 0; i < N; ++i) {
      if (heads[i] == head && lengths[i] == length &&
          (length <= 8 || std::memcmp(text + 8, names[i].data() + 8, length - 8) == 0)) {
        return i;
      }
    }
    return N;
  }
};

template <std::size_t N>
std::array<pugi::xml_attribute, N> Attributes(pugi::xml_node element, const Names<N>& names) {
  std::array<pugi::xml_attribute, N> found{};
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const std::size_t i = names.Find(a.name());
    if (i < N && !found[i]) found[i] = a;
  }
  return found;
}

template <std::size_t N>
std::array<pugi::xml_node, N> Children(pugi::xml_node element, const Names<N>& names) {
  std::array<pugi::xml_node, N> found{};
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    const std::size_t i = names.Find(c.name());
    if (i < N && !found[i]) found[i] = c;
  }
  return found;
}

// The first child of every name of one element, for an element asked for many of its children
// by name (the master configuration's root): one walk filling a small hash table where the
// first child of a name keeps its place, then one probe per name.
class ChildIndex {
 public:
  explicit ChildIndex(pugi::xml_node element) {
    std::size_t count = 0;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) ++count;
    if (count == 0) return;
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    slots_.resize(capacity);
    mask_ = capacity - 1;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
      // Text and comments have no name, and a lookup by name never answers them.
      const std::string_view name(c.name());
      if (name.empty()) continue;
      const std::uint64_t hash = Hash(name);
      for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Entry& slot = slots_[i];
        if (!slot.node) {
          slot = Entry{name, c, hash};
          break;
        }
        if (slot.hash == hash && slot.name == name) break;  // a later child of a known name
      }
    }
  }
  // The first child of the name, or none: what element.child(name) answers.
  pugi::xml_node child(const char* text) const {
    if (slots_.empty()) return {};
    const std::string_view name(text);
    const std::uint64_t hash = Hash(name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Entry& slot = slots_[i];
      if (!slot.node) return {};
      if (slot.hash == hash && slot.name == name) return slot.node;
    }
  }

 private:
  struct Entry {
    std::string_view name;
    pugi::xml_node node;
    std::uint64_t hash = 0;
  };
  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return h;
  }
  std::vector<Entry> slots_;
  std::size_t mask_ = 0;
};

}  // namespace riposte::xml_first_match
