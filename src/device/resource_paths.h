#pragma once
// Small text helpers of the asset code: the asset-key cut, lower-casing for keys, and the two
// path joins of the built-in resources.
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte::device {

// The byte position of the first "." in the text (the marker has no letters, so letter case
// does not matter), or the text's length without one, minus `offset`. A byte position is what
// the callers cut at; "." never splits a UTF-8 sequence.
int32_t IndexOfOrLength(std::string_view text, int32_t offset);

// Lower case, character by character (the runtime's invariant mapping).
std::string ToLowerText(std::string_view text);

struct ResourcePaths {
  static constexpr char kSeparator = '/';
  // The folder with one trailing separator (none added to an empty folder), then the name.
  static std::string Join(std::string_view folder, std::string_view name);
  // The resource root, the separator and the path (Resources::RootedPath).
  static std::string Rooted(std::string_view path);
};

}  // namespace riposte::device
