#pragma once
// Hash for maps keyed by names and searched with a string_view, without making a string per
// look-up. FNV-1a: names are short, and the library's hash costs more than the compare.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace riposte {

struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

}  // namespace riposte
