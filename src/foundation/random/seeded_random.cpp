/*
 * Seeds a generator from the clock and builds random strings, spending one Value(), thus two core
 * steps, on each character.
 */
#include "foundation/random/seeded_random.h"

#include <stdexcept>
#include <vector>

#include "foundation/date_time.h"

namespace riposte {

namespace {

// Byte ranges of the UTF-8 sequences of a text: the alphabet's characters are code points.
std::vector<std::string_view> SplitCodePoints(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = 1;
    // The lead byte gives the length; any byte below 0xC0, a stray continuation byte included,
    // stands alone.
    if (lead >= 0xF0) {
      len = 4;
    } else if (lead >= 0xE0) {
      len = 3;
    } else if (lead >= 0xC0) {
      len = 2;
    }
    // A sequence cut off by the end of the text keeps the bytes that are left.
    if (i + len > text.size()) len = text.size() - i;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace

SeededRandom SeededRandom::FromClock() {
  SeededRandom r(0);
  r.SetSeed(DateTime::UtcNow().Ticks());
  return r;
}

std::string SeededRandom::RandomString(int32_t count, std::string_view alphabet) {
  std::string out;
  // Returns before the alphabet is looked at, so a count of 0 draws nothing and accepts an empty
  // alphabet.
  if (count <= 0) return out;
  const auto chars = SplitCodePoints(alphabet);
  if (chars.empty()) throw std::invalid_argument("RandomString: empty alphabet");
  const float length = static_cast<float>(chars.size());
  for (int32_t k = 0; k < count; ++k) {
    // With 26 characters a draw of 0.5 picks index 13.
    size_t i = TruncateToUnsigned(Value() * length);
    if (i >= chars.size()) i = chars.size() - 1;  // the rare draw of exactly 1.0
    out.append(chars[i]);
  }
  return out;
}

}  // namespace riposte
