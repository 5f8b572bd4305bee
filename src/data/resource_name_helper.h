#pragma once
// Prefix and separator operations on resource and stage names. The one prefix is empty, so a
// name resolves to itself (a saved running stage keeps its short name); the constants loader's
// built-in "data/" folder is GameConstants::ResolveName, a different rule.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class ResourceNameHelper {
 public:
  // Between a stage's folder and its name.
  static constexpr std::string_view kStageSeparator = "/";

  static ResourceNameHelper& Instance();
  void ResetPrefixes();
  const std::string& GetPrefix() const { return prefixes_.front(); }
  // Whether the name contains the prefix (always, for the empty one).
  bool HasPrefix(std::string_view name) const;
  // The name when it has the prefix, else prefix + name.
  std::string ResolveName(std::string_view name) const;
  // The index just behind the first separator, 0 when there is none.
  static std::size_t PositionAfter(std::string_view text, std::string_view separator);
  // The text after the first stage separator; the whole text without one, and the text unchanged
  // when it ends with it.
  static std::string TextAfterSeparator(std::string_view text);
  // Kept for callers of the prefix refresh; there is nothing to refresh.
  void Refresh() {}

 private:
  ResourceNameHelper() { ResetPrefixes(); }
  std::vector<std::string> prefixes_;
};

}  // namespace riposte
