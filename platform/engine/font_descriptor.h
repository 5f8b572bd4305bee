#pragma once
// The descriptor of a stand-in font: a JSON object {"size": pixels, "missing": [[first, last],
// ...]}. The size is a whole number from 1 to kMaxSize (default 16; a size that is not a number
// keeps the default, as fonts always have). "missing" lists the code point ranges (first and
// last included, each 0 to 0x10FFFF, first not above last) the font has no glyph for; at most
// kMaxRanges of them in at most kMaxBytes of text. The answer holds them sorted and merged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct FontDescriptor {
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr std::size_t kMaxRanges = 1024;
  static constexpr int kMaxSize = 4096;
  static constexpr char32_t kMaxCodePoint = 0x10FFFF;
  using Range = std::pair<char32_t, char32_t>;

  int size = 16;
  std::vector<Range> missing;

  // Nothing (and the reason in *error) for text that is not such an object.
  static std::optional<FontDescriptor> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
