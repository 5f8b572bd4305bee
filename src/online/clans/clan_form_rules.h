#pragma once
// The rules of the clan forms over what a player types or a server stores, with no state: the
// name's validation code, what a typed name becomes, and the entries an icon text selects in
// layers of given sizes. The fuzz target reads them on their own.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte {

class ClanFormRules {
 public:
  static constexpr int kValid = 0;
  static constexpr int kDisallowedCharacter = 1;
  static constexpr int kTooShort = 2;
  static constexpr int kEmpty = 3;
  static constexpr int kMinNameLength = 3;
  static constexpr int kLayerCount = 3;
  using Counts = std::array<std::int32_t, kLayerCount>;

  // The code of a name, trimmed first: a disallowed character (upper-cased, invariant) before
  // emptiness before shortness, counted in characters.
  static int NameCode(std::string_view name);
  // Upper-cased (invariant), trimmed at both ends, repeated spaces collapsed.
  static std::string TidyName(std::string_view text);
  // Three parts at most; an empty text or one without a comma is the middle of every layer; a
  // part out of range, unreadable, empty or beyond 32 bits is the layer's middle (count / 2); a
  // layer the text has no part for is -1 (left as it is).
  static Counts SelectedIndices(std::string_view icon, const Counts& counts);
  // The middle entry of every layer, comma-separated ("5,3,12" for 10, 6 and 24).
  static std::string DefaultIcon(const Counts& counts);
};

}  // namespace riposte
